// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A month by the hour of the day and the weekday: the seconds of the
// connections the monthly summary counts, each split across the clock hours
// it spans, and the connections at their log-in hour.

#include "Tally.h"

#include <array>
#include <bitset>
#include <optional>

constexpr int HoursPerDay = 24;
constexpr int DaysPerWeek = 7; // Monday first
constexpr int SecondsPerHour = 3600;

// The tariff classes chosen (classes 0..6), as the graph's selection chooses them.
using ClassChoice = std::array<bool, RatedClasses>;

struct HourCell
{
    qint64 Seconds = 0;
    qint64 Connections = 0;

    HourCell& operator+=(const HourCell& o)
    {
        Seconds += o.Seconds;
        Connections += o.Connections;
        return *this;
    }
    bool operator==(const HourCell&) const = default;
};

struct HourProfile
{
    MonthKey Month;
    // None: every line the monthly summary counts, whatever its class.
    std::optional<ClassChoice> Classes;
    std::array<std::array<HourCell, DaysPerWeek>, HoursPerDay> Cells{};
    // The lines whose day is no date of the month (day 0, past its last day).
    std::array<HourCell, HoursPerDay> NoDate{};
    // The host slots whose connections it holds.
    std::bitset<HostSlots> Hosts;

    // Counts a connection that the scan accounted, when its class is chosen:
    // its seconds from its log-in on across the hours, past midnight into the
    // next weekday; the connection itself at its log-in hour.
    void Add(const AccountedConnection& c);

    // An hour's totals, the days that are no date included; a weekday's; the month's.
    HourCell Hour(int hour) const;
    HourCell Weekday(int weekday) const;
    HourCell Total() const;
    // The most seconds of any cell.
    qint64 BusiestCell() const;
};

// The class counts toward a profile of these classes: one of 0..99 (as the
// monthly summary's total has them), and among those chosen.
bool CountsForHours(int cls, const std::optional<ClassChoice>& classes);

// The weekday of a day of the month, Monday 0; nothing for a day that is no date of it.
std::optional<int> WeekdayOf(const MonthKey& month, int day);

// The input's month tallied (no window, no events) into its profile of the
// classes given; damaged lines are told to sinks.Damaged.
HourProfile TallyHours(const TallyInput& in, const std::optional<ClassChoice>& classes = {},
                       const ScanSinks& sinks = {});
