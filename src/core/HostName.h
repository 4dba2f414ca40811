// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringView>
#include <QtGlobal>

// A host is named by the first 20 characters of its history lines (fewer when
// the line is shorter); host.dat and the tally compare names of this length.
constexpr qsizetype HostNameLength = 20;

// A host's name without the blanks after it, which a history line pads it with
// to its 20 columns: as messages, phone.dat's lines and the views write it.
inline QStringView UnpaddedHostName(QStringView host)
{
    while (!host.isEmpty() && host.back() == u' ')
        host.chop(1);
    return host;
}
inline QString ShownHostName(const QString& host)
{
    return UnpaddedHostName(host).toString();
}
