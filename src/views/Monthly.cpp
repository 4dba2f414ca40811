// SPDX-License-Identifier: GPL-3.0-or-later
#include "Monthly.h"

#include "ViewGrid.h"
#include "core/Format.h"
#include "core/Settings.h"
#include "tally/TariffClasses.h"

// Builds the monthly summary as one table for the window, the text forms, CSV and JSON, and runs
// the tally that fills it. ShowMonthly reads the month from the labels and passes it to ShowMonth,
// which tallies into the shown month, makes the table and writes it to the grid. SummaryBusy in
// the shared program state admits one scan at a time. Titles and row names come from the same
// figures, so the window and the written forms agree.
QString MonthlyClassLabel(int cls)
{
    const TariffClass* c = FindTariffClass(cls);
    return c ? c->MonthlyLabel : QString();
}

QStringList MonthlyHeadings()
{
    return {QStringLiteral("ホスト名"), QStringLiteral("通信時間"), QStringLiteral("課金"),
            QStringLiteral("接続回数")};
}

QString MonthlyViewName()
{
    return QStringLiteral("月の集計");
}

QString MonthName(const MonthFigures& f)
{
    return QStringLiteral("%1年%2月").arg(f.Key.Year).arg(f.Key.Month, 2, 10, QLatin1Char('0'));
}

QString MonthTitle(const MonthFigures& f)
{
    return QStringLiteral("%1年%2月  料金体制 %3")
        .arg(f.Key.Year)
        .arg(f.Key.Month, 2, 10, QLatin1Char('0'))
        .arg(f.TariffSystem);
}

namespace {

using namespace format;

// In twips, one per grid column in the order of MonthlyHeadings; SetUpGrid reads them by column
// index.
constexpr std::array<int, MonthlyGridCols> ColWidths{2400, 2000, 1000, 600};

// The columns, in their order: what each row is, the four the window shows
// (the name twice: the TSV form's without the window's padding), the CSV
// figures, and the figures that only the JSON record carries.
enum Col
{
    RowKind,
    ShownName,
    TsvName,
    ShownTime,
    ShownCharge,
    ShownCount,
    ClassNo,
    Name,
    Seconds,
    Charge,
    Connections,
    NightCharge,
    NightConnections,
    ExtensionSeconds,
    RemainingSeconds,
    ExcessCharge,
    JsonNightConnections,
    JsonNightSeconds,
    JsonExtensionSeconds,
    JsonOldNightCharge,
    JsonOldOtherCharge,
    ColumnCount
};

QList<Column> Columns()
{
    const auto shown = [](const QString& heading, bool left = false) {
        return Column{heading, {}, Shown, left};
    };
    const auto figure = [](const char* key, unsigned in = Csv) {
        return Column{{}, QLatin1String(key), in};
    };
    const QStringList headings = MonthlyHeadings();
    // The entries are matched to Col by position alone. A new column needs its enumerator and its
    // entry at the same place, or every later cell lands under the wrong key.
    return {RowKindColumn(),
            Column{headings[0], {}, Text, true},
            Column{headings[0], {}, Tsv, true},
            shown(headings[1]),
            shown(headings[2]),
            shown(headings[3]),
            figure("class", Csv | Json),
            figure("name", Csv | Json),
            figure("seconds", Csv | Json),
            figure("charge", Csv | Json),
            figure("connections", Csv | Json),
            figure("nightCharge", Csv | Json),
            figure("nightConnections"),
            figure("extensionSeconds"),
            figure("remainingSeconds"),
            figure("excessCharge", Csv | Json),
            figure("nightConnections", Json),
            figure("nightSeconds", Json),
            figure("extensionSeconds", Json),
            figure("oldNightCharge", Json),
            figure("oldOtherCharge", Json)};
}

Row EmptyRow(unsigned in)
{
    // Gives the row all its cells, so callers can set them by index; a cell that is not set stays
    // empty.
    return Row{QList<Cell>(ColumnCount), in};
}

// A class's row: what the grid shows and the figures behind it, side by side,
// so that every choice over the class and the tariff system is made once.
Row ClassRow(const MonthFigures& f, const TariffClass& cls)
{
    const auto k = static_cast<size_t>(cls.Number);
    const TariffSystemRules& system = SystemRules(f.TariffSystem);
    Row row = EmptyRow(Everywhere);
    auto& c = row.Cells;
    c[RowKind] = Cell(QStringLiteral("class"));
    c[ShownName] = Cell(cls.MonthlyLabel);
    c[TsvName] = c[ShownName];
    c[ClassNo] = Cell::Id(cls.Number);
    c[Name] = Cell(cls.MonthlyLabel);
    c[Seconds] = Cell::Seconds(f.ClassTime[k]);
    c[ShownTime] = c[Seconds];
    // A class that is not counted keeps its charge and connection cells empty instead of showing
    // 0. Its time is shown all the same.
    if (cls.Counted) {
        c[Charge] = Cell::Yen(f.ClassCharge[k]);
        c[Connections] = Cell::Id(f.Connections[k]);
        // These plain values are the default for the window. The branches below replace them with
        // joined pairs, which is why Charge and Connections must be set first.
        c[ShownCharge] = c[Charge];
        c[ShownCount] = c[Connections];
    }
    if (cls.Of == Service::NiftyServe) {
        c[JsonNightConnections] = Cell::Id(f.NightConnections[k]);
        c[JsonNightSeconds] = Cell::Seconds(f.NightTime[k]);
        c[JsonExtensionSeconds] = Cell::Seconds(f.ExtraTime[k]);
        // The old tariff's two sums are made under every system, for the comparison.
        c[JsonOldNightCharge] = Cell::Id(f.NightCharge[k]);
        c[JsonOldOtherCharge] = Cell::Id(f.OtherCharge[k]);
        // Night figures take precedence: a system with both flags set shows them and not the
        // extension time.
        if (system.NightShown) {
            c[NightCharge] = Cell::Id(f.NightCharge[k]);
            c[NightConnections] = Cell::Id(f.NightConnections[k]);
            if (cls.Counted) {
                // The window has only four columns, so the night charge shares a cell with the
                // whole charge; CSV and JSON get the two in columns of their own.
                c[ShownCharge] = Cell::Joined(c[Charge], Cell::Count(f.NightCharge[k]));
                c[ShownCount] = Cell::Joined(c[Connections], c[NightConnections]);
            }
        } else if (system.ExtensionShown) {
            c[ExtensionSeconds] = Cell::Seconds(f.ExtraTime[k]);
            c[ShownTime] = Cell::Joined(c[Seconds], c[ExtensionSeconds]);
        }
    } else if (cls.RuleOf(f.TariffSystem).How == Charging::IncludedTime) {
        // Reached only for classes of other services than NiftyServe. The excess charge is
        // recorded even when the class is not counted, but it joins the shown charge only when it
        // is.
        c[ExcessCharge] = Cell::Id(f.Excess[k]);
        if (cls.Counted)
            c[ShownCharge] = Cell::Joined(c[Charge], c[ExcessCharge]);
    }
    return row;
}

// The monthly fee's row, under the systems that have one.
std::optional<Row> FeeRow(const MonthFigures& f)
{
    using Fee = TariffSystemRules::FeeRow;
    const Fee kind = SystemRules(f.TariffSystem).Row;
    if (kind == Fee::None)
        return std::nullopt;
    // JSON does not get this row; the fee and the allowance stand in the table's record instead.
    Row row = EmptyRow(Shown | Csv);
    auto& c = row.Cells;
    c[Charge] = Cell::Yen(Currency::FromWhole(f.Fee));
    c[ShownCharge] = c[Charge];
    if (kind == Fee::Management) {
        c[ShownName] = Cell(QStringLiteral("ニフティー管理費"));
    } else {
        c[ShownName] = Cell(f.AllowanceExceeded ? QStringLiteral("ニフティー高速対応(延長）")
                                                : QStringLiteral("ニフティー高速対応(残り）"));
        // FeeTime holds either the time beyond the allowance or the time left, as
        // AllowanceExceeded tells, so the CSV column is picked by the flag. The Seconds cell stays
        // empty, and the window shows the time either way.
        c[f.AllowanceExceeded ? ExtensionSeconds : RemainingSeconds] = Cell::Seconds(f.FeeTime);
        c[ShownTime] = Cell::Seconds(f.FeeTime);
    }
    // The copies come after the branches, because only there is the name settled.
    c[Name] = c[ShownName];
    c[TsvName] = c[ShownName];
    c[RowKind] = Cell(QStringLiteral("fee"));
    return row;
}

// The high-speed tariff's allowance: used, exceeded, and the time left or beyond it.
QVariant AllowanceRecord(const MonthFigures& f)
{
    // Systems without the high-speed fee row give a null, so the key "allowance" is still present
    // in the JSON record.
    if (!f.HasFeeRow() || SystemRules(f.TariffSystem).Row != TariffSystemRules::FeeRow::HighSpeed)
        return QVariant::fromValue(nullptr);
    // The third key changes with the state: extensionSeconds once the allowance is exceeded,
    // remainingSeconds before. A reader of the record should look at "exceeded" first.
    return QVariantMap{{QStringLiteral("usedSeconds"), f.AllowanceUsed.Whole()},
                       {QStringLiteral("exceeded"), f.AllowanceExceeded},
                       {f.AllowanceExceeded ? QStringLiteral("extensionSeconds")
                                            : QStringLiteral("remainingSeconds"),
                        f.FeeTime.Whole()}};
}

void SetUpGrid(tk::Grid& grid)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetCols(MonthlyGridCols);
    grid.SetRows(MonthlyGridRows);
    // Row heights and column widths are set only after the grid has its 10 rows and 4 columns,
    // since both loops address them by index.
    for (int r = 0; r < MonthlyGridRows; ++r)
        grid.SetRowHeight(r, GridRowTwips);
    for (int c = 0; c < MonthlyGridCols; ++c)
        grid.SetColWidth(c, ColWidths[static_cast<size_t>(c)]);
}

} // namespace

format::Table MonthlyTable(const MonthFigures& f)
{
    Table t;
    t.Title = MonthTitle(f);
    t.Columns = Columns();
    t.HeadingInTsv = false;
    // Classes come in number order, and only those marked present get a row. The lookup is
    // dereferenced at once, so each number marked present must have an entry in the class table.
    for (int cls = 0; cls < RatedClasses; ++cls)
        if (f.ClassPresent[static_cast<size_t>(cls)] == 1)
            t.Rows << ClassRow(f, *FindTariffClass(cls));
    if (const std::optional<Row> fee = FeeRow(f))
        t.Rows << *fee;
    if (f.NoData) {
        // Marked for the window's forms alone, so CSV has no such line; JSON learns of it from
        // "noData" in the record.
        Row row = EmptyRow(Shown);
        row.Cells[RowKind] = Cell(QStringLiteral("noData"));
        row.Cells[ShownName] = Cell(QStringLiteral("   該当データがありません"));
        row.Cells[TsvName] = row.Cells[ShownName];
        t.Rows << row;
    } else {
        // Like the fee row, the totals stay out of the JSON rows; the record holds them under
        // "total".
        Row row = EmptyRow(Shown | Csv);
        auto& c = row.Cells;
        // The window's name, padded to stand under the figures; the others' its word.
        c[RowKind] = Cell(QStringLiteral("total"));
        c[ShownName] = Cell(QStringLiteral("            合計"));
        c[Name] = Cell(QStringLiteral("合計"));
        c[TsvName] = c[Name];
        c[Seconds] = Cell::Seconds(f.TotalSeconds);
        c[Charge] = Cell::Yen(f.TotalCharge);
        c[Connections] = Cell::Id(f.TotalConnections);
        c[ShownTime] = c[Seconds];
        c[ShownCharge] = c[Charge];
        // The window's figure is made with Cell::Count, while the CSV cell above is made with
        // Cell::Id.
        c[ShownCount] = Cell::Count(f.TotalConnections);
        t.Rows << row;
    }
    // The rest of the window's grid: empty rows.
    while (t.Rows.size() < MonthlyGridRows)
        t.Rows << EmptyRow(Shown);

    // The full rows go under "classes" and the rows as the window shows them under "rows", so the
    // two sets do not mix in one document.
    t.RowsKey = QStringLiteral("classes");
    t.ShownRowsKey = QStringLiteral("rows");
    // Both tariff numbers are kept: the setting as stored and the system applied to this month,
    // which can differ.
    t.Record = {
        {QStringLiteral("view"), QStringLiteral("monthly")},
        {QStringLiteral("year"), f.Key.Year},
        {QStringLiteral("month"), f.Key.Month},
        {QStringLiteral("tariffSetting"), int(f.StoredTariff)},
        {QStringLiteral("tariffSystem"), int(f.TariffSystem)},
        {QStringLiteral("fee"), f.Fee},
        {QStringLiteral("allowance"), AllowanceRecord(f)},
        {QStringLiteral("unratedSeconds"), f.UnratedSeconds.Whole()},
        {QStringLiteral("total"), MonthTotalRecord(f)},
        {QStringLiteral("noData"), f.NoData},
    };
    return t;
}

QVariantMap MonthTotalRecord(const MonthFigures& f)
{
    return {{QStringLiteral("seconds"), f.TotalSeconds.Whole()},
            {QStringLiteral("connections"), f.TotalConnections},
            {QStringLiteral("charge"), f.TotalCharge.ToDouble()}};
}

void NameMonthlyGrid(const format::Table& table, const MonthFigures& month, tk::Grid& grid)
{
    // For a screen reader: the grid's name, and its rows named by their first cell.
    QStringList rowNames;
    // Trimming removes the blanks that pad the total's and the no-data row's names in the window.
    // The filler rows give empty names, which keeps names and grid rows in step.
    for (const QStringList& row : format::ShownRows(table, false))
        rowNames << row.first().trimmed();
    grid.SetViewName(MonthlyViewName() + QLatin1Char(' ') + MonthName(month));
    grid.SetHeaderTexts(MonthlyHeadings(), rowNames);
}

void ShowMonthly(AppState& state, ShownMonth& shown, MainSurfaces& ui, const PhoneRules* rules)
{
    // The labels are read only here; everything after works from the key.
    ShowMonth(state, shown, MonthKey::FromTexts(ui.Label1.Text(), ui.Label3.Text()), ui, rules);
}

void ShowMonth(AppState& state, ShownMonth& shown, const MonthKey& key, MainSurfaces& ui,
               const PhoneRules* rules)
{
    // The tally pumps events, so a command can arrive here again while a scan is under way.
    // Returning before anything is touched leaves the running scan's month and grid as they are.
    if (state.SummaryBusy == SummaryScan::Running)
        return;
    // The toggle names the view it leads to, the daily one, while the monthly view is shown.
    ui.Command3.SetText(QStringLiteral("日毎"));
    shown.ViewMode = MainView::Monthly;
    SetUpGrid(ui.Grid1);

    // A tariff system given with the surfaces goes before the stored setting, which is then not
    // read at all.
    const TallyInput in{state.History, state.HostTable, key,
                        ui.TariffSetting ? *ui.TariffSetting : ReadTariffSetting(state), rules};
    // Empty while the month is tallied.
    WriteGridRows({}, ui.Grid1);
    ui.Bar1.SetVisible(true);

    // Must be set before TallyMonth starts pumping events, or the test at the top would let a
    // second scan in.
    state.SummaryBusy = SummaryScan::Running;
    if (ui.ScanRunning)
        ui.ScanRunning(true);
    ScanProgress progress{ui.Bar1, ui.Pump, ui.ScanMode};
    // A reference, so the tally fills the shown month in place and the figures are there even if
    // the window closes meanwhile.
    TalliedMonth& month = shown.Figures;
    const bool windowLeft = TallyMonth(in, month, progress, {{}, ui.DamagedLine});
    // The graph starts from the month's own series.
    shown.TakeDefaultGraph();
    // The system applied stays in the program's state, where the tariff-system
    // dialog reads it (0 after a month before the new tariffs).
    state.TariffSystem = month.TariffSystem;
    // Reset before the return for a closed window, as ScanRunning(false) is sent before it too.
    // Otherwise the state would stay at Running and every later call would be turned away.
    state.SummaryBusy = SummaryScan::Idle;
    if (ui.ScanRunning)
        ui.ScanRunning(false);

    // A closed window gets the finished tables but no more calls.
    if (!windowLeft)
        return;
    // The grid and its spoken names are made from the same table, so the row names match the rows
    // just written.
    const format::Table table = MonthlyTable(month);
    WriteShownRows(table, ui.Grid1);
    NameMonthlyGrid(table, month, ui.Grid1);
    ui.Bar1.SetVisible(false);
    if (ui.DefaultPointer)
        ui.DefaultPointer();
}
