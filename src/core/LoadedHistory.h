// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The history as the last load read it: its lines, and where the file stood,
// so that lines appended to it since can be read alone.

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <algorithm>
#include <array>

constexpr int MaxLines = 10000;

struct LoadedHistory
{
    // The file's lines in file order; the first "" ends the stored lines.
    std::array<QString, MaxLines> LineStore{};
    // The lines stored by the last complete load (and the appends since).
    qint16 LineCount = 0;
    // LineStore[0..LinesHeld) may hold text: what the last load stored, also
    // when it then failed. A load clears only these (and LineCount's).
    int LinesHeld = 0;

    // Where the file read stands: the bytes read (-1: nothing to follow),
    // whether they end with a line end (and with CR, whose LF may follow), the
    // file read (device and inode), the bytes read themselves (a file rewritten
    // in place keeps its inode, and may keep its size and, within a clock tick,
    // its times) and the characters stored.
    struct FileState
    {
        qint64 Bytes = -1;
        bool EndsLine = false;
        bool EndsCr = false;
        quint64 Device = 0;
        quint64 Inode = 0;
        QByteArray Kept;
        qsizetype Characters = 0;
        // 10,000 lines are stored: more are not read, and the message says so once.
        bool Full = false;
    } File;

    // Every line stored cleared, and nothing read of a file; LineCount stays
    // until a load completes.
    void Clear()
    {
        File = {};
        const int held = std::clamp(std::max<int>(LinesHeld, LineCount), 0, MaxLines);
        for (int i = 0; i < held; ++i)
            LineStore[static_cast<size_t>(i)].clear();
        LinesHeld = 0;
    }

    // Whether the scan of the lines stops at line i because it is blank, which
    // ends the history for every month (and not because nothing more is stored).
    bool BlankAt(int i) const
    {
        return i >= 0 && i < MaxLines && i < LineCount &&
               LineStore[static_cast<size_t>(i)].isEmpty();
    }
};
