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
#include <optional>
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

namespace ruleset {

// A rule set's numbers in one type: amounts count units of 10^-amountPlaces
// yen, times units of 10^-timePlaces s (the most places any of them is written
// with).
template <typename N>
struct Numbers
{
    struct Unit
    {
        N Cost{};   // in amount units
        N Length{}; // in time units, never 0
        N After{};  // in time units
    };
    N TimeUnit{};     // one second
    N CurrencyUnit{}; // one ten-thousandth of a yen
    N PerConnection{};
    N Minimum{};
    N FlatCost{};
    N FlatLength{};
    Unit Default;
    std::vector<Unit> Rules; // in the order of RuleSet::Data::Rules
    std::vector<N> Afters;   // every rule's AFTER above 0, rising
};

// 128 bits: every number of a rule set fits, and so do the sums of a call,
// but for rule sets of many places; those are priced in BigNatural.
using Wide = unsigned __int128;

} // namespace ruleset

struct RuleSet::Data
{
    // When and on which days a rule applies; its numbers are in Numbers.
    struct Rule
    {
        ruleset::DaySet Days;
        int From = 0; // first and last minute of the day; From > To wraps midnight
        int To = ruleset::MinutesPerDay - 1;

        bool Covers(int minute) const
        {
            return From <= To ? (minute >= From && minute <= To) : (minute >= From || minute <= To);
        }
    };

    QString Name;
    bool HasDefault = false;
    std::vector<Rule> Rules;
    std::vector<int> Boundaries; // minutes (1..1440) where some rule's times begin or end
    // The numbers exactly, and in 128 bits when each fits in 64: a call is
    // priced in Fast first, and again in Exact only when a sum or product of it
    // outgrows 128 bits.
    ruleset::Numbers<BigNatural> Exact;
    std::optional<ruleset::Numbers<ruleset::Wide>> Fast;

    // Fast from Exact (once the rest is read).
    void MakeFast();
    // The last rule that matches the moment (its index), else -1 for the
    // default; afterReached(i): rule i's AFTER lies at or before the moment.
    // date: invalid for a day that is no date.
    template <typename Reached>
    int Choose(const QDate& date, int minute, Reached afterReached) const
    {
        for (int i = static_cast<int>(Rules.size()); i-- > 0;) {
            const Rule& r = Rules[static_cast<size_t>(i)];
            if (!r.Days.Every && (!date.isValid() || !r.Days.Matches(date)))
                continue;
            if (r.Covers(minute) && afterReached(static_cast<size_t>(i)))
                return i;
        }
        return -1;
    }
};
