// SPDX-License-Identifier: GPL-3.0-or-later
#include "BudgetWatch.h"

#include "core/Settings.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Decides when a passed mark is announced. Update refreshes the figures, gathers the marks already
// said from the settings and from said_, and sends one notice for the highest new mark, recording
// it before Alert runs. The notifier's answer arrives through a callback: a refusal puts the mark
// on the status line as a second line, a delivery takes an earlier one away.
constexpr BudgetMark Marks[] = {BudgetMark::Reached80, BudgetMark::EstimatePasses,
                                BudgetMark::BillPasses};

QString MarkWord(BudgetMark mark)
{
    switch (mark) {
    case BudgetMark::Reached80:
        return u"80"_s;
    case BudgetMark::EstimatePasses:
        return u"estimate"_s;
    case BudgetMark::BillPasses:
        return u"bill"_s;
    case BudgetMark::None:
        break;
    }
    return {};
}

// The colon closes the budget, so a record for 3000 yen does not match a budget of 300. A change
// of month or budget changes the head, and the marks can be said again.
QString RecordHead(const MonthKey& month, qint64 budget)
{
    return u"%1-%2/%3:"_s.arg(month.Year, 4, 10, QLatin1Char('0'))
        .arg(month.Month, 2, 10, QLatin1Char('0'))
        .arg(budget);
}

} // namespace

QList<BudgetMark> SaidMarks(const QString& record, const MonthKey& month, qint64 budget)
{
    const QString head = RecordHead(month, budget);
    if (!record.startsWith(head))
        return {};
    QList<BudgetMark> said;
    const QStringList words = record.mid(head.size()).split(u',', Qt::SkipEmptyParts);
    for (const BudgetMark mark : Marks)
        if (words.contains(MarkWord(mark)))
            said << mark;
    return said;
}

QString SaidRecord(const MonthKey& month, qint64 budget, const QList<BudgetMark>& marks)
{
    QStringList words;
    // Walking Marks rather than the argument gives a fixed order and drops duplicates.
    for (const BudgetMark mark : Marks)
        if (marks.contains(mark))
            words << MarkWord(mark);
    return RecordHead(month, budget) + words.join(u',');
}

void BudgetWatch::Update(const TalliedMonth& month)
{
    const qint64 budget = ReadBudgetSetting(state_);
    const QDate today = state_.Today();
    const BudgetStanding standing = StandingOf(month, today, budget);
    figures_ = BudgetStatusText(standing);
    // Cleared before the early return below, so that a month that raises no alert does not show
    // another month's mark.
    if (markMonth_ != month.Key || markBudget_ != budget)
        mark_.clear();
    // Only the month that holds today is heading somewhere; a month whose
    // tally stopped half-way says nothing.
    if (budget == 0 || !month.Key.IsSet() || month.Abandoned ||
        StandingOn(month.Key, today) != MonthStanding::Running)
        return;
    QList<BudgetMark> said = SaidMarks(ReadBudgetAlertSetting(state_), month.Key, budget);
    for (const BudgetMark mark : SaidMarks(said_, month.Key, budget))
        if (!said.contains(mark))
            said << mark;
    BudgetMark newest = BudgetMark::None;
    // Marks run from the least to the highest, so newest ends on the highest. If the bill goes
    // straight from 2,000 to 3,100 yen of 3,000, Reached80 and BillPasses both count as said, and
    // only BillPasses is sent.
    for (const BudgetMark mark : Marks) {
        if (!standing.Passed(mark) || said.contains(mark))
            continue;
        newest = mark;
        said << mark;
    }
    if (newest == BudgetMark::None)
        return;
    // Every mark passed counts as said: one notice tells the highest.
    said_ = SaidRecord(month.Key, budget, said);
    // Recorded before the answer is known, so a notice that is not delivered is not sent again.
    SaveBudgetAlertSetting(state_, said_);
    Alert(standing, newest);
}

void BudgetWatch::Alert(const BudgetStanding& standing, BudgetMark mark)
{
    // Captured weakly: a strong copy would keep the token alive, and the check in the callback
    // would never find it expired.
    const std::weak_ptr<int> alive = alive_;
    const MonthKey month = standing.Month;
    const qint64 budget = standing.Budget;
    notifier_.Send({BudgetNoticeSummary(mark), BudgetNoticeBody(standing)},
                   [this, alive, month, budget, mark](bool delivered) {
                       if (alive.expired())
                           return;
                       // A notice taken supersedes a mark shown before it.
                       if (delivered && mark_.isEmpty())
                           return;
                       mark_ = delivered ? QString() : BudgetMarkText(mark);
                       markMonth_ = month;
                       markBudget_ = budget;
                       if (changed_)
                           changed_();
                   });
}

QString BudgetWatch::StatusText() const
{
    return mark_.isEmpty() ? figures_ : figures_ + u'\n' + mark_;
}
