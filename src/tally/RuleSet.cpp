// SPDX-License-Identifier: GPL-3.0-or-later
// Pricing a call by a rule set, exactly: one loop over the call's rule changes,
// in 128 bits or, when a number outgrows them, in BigNatural.
#include "RuleSet.h"

#include "RuleSet_p.h"

#include <limits>

using namespace ruleset;

namespace {

// The arithmetic of 128 bits: a false answer is an overflow.
struct WideOps
{
    using N = Wide;
    static N Of(quint64 v) { return v; }
    static bool IsZero(const N& n) { return n == 0; }
    static bool Add(N& a, const N& b) { return !__builtin_add_overflow(a, b, &a); }
    static bool Times(const N& a, const N& b, N& out)
    {
        return !__builtin_mul_overflow(a, b, &out);
    }
    static N DivideRoundingUp(const N& a, const N& b) { return a / b + (a % b != 0 ? 1 : 0); }
    static std::optional<qint64> WholeOf(const N& a, const N& b)
    {
        const N q = a / b;
        if (q > static_cast<N>(std::numeric_limits<qint64>::max() / 2))
            return std::nullopt;
        return static_cast<qint64>(q);
    }
    // To the nearest unit, ties to even; held at the largest Currency.
    static qint64 RoundedToEven(const N& total, const N& unit)
    {
        N q = total / unit;
        const N r = total % unit;
        if (2 * r > unit || (2 * r == unit && q % 2 == 1))
            ++q;
        return q > static_cast<N>(std::numeric_limits<qint64>::max())
                   ? std::numeric_limits<qint64>::max()
                   : static_cast<qint64>(q);
    }
};

// The same in BigNatural, which never overflows.
struct ExactOps
{
    using N = BigNatural;
    static N Of(quint64 v) { return BigNatural(v); }
    static bool IsZero(const N& n) { return n.IsZero(); }
    static bool Add(N& a, const N& b)
    {
        a += b;
        return true;
    }
    static bool Times(const N& a, const N& b, N& out)
    {
        out = a * b;
        return true;
    }
    static N DivideRoundingUp(const N& a, const N& b) { return BigNatural::DivideRoundingUp(a, b); }
    static std::optional<qint64> WholeOf(const N& a, const N& b)
    {
        return BigNatural::Divide(a, b).Quotient.ToInt64();
    }
    static qint64 RoundedToEven(const N& total, const N& unit)
    {
        return BigNatural::DivideToEven(total, unit)
            .ToInt64()
            .value_or(std::numeric_limits<qint64>::max());
    }
};

// The moment at, since the log-in, as the day after the first and the second of
// that day; its whole second names them.
struct Moment
{
    qint64 Whole = 0;
    qint64 Day = 0;
    qint64 Second = 0;
};

Moment MomentOf(qint64 whole, qint64 login)
{
    Moment m{whole, whole / SecondsPerDay, login + whole % SecondsPerDay};
    // Both parts are below one day, so taking off one day is enough. A log-in at 86000 and 1000
    // whole seconds make 87000, which becomes second 600 of day 1.
    if (m.Second >= SecondsPerDay) {
        m.Second -= SecondsPerDay;
        ++m.Day;
    }
    return m;
}

// The call priced in the numbers n; nothing when a number outgrows their type.
template <typename Ops>
std::optional<Currency> PriceIn(const RuleSet::Data& d, const Numbers<typename Ops::N>& n,
                                const QDate& firstDay, qint64 login, qint64 duration)
{
    using N = typename Ops::N;
    N end{};
    if (!Ops::Times(Ops::Of(static_cast<quint64>(duration)), n.TimeUnit, end))
        return std::nullopt;
    N total = n.PerConnection;
    if (!Ops::Add(total, n.FlatCost))
        return std::nullopt;
    N at = n.FlatLength; // where the next unit begins, since the log-in
    // Without a flat start the first unit is paid even at 0 seconds.
    bool firstUnitDue = Ops::IsZero(n.FlatLength);
    while (at < end || firstUnitDue) {
        firstUnitDue = false;
        const std::optional<qint64> whole = Ops::WholeOf(at, n.TimeUnit);
        if (!whole)
            return std::nullopt;
        // The moment's whole second names its day and minute.
        const Moment m = MomentOf(*whole, login);
        const int minute = static_cast<int>(m.Second / 60);
        const int chosen = d.Choose(firstDay.addDays(m.Day), minute,
                                    [&](size_t i) { return n.Rules[i].After <= at; });
        const auto& unit = chosen < 0 ? n.Default : n.Rules[static_cast<size_t>(chosen)];

        // Until the next moment where another rule could take over, every unit
        // that begins is this rule's.
        const int boundary = *std::upper_bound(d.Boundaries.cbegin(), d.Boundaries.cend(), minute);
        N until{};
        if (!Ops::Times(Ops::Of(static_cast<quint64>(m.Whole + boundary * 60 - m.Second)),
                        n.TimeUnit, until))
            return std::nullopt;
        const auto after = std::upper_bound(n.Afters.cbegin(), n.Afters.cend(), at);
        if (after != n.Afters.cend() && *after < until)
            until = *after;
        if (end < until)
            until = end;
        const N units = until > at ? Ops::DivideRoundingUp(until - at, unit.Length) : Ops::Of(1);
        N cost{}, length{};
        if (!Ops::Times(units, unit.Cost, cost) || !Ops::Add(total, cost) ||
            !Ops::Times(units, unit.Length, length) || !Ops::Add(at, length))
            return std::nullopt;
    }
    if (total < n.Minimum)
        total = n.Minimum;
    return Currency::FromRaw(Ops::RoundedToEven(total, n.CurrencyUnit));
}

// A number in 128 bits, when it fits in 64.
bool Narrowed(const BigNatural& n, Wide& out)
{
    const std::optional<qint64> v = n.ToInt64();
    if (v)
        out = static_cast<Wide>(*v);
    return v.has_value();
}

} // namespace

void RuleSet::Data::MakeFast()
{
    Fast.reset();
    Numbers<Wide> w;
    const auto unit = [](const Numbers<BigNatural>::Unit& from, Numbers<Wide>::Unit& to) {
        return Narrowed(from.Cost, to.Cost) && Narrowed(from.Length, to.Length) &&
               Narrowed(from.After, to.After);
    };
    bool fits = Narrowed(Exact.TimeUnit, w.TimeUnit) &&
                Narrowed(Exact.CurrencyUnit, w.CurrencyUnit) &&
                Narrowed(Exact.PerConnection, w.PerConnection) &&
                Narrowed(Exact.Minimum, w.Minimum) && Narrowed(Exact.FlatCost, w.FlatCost) &&
                Narrowed(Exact.FlatLength, w.FlatLength) && unit(Exact.Default, w.Default);
    w.Rules.resize(Exact.Rules.size());
    for (size_t i = 0; fits && i < Exact.Rules.size(); ++i)
        fits = unit(Exact.Rules[i], w.Rules[i]);
    w.Afters.resize(Exact.Afters.size());
    for (size_t i = 0; fits && i < Exact.Afters.size(); ++i)
        fits = Narrowed(Exact.Afters[i], w.Afters[i]);
    if (fits)
        Fast = std::move(w);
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
    const qint64 login = std::clamp(loginSeconds, 0, SecondsPerDay - 1);
    const qint64 duration = std::max<qint64>(durationSeconds, 0);
    // An invalid date stands for a day that is no date, all through the call.
    const QDate firstDay = day.value_or(QDate());
    if (d_->Fast)
        if (const std::optional<Currency> price =
                PriceIn<WideOps>(*d_, *d_->Fast, firstDay, login, duration))
            return *price;
    return PriceIn<ExactOps>(*d_, d_->Exact, firstDay, login, duration)
        .value_or(Currency::FromRaw(std::numeric_limits<qint64>::max()));
}
