// SPDX-License-Identifier: GPL-3.0-or-later
// The host.dat reader over arbitrary bytes, and the writer's round trip.

#include "FuzzSupport.h"
#include "core/HostFile.h"

#include <algorithm>
#include <array>
#include <cstdint>

// Reads the input as a host.dat for eight fixed hosts and checks the classes it leaves. They are
// then written out, zeroed in the table and read back, and must match. The state outlives each
// input, so Fresh() comes first and Release() empties the host table at the end.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static FuzzEnv env;
    AppState& s = env.Fresh();
    const auto release = qScopeGuard([] { env.Release(); });
    static const auto hosts = [] {
        std::array<QString, 8> names;
        for (int i = 0; i < 8; ++i)
            names[size_t(i)] = QStringLiteral("HOST%1              ").arg(i).left(20);
        return names;
    }();
    for (const QString& name : hosts)
        s.HostTable.Add(name);
    // Eight values suffice only because the table was empty before the names were added.
    const auto classes = [&s] {
        std::array<qint16, 8> values{};
        for (int i = 0; i < s.HostTable.Count(); ++i)
            values[size_t(i)] = s.HostTable[i].Class;
        return values;
    };
    {
        MemoryFile file(reinterpret_cast<const char*>(data), size);
        // A failed read is accepted here; the class range must hold even then.
        ReadHostClasses(s, file.Device());
    }
    for (const Host& host : s.HostTable)
        FUZZ_CHECK(host.Class >= 0 && host.Class <= 9);

    // Whatever was read writes back (the bytes SaveHostFile saves) and reads
    // back the same.
    const auto before = classes();
    const QByteArray saved = HostFileBytes(s);
    // Otherwise a second read that set nothing would still compare equal.
    for (Host& host : s.HostTable)
        host.Class = 0;
    // The device reads the bytes in place, so saved must outlive it.
    MemoryFile file(saved.constData(), size_t(saved.size()));
    FUZZ_CHECK(ReadHostClasses(s, file.Device()).Ok());
    FUZZ_CHECK(classes() == before);
    return 0;
}
