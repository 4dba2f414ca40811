// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a month is heading: its use so far projected to the month's end and
// priced with the month's own rules (the tariff classes' description, the
// month's tariff system, its fee).

#include "core/MonthFigures.h"

#include <QDate>
#include <array>
#include <optional>

// Where a month stands on a day.
enum class MonthStanding
{
    NotBegun, // after today's month: nothing to estimate
    Running,  // the month that holds today
    Ended     // before today's month: its bill is whole
};
MonthStanding StandingOn(const MonthKey& month, QDate today);

// The days of a month (February of a leap year 29), any year.
int DaysInMonth(int year, int month);

// The month's use grows by Days / Day; today counts as a whole day.
struct ProjectionFactor
{
    int Days = 1; // the month's days
    int Day = 1;  // today's day of the month; Days for a month that has ended

    bool IsOne() const { return Days == Day; }
    double Value() const { return static_cast<double>(Days) / Day; }
    // amount * Days / Day, to the nearest ten-thousandth (ties to even).
    Currency Scale(Currency amount) const;
};

// The month at its end, as its use so far says it will be. Per class 0..6;
// seconds and connections may be fractional (a ten-thousandth is kept).
struct MonthEstimate
{
    MonthStanding Standing = MonthStanding::Running;
    ProjectionFactor Factor;
    std::array<Currency, RatedClasses> Seconds{};
    // Classes 1 and 2: the night window's part, and the part beyond the
    // high-speed allowance.
    std::array<Currency, RatedClasses> NightSeconds{};
    std::array<Currency, RatedClasses> ExtensionSeconds{};
    std::array<Currency, RatedClasses> Connections{};
    std::array<Currency, RatedClasses> Charge{};
    Currency TotalSeconds; // every class, those without rules too
    qint64 Fee = 0;        // as it is
    Currency Service;      // the fee and the classes' charges
    Currency Phone;        // the telephone charges
    Currency Total;        // the whole bill
};

// The whole bill so far: the service charges with the fee, and the telephone
// charges.
Currency BillSoFar(const TalliedMonth& month);

// The month's estimate on today: none for a month not begun (or none tallied);
// the bill itself for a month that has ended, and on the month's last day.
std::optional<MonthEstimate> EstimateMonth(const TalliedMonth& month, QDate today);
