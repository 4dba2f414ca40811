// SPDX-License-Identifier: GPL-3.0-or-later
// The history loader over arbitrary bytes.

#include "FuzzSupport.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnv env;
    AppState& s = env.Fresh();
    const auto release = qScopeGuard([] { env.Release(); });
    const LoadResult load = env.Load(reinterpret_cast<const char*>(data), size, nullptr, 0);
    // Whatever the bytes were, the tables keep their shape.
    FUZZ_CHECK(s.History.LineCount >= 0 && s.History.LineCount <= MaxLines);
    FUZZ_CHECK(load.LinesStored >= 0 && load.LinesStored <= MaxLines);
    FUZZ_CHECK(!load.Ok() || load.LinesStored == s.History.LineCount);
    FUZZ_CHECK(s.HostTable.Count() >= 0 && s.HostTable.Count() <= HostSlots);
    for (const Host& host : s.HostTable)
        FUZZ_CHECK(!host.Name.isEmpty() &&
                   s.HostTable.SlotOf(host.Name) == &host - s.HostTable.begin());
    return 0;
}
