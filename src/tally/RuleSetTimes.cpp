// SPDX-License-Identifier: GPL-3.0-or-later
// When a rule set is cheap: the rate each minute of a week begins a call at.
#include "RuleSet.h"

#include "RuleSet_p.h"

using namespace ruleset;

RuleSet::WeekMinutes RuleSet::CheaperStarts(const std::array<QDate, 7>& days) const
{
    WeekMinutes cheaper;
    if (!d_)
        return cheaper;
    const Data& d = *d_;
    const auto unitOf = [&d](int rule) -> const Numbers<BigNatural>::Unit& {
        return rule < 0 ? d.Exact.Default : d.Exact.Rules[static_cast<size_t>(rule)];
    };
    // a costs less a second than b: a.Cost / a.Length < b.Cost / b.Length.
    const auto lower = [&unitOf](int a, int b) {
        const auto& x = unitOf(a);
        const auto& y = unitOf(b);
        return x.Cost * y.Length < y.Cost * x.Length;
    };
    // A call that begins has run for no time: a rule with an AFTER is not yet reached.
    const auto atStart = [&d](size_t i) { return d.Exact.Rules[i].After.IsZero(); };
    std::array<std::array<int, MinutesPerDay>, 7> chosen{};
    int dearest = -1;
    bool first = true;
    for (size_t day = 0; day < days.size(); ++day) {
        for (int minute = 0; minute < MinutesPerDay; ++minute) {
            const int rule = d.Choose(days[day], minute, atStart);
            chosen[day][static_cast<size_t>(minute)] = rule;
            if (first || lower(dearest, rule))
                dearest = rule;
            first = false;
        }
    }
    for (size_t day = 0; day < days.size(); ++day)
        for (int minute = 0; minute < MinutesPerDay; ++minute)
            if (lower(chosen[day][static_cast<size_t>(minute)], dearest))
                cheaper[day].set(static_cast<size_t>(minute));
    return cheaper;
}
