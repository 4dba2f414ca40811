// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Loading the history file, then host.dat (core/HostFile.h).
//
// Two layers, as the windows and the report command need them:
// - LoadHistoryFiles does the work and returns what happened; it never shows
//   a message.
// - LoadHistory is the windows' entry point: the same work, then the one
//   message of the result (if any) through AppState::Msg.

#include "core/AppState.h"
#include "core/HostFile.h"
#include "core/LoadReason.h"
#include "core/PhoneFile.h"

#include <QIODevice>
#include <QString>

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
    // What phone.dat held: its message when it could not be read (no host's calls
    // are priced then), its lines that could not be read and where each binding is.
    PhoneFileResult Phone;
    // Hosts given a class that no tariff rates.
    QList<UnratedHost> Unrated;
    // The first blank line (from 1) when lines follow it, which no month counts
    // (0: none); and how many lines follow it.
    int BlankLine = 0;
    int LinesAfterBlank = 0;

    bool Ok() const { return Reason == LoadReason::None; }
};

// Reads the history file into LineStore and HostTable, then host.dat into
// HostClass and phone.dat into HostRules, and says what happened. Shows no message.
LoadResult LoadHistoryFiles(AppState& state,
                            MissingHostFile missing = MissingHostFile::CreateEmpty);

// The same load from open devices instead of the files (the fuzzers read from
// memory): the history's lines from history, then the classes from hostFile.
// HistoryPath and host.dat's path only name the files in the result.
LoadResult LoadHistoryDevices(AppState& state, QIODevice& history, QIODevice& hostFile);

// The warning for lines a blank line keeps from the tally ("" for none).
QString BlankLineMessage(const LoadResult& result);

// What ReadChangedHostFiles read.
struct ChangedHostFiles
{
    bool Changed = false;
    // What the window says of the files read, as a load says it.
    QStringList Warnings;
};

// Reads host.dat, and phone.dat, again when it changed since it was last read
// or written (files no load has read are not followed): every known host takes
// the class (or rule set) the file gives it now; a class chosen and not
// registered stays when only phone.dat changed.
ChangedHostFiles ReadChangedHostFiles(AppState& state);

// LoadHistoryFiles, then its message as a box (OK only), and the warnings of the
// load: the blank line, phone.dat, host.dat's classes. Always returns.
void LoadHistory(AppState& state);

// What AppendHistory found at the history's path.
struct AppendResult
{
    enum class Change
    {
        None,     // nothing new (or nothing loaded to follow)
        Appended, // lines were stored after the others
        Replaced, // another file, a shorter one, or a cut last line: load it whole
        Gone      // no file there now: what is shown stays
    };
    Change What = Change::None;
    int Lines = 0;     // stored
    QString Message{}; // the loading message, once, when 10,000 lines are passed
};

// Reads the lines appended to the loaded history file since it was read (whole
// lines only, as the loader reads them), stores them after the others and gives
// new hosts their classes from host.dat and rule sets from phone.dat; the other
// hosts keep theirs.
AppendResult AppendHistory(AppState& state);
