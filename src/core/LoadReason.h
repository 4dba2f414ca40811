// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why the history file or host.dat could not be read, shared by both loaders.

#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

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

// Words for reason as a command-line tool writes them: "no such file",
// "permission denied", "not a plain file", "more than 10,000 lines", ...
QString LoadReasonText(LoadReason reason);

// Why file could not be opened for reading.
LoadReason OpenFailure(const QFile& file);

// A path as the messages show it.
QString ShownPath(const QString& path);

// A message box's list, a line an item: the first ten, then how many more there
// are ("…ほか 3 件"), so that the box fits on the screen.
template <typename T, typename Text>
QString ListedInMessage(const QList<T>& items, Text text)
{
    constexpr qsizetype shown = 10;
    QStringList lines;
    for (qsizetype i = 0; i < items.size() && i < shown; ++i)
        lines << text(items[i]);
    if (items.size() > shown)
        lines << QStringLiteral("…ほか %1 件").arg(items.size() - shown);
    return lines.join(QStringLiteral("\r\n"));
}

// A history line holds 61 characters and a host.dat line about 30: more text
// than this (a history file's lines in all, or one host.dat line) is no such
// file, and holding it could exhaust memory.
constexpr qsizetype MaxText = 4 * 1024 * 1024;
