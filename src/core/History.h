// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loading the history file and host.dat.
//
// Two layers, as the windows and the report command need them:
// - LoadHistoryFiles / ReadHostClasses do the work and return what happened;
//   they never show a message.
// - LoadHistory / ReadHostFile are the windows' entry points: the same work,
//   then the one message of the result (if any) through AppState::Msg.

#include "core/AppState.h"
#include "core/TextFile.h"

#include <QByteArray>
#include <QString>

// Why a file could not be loaded (the reason a result gives).
enum class LoadReason
{
    None,
    NoSuchFile,       // the file does not exist
    PermissionDenied, // it exists, but this user may not read it
    NotAPlainFile,    // a folder, pipe or device: never opened, as it could block
    NoFileHandle,     // no file handle is free (the history's message A)
    TooManyLines,     // the history has a 10,001st line
    LinesTooLong,     // more text than any history (or a host.dat line) holds
    ReadFailed,       // opening or reading failed otherwise (see SystemText)
    TraceFailed,      // a line of test.txt could not be written (diagnostic mode)
    CreateFailed,     // host.dat was missing and could not be created
};

// The first sentence of the host.dat message: the file could not be read (or,
// for CreateFailed, created). The window's message adds that it carries on.
QString HostFileFailureText(LoadReason reason, const QString& path);

// Words for reason as a command-line tool writes them: "no such file",
// "permission denied", "not a plain file", "more than 10,000 lines", ...
QString LoadReasonText(LoadReason reason);

// What LoadHistoryFiles did, from the first stage that did not complete.
enum class LoadOutcome
{
    Loaded,         // every line stored and host.dat read
    NothingChosen,  // HistoryPath is "": nothing read, no message
    HistoryFailed,  // message A or B; LineCount unchanged, HostClass all 0, host.dat not read
    HostFileFailed, // the history loaded, host.dat could be neither read nor created
};

struct LoadResult
{
    LoadOutcome Outcome = LoadOutcome::Loaded;
    LoadReason Reason = LoadReason::None;
    // host.dat's path when Outcome is HostFileFailed, else HistoryPath.
    QString File;
    // The operating system's own words for the failure ("" when it gave none).
    QString SystemText;
    // The one message LoadHistory shows for this result ("" for none): the
    // history's message A or B, or the host.dat message.
    QString Message;
    // Lines now in LineStore, also after a failure (they stay, as the hosts found).
    int LinesStored = 0;
    // host.dat was missing and has been created empty.
    bool HostFileCreated = false;

    bool Ok() const { return Reason == LoadReason::None; }
};

// What to do when host.dat does not exist: the program creates it empty; the
// report command, given a file by name, treats a missing one as an error.
enum class MissingHostFile
{
    CreateEmpty,
    IsAnError,
};

// What ReadHostClasses did.
struct HostFileResult
{
    LoadReason Reason = LoadReason::None;
    QString File;       // the host.dat read (HostFilePath)
    QString SystemText; // the operating system's own words ("" when none)
    QString Message;    // the message ReadHostFile shows ("" for none)
    bool Created = false;

    bool Ok() const { return Reason == LoadReason::None; }
};

// Reads the history file into LineStore and HostTable, then host.dat into
// HostClass, and says what happened. Shows no message.
LoadResult LoadHistoryFiles(AppState& state,
                            MissingHostFile missing = MissingHostFile::CreateEmpty);

// The host.dat stage on its own: sets HostClass of the known hosts named in it.
// On failure every class is 0, as the message says. Shows no message.
HostFileResult ReadHostClasses(AppState& state,
                               MissingHostFile missing = MissingHostFile::CreateEmpty);

// LoadHistoryFiles, then its message as a box (OK only). Always returns.
void LoadHistory(AppState& state);

// ReadHostClasses, then its message as a box. A missing host.dat is created
// empty; one that can be neither read nor created is reported and every class
// stays 0.
void ReadHostFile(AppState& state);

// Writes host.dat (every used host slot, in slot order) through a temporary
// file that replaces the old one only when complete. Returns "" on success,
// else a message naming the file; the old file is then left as it was.
QString SaveHostFile(const AppState& state, const DeviceWriter& write = WriteFully);

// The whole of host.dat as SaveHostFile writes it (CP932, CR LF).
QByteArray HostFileBytes(const AppState& state);

// One host.dat line without its CR LF: name, blanks to the next 14-column
// print zone, "|", the class.
QString HostFileLine(const QString& name, int hostClass);
