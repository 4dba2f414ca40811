// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// host.dat: reading the hosts' tariff classes and writing them back.
//
// ReadHostClasses does the work and says what happened; ReadHostFile is the
// windows' entry point, which shows the result's message (if any).

#include "core/AppState.h"
#include "core/LoadReason.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The first sentence of the host.dat message: the file could not be read (or,
// for CreateFailed, created). The window's message adds that it carries on.
QString HostFileFailureText(LoadReason reason, const QString& path);

// What to do when host.dat does not exist: the program creates it empty; the
// report command, given a file by name, treats a missing one as an error.
enum class MissingHostFile
{
    CreateEmpty,
    IsAnError,
    ReadAsEmpty, // every class unset, and nothing written (the report command)
};

// A host given a class that no tariff rates (7, 8 or 9): its connections are
// counted but not priced.
struct UnratedHost
{
    int Line = 0; // host.dat's line, from 1
    QString Host; // as the history names it, without its trailing blanks
    qint16 Class = 0;

    // "host.dat:3: class 7 is not a tariff class; the connections of HOST are not priced"
    QString Text(const QString& file) const;
};

// The window's one message for them ("" for none).
QString UnratedHostsMessage(const QString& file, const QList<UnratedHost>& hosts);

// What ReadHostClasses did.
struct HostFileResult
{
    LoadReason Reason = LoadReason::None;
    QString File;       // the host.dat read (HostFilePath)
    QString SystemText; // the operating system's own words ("" when none)
    QString Message;    // the message ReadHostFile shows ("" for none)
    bool Created = false;
    QList<UnratedHost> Unrated;

    bool Ok() const { return Reason == LoadReason::None; }
};

// The host.dat stage on its own: sets HostClass of the known hosts named in it.
// On failure every class is 0, as the message says. Shows no message.
HostFileResult ReadHostClasses(AppState& state,
                               MissingHostFile missing = MissingHostFile::CreateEmpty);

// The reading of ReadHostClasses from an open device instead of the file (the
// fuzzers read from memory); host.dat's path only names the file in the result.
HostFileResult ReadHostClasses(AppState& state, QIODevice& file);

// ReadHostClasses, then its message as a box. A missing host.dat is created
// empty; one that can be neither read nor created is reported and every class
// stays 0.
void ReadHostFile(AppState& state);

// Writes host.dat (every used host slot, in slot order) through a temporary
// file that replaces the old one only when complete. Returns "" on success,
// else a message naming the file; the old file is then left as it was.
QString SaveHostFile(AppState& state, const DeviceWriter& write = WriteFully);

// The whole of host.dat as SaveHostFile writes it (CP932, CR LF).
QByteArray HostFileBytes(const AppState& state);

// One host.dat line without its CR LF: name, blanks to the next 14-column
// print zone, "|", the class.
QString HostFileLine(const QString& name, int hostClass);
