// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How connection time is priced: tariff systems, the night window, the
// high-speed allowance, the rates and fees. All amounts are yen.

#include "core/Currency.h"
#include "core/MonthFigures.h"

#include <array>

namespace Tariff {
constexpr qint16 OldSystem = 0;
constexpr qint16 NormalSystem = 1;
constexpr qint16 HighSpeedSystem = 2;
// The new tariffs start with this month; every earlier month is priced under the old one.
constexpr int NewTariffYear = 1996;
constexpr int NewTariffMonth = 4;

constexpr int NightFrom = 10800; // 03:00:00
constexpr int NightTo = 43200;   // 12:00:00
constexpr qint64 Allowance = 10800;
constexpr qint64 ManagementFee = 200;
constexpr qint64 HighSpeedFee = 1800;
constexpr qint64 Class3Included = 18000;
constexpr qint64 Class3Base = 2000;
constexpr qint64 Class3PerMinute = 10;
constexpr qint64 Class6Flat = 2000;
constexpr int Class4Rate = 20;         // yen per minute
constexpr int Class5SecondsPerYen = 9; // 20 yen per 3 minutes

// Per-minute rates of classes 1 and 2 (index 1..2).
constexpr std::array<int, 3> OldNightRate{0, 8, 20};
constexpr std::array<int, 3> OldOtherRate{0, 10, 25};
constexpr std::array<int, 3> NormalRate{0, 8, 20};
constexpr std::array<int, 3> ExtensionRate{0, 7, 15};
} // namespace Tariff

// The system that prices a month: months before April 1996 know only the old tariff.
qint16 EffectiveTariffSystem(qint16 stored, int year, int month);

// What a tariff system means for the month's figures and for every view of them.
// A stored value outside 0..2 (only an edited setting holds one) prices classes
// 1 and 2 by the high-speed rule, but has no fee and shows no extension time.
struct TariffSystemRules
{
    enum class FeeRow
    {
        None,
        Management, // the normal system's management fee
        HighSpeed   // the high-speed fee, with the allowance left or the extension
    };
    size_t RuleIndex = 0;        // which of a class's rules prices it
    qint64 Fee = 0;              // the monthly fee
    FeeRow Row = FeeRow::None;   // the monthly view's fee row
    bool NightShown = false;     // classes 1 and 2 show their night part (old tariff)
    bool ExtensionShown = false; // classes 1 and 2 show their time beyond the allowance
};
const TariffSystemRules& SystemRules(qint16 system);

// Log-out as written, before the midnight correction; every bound inclusive.
constexpr bool IsNightConnection(int loginSeconds, int logoutSeconds)
{
    return loginSeconds >= Tariff::NightFrom && loginSeconds <= Tariff::NightTo &&
           logoutSeconds <= Tariff::NightTo;
}

// seconds / 60 * rate, to the nearest ten-thousandth (ties to even).
Currency PerMinuteCharge(Currency seconds, int rate);
// seconds / 60 * rate in whole yen, ties to even (the old tariff's month sums).
qint64 OldTariffYen(qint64 seconds, int rate);

// seconds / unitSeconds in yen, to the nearest ten-thousandth (ties to even).
Currency PerUnitCharge(Currency seconds, int unitSeconds);
// rate yen for every whole minute beyond the included seconds.
qint64 ExcessYen(Currency seconds, qint64 included, qint64 rate);
// Class 3: 10 yen for every whole minute beyond the included five hours.
qint64 Class3Excess(Currency seconds);

// The monthly fee of a system: 200, 1800, or none.
qint64 MonthlyFee(qint16 system);

// The high-speed allowance of one month, shared by classes 1 and 2. The extension
// seconds go into the caller's table (ExtraTime, index 1..2).
class AllowanceMeter
{
public:
    using ExtraTable = std::array<Currency, RatedClasses>;
    explicit AllowanceMeter(ExtraTable& extraTime) : extra_(extraTime) {}

    void Start();
    // Goes on from a meter that stopped with these (the table keeps its extensions).
    void Resume(Currency used, bool exceeded)
    {
        used_ = used;
        exceeded_ = exceeded;
    }
    // One connection of class 1 or 2, in line order. Returns the seconds of it
    // that lie beyond the allowance (0 while the allowance lasts).
    Currency Add(int cls, Currency duration);
    bool Exceeded() const { return exceeded_; }
    Currency Used() const { return used_; }
    // Meaningful while not exceeded.
    Currency Remaining() const { return Currency::FromWhole(Tariff::Allowance) - used_; }
    Currency Extension() const { return extra_[1] + extra_[2]; }

private:
    ExtraTable& extra_;
    Currency used_;
    bool exceeded_ = false;
};
