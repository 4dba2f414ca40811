// SPDX-License-Identifier: GPL-3.0-or-later
#include "HistoryRecord.h"

// Cuts fixed-width fields out of a history line and turns them into numbers. MidText counts from
// the left and RightField from the right end; both shorten or empty the field on a short line
// instead of reading past it. DecimalValue then parses strictly, and ReadRecordTimes gives either
// a complete record or nothing, so a caller never sees half a line.
QStringView MidText(QStringView line, qsizetype start, qsizetype width)
{
    const qsizetype from = start - 1;
    if (from < 0 || from >= line.size() || width <= 0)
        return {};
    return line.mid(from, qMin(width, line.size() - from));
}

QStringView RightField(QStringView line, qsizetype distance, qsizetype width)
{
    const QStringView right = line.size() > distance ? line.right(distance) : line;
    return right.left(qMin(width, right.size()));
}

bool MatchesMonth(QStringView line, QStringView year, QStringView month)
{
    return YearText(line) == year && MonthText(line) == month;
}

std::optional<int> DecimalValue(QStringView text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    // Blanks alone, or an empty field from a short line, are no number rather than 0.
    if (i == text.size())
        return std::nullopt;
    int value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return value;
}

namespace {

constexpr int LastDay = 31;

std::optional<int> Day(QStringView text)
{
    const auto day = DecimalValue(text);
    // DecimalValue takes no sign, so only the upper end needs a test; day 0 passes.
    if (!day || *day > LastDay)
        return std::nullopt;
    return day;
}

std::optional<int> ClockSeconds(QStringView line, qsizetype hour, qsizetype minute,
                                qsizetype second)
{
    const auto h = DecimalValue(RightField(line, hour, 2));
    const auto m = DecimalValue(RightField(line, minute, 2));
    const auto s = DecimalValue(RightField(line, second, 2));
    // A time past 23:59:59 is no clock reading: taken at its face value, a
    // log-in at 99:00:00 would make the connection last less than nothing.
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59)
        return std::nullopt;
    return *h * 3600 + *m * 60 + *s;
}

} // namespace

std::optional<RecordTimes> ReadRecordTimes(QStringView line)
{
    const auto day = Day(MidText(line, 39, 2));
    // The distances step by 3, two digits and a separator: in a line ending "23:50:00 00:10:00"
    // the log-in hour starts 17 from the end. That pair lasts 1200 seconds, past midnight.
    const auto login = ClockSeconds(line, 17, 14, 11);
    const auto logout = ClockSeconds(line, 8, 5, 2);
    if (!day || !login || !logout)
        return std::nullopt;
    return RecordTimes{*day, *login, *logout, ConnectionSeconds(*login, *logout)};
}

std::optional<int> DayFromRight(QStringView line)
{
    return Day(RightField(line, 23, 2));
}
