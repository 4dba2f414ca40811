// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One line of the history file: the host on the left, the date and times at
// fixed distances from the right end, the day at columns 39-40.

#include "core/Currency.h"
#include "core/HostName.h"

#include <QStringView>
#include <optional>

// VB's Mid(line, start, width) with a 1-based start: "" past the end.
QStringView MidText(QStringView line, qsizetype start, qsizetype width);
// The first `width` of the last `distance` characters (the whole line when it
// is shorter than `distance`).
QStringView RightField(QStringView line, qsizetype distance, qsizetype width);

inline QStringView HostOf(QStringView line)
{
    return line.left(HostNameLength);
}
inline QStringView YearText(QStringView line)
{
    return RightField(line, 31, 4);
}
inline QStringView MonthText(QStringView line)
{
    return RightField(line, 26, 2);
}

// Log-in and log-out as written, "hh:mm:ss".
inline QStringView LoginText(QStringView line)
{
    return RightField(line, 17, 8);
}
inline QStringView LogoutText(QStringView line)
{
    return RightField(line, 8, 8);
}

// Year and month, compared as text ("1996", "09").
bool MatchesMonth(QStringView line, QStringView year, QStringView month);

// A one- or two-character decimal value; leading blanks are allowed. Anything
// else (no digit, a sign, a trailing blank, a full-width digit) is no number.
std::optional<int> DecimalValue(QStringView text);

constexpr int SecondsPerDay = 86400;

// Log-out before log-in means the connection ran past one midnight.
constexpr qint64 ConnectionSeconds(int loginSeconds, int logoutSeconds)
{
    return loginSeconds > logoutSeconds ? qint64(logoutSeconds) + SecondsPerDay - loginSeconds
                                        : qint64(logoutSeconds) - loginSeconds;
}

// The values that the tally reads from a line of the selected host and month.
struct RecordTimes
{
    int Day = 0;           // columns 39-40
    int LoginSeconds = 0;  // as written
    int LogoutSeconds = 0; // as written, before the midnight correction
    qint64 Duration = 0;
};

// Nothing when the day or a time value is no decimal number, or the day lies
// outside 0-31.
std::optional<RecordTimes> ReadRecordTimes(QStringView line);

// The day as the first two of the last 23 characters, read for one table only;
// nothing when it is no number or outside 0-31.
std::optional<int> DayFromRight(QStringView line);
