// SPDX-License-Identifier: GPL-3.0-or-later
// Pricing a call by a rule set, exactly.
#include "RuleSet.h"

#include "RuleSetData.h"

#include <limits>

using namespace ruleset;

const RuleSet::Data::Rule* RuleSet::Data::Choose(const QDate& date, int minute,
                                                 const BigNatural& at) const
{
    for (auto r = Rules.crbegin(); r != Rules.crend(); ++r) {
        if (!r->Days.Every && (!date.isValid() || !r->Days.Matches(date)))
            continue;
        if (r->Covers(minute) && r->After <= at)
            return &*r;
    }
    return &Default;
}

QString RuleSet::Name() const
{
    return d_ ? d_->Name : QString();
}

bool RuleSet::HasDefault() const
{
    return d_ && d_->HasDefault;
}

Currency RuleSet::Price(std::optional<QDate> day, int loginSeconds, qint64 durationSeconds) const
{
    if (!d_)
        return {};
    const Data& d = *d_;
    const qint64 login = std::clamp(loginSeconds, 0, SecondsPerDay - 1);
    const BigNatural end =
        BigNatural(static_cast<quint64>(std::max<qint64>(durationSeconds, 0))) * d.TimeUnit;
    // An invalid date stands for a day that is no date, all through the call.
    const QDate firstDay = day.value_or(QDate());

    BigNatural total = d.PerConnection + d.FlatCost;
    BigNatural at = d.FlatLength; // where the next unit begins, since the log-in
    // Without a flat start the first unit is paid even at 0 seconds.
    bool firstUnitDue = d.FlatLength.IsZero();
    while (at < end || firstUnitDue) {
        firstUnitDue = false;
        // The moment's whole second names its day and minute.
        const qint64 whole = *BigNatural::Divide(at, d.TimeUnit).Quotient.ToInt64();
        qint64 dayIndex = whole / SecondsPerDay;
        qint64 second = login + whole % SecondsPerDay;
        if (second >= SecondsPerDay) {
            second -= SecondsPerDay;
            ++dayIndex;
        }
        const int minute = static_cast<int>(second / 60);
        const Data::Rule& rule = *d.Choose(firstDay.addDays(dayIndex), minute, at);

        // Until the next moment where another rule could take over, every unit
        // that begins is this rule's.
        const int boundary = *std::upper_bound(d.Boundaries.cbegin(), d.Boundaries.cend(), minute);
        BigNatural until = (BigNatural(static_cast<quint64>(whole)) +
                            BigNatural(static_cast<quint64>(boundary * 60 - second))) *
                           d.TimeUnit;
        const auto after = std::upper_bound(d.Afters.cbegin(), d.Afters.cend(), at);
        if (after != d.Afters.cend() && *after < until)
            until = *after;
        if (end < until)
            until = end;
        const BigNatural units =
            until > at ? BigNatural::DivideRoundingUp(until - at, rule.Length) : BigNatural(1);
        total += units * rule.Cost;
        at += units * rule.Length;
    }
    if (total < d.Minimum)
        total = d.Minimum;
    const BigNatural raw = BigNatural::DivideToEven(total, d.CurrencyUnit);
    return Currency::FromRaw(raw.ToInt64().value_or(std::numeric_limits<qint64>::max()));
}
