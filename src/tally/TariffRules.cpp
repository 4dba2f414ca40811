// SPDX-License-Identifier: GPL-3.0-or-later
#include "TariffRules.h"

// Decides which tariff system prices a month and does the arithmetic behind every charge. Products
// are formed in integers and divided once, so that rounding happens a single time. AllowanceMeter
// carries state from one connection to the next and writes the excess into its caller's table. A
// month of 0 in 1996 keeps the stored system.
qint16 EffectiveTariffSystem(qint16 stored, int year, int month)
{
    if (year < Tariff::NewTariffYear ||
        (year == Tariff::NewTariffYear && month >= 1 && month < Tariff::NewTariffMonth))
        return Tariff::OldSystem;
    return stored;
}

namespace {

// numerator / denominator to the nearest integer, ties to even (denominator > 0).
qint64 DivideToEven(qint64 numerator, qint64 denominator)
{
    qint64 q = numerator / denominator;
    qint64 r = numerator % denominator;
    // C++ division truncates towards zero, so a negative remainder is shifted to make q the floor.
    // The tie test below relies on 0 <= r < denominator.
    if (r < 0) {
        r += denominator;
        --q;
    }
    // 30 seconds at 25 yen per minute are 12.5 and stay 12, while 90 seconds are 37.5 and become
    // 38.
    if (2 * r > denominator || (2 * r == denominator && (q % 2) != 0))
        ++q;
    return q;
}

} // namespace

Currency PerMinuteCharge(Currency seconds, int rate)
{
    return Currency::FromRaw(DivideToEven(seconds.Raw() * rate, 60));
}

qint64 OldTariffYen(qint64 seconds, int rate)
{
    return DivideToEven(seconds * rate, 60);
}

Currency PerUnitCharge(Currency seconds, int unitSeconds)
{
    return Currency::FromRaw(DivideToEven(seconds.Raw(), unitSeconds));
}

qint64 ExcessYen(Currency seconds, qint64 included, qint64 rate)
{
    const qint64 t = seconds.Whole();
    if (t <= included)
        return 0;
    // Dividing first drops the started minute: 59 seconds of excess cost nothing.
    return (t - included) / 60 * rate;
}

qint64 Class3Excess(Currency seconds)
{
    return ExcessYen(seconds, Tariff::Class3Included, Tariff::Class3PerMinute);
}

const TariffSystemRules& SystemRules(qint16 system)
{
    using Row = TariffSystemRules::FeeRow;
    static const TariffSystemRules old{0, 0, Row::None, true, false};
    static const TariffSystemRules normal{1, Tariff::ManagementFee, Row::Management, false, false};
    static const TariffSystemRules highSpeed{2, Tariff::HighSpeedFee, Row::HighSpeed, false, true};
    // Rule index 2 keeps lookups in a class's three rules within bounds for unknown values.
    static const TariffSystemRules other{2, 0, Row::None, false, false};
    switch (system) {
    case Tariff::OldSystem:
        return old;
    case Tariff::NormalSystem:
        return normal;
    case Tariff::HighSpeedSystem:
        return highSpeed;
    default:
        return other;
    }
}

qint64 MonthlyFee(qint16 system)
{
    return SystemRules(system).Fee;
}

void AllowanceMeter::Start()
{
    used_ = {};
    exceeded_ = false;
    extra_[1] = {};
    extra_[2] = {};
}

Currency AllowanceMeter::Add(int cls, Currency duration)
{
    if (cls != 1 && cls != 2)
        return {};
    const auto c = static_cast<size_t>(cls);
    used_ += duration;
    // Once the allowance is spent, later connections of both classes count in full.
    if (exceeded_) {
        extra_[c] += duration;
        return duration;
    }
    // Exactly 10800 used seconds are still within it. With 10700 used, a call of 300 seconds gives
    // 200 of extension.
    if (used_ > Currency::FromWhole(Tariff::Allowance)) {
        exceeded_ = true;
        // Nothing was beyond the allowance before this connection.
        extra_[c] = used_ - Currency::FromWhole(Tariff::Allowance);
        return extra_[c];
    }
    return {};
}
