// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daily.h"

#include "ViewGrid.h"
#include "core/Format.h"
#include "tally/TariffClasses.h"

namespace {

// Turns a tallied month into the daily view, with a column per class present and a row per day.
// DailyColumns fixes the classes and their order, and DayChargeOf works out a day's charge for the
// cell texts, the CSV records and the JSON days alike, so the three forms agree. DailyTable
// gathers all of them in one table. ShowDaily then sizes the grid to that table's shown part,
// writes it and names it for a screen reader.
constexpr int DayColumnWidth = 300;
constexpr int ClassColumnWidth = 1900;

} // namespace

// DailyTable and ShowDaily both call this, which keeps the table's columns and the grid's width in
// step.
QList<int> DailyColumns(const TalliedMonth& month)
{
    QList<int> columns;
    for (int c = 0; c < ClassCount; ++c)
        if (month.ClassPresent[static_cast<size_t>(c)] == 1)
            columns.append(c);
    return columns;
}

QString DailyHeader(int tariffClass)
{
    const TariffClass* c = FindTariffClass(tariffClass);
    return c ? c->DailyHeading : QString();
}

// Looks up the class's rule under the month's tariff system and takes one of two ways: the charges
// already summed by time window, or an amount worked out from the day's total time.
DayCharge DayChargeOf(const TalliedMonth& month, int tariffClass, int day)
{
    const TariffClass* cls = FindTariffClass(tariffClass);
    // Tested before the arrays are indexed. An unknown class or a day outside the table yields
    // Form::None, which callers read as no charge part.
    if (!cls || day < 0 || day >= DaysPerMonth)
        return {};
    const auto d = static_cast<size_t>(day);
    const auto k = static_cast<size_t>(tariffClass);
    const ChargeRule& rule = cls->RuleOf(month.TariffSystem);
    // Here the day's total time is not enough, since the price depends on the hour, so the charges
    // come from the month's own day sums. The sum is rounded once: 10.6 night and 10.6 other give
    // 21, where rounding each part first would give 22.
    if (rule.How == Charging::ByTimeWindow) {
        const Currency night = month.DayNightCharge[k][d];
        const Currency other = month.DayOtherCharge[k][d];
        return {DayCharge::Form::OldTariff, (night + other).RoundedForDisplay(),
                night.RoundedForDisplay(), night + other, night};
    }
    const std::optional<double> amount = ProRataDayAmount(rule, month.DayTable[k][d]);
    // No amount means the rule sets no charge by day. An amount of 0 is different: it keeps its
    // form and is written.
    if (!amount)
        return {};
    // NIFTY-SERVE writes the day's charge in parentheses, PC-VAN after the time.
    return {cls->Of == Service::NiftyServe ? DayCharge::Form::Normal : DayCharge::Form::Metered,
            RoundedYen(*amount),
            0,
            ExactYen(*amount),
            {}};
}

QString DayCellText(const TalliedMonth& month, int tariffClass, int day)
{
    // The class is checked against DayClasses, the bound of DayTable, because the time is read
    // before DayChargeOf makes its own checks.
    if (tariffClass < 0 || tariffClass >= DayClasses || day < 0 || day >= DaysPerMonth)
        return QString();
    QString text =
        DurationText(month.DayTable[static_cast<size_t>(tariffClass)][static_cast<size_t>(day)]);
    const DayCharge charge = DayChargeOf(month, tariffClass, day);
    // The forms differ in spacing as well as parentheses. For 850 yen, 200 of it at night, the old
    // tariff appends "   850(200)"; the normal form appends "   (850)" and the metered one "
    // 850".
    switch (charge.Shape) {
    case DayCharge::Form::OldTariff:
        text += QStringLiteral("   ") + GroupThousands(charge.Yen) + QLatin1Char('(') +
                GroupThousands(charge.NightYen) + QLatin1Char(')');
        break;
    case DayCharge::Form::Normal:
        text += QStringLiteral("   (") + GroupThousands(charge.Yen) + QLatin1Char(')');
        break;
    case DayCharge::Form::Metered:
        text += QStringLiteral("  ") + GroupThousands(charge.Yen);
        break;
    case DayCharge::Form::None:
        break;
    }
    return text;
}

namespace {

// Each day's seconds and charge per class, as figures: the JSON form's days.
QVariantList DaysRecord(const TalliedMonth& month, const QList<int>& classes)
{
    QVariantList days;
    // Index 0 is skipped so that the index is the day's number. Days 1 to 31 are listed whatever
    // the month's length.
    for (int d = 1; d < DaysPerMonth; ++d) {
        QVariantList cells;
        for (const int c : classes) {
            QVariantMap cell{
                {QStringLiteral("class"), c},
                {QStringLiteral("seconds"),
                 month.DayTable[static_cast<size_t>(c)][static_cast<size_t>(d)].Whole()}};
            const DayCharge charge = DayChargeOf(month, c, d);
            // The JSON charge is the amount to 1/10,000 yen, while the CSV record below gives the
            // whole yen shown.
            if (charge.Shape != DayCharge::Form::None)
                cell.insert(QStringLiteral("charge"), charge.Amount.ToDouble());
            // The night charge is already contained in the charge, so the two must not be added.
            if (charge.Shape == DayCharge::Form::OldTariff)
                cell.insert(QStringLiteral("nightCharge"), charge.NightAmount.ToDouble());
            cells << cell;
        }
        days << QVariantMap{{QStringLiteral("day"), d}, {QStringLiteral("classes"), cells}};
    }
    return days;
}

} // namespace

format::Table DailyTable(const TalliedMonth& month)
{
    using namespace format;
    const QList<int> classes = DailyColumns(month);
    Table t;
    t.Title = MonthTitle(month);
    // The grid's columns carry their own heading row.
    const qsizetype shown = classes.size() + 1;
    // The shown columns come first, the day and then one per class, so that a shown cell's index
    // equals its grid column.
    for (qsizetype c = 0; c < shown; ++c)
        t.Columns << Column{{}, {}, Shown, c == 0};
    // The CSV columns follow the shown ones. With two classes the shown columns are 0 to 2, these
    // are 3 to 8, and the width is 9.
    for (const char* key : {"day", "class", "name", "seconds", "charge", "nightCharge"})
        t.Columns << Column{{}, QLatin1String(key), Csv};
    const qsizetype width = t.Columns.size();

    // The headings are an ordinary row marked Shown, so CSV does not get them as a record. It has
    // to be the first shown row, as NameDailyGrid takes the headings from there.
    Row heading{QList<Cell>(width), Shown};
    heading.Cells[0] = Cell(QStringLiteral("日"));
    for (qsizetype i = 0; i < classes.size(); ++i)
        heading.Cells[i + 1] = Cell(DailyHeader(classes[i]));
    t.Rows << heading;
    for (int d = 1; d < DailyGridRows; ++d) {
        Row row{QList<Cell>(width), Shown};
        row.Cells[0] = Cell::Id(d);
        for (qsizetype i = 0; i < classes.size(); ++i) {
            const auto c = static_cast<size_t>(classes[i]);
            // The cell carries the seconds as its figure along with the text that adds the charge.
            row.Cells[i + 1] = Cell::Shown(Cell::Seconds(month.DayTable[c][static_cast<size_t>(d)]),
                                           DayCellText(month, classes[i], d));
        }
        t.Rows << row;
    }
    // With no class present this adds no CSV record, though the shown rows still list the days.
    for (int d = 1; d < DaysPerMonth; ++d) {
        for (const int c : classes) {
            const DayCharge charge = DayChargeOf(month, c, d);
            Row row{QList<Cell>(width), Csv};
            // Shifts an index among the CSV columns past the shown ones; the order 0 to 5 is that
            // of the keys above.
            const auto cell = [&row, shown](qsizetype i) -> Cell& { return row.Cells[shown + i]; };
            cell(0) = Cell::Id(d);
            cell(1) = Cell::Id(c);
            cell(2) = Cell(DailyHeader(c));
            cell(3) = Cell::Seconds(month.DayTable[static_cast<size_t>(c)][static_cast<size_t>(d)]);
            // Left empty when there is no charge part, so an empty field differs from a charge of
            // 0.
            if (charge.Shape != DayCharge::Form::None)
                cell(4) = Cell::Count(charge.Yen);
            if (charge.Shape == DayCharge::Form::OldTariff)
                cell(5) = Cell::Count(charge.NightYen);
            t.Rows << row;
        }
    }

    QVariantList classList;
    for (const int c : classes)
        classList << QVariantMap{{QStringLiteral("class"), c},
                                 {QStringLiteral("name"), DailyHeader(c)}};
    t.ShownRowsKey = QStringLiteral("rows");
    t.Record = {{QStringLiteral("view"), QStringLiteral("daily")},
                {QStringLiteral("year"), month.Key.Year},
                {QStringLiteral("month"), month.Key.Month},
                {QStringLiteral("tariffSetting"), int(month.StoredTariff)},
                {QStringLiteral("tariffSystem"), int(month.TariffSystem)},
                {QStringLiteral("classes"), classList},
                {QStringLiteral("days"), DaysRecord(month, classes)}};
    return t;
}

void ShowDaily(ShownMonth& shown, MainSurfaces& ui)
{
    ui.Command3.SetText(QStringLiteral("戻る"));
    shown.ViewMode = MainView::Daily;

    const format::Table table = DailyTable(shown.Figures);
    const int n = static_cast<int>(DailyColumns(shown.Figures).size());

    tk::Grid& grid = ui.Grid1;
    // With no class present the day column is the grid's only column; it stays
    // the fixed column, which our grid allows.
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    // One column for the day plus the classes, matching the table's shown columns. The size is set
    // before WriteShownRows fills the grid.
    grid.SetCols(n + 1);
    grid.SetRows(DailyGridRows);
    grid.SetColWidth(0, DayColumnWidth);
    for (int k = 1; k <= n; ++k)
        grid.SetColWidth(k, ClassColumnWidth);
    WriteShownRows(table, grid);
    NameDailyGrid(table, shown.Figures, grid);
}

void NameDailyGrid(const format::Table& table, const TalliedMonth& month, tk::Grid& grid)
{
    // For a screen reader: the heading row heads the columns, the days the rows.
    QStringList days{QString()};
    // The list starts with an empty entry for the heading row, so entry d names grid row d.
    for (int d = 1; d < DailyGridRows; ++d)
        days << QString::number(d) + QStringLiteral("日");
    grid.SetViewName(QStringLiteral("日毎の表示 ") + MonthName(month));
    // Taking the first row requires a table with at least one shown row; DailyTable adds its
    // heading row even when no class is present.
    grid.SetHeaderTexts(format::ShownRows(table, false).first(), days);
}
