// SPDX-License-Identifier: GPL-3.0-or-later
// Pricing a call by a rule set, exactly.
#include "RuleSet.h"

#include "RuleSetData.h"

#include <limits>

using namespace ruleset;

// Prices a call by walking from the log-in to its end in stretches that one rule governs, adding
// for each stretch the cost and length of its units. Price is the way in: it bounds the input and
// tries SmallPrice, which works on the 128-bit copies made by MakeSmall, then does the same walk
// in BigNatural if there are no copies or a step overflows. Both walks must give the same charge,
// so Choose and ChooseSmall search alike, from the last rule back to the default, and a change to
// one path needs its twin in the other.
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

const RuleSet::Data::Rule* RuleSet::Data::ChooseSmall(const QDate& date, int minute, Small at) const
{
    // The index is unsigned: testing it before the decrement ends the loop after rule 0 without
    // wrapping round.
    for (size_t i = Rules.size(); i-- > 0;) {
        const Rule& r = Rules[i];
        if (!r.Days.Every && (!date.isValid() || !r.Days.Matches(date)))
            continue;
        if (r.Covers(minute) && SmallRules[i].After <= at)
            return &r;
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

// Runs once Rules, Default and Afters are complete. One number that does not fit leaves HasSmall
// false, and Price then goes straight to BigNatural.
void RuleSet::Data::MakeSmall()
{
    HasSmall = false;
    const auto small = [](const BigNatural& n, Small& out) {
        const std::optional<qint64> v = n.ToInt64();
        if (v)
            out = static_cast<Small>(*v);
        return v.has_value();
    };
    bool fits = small(TimeUnit, SmallTimeUnit) && small(CurrencyUnit, SmallCurrencyUnit) &&
                small(PerConnection, SmallPerConnection) && small(Minimum, SmallMinimum) &&
                small(FlatCost, SmallFlatCost) && small(FlatLength, SmallFlatLength) &&
                small(Default.Cost, SmallDefault.Cost) &&
                small(Default.Length, SmallDefault.Length);
    // Sized even when something already failed to fit; the zeros left in it are not read while
    // HasSmall is false.
    SmallRules.assign(Rules.size(), {});
    for (size_t i = 0; fits && i < Rules.size(); ++i)
        fits = small(Rules[i].Cost, SmallRules[i].Cost) &&
               small(Rules[i].Length, SmallRules[i].Length) &&
               small(Rules[i].After, SmallRules[i].After);
    SmallAfters.assign(Afters.size(), 0);
    for (size_t i = 0; fits && i < Afters.size(); ++i)
        fits = small(Afters[i], SmallAfters[i]);
    HasSmall = fits;
}

namespace {

using Small = RuleSet::Data::Small;

// False means that the sum wrapped and a now holds the wrapped value, so the caller has to give up
// the whole attempt.
bool AddTo(Small& a, Small b)
{
    return !__builtin_add_overflow(a, b, &a);
}

bool Times(Small a, Small b, Small& out)
{
    return !__builtin_mul_overflow(a, b, &out);
}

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

} // namespace

// The call priced in 128 bits; nothing when a number outgrows them.
std::optional<Currency> RuleSet::SmallPrice(const QDate& firstDay, qint64 login,
                                            qint64 duration) const
{
    const Data& d = *d_;
    Small end = 0;
    if (!Times(static_cast<Small>(duration), d.SmallTimeUnit, end))
        return std::nullopt;
    Small total = d.SmallPerConnection;
    if (!AddTo(total, d.SmallFlatCost))
        return std::nullopt;
    // The flat cost pays for the time up to here, so a call that ends within it adds no unit.
    Small at = d.SmallFlatLength;
    bool firstUnitDue = d.SmallFlatLength == 0;
    while (at < end || firstUnitDue) {
        firstUnitDue = false;
        const Small whole128 = at / d.SmallTimeUnit;
        // Leaves room in qint64 for the cast and for the seconds added to m.Whole below.
        if (whole128 > static_cast<Small>(std::numeric_limits<qint64>::max() / 2))
            return std::nullopt;
        const Moment m = MomentOf(static_cast<qint64>(whole128), login);
        const int minute = static_cast<int>(m.Second / 60);
        const Data::Rule* rule = d.ChooseSmall(firstDay.addDays(m.Day), minute, at);
        const Data::SmallRule& r = d.SmallOf(rule);

        // The dereference needs an entry above every minute up to 1439, hence one at 1440. At
        // second 28750, which is minute 479, a boundary at 480 lies 28800 - 28750 = 50 seconds
        // ahead.
        const int boundary = *std::upper_bound(d.Boundaries.cbegin(), d.Boundaries.cend(), minute);
        Small until = 0;
        if (!Times(static_cast<Small>(m.Whole + boundary * 60 - m.Second), d.SmallTimeUnit, until))
            return std::nullopt;
        // Strictly later than at, because a rule whose After equals at has already been
        // considered.
        const auto after = std::upper_bound(d.SmallAfters.cbegin(), d.SmallAfters.cend(), at);
        if (after != d.SmallAfters.cend() && *after < until)
            until = *after;
        if (end < until)
            until = end;
        // A unit belongs to the rule in force when it begins, even if it runs past until, so the
        // count is rounded up: 100 left at a length of 60 gives 2 units and moves at on by 120.
        // When nothing is left, as in a call of 0 seconds, the first unit is still counted.
        const Small units = until > at ? (until - at + r.Length - 1) / r.Length : 1;
        Small cost = 0, length = 0;
        if (!Times(units, r.Cost, cost) || !AddTo(total, cost) || !Times(units, r.Length, length) ||
            !AddTo(at, length))
            return std::nullopt;
    }
    // The minimum is held against the whole sum, connection charge and flat cost included.
    if (total < d.SmallMinimum)
        total = d.SmallMinimum;
    // To the nearest ten-thousandth, ties to even.
    const Small unit = d.SmallCurrencyUnit;
    Small q = total / unit;
    const Small r = total % unit;
    // With a unit of 10, a total of 25 stays at 2, which is even, while 35 goes up to 4.
    if (2 * r > unit || (2 * r == unit && q % 2 == 1))
        ++q;
    // A charge too large for Currency becomes the largest one instead of wrapping to a negative.
    if (q > static_cast<Small>(std::numeric_limits<qint64>::max()))
        return Currency::FromRaw(std::numeric_limits<qint64>::max());
    return Currency::FromRaw(static_cast<qint64>(q));
}

Currency RuleSet::Price(std::optional<QDate> day, int loginSeconds, qint64 durationSeconds) const
{
    // A default-constructed set holds no data and charges nothing.
    if (!d_)
        return {};
    const Data& d = *d_;
    const qint64 login = std::clamp(loginSeconds, 0, SecondsPerDay - 1);
    const BigNatural end =
        BigNatural(static_cast<quint64>(std::max<qint64>(durationSeconds, 0))) * d.TimeUnit;
    // An invalid date stands for a day that is no date, all through the call.
    const QDate firstDay = day.value_or(QDate());
    if (d.HasSmall)
        if (const std::optional<Currency> price =
                SmallPrice(firstDay, login, std::max<qint64>(durationSeconds, 0)))
            return *price;

    BigNatural total = d.PerConnection + d.FlatCost;
    BigNatural at = d.FlatLength; // where the next unit begins, since the log-in
    // Without a flat start the first unit is paid even at 0 seconds.
    bool firstUnitDue = d.FlatLength.IsZero();
    // Here at is either below end or 0, so its whole seconds never exceed the duration and the
    // quotient below fits qint64.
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
        // Reckoned from the whole second, not from at, so that a fraction of a second in at does
        // not shift the boundary.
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
