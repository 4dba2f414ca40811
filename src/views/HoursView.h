// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hours view: a month by the hour of the day and the weekday, as a table
// for every form and the grid, and the night windows its picture marks.

#include "format/Table.h"
#include "tally/HourProfile.h"
#include "tally/PhoneRules.h"

#include <QList>
#include <QString>
#include <optional>

// 24 rows, one per hour from 0: each weekday's time, the hour's time (the
// days that are no date included) and its connections; then the weekdays'
// totals. CSV adds each weekday's connections; JSON gives each hour its
// seconds and connections as lists, Monday first, beside the month.
format::Table HoursTable(const HourProfile& profile);

// A night window that the picture marks: what it is, when, and its minutes
// on each weekday.
struct HourBand
{
    QString Name;
    QString Times; // "毎日 3:00～12:00"
    RuleSet::WeekMinutes Minutes;
};
constexpr int MaxHourBands = 3;

// The night window of the month's tariff system (the old tariff's), then the
// cheap times of the rule sets bound to the hosts whose connections the
// profile holds, in slot order, each once; at most MaxHourBands.
QList<HourBand> HourBands(qint16 tariffSystem, const HourProfile& profile, const HostList& hosts,
                          const PhoneRules* rules);

// The minutes of a week as days and times: "毎日 23:00～8:00", "月～金 …、土・日 終日".
QString BandTimesText(const RuleSet::WeekMinutes& minutes);
// "全ての区分", or "区分 1, 2, 4".
QString HoursClassesText(const std::optional<ClassChoice>& classes);
// "1996年05月".
QString HoursMonthName(const HourProfile& profile);

// What the picture is drawn from.
struct HoursInput
{
    const HourProfile& Profile;
    QList<HourBand> Bands;
    // The cell that the window's grid has current (hour, weekday), marked.
    std::optional<std::pair<int, int>> Marked = {};
};
