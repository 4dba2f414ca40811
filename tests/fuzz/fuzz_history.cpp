// SPDX-License-Identifier: GPL-3.0-or-later
// The history loader over arbitrary bytes.

#include "FuzzSupport.h"
#include "core/History.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnv env;
    AppState& s = env.Fresh();
    s.HistoryPath =
        env.Write(QStringLiteral("history.txt"), reinterpret_cast<const char*>(data), size);
    LoadHistory(s);
    // Whatever the bytes were, the tables keep their shape.
    if (s.LineCount < 0 || s.LineCount > MaxLines)
        __builtin_trap();
    for (int i = 1; i < HostSlots; ++i)
        if (!s.HostTable[i].isEmpty() && s.HostTable[i - 1].isEmpty())
            __builtin_trap();
    return 0;
}
