// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Each tariff class described once: its texts, how it is charged under each
// tariff system and its rates. Every computation of money reads it: the
// monthly scan, the daily cells, the comparison and the per-connection charge.

#include "TariffRules.h"
#include "core/MonthFigures.h"

#include <QString>
#include <array>
#include <optional>

// How a class is charged under one tariff system.
enum class Charging
{
    None,            // not charged
    ByTimeWindow,    // per second, at the per-minute rate that the night window picks
    PerMinute,       // per second, at one per-minute rate
    BeyondAllowance, // per second beyond the allowance that the classes share
    PerUnit,         // 1 yen per unit of seconds, pro rata
    IncludedTime,    // a monthly base with included time, then per whole minute beyond it
    MonthlyFixed     // a monthly flat charge
};

struct ChargeRule
{
    Charging How = Charging::None;
    int Rate = 0;        // yen per minute (ByTimeWindow: outside the night window)
    int NightRate = 0;   // ByTimeWindow: inside the night window
    int UnitSeconds = 0; // PerUnit
    qint64 Base = 0;     // IncludedTime, MonthlyFixed: yen per month
    qint64 Included = 0; // IncludedTime: seconds
};

enum class Service
{
    None,
    // The NIFTY-SERVE classes: split by the night window, sharing the
    // high-speed allowance, priced side by side in the comparison.
    NiftyServe,
    PcVan
};

struct TariffClass
{
    int Number = 0;
    Service Of = Service::None;
    QString MonthlyLabel; // the monthly view's row name
    QString Legend;       // the graph's legend of a default slot ("" for none)
    QString DailyHeading; // the daily view's column heading
    bool Counted = false; // its connections count in the monthly view
    // Its old-tariff day table of connections outside the night window reads
    // the day by the right-anchored rule.
    bool OtherDayFromRight = false;
    std::array<ChargeRule, 3> Rules{}; // by tariff system, see RuleOf

    const ChargeRule& RuleOf(qint16 system) const;
};

// The class's description; nothing for a class without rules (7..99, or out of range).
const TariffClass* FindTariffClass(int cls);

// The rule of a class under a tariff system; none for a class without rules.
ChargeRule RuleOf(int cls, qint16 system);

// The class's charge for the month under the figures' tariff system, from the
// figures the scan gathered (ClassTime, ExtraTime, the old tariff's whole-yen sums).
Currency MonthCharge(const TariffClass& cls, const MonthFigures& f);

// One connection of a NIFTY-SERVE class under the old tariff, at the rate its
// night window picks.
Currency WindowCharge(const TariffClass& cls, bool night, Currency seconds);

// A day's charge where the rule prices time pro rata (per minute or per unit),
// unrounded (the exact seconds at the rate, in double precision); nothing for
// the other rules.
std::optional<double> ProRataDayAmount(const ChargeRule& rule, Currency seconds);
// The same in whole yen, as the day's cell writes it.
std::optional<qint64> ProRataDayYen(const ChargeRule& rule, Currency seconds);

// A class's month rule under a system over the seconds it prices (for classes 1
// and 2 under the high-speed system, the seconds beyond the allowance).
Currency ChargeUnder(int cls, qint16 system, Currency seconds);

// What each connection adds to its class's month charge, where the rules price
// connection by connection: the month rule over the class's running seconds
// after the connection, less before it, so that a class's connections add up
// to its month charge to the last ten-thousandth.
class ConnectionCharges
{
public:
    explicit ConnectionCharges(qint16 system) : system_(system) {}

    // seconds: the connection's duration; extension: its seconds beyond the
    // allowance; windowCharge: its old-tariff charge.
    std::optional<Currency> Charge(int cls, Currency seconds, Currency extension,
                                   Currency windowCharge);

private:
    qint16 system_;
    std::array<Currency, RatedClasses> running_{};
};
