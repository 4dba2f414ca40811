// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"

#include <QString>
#include <QStringList>

// A file in a folder: the folder, one "/" unless it already ends with one, the
// name. An empty folder gives the name alone (the current folder).
QString FileInFolder(const QString& dir, const QString& name);

// A file beside the program: FileInFolder(ProgramDir, name).
QString ProgramFile(const AppState& state, const QString& name);

// The existing file in dir whose name equals name without regard to letter
// case (the exact name first); dir + name when there is none.
QString FindFileIgnoringCase(const QString& dir, const QString& name);

// host.dat, whatever the case of its name on disk; HostFileOverride when set.
QString HostFilePath(const AppState& state);

// The two names are one file: the same path once made absolute, or (for files
// that exist) the same file on the same device, whatever links lead to it.
bool SameFile(const QString& a, const QString& b);

// The files as they stand: each one's inode, size, times and (for a file of up
// to a megabyte) a digest of its bytes, or that it is not there. Two stamps
// differ when any file was written, replaced, made or removed.
QString FilesStamp(const QStringList& paths);

// True for a folder, pipe or device: opening a pipe waits for its other end and
// a device may never end, so only a plain file (or a new one) is read or written.
bool ExistsButIsNotAFile(const QString& path);

// Where the help is looked for, in this order: kelbrin32.HLP in the program's
// folder (whatever the case of its name), the manual beside the program (a build
// or a portable copy), the manual installed with the program.
QStringList HelpCandidates(const AppState& state);
// The first of HelpCandidates that exists; "" when none does.
QString FindHelpFile(const AppState& state);
