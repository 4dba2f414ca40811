// SPDX-License-Identifier: GPL-3.0-or-later
#include "Budget.h"

#include "core/Format.h"
#include "core/Settings.h"

using namespace Qt::StringLiterals;

// Weighs a month's bill and estimate against a budget and puts the outcome into words. StandingOf
// works out the amounts and the three flags once; the texts that take a standing read only that,
// so a status line, a notice and an alert line made from one standing agree. EstimateNoteText
// takes the month itself and estimates it anew. Amounts stay Currency until Yen formats them.
BudgetMark BudgetStanding::Worst() const
{
    if (BillPasses)
        return BudgetMark::BillPasses;
    // The bill need not have reached 80 % for this: with 1,200 yen so far, 3,300 estimated and a
    // budget of 3,000, Reached80 is false and the estimate still passes.
    if (EstimatePasses)
        return BudgetMark::EstimatePasses;
    return Reached80 ? BudgetMark::Reached80 : BudgetMark::None;
}

bool BudgetStanding::Passed(BudgetMark mark) const
{
    switch (mark) {
    case BudgetMark::None:
        return false;
    case BudgetMark::Reached80:
        return Reached80;
    case BudgetMark::EstimatePasses:
        return EstimatePasses;
    case BudgetMark::BillPasses:
        return BillPasses;
    }
    return false;
}

BudgetStanding StandingOf(const TalliedMonth& month, QDate today, qint64 budget)
{
    BudgetStanding s;
    s.Month = month.Key;
    s.Bill = BillSoFar(month);
    s.Estimate = EstimateMonth(month, today);
    s.Budget = budget > 0 ? budget : 0;
    // Without a budget or a month the flags stay false, but the bill and the estimate are already
    // filled in for the texts.
    if (s.Budget == 0 || !month.Key.IsSet())
        return s;
    const Currency limit = Currency::FromWhole(s.Budget);
    // 80 % of whole yen is exact in ten-thousandths.
    s.Reached80 = s.Bill >= Currency::FromRaw(limit.Raw() / 5 * 4);
    // Reaching 80 % includes equality, passing does not: against 3,000 yen a bill of 2,400 sets
    // Reached80, while one of exactly 3,000 leaves BillPasses false.
    s.BillPasses = s.Bill > limit;
    s.EstimatePasses = s.Estimate && s.Estimate->Total > limit;
    return s;
}

std::optional<qint64> ParseBudgetInput(const QString& text)
{
    // Compatibility normalization turns full-width digits and commas into ASCII, so １，２００円 becomes
    // 1,200円 and ends as 1200.
    QString t = text.normalized(QString::NormalizationForm_KC).trimmed();
    if (t.endsWith(u'円'))
        t.chop(1);
    // A second trim takes the space left between the number and the unit.
    t = t.trimmed();
    t.remove(u',');
    if (t.isEmpty())
        return 0;
    // At most twelve digits, leading zeros included, so the sum below cannot overflow qint64
    // before it is compared with the largest budget.
    if (t.size() > 12)
        return std::nullopt;
    qint64 yen = 0;
    for (const QChar c : std::as_const(t)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        yen = yen * 10 + (c.unicode() - u'0');
    }
    if (yen > MaxBudgetYen)
        return std::nullopt;
    return yen;
}

namespace {

QString Yen(Currency amount)
{
    return FormatMoney(amount);
}

} // namespace

QString AlertLine(const BudgetStanding& s)
{
    QString verdict;
    switch (s.Worst()) {
    case BudgetMark::BillPasses:
        verdict = u"the bill so far passes the budget"_s;
        break;
    case BudgetMark::EstimatePasses:
        verdict = u"the estimate passes the budget"_s;
        break;
    case BudgetMark::Reached80:
        verdict = u"the bill so far has reached 80 % of the budget"_s;
        break;
    case BudgetMark::None:
        verdict = u"within the budget"_s;
        break;
    }
    const QString estimate = s.Estimate ? Yen(s.Estimate->Total) + u" yen estimated"_s
                                        : u"no estimate (the month has not begun)"_s;
    // The two numeric calls fill %1 and %2; the last call fills the rest in a single pass, so
    // inserted text is not searched for markers.
    return u"%1-%2: %3 yen so far, %4, budget %5 yen: %6"_s
        .arg(s.Month.Year, 4, 10, QLatin1Char('0'))
        .arg(s.Month.Month, 2, 10, QLatin1Char('0'))
        .arg(Yen(s.Bill), estimate, Yen(Currency::FromWhole(s.Budget)), verdict);
}

QString BudgetStatusText(const BudgetStanding& s)
{
    const QString budget =
        s.Budget > 0 ? u"予算 %1円"_s.arg(Yen(Currency::FromWhole(s.Budget))) : u"予算 なし"_s;
    if (!s.Month.IsSet())
        return budget;
    const QString estimate =
        s.Estimate ? u"月末見込み %1円"_s.arg(Yen(s.Estimate->Total)) : u"月末見込み なし"_s;
    return u"%1年%2月　これまで %3円　%4　%5"_s.arg(s.Month.Year)
        .arg(s.Month.Month, 2, 10, QLatin1Char('0'))
        .arg(Yen(s.Bill), estimate, budget);
}

QString BudgetNoticeSummary(BudgetMark mark)
{
    switch (mark) {
    case BudgetMark::Reached80:
        return u"料金が予算の80%に達しました"_s;
    case BudgetMark::EstimatePasses:
        return u"月末見込みが予算を超えます"_s;
    case BudgetMark::BillPasses:
        return u"料金が予算を超えました"_s;
    case BudgetMark::None:
        break;
    }
    return {};
}

QString BudgetMarkText(BudgetMark mark)
{
    return mark == BudgetMark::None ? QString() : u"※"_s + BudgetNoticeSummary(mark);
}

QString BudgetNoticeBody(const BudgetStanding& s)
{
    const QString estimate =
        s.Estimate ? u"月末見込み %1円"_s.arg(Yen(s.Estimate->Total)) : u"月末見込み なし"_s;
    return u"%1年%2月：これまで %3円、%4、予算 %5円"_s.arg(s.Month.Year)
        .arg(s.Month.Month, 2, 10, QLatin1Char('0'))
        .arg(Yen(s.Bill), estimate, Yen(Currency::FromWhole(s.Budget)));
}

QString EstimateNoteText(const TalliedMonth& month, QDate today)
{
    const std::optional<MonthEstimate> e = EstimateMonth(month, today);
    if (!e)
        return month.Key.IsSet() ? u"月末見込み なし（まだ始まっていない月です）"_s
                                 : u"月末見込み なし"_s;
    const QString amount = u"月末見込み %1円"_s.arg(Yen(e->Total));
    if (e->Standing == MonthStanding::Ended)
        return amount + u"（終わった月：総額のとおり）"_s;
    if (e->Factor.IsOne())
        return amount + u"（月末までの利用）"_s;
    // The arg calls bind to the bracketed literal, not to amount. With Day 10 and Days 31 it names
    // 31/10 times the use up to the 10th.
    return amount + u"（%1日までの利用の %2/%3 倍）"_s.arg(e->Factor.Day)
                        .arg(e->Factor.Days)
                        .arg(e->Factor.Day);
}
