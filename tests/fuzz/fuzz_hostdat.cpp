// SPDX-License-Identifier: GPL-3.0-or-later
// The host.dat reader over arbitrary bytes, and the writer's round trip.

#include "FuzzSupport.h"
#include "core/HostFile.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnv env;
    AppState& s = env.Fresh();
    for (int i = 0; i < 8; ++i)
        s.HostTable[i] = QStringLiteral("HOST%1              ").arg(i).left(20);
    env.Write(QStringLiteral("host.dat"), reinterpret_cast<const char*>(data), size);
    ReadHostFile(s);
    for (int i = 0; i < HostSlots; ++i)
        if (s.HostClass[i] < 0 || s.HostClass[i] > 9)
            __builtin_trap();

    // Whatever was read writes back and reads back the same.
    const auto before = s.HostClass;
    if (!SaveHostFile(s).isEmpty())
        return 0;
    s.HostClass.fill(0);
    ReadHostFile(s);
    if (s.HostClass != before)
        __builtin_trap();
    return 0;
}
