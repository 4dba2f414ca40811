// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// phone.dat: which telephone rule set each host's calls are priced by. It sits
// beside host.dat and is laid out as host.dat is (the host's 20 characters,
// blanks to the next 14-column print zone, "|", the rule set's name), but in
// UTF-8: rule sets' names need more than CP932 holds.

#include "core/AppState.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

// phone.dat in the program's folder, beside its host.dat, whatever the case of
// its name on disk; PhoneFileOverride when set.
QString PhoneFilePath(const AppState& state);

// A line of phone.dat that binds nothing because it cannot be read.
struct PhoneLineFault
{
    enum class Kind
    {
        NoBar,     // no "|" between a host's name and a rule set's
        NoHost,    // nothing before the "|"
        NoRuleSet, // nothing after the "|"
    };
    int Line = 0; // from 1
    Kind What = Kind::NoBar;

    // "phone.dat:3: no \"|\" between a host's name and a rule set's; line not read"
    QString Text(const QString& file) const;
    // The same in the window's words.
    QString WindowText() const;
};

// What ReadPhoneFile did: Message is "" when the file read (a missing file binds
// no host), else a message in the system's words naming the file and the reason.
struct PhoneFileResult
{
    QString Message;
    QString Why; // why it could not be read, as a command-line tool says it

    // The lines that could not be read (kept as they are when the file is written).
    QList<PhoneLineFault> LineFaults;
    // The line that binds each bound host, by the host's name as the history
    // writes it.
    QHash<QString, int> BindingLines;
    bool Ok() const { return Message.isEmpty(); }
};

// The window's one message for the lines that could not be read ("" for none).
QString PhoneLineFaultsMessage(const QString& file, const QList<PhoneLineFault>& faults);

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
QString SavePhoneFile(AppState& state, const DeviceWriter& write = WriteFully);

// The longest phone.dat read: far beyond a hundred hosts' lines.
constexpr qint64 PhoneFileLimit = 1 << 20;
