// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a rule set holds as read: shared by its reader (RuleSetRead.cpp) and its
// pricing (RuleSet.cpp), and by nothing else.

#include "BigNatural.h"
#include "HistoryRecord.h"
#include "RuleSet.h"

#include <QDate>
#include <QList>
#include <QStringView>
#include <algorithm>
#include <array>
#include <utility>
#include <vector>

namespace ruleset {

constexpr int MinutesPerDay = 1440;
constexpr int CurrencyPlaces = 4; // Currency counts ten-thousandths
constexpr qsizetype MaxEasterDigits = 9;
constexpr qsizetype QuotedLength = 40;

constexpr std::array<QStringView, 7> WeekdayNames{u"monday", u"tuesday",  u"wednesday", u"thursday",
                                                  u"friday", u"saturday", u"sunday"};

// The days a rule applies on; no item at all means every day.
struct DaySet
{
    bool Every = true;
    quint8 Weekdays = 0;                   // bit 0 Monday .. bit 6 Sunday
    QList<std::pair<int, int>> DateRanges; // MonthDay() of the first and last day; may wrap
    QList<qint64> EasterOffsets;           // days after Easter Sunday

    bool Matches(const QDate& date) const;
};

constexpr int MonthDay(int month, int day)
{
    return month * 32 + day;
}

inline qint64 FloorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

inline bool IsEasterSunday(const QDate& date)
{
    if (!date.isValid())
        return false;
    // QDate has no year 0; the reckoning counts 1 BC as year 0. Its dates repeat
    // every 5,700,000 years, which brings any year to one it can take.
    const qint64 year = date.year() < 0 ? date.year() + 1 : date.year();
    const qint64 y = FloorMod(year, 5700000);
    // The anonymous Gregorian algorithm (Meeus, Jones, Butcher).
    const qint64 a = y % 19;
    const qint64 b = y / 100;
    const qint64 c = y % 100;
    const qint64 d = b / 4;
    const qint64 e = b % 4;
    const qint64 f = (b + 8) / 25;
    const qint64 g = (b - f + 1) / 3;
    const qint64 h = (19 * a + b - d - g + 15) % 30;
    const qint64 i = c / 4;
    const qint64 k = c % 4;
    const qint64 l = (32 + 2 * e + 2 * i - h - k) % 7;
    const qint64 m = (a + 11 * h + 22 * l) / 451;
    const qint64 month = (h + l - 7 * m + 114) / 31;
    const qint64 day = (h + l - 7 * m + 114) % 31 + 1;
    return date.month() == month && date.day() == day;
}

inline bool DaySet::Matches(const QDate& date) const
{
    if (Every)
        return true;
    if ((Weekdays & (1U << (date.dayOfWeek() - 1))) != 0)
        return true;
    const int md = MonthDay(date.month(), date.day());
    for (const auto& [first, last] : DateRanges) {
        if (first <= last ? (md >= first && md <= last) : (md >= first || md <= last))
            return true;
    }
    return std::any_of(EasterOffsets.cbegin(), EasterOffsets.cend(),
                       [&](qint64 offset) { return IsEasterSunday(date.addDays(-offset)); });
}

// An exact decimal as written: its digits, and how many of them follow the point.
struct Decimal
{
    BigNatural Digits;
    int Places = 0;
};

inline BigNatural Scaled(const Decimal& d, int places)
{
    return d.Digits * BigNatural::PowerOfTen(places - d.Places);
}

} // namespace ruleset

struct RuleSet::Data
{
    struct Rule
    {
        ruleset::DaySet Days;
        int From = 0; // first and last minute of the day; From > To wraps midnight
        int To = ruleset::MinutesPerDay - 1;
        BigNatural Cost;   // in amount units
        BigNatural Length; // in time units, never 0
        BigNatural After;  // in time units

        bool Covers(int minute) const
        {
            return From <= To ? (minute >= From && minute <= To) : (minute >= From || minute <= To);
        }
    };

    // The last rule that matches the moment, else the default. at: the time since
    // the log-in; date: invalid for a day that is no date.
    const Rule* Choose(const QDate& date, int minute, const BigNatural& at) const;

    QString Name;
    bool HasDefault = false;
    // Amounts count units of 10^-amountPlaces yen, times units of 10^-timePlaces s:
    // the most places any of them is written with.
    BigNatural TimeUnit;      // one second
    BigNatural CurrencyUnit;  // one ten-thousandth of a yen
    BigNatural PerConnection; // amounts
    BigNatural Minimum;
    BigNatural FlatCost;
    BigNatural FlatLength; // time
    Rule Default;
    std::vector<Rule> Rules;
    std::vector<int> Boundaries;    // minutes (1..1440) where some rule's times begin or end
    std::vector<BigNatural> Afters; // every rule's AFTER above 0, rising

    // The same numbers in 128 bits, when each fits in 64: a call is priced in
    // them first, and again in BigNatural only when a sum or product overflows.
    using Small = unsigned __int128;
    struct SmallRule
    {
        Small Cost = 0;
        Small Length = 0;
        Small After = 0;
    };
    bool HasSmall = false;
    Small SmallTimeUnit = 0;
    Small SmallCurrencyUnit = 0;
    Small SmallPerConnection = 0;
    Small SmallMinimum = 0;
    Small SmallFlatCost = 0;
    Small SmallFlatLength = 0;
    SmallRule SmallDefault;
    std::vector<SmallRule> SmallRules; // in the order of Rules
    std::vector<Small> SmallAfters;

    // Fills the 128-bit copies when every number fits (after the rest is read).
    void MakeSmall();
    const Rule* ChooseSmall(const QDate& date, int minute, Small at) const;
    // Rule i of Rules in 128 bits, or the default for &Default.
    const SmallRule& SmallOf(const Rule* rule) const
    {
        return rule == &Default ? SmallDefault
                                : SmallRules[static_cast<size_t>(rule - Rules.data())];
    }
};
