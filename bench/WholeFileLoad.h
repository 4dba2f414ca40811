// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The loader as it was before it streamed: the whole history file read and
// decoded at once, then split into lines. Kept to measure the streaming loader
// against in the same run. No trace, no messages; true when it stopped at a
// 10,001st line.

#include "core/AppState.h"
#include "core/HostName.h"
#include "core/Paths.h"
#include "core/TextFile.h"

#include <QFile>

inline bool LoadWholeFile(AppState& state)
{
    state.HostTable.ClearBindings();
    for (QString& line : state.History.LineStore)
        line.clear();
    QFile file(state.HistoryPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString text = DecodeCp932(file.readAll());
    int n = 0;
    const bool complete = ForEachLine(text, [&](QStringView line) {
        if (n == MaxLines)
            return false;
        state.History.LineStore[n++] = line.toString();
        state.HostTable.Discover(line.left(HostNameLength));
        return true;
    });
    if (!complete)
        return true;
    state.History.LineCount = qint16(n);
    QFile hosts(HostFilePath(state));
    if (!hosts.open(QIODevice::ReadOnly))
        return false;
    ForEachLine(DecodeCp932(hosts.readAll()), [&](QStringView line) {
        const qsizetype bar = line.indexOf(u'|');
        const qsizetype at = bar < 0 ? 0 : bar + 1;
        const char16_t c = at < line.size() ? line[at].unicode() : u' ';
        const qint16 value = c >= u'0' && c <= u'9' ? qint16(c - u'0') : qint16(0);
        for (Host& host : state.HostTable)
            if (host.Name == line.left(HostNameLength))
                host.Class = value;
        return true;
    });
    return false;
}
