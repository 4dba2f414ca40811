// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Text files in the system's code page (CP932).

#include "core/Cp932.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <QString>
#include <QStringView>
#include <functional>

// Calls f(QStringView line) for every line of text, in order, until f returns
// false. A line ends at CR LF, CR alone or LF alone (a file copied from another
// system keeps its lines); the end is not part of the line. Text after the last
// line end is a line; a line end at the very end of the text does not start an
// empty one. Returns false when f stopped the walk.
template <typename F>
bool ForEachLine(QStringView text, F&& f)
{
    const qsizetype size = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t c = text[i].unicode();
        if (c != u'\r' && c != u'\n')
            continue;
        if (!f(text.sliced(start, i - start)))
            return false;
        if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        return f(text.sliced(start));
    return true;
}

// Hands every byte to an open device, as many calls as it takes; false as soon
// as the device takes nothing or fails.
bool WriteFully(QIODevice& device, QByteArrayView bytes);

using DeviceWriter = std::function<bool(QIODevice&, QByteArrayView)>;

// Replaces the file at path with bytes through a temporary file beside it, so
// that a failed write leaves the old file as it was. False on any failure, with
// the system's words for it in *why when given ("Permission denied").
bool SaveFileAtomically(const QString& path, QByteArrayView bytes,
                        const DeviceWriter& write = WriteFully, QString* why = nullptr);

// SaveFileAtomically for a file the user keeps (host.dat, phone.dat): "" when
// done, else the window's message that names the file (what: ホストファイル,
// 電話料金の設定ファイル), says it is as it was, and gives the system's reason.
QString SaveOrExplain(const QString& what, const QString& path, QByteArrayView bytes,
                      const DeviceWriter& write);
