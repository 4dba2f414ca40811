// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"

// Builds history lines of fixed column layout; the day form and the byte form both go through the
// overload that takes four texts.
QString HistoryLine(const QString& host, const QString& date, const QString& in, const QString& out)
{
    // The true cuts a longer host, so the date starts at offset 30 whatever its length.
    return host.leftJustified(20, QLatin1Char(' '), true) + QString(10, QLatin1Char(' ')) + date +
           QString(4, QLatin1Char(' ')) + in + QLatin1Char('-') + out;
}

QString HistoryLine(const QString& host, int day)
{
    return HistoryLine(host, QStringLiteral("1996/09/%1").arg(day, 2, 10, QLatin1Char('0')),
                       QStringLiteral("10:00:00"), QStringLiteral("10:30:00"));
}

QByteArray HistoryFileLine(const char* host, const char* date, const char* in, const char* out)
{
    return HistoryLine(QLatin1String(host), QLatin1String(date), QLatin1String(in),
                       QLatin1String(out))
               .toLatin1() +
           "\r\n";
}
