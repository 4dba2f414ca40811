// SPDX-License-Identifier: GPL-3.0-or-later
// The estimate view: the month so far and at its end, class by class, then the
// fee, the telephone charges, the whole bill, the factor and the budget.
#include "Budget.h"

#include "Monthly.h"
#include "tally/TariffClasses.h"
#include "tally/TariffRules.h"

using namespace format;
using namespace Qt::StringLiterals;

namespace {

// Projects one month to its end and lays the result out as a table with a record beside it.
// EstimateTable asks StandingOf once and hands that answer to the row builders and to
// EstimateRecord, so rows and record rest on the same figures. An empty estimate means a month not
// yet begun: projected cells then stay unset and projected record values are null. The enumerators
// index a row's cells, so their order must stay that of the list in Columns().
enum Col
{
    RowKind,
    ShownName,
    ClassNo,
    Name,
    Seconds,
    ProjectedSeconds,
    CsvProjectedSeconds, // the same but on the factor's row, its value as a figure
    Charge,
    ProjectedCharge,
    ProjectedExtension,
    ColumnCount
};

// Two columns share the key projectedSeconds, but no output sees it twice: one goes to Shown and
// Json, the other to Csv only. This lets the factor's row give text on the screen and a number in
// CSV.
QList<Column> Columns()
{
    return {
        RowKindColumn(),
        {u"ホスト名"_s, {}, Shown, true},
        {{}, u"class"_s, Csv | Json},
        {{}, u"name"_s, Csv | Json},
        {u"通信時間"_s, u"seconds"_s},
        {u"見込み時間"_s, u"projectedSeconds"_s, Shown | Json},
        {{}, u"projectedSeconds"_s, Csv},
        {u"課金"_s, u"charge"_s},
        {u"見込み課金"_s, u"projectedCharge"_s},
        {{}, u"projectedExtensionSeconds"_s, Json},
    };
}

// Makes a cell for each column at once, so the builders can assign by Col index in any order and
// leave out what does not apply.
Row EmptyRow(unsigned in)
{
    return Row{QList<Cell>(ColumnCount), in};
}

// Projected seconds are whole where they are shown; the charges were priced
// on the exact ones.
void SetProjectedSeconds(Row& row, Currency seconds)
{
    row.Cells[ProjectedSeconds] = row.Cells[CsvProjectedSeconds] =
        Cell::Seconds(seconds.RoundedForDisplay());
}

// Class rows go to every output, while the other rows leave JSON out because EstimateRecord
// carries their figures. cls.Number indexes the month's arrays without a check, so it must be a
// rated class.
Row ClassRow(const TalliedMonth& f, const std::optional<MonthEstimate>& e, const TariffClass& cls)
{
    const auto k = static_cast<size_t>(cls.Number);
    Row row = EmptyRow(Everywhere);
    auto& c = row.Cells;
    c[RowKind] = Cell(u"class"_s);
    c[ShownName] = Cell(cls.MonthlyLabel);
    c[ClassNo] = Cell::Id(cls.Number);
    c[Name] = Cell(cls.MonthlyLabel);
    c[Seconds] = Cell::Seconds(f.ClassTime[k]);
    if (e)
        SetProjectedSeconds(row, e->Seconds[k]);
    // A class that is not counted keeps both charge cells unset, which is not the same as a charge
    // of 0 yen.
    if (cls.Counted) {
        c[Charge] = Cell::Yen(f.ClassCharge[k]);
        if (e)
            c[ProjectedCharge] = Cell::Yen(e->Charge[k]);
    }
    // The rule is looked up under the month's own tariff system, so the same class may have an
    // extension in one month and none in another.
    if (e && cls.RuleOf(f.TariffSystem).How == Charging::BeyondAllowance)
        c[ProjectedExtension] = Cell::Seconds(e->ExtensionSeconds[k].RoundedForDisplay());
    return row;
}

// A row of the bill beside the classes: what it is, its name, the amount so far
// and at the month's end.
Row AmountRow(const QString& kind, const QString& name, Currency soFar,
              std::optional<Currency> projected)
{
    // The name is written twice because the screen and CSV take it from different columns.
    Row row = EmptyRow(Shown | Csv);
    row.Cells[RowKind] = Cell(kind);
    row.Cells[ShownName] = Cell(name);
    row.Cells[Name] = Cell(name);
    row.Cells[Charge] = Cell::Yen(soFar);
    if (projected)
        row.Cells[ProjectedCharge] = Cell::Yen(*projected);
    return row;
}

// Any fee row kind but Management gets the high-speed name, so a new kind in the rules needs a
// branch here.
QString FeeName(const MonthFigures& f)
{
    return SystemRules(f.TariffSystem).Row == TariffSystemRules::FeeRow::Management
               ? u"ニフティー管理費"_s
               : u"ニフティー高速対応"_s;
}

// The factor as shown: "31/10倍（10日まで）".
QString FactorText(const std::optional<MonthEstimate>& e)
{
    if (!e)
        return u"なし（まだ始まっていない月）"_s;
    const ProjectionFactor& factor = e->Factor;
    // The ended month is tested first: with a factor of 1 it would otherwise be described as
    // standing on its last day.
    if (e->Standing == MonthStanding::Ended)
        return u"1倍（終わった月）"_s;
    if (factor.IsOne())
        return u"1倍（月末）"_s;
    return u"%1/%2倍（%2日まで）"_s.arg(factor.Days).arg(factor.Day);
}

// The factor's row: shown as its text, in CSV as its value ("3.1").
Row FactorRow(const std::optional<MonthEstimate>& e)
{
    Row row = EmptyRow(Shown | Csv);
    row.Cells[RowKind] = Cell(u"factor"_s);
    row.Cells[ShownName] = row.Cells[Name] = Cell(u"見込みの倍率"_s);
    row.Cells[ProjectedSeconds] = Cell(FactorText(e));
    // Six significant digits: 31/10 is written 3.1 and 31/7 is written 4.42857. Without an
    // estimate the CSV cell stays unset, while the screen still gets its text.
    if (e)
        row.Cells[CsvProjectedSeconds] = Cell(QString::number(e->Factor.Value(), 'g', 6));
    return row;
}

QString StandingName(const std::optional<MonthEstimate>& e)
{
    if (!e)
        return u"notBegun"_s;
    // A month whose factor has reached 1 on its last day still counts as running here, though
    // FactorText words it differently.
    return e->Standing == MonthStanding::Ended ? u"ended"_s : u"running"_s;
}

QVariant BudgetMarkName(const BudgetStanding& s)
{
    // No budget gives null, which keeps it apart from "within", the answer for a budget that is
    // set and has no mark.
    if (s.Budget == 0)
        return QVariant::fromValue(nullptr);
    switch (s.Worst()) {
    case BudgetMark::Reached80:
        return u"reached80"_s;
    case BudgetMark::EstimatePasses:
        return u"estimatePasses"_s;
    case BudgetMark::BillPasses:
        return u"billPasses"_s;
    case BudgetMark::None:
        break;
    }
    return u"within"_s;
}

QVariantMap EstimateRecord(const TalliedMonth& f, const BudgetStanding& s, QDate today)
{
    // A QVariant holding nullptr stands for a null value. The numbers below are wrapped in
    // QVariant so that both arms of each conditional have one type, and each key is present in
    // every month.
    const QVariant null = QVariant::fromValue(nullptr);
    const std::optional<MonthEstimate>& e = s.Estimate;
    return {
        {u"schema"_s, 1},
        {u"view"_s, u"estimate"_s},
        {u"year"_s, f.Key.Year},
        {u"month"_s, f.Key.Month},
        {u"tariffSetting"_s, int(f.StoredTariff)},
        {u"tariffSystem"_s, int(f.TariffSystem)},
        {u"today"_s, today.toString(Qt::ISODate)},
        {u"standing"_s, StandingName(e)},
        {u"factor"_s, e ? QVariant(e->Factor.Value()) : null},
        {u"daysInMonth"_s, DaysInMonth(f.Key.Year, f.Key.Month)},
        {u"day"_s, e ? QVariant(e->Factor.Day) : null},
        {u"fee"_s, f.Fee},
        {u"phone"_s, f.PhoneTotal.ToDouble()},
        {u"projectedPhone"_s, e ? QVariant(e->Phone.ToDouble()) : null},
        {u"billSoFar"_s, s.Bill.ToDouble()},
        {u"estimate"_s, e ? QVariant(e->Total.ToDouble()) : null},
        {u"budget"_s, s.Budget > 0 ? QVariant(s.Budget) : null},
        {u"budgetMark"_s, BudgetMarkName(s)},
    };
}

} // namespace

format::Table EstimateTable(const TalliedMonth& f, QDate today, qint64 budget)
{
    const BudgetStanding standing = StandingOf(f, today, budget);
    const std::optional<MonthEstimate>& e = standing.Estimate;
    Table t;
    t.Columns = Columns();
    // Classes follow in number order. The dereference relies on FindTariffClass knowing each
    // number below RatedClasses.
    for (int cls = 0; cls < RatedClasses; ++cls)
        if (f.ClassPresent[static_cast<size_t>(cls)] == 1)
            t.Rows << ClassRow(f, e, *FindTariffClass(cls));
    // Picks one Currency member of the estimate by pointer to member. The fee cannot go through
    // it, being a whole number that has to be converted first.
    const auto projected = [&e](Currency MonthEstimate::*field) -> std::optional<Currency> {
        if (!e)
            return std::nullopt;
        return (*e).*field;
    };
    if (f.HasFeeRow())
        t.Rows << AmountRow(u"fee"_s, FeeName(f), Currency::FromWhole(f.Fee),
                            e ? std::optional(Currency::FromWhole(e->Fee)) : std::nullopt);
    if (f.PhoneBound)
        t.Rows << AmountRow(u"phone"_s, u"電話料金"_s, f.PhoneTotal,
                            projected(&MonthEstimate::Phone));
    // The bill is the one AmountRow that also gets times, so its second cells are filled in
    // afterwards.
    Row total = AmountRow(u"total"_s, u"総額"_s, standing.Bill, projected(&MonthEstimate::Total));
    total.Cells[Seconds] = Cell::Seconds(f.TotalSeconds);
    if (e)
        SetProjectedSeconds(total, e->TotalSeconds);
    t.Rows << total;
    t.Rows << FactorRow(e);
    Row limit = EmptyRow(Shown | Csv);
    limit.Cells[RowKind] = Cell(u"budget"_s);
    limit.Cells[ShownName] = limit.Cells[Name] = Cell(u"予算"_s);
    // The limit stands in the projected charge column, beneath the month-end total it is to be
    // compared with. Without a budget the cell holds no value and only shows a word.
    limit.Cells[ProjectedCharge] =
        budget > 0 ? Cell::Yen(Currency::FromWhole(budget)) : Cell::Shown(Cell(), u"なし"_s);
    t.Rows << limit;

    t.Title = MonthTitle(f) + u"  月末見込み "_s + FactorText(e);
    t.RowsKey = u"classes"_s;
    t.Record = EstimateRecord(f, standing, today);
    return t;
}
