// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Telephone tariff rule sets (*.rst, the files Linux dialers priced calls with):
// reading one, and pricing a connection by it exactly.

#include "core/Currency.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <bitset>
#include <memory>
#include <optional>
#include <utility>

// Something wrong in a rule set: its line (from 1; 0 for the file as a whole)
// and what, in English, as a compiler says it.
struct RuleSetFault
{
    int Line = 0;
    QString What;

    friend bool operator==(const RuleSetFault&, const RuleSetFault&) = default;
};

struct RuleSetReading;

// A rule set as read: immutable, and cheap to copy.
class RuleSet
{
public:
    // Prices every connection at 0.
    RuleSet() = default;

    QString Name() const;
    bool HasDefault() const;

    // One connection's charge, exact and rounded once to Currency (ten-thousandths,
    // ties to even). day: the connection's date, or nullopt (or an invalid date) when
    // its day is not a date of its month; only the rules that name no days price it
    // then. loginSeconds: seconds since midnight, 0..86399 (clamped). durationSeconds:
    // >= 0 (a negative one is 0). The time taken grows with the rule changes the call
    // crosses (its minutes where rules begin or end, midnights, AFTERs), not with its
    // units: a day of 1-second units is as quick as any day.
    Currency Price(std::optional<QDate> day, int loginSeconds, qint64 durationSeconds) const;

    // The minutes of a week, Monday first, each day's from midnight.
    using WeekMinutes = std::array<std::bitset<1440>, 7>;
    // The minutes at which a call that begins then pays a lower rate (a unit's
    // cost over its length) than the dearest rate a call of the week can begin
    // at: its night and its cheap days. days: the date each weekday stands for
    // (an invalid one where there is none: only the rules that name no days
    // apply). Nothing is marked when every minute has the same rate.
    WeekMinutes CheaperStarts(const std::array<QDate, 7>& days) const;

    struct Data; // what a rule set holds, as read (RuleSet.cpp)

private:
    explicit RuleSet(std::shared_ptr<const Data> data) : d_(std::move(data)) {}
    friend RuleSetReading ParseRuleSet(const QByteArray& bytes);

    std::shared_ptr<const Data> d_;
};

struct RuleSetReading
{
    QString Name;                 // as its name= line gives it, also when the file has faults
    int NameLine = 0;             // that line (0: none)
    std::optional<RuleSet> Rules; // present only when Faults is empty
    QList<RuleSetFault> Faults;   // every fault found, in line order
    QList<RuleSetFault> Warnings; // e.g. no default= (line 0)
};

// The longest line read; a longer one is a fault (published lines are under 200).
constexpr qsizetype MaxRuleSetLine = 4096;
// The largest file ReadRuleSetFile reads (published rule sets are under 20 KB).
constexpr qint64 MaxRuleSetFile = 256 * 1024;

// Reads a rule set from its bytes: UTF-8, or Latin-1 when they are not valid UTF-8.
RuleSetReading ParseRuleSet(const QByteArray& bytes);

// Reads the rule set at path. What is not a regular file (a folder, a FIFO, which
// is never opened), what cannot be read and what is larger than MaxRuleSetFile is
// refused with one fault on line 0.
RuleSetReading ReadRuleSetFile(const QString& path);
