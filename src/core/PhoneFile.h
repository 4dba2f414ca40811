// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// phone.dat: which telephone rule set each host's calls are priced by. It sits
// beside host.dat and is laid out as host.dat is (the host's 20 characters,
// blanks to the next 14-column print zone, "|", the rule set's name), but in
// UTF-8: rule sets' names need more than CP932 holds.

#include "core/AppState.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QString>

// phone.dat in the program's folder, beside its host.dat, whatever the case of
// its name on disk; PhoneFileOverride when set.
QString PhoneFilePath(const AppState& state);

// What ReadPhoneFile did: "" when all went well (a missing file binds no host),
// else a message in the system's words naming the file and the reason.
struct PhoneFileResult
{
    QString Message;
    bool Ok() const { return Message.isEmpty(); }
};

// Sets HostRules of the hosts named in phone.dat, and keeps its other lines.
// A file that cannot be read binds no host and says why.
PhoneFileResult ReadPhoneFile(AppState& state);
// The same from the file's bytes (tests and fuzzers).
PhoneFileResult ReadPhoneBindings(AppState& state, const QByteArray& bytes);

// The whole of phone.dat as SavePhoneFile writes it: a line for every host of
// the history that has a rule set, in slot order, then the lines kept.
QByteArray PhoneFileBytes(const AppState& state);

// Writes phone.dat through a temporary file that replaces the old one only when
// complete. "" on success, else a message naming the file and the reason; the
// old file is then left as it was.
QString SavePhoneFile(const AppState& state, const DeviceWriter& write = WriteFully);

// The longest phone.dat read: far beyond a hundred hosts' lines.
constexpr qint64 PhoneFileLimit = 1 << 20;
