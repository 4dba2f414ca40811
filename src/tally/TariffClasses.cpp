// SPDX-License-Identifier: GPL-3.0-or-later
#include "TariffClasses.h"

#include "core/Format.h"

namespace {

using namespace Tariff;

// Holds one fixed description per tariff class and turns connection seconds into yen from it. A
// charge is found in two steps: the class number picks an entry of the table, and the tariff
// system picks one of that entry's three rules. RuleCharge then applies the rule to whichever
// seconds the caller chose. Month totals, day cells and single connections share these rules, but
// old-tariff window charges arrive already summed or priced.
ChargeRule ByWindow(size_t k)
{
    return {Charging::ByTimeWindow, OldOtherRate[k], OldNightRate[k], 0, 0, 0};
}
ChargeRule PerMinute(int rate)
{
    return {Charging::PerMinute, rate, 0, 0, 0, 0};
}
ChargeRule Beyond(int rate)
{
    return {Charging::BeyondAllowance, rate, 0, 0, 0, 0};
}
std::array<ChargeRule, 3> Always(ChargeRule rule)
{
    return {rule, rule, rule};
}

// The monthly row names, the default legends and the daily headings differ on
// purpose: each is the text its own view has always shown.
const std::array<TariffClass, RatedClasses>& Classes()
{
    // Entries must stay in class order, since FindTariffClass indexes by class number. Being
    // static, the table is built once and the pointers handed out stay valid.
    static const std::array<TariffClass, RatedClasses> classes{{
        {0, Service::None, QStringLiteral("（未設定）"), QStringLiteral("（未設定）"),
         QStringLiteral("(未設定)"), false, false, Always({})},
        {1,
         Service::NiftyServe,
         QStringLiteral("NIfty-serve ROAD 1,2"),
         QStringLiteral("NIfty-serve ROAD 1,2　　　　       "),
         QStringLiteral("NIFTY-SERVE ROAD 1,2"),
         true,
         false,
         {ByWindow(1), PerMinute(NormalRate[1]), Beyond(ExtensionRate[1])}},
        {2,
         Service::NiftyServe,
         QStringLiteral("NIfty-serve ROAD 3,4,5"),
         QStringLiteral("NIfty-serve ROAD 3,4,5"),
         QStringLiteral("NIFTY-SERVE ROAD 3,4,5"),
         true,
         true,
         {ByWindow(2), PerMinute(NormalRate[2]), Beyond(ExtensionRate[2])}},
        {3, Service::PcVan, QStringLiteral("PC-VAN(高速対応)"), QStringLiteral("PC-VAN (高速対応)"),
         QStringLiteral("PC-VAN 高速対応"), true, false,
         Always({Charging::IncludedTime, static_cast<int>(Class3PerMinute), 0, 0, Class3Base,
                 Class3Included})},
        {4, Service::PcVan, QStringLiteral("PC-VAN(9600/14400/28800bps従量制)"),
         QStringLiteral("PC-VAN (9600/14400/28800bp従量制)　　"),
         QStringLiteral("PC-VAN(9600/14400/28800bp従量制)"), true, false,
         Always(PerMinute(Class4Rate))},
        {5, Service::PcVan, QStringLiteral("PC-VAN(300～2400bps 従量制) "), QString(),
         QStringLiteral("PC-VAN(300/1200/2400bps従量制)"), true, false,
         Always({Charging::PerUnit, 0, 0, Class5SecondsPerYen, 0, 0})},
        {6, Service::PcVan, QStringLiteral("PC-VAN(月額固定制)"), QString(),
         QStringLiteral("PC-VAN(9600,14400,28800月額固定制"), true, false,
         Always({Charging::MonthlyFixed, 0, 0, 0, Class6Flat, 0})},
    }};
    return classes;
}

// rule's month charge over the seconds it prices.
Currency RuleCharge(const ChargeRule& rule, Currency seconds)
{
    switch (rule.How) {
    case Charging::PerMinute:
    case Charging::BeyondAllowance:
        return PerMinuteCharge(seconds, rule.Rate);
    case Charging::PerUnit:
        return PerUnitCharge(seconds, rule.UnitSeconds);
    case Charging::IncludedTime:
        // The base is due even with no time used. For class 3, 18150 seconds are 150 beyond the
        // included 18000, so two whole minutes: 2000 + 2 * 10 = 2020 yen.
        return Currency::FromWhole(rule.Base + ExcessYen(seconds, rule.Included, rule.Rate));
    case Charging::MonthlyFixed:
        return Currency::FromWhole(rule.Base);
    case Charging::ByTimeWindow: // summed per window by the scan
    case Charging::None:
        break;
    }
    return {};
}

} // namespace

const ChargeRule& TariffClass::RuleOf(qint16 system) const
{
    return Rules[SystemRules(system).RuleIndex];
}

const TariffClass* FindTariffClass(int cls)
{
    // Tested before the cast, which would turn a negative class into a huge index.
    if (cls < 0 || cls >= RatedClasses)
        return nullptr;
    return &Classes()[static_cast<size_t>(cls)];
}

ChargeRule RuleOf(int cls, qint16 system)
{
    const TariffClass* c = FindTariffClass(cls);
    // The empty rule has Charging::None, so RuleCharge prices an unknown class at zero.
    return c ? c->RuleOf(system) : ChargeRule{};
}

Currency MonthCharge(const TariffClass& cls, const MonthFigures& f)
{
    const ChargeRule& rule = cls.RuleOf(f.TariffSystem);
    const auto k = static_cast<size_t>(cls.Number);
    switch (rule.How) {
    case Charging::ByTimeWindow:
        return Currency::FromWhole(f.NightCharge[k] + f.OtherCharge[k]);
    case Charging::BeyondAllowance:
        return RuleCharge(rule, f.ExtraTime[k]);
    default:
        // A monthly fixed class ignores the seconds, so it costs its flat amount even in a month
        // without connections.
        return RuleCharge(rule, f.ClassTime[k]);
    }
}

Currency WindowCharge(const TariffClass& cls, bool night, Currency seconds)
{
    // Index 0 is the old tariff's rule, whatever system is stored. For class 2, 120 seconds cost
    // 40 yen at night and 50 otherwise.
    const ChargeRule& rule = cls.Rules[0];
    return PerMinuteCharge(seconds, night ? rule.NightRate : rule.Rate);
}

std::optional<double> ProRataDayAmount(const ChargeRule& rule, Currency seconds)
{
    switch (rule.How) {
    case Charging::PerMinute:
        return seconds.ToDouble() / 60 * rule.Rate;
    case Charging::PerUnit:
        return seconds.ToDouble() / rule.UnitSeconds;
    default:
        return std::nullopt;
    }
}

std::optional<qint64> ProRataDayYen(const ChargeRule& rule, Currency seconds)
{
    // The exact seconds at the rate, rounded only when written.
    const std::optional<double> amount = ProRataDayAmount(rule, seconds);
    // No amount stays distinct from an amount of zero yen.
    if (!amount)
        return std::nullopt;
    return RoundedYen(*amount);
}

std::optional<Currency> ConnectionCharges::Charge(int cls, Currency seconds, Currency extension,
                                                  Currency windowCharge)
{
    const ChargeRule rule = RuleOf(cls, system_);
    Currency priced = seconds;
    switch (rule.How) {
    case Charging::ByTimeWindow:
        return windowCharge;
    case Charging::BeyondAllowance:
        // While the allowance lasts the extension is zero, so the result is a charge of zero, not
        // an empty one.
        priced = extension;
        break;
    case Charging::PerMinute:
    case Charging::PerUnit:
        break;
    default:
        // Classes without rules leave here, before their number could index running_.
        return std::nullopt;
    }
    Currency& run = running_[static_cast<size_t>(cls)];
    const Currency before = RuleCharge(rule, run);
    run += priced;
    // Subtracting rounded totals keeps the sum exact. Three class 5 connections of 2 seconds bring
    // the total to 0.2222, 0.4444 and 0.6667, so the last adds 0.2223; rounded singly they would
    // give 0.6666.
    return RuleCharge(rule, run) - before;
}

Currency ChargeUnder(int cls, qint16 system, Currency seconds)
{
    // A window-priced rule yields zero here, because seconds alone don't tell night from day.
    return RuleCharge(RuleOf(cls, system), seconds);
}
