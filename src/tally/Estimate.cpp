// SPDX-License-Identifier: GPL-3.0-or-later
#include "Estimate.h"

#include "TariffClasses.h"
#include "TariffRules.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int Ordinal(int year, int month)
{
    return year * 12 + (month - 1);
}

// The month's figures as they are: the estimate of a month whose use is whole.
MonthEstimate BillItself(const TalliedMonth& f, MonthStanding standing, ProjectionFactor factor)
{
    MonthEstimate e;
    e.Standing = standing;
    e.Factor = factor;
    for (size_t k = 0; k < RatedClasses; ++k) {
        e.Seconds[k] = f.ClassTime[k];
        e.NightSeconds[k] = f.NightTime[k];
        e.ExtensionSeconds[k] = f.ExtraTime[k];
        e.Connections[k] = Currency::FromWhole(f.Connections[k]);
        e.Charge[k] = f.ClassCharge[k];
    }
    e.TotalSeconds = f.TotalSeconds;
    e.Fee = f.Fee;
    e.Service = f.TotalCharge;
    e.Phone = f.PhoneTotal;
    e.Total = f.TotalCharge + f.PhoneTotal;
    return e;
}

// A NIFTY-SERVE class under the old tariff: each window's projected seconds at
// its rate, each sum rounded to whole yen as the month rounds its own.
Currency WindowCharges(const TariffClass& cls, Currency night, Currency other)
{
    return Currency::FromWhole(WindowCharge(cls, true, night).RoundedToEven() +
                               WindowCharge(cls, false, other).RoundedToEven());
}

// Classes 1 and 2 where they share the high-speed allowance: the allowance
// goes to the projected seconds of the two together, class 1 first, and each
// is charged for its seconds beyond it.
void ShareAllowance(const TalliedMonth& f, MonthEstimate& e)
{
    Currency left = Currency::FromWhole(Tariff::Allowance);
    for (const size_t k : {size_t{1}, size_t{2}}) {
        const Currency seconds = e.Seconds[k];
        const Currency beyond = seconds > left ? seconds - left : Currency();
        left = seconds > left ? Currency() : left - seconds;
        if (f.ClassTime[k].IsZero())
            continue;
        e.ExtensionSeconds[k] = beyond;
        e.Charge[k] = ChargeUnder(static_cast<int>(k), f.TariffSystem, beyond);
    }
}

// The month's use grown by the factor and priced with its rules: a charge in
// proportion to time grows, a fixed charge and the fee stay, a charge beyond an
// included time is the rate on the projected time beyond it.
MonthEstimate Projected(const TalliedMonth& f, ProjectionFactor factor)
{
    MonthEstimate e;
    e.Standing = MonthStanding::Running;
    e.Factor = factor;
    bool shared = false;
    for (int cls = 0; cls < RatedClasses; ++cls) {
        const auto k = static_cast<size_t>(cls);
        if (f.ClassTime[k].IsZero())
            continue;
        const TariffClass& c = *FindTariffClass(cls);
        e.Seconds[k] = factor.Scale(f.ClassTime[k]);
        e.NightSeconds[k] = factor.Scale(f.NightTime[k]);
        e.Connections[k] = factor.Scale(Currency::FromWhole(f.Connections[k]));
        const ChargeRule& rule = c.RuleOf(f.TariffSystem);
        switch (rule.How) {
        case Charging::None:
            break;
        case Charging::ByTimeWindow:
            e.Charge[k] = WindowCharges(c, e.NightSeconds[k], e.Seconds[k] - e.NightSeconds[k]);
            break;
        case Charging::BeyondAllowance:
            shared = true;
            break;
        default:
            e.Charge[k] = ChargeUnder(cls, f.TariffSystem, e.Seconds[k]);
            break;
        }
    }
    if (shared)
        ShareAllowance(f, e);
    e.TotalSeconds = factor.Scale(f.TotalSeconds);
    e.Fee = f.Fee;
    e.Service = Currency::FromWhole(f.Fee);
    for (size_t k = 1; k < RatedClasses; ++k)
        e.Service += e.Charge[k];
    e.Phone = factor.Scale(f.PhoneTotal);
    e.Total = e.Service + e.Phone;
    return e;
}

} // namespace

MonthStanding StandingOn(const MonthKey& month, QDate today)
{
    const int shown = Ordinal(month.Year, month.Month);
    const int now = Ordinal(today.year(), today.month());
    if (shown > now)
        return MonthStanding::NotBegun;
    return shown < now ? MonthStanding::Ended : MonthStanding::Running;
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

Currency ProjectionFactor::Scale(Currency amount) const
{
    // The product in 128 bits: a large telephone sum times 31 may pass 64.
    const __int128 product = static_cast<__int128>(amount.Raw()) * Days;
    __int128 q = product / Day;
    __int128 r = product % Day;
    if (r < 0) {
        r += Day;
        --q;
    }
    if (2 * r > Day || (2 * r == Day && (q % 2) != 0))
        ++q;
    constexpr qint64 top = std::numeric_limits<qint64>::max();
    constexpr qint64 bottom = std::numeric_limits<qint64>::min();
    return Currency::FromRaw(q > top ? top : q < bottom ? bottom : static_cast<qint64>(q));
}

Currency BillSoFar(const TalliedMonth& month)
{
    return month.TotalCharge + month.PhoneTotal;
}

std::optional<MonthEstimate> EstimateMonth(const TalliedMonth& month, QDate today)
{
    if (!month.Key.IsSet() || !today.isValid())
        return std::nullopt;
    const MonthStanding standing = StandingOn(month.Key, today);
    // A month number out of range (a label edited by hand) is no month of today's.
    const int days = std::max(1, DaysInMonth(month.Key.Year, month.Key.Month));
    switch (standing) {
    case MonthStanding::NotBegun:
        return std::nullopt;
    case MonthStanding::Ended:
        return BillItself(month, standing, {days, days});
    case MonthStanding::Running:
        break;
    }
    const ProjectionFactor factor{days, std::clamp(today.day(), 1, days)};
    // On its last day the month's use is whole: the bill is the estimate.
    if (factor.IsOne())
        return BillItself(month, standing, factor);
    return Projected(month, factor);
}
