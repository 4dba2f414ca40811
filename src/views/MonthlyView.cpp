// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly view: the main window's summary rows as it shows them, and per
// row its figures.
#include "Views.h"
#include "tally/TariffClasses.h"
#include "views/Monthly.h"

namespace views {

using namespace format;

namespace {

// The columns, in their order: the four the window shows, the CSV figures, and
// the figures that only the JSON record carries.
enum Col
{
    // The position of each name is the index of its cell in a row, so this order must match the
    // list in Columns(). The four shown columns must stay first, because ShownRow fills them by
    // the numbers 0 to 3.
    ShownName,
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
    // Two keys occur twice. The CSV cells for night connections and extension time are filled only
    // under one tariff system, while these JSON cells are filled for a NIFTY-Serve class under
    // whichever system applies, so the two forms need separate cells.
    JsonNightConnections,
    JsonNightSeconds,
    JsonExtensionSeconds,
    JsonOldNightYen,
    JsonOldOtherYen,
    JsonExcessYen,
    // Being last, this equals the number of names before it, 20, and gives each row its size. A
    // column added to the list without a name here would put later cells under the wrong heading.
    ColumnCount
};

QList<Column> Columns()
{
    // A shown column has a heading and no key, while a figure has a key and no heading. That keeps
    // the window's formatted texts apart from the values written to CSV and JSON.
    const auto shown = [](const QString& heading, bool left = false) {
        return Column{heading, {}, Shown, left};
    };
    const auto figure = [](const char* key, unsigned in = Csv) {
        return Column{{}, QLatin1String(key), in};
    };
    const QStringList headings = MonthlyHeadings();
    return {shown(headings[0], true),
            shown(headings[1]),
            shown(headings[2]),
            shown(headings[3]),
            figure("class", Csv | Json),
            figure("name"),
            figure("seconds", Csv | Json),
            figure("charge", Csv | Json),
            figure("connections", Csv | Json),
            figure("nightCharge"),
            figure("nightConnections"),
            figure("extensionSeconds"),
            figure("remainingSeconds"),
            figure("excessCharge"),
            figure("nightConnections", Json),
            figure("nightSeconds", Json),
            figure("extensionSeconds", Json),
            figure("oldTariffNightYen", Json),
            figure("oldTariffOtherYen", Json),
            figure("excessYen", Json)};
}

// Starts with a blank cell for each column, so a figure that is never set stays blank.
// QStringList::value gives an empty string past the end, which lets an empty list make a wholly
// blank row.
Row ShownRow(const QStringList& texts, unsigned in)
{
    Row row{QList<Cell>(ColumnCount), in};
    for (int c = 0; c < 4; ++c)
        row.Cells[c] = Cell(texts.value(c));
    return row;
}

// Adds one class's figures to a row that already has its shown texts. The class number indexes the
// arrays of f, and a figure that does not apply to the class or the tariff system is left blank
// rather than set to zero.
void ClassFigures(Row& row, const MonthFigures& f, const TariffClass& cls)
{
    const auto k = static_cast<size_t>(cls.Number);
    const qint16 system = f.TariffSystem;
    auto& c = row.Cells;
    c[ClassNo] = Cell::Id(cls.Number);
    c[Name] = Cell(cls.MonthlyLabel);
    c[Seconds] = Cell::Seconds(f.ClassTime[k]);
    // A class that is not counted keeps its time but has blank charge and connections.
    if (cls.Counted) {
        c[Charge] = Cell::Yen(f.ClassCharge[k]);
        c[Connections] = Cell::Id(f.Connections[k]);
    }
    if (cls.Of == Service::NiftyServe) {
        // For CSV, the night figures belong to the old system and the extension time to the
        // high-speed one; under another system both stay blank.
        if (system == Tariff::OldSystem) {
            c[NightCharge] = Cell::Id(f.NightCharge[k]);
            c[NightConnections] = Cell::Id(f.NightConnections[k]);
        } else if (system == Tariff::HighSpeedSystem) {
            c[ExtensionSeconds] = Cell::Seconds(f.ExtraTime[k]);
        }
        c[JsonNightConnections] = Cell::Id(f.NightConnections[k]);
        c[JsonNightSeconds] = Cell::Seconds(f.NightTime[k]);
        c[JsonExtensionSeconds] = Cell::Seconds(f.ExtraTime[k]);
        c[JsonOldNightYen] = Cell::Id(f.NightCharge[k]);
        c[JsonOldOtherYen] = Cell::Id(f.OtherCharge[k]);
    }
    // The rule depends on the class and the system together, so the same class can have an excess
    // charge under one tariff and a blank under another.
    if (cls.RuleOf(system).How == Charging::IncludedTime) {
        c[ExcessCharge] = Cell::Id(f.Excess[k]);
        c[JsonExcessYen] = Cell::Id(f.Excess[k]);
    }
}

QVariant FeeRecord(const MonthFigures& f)
{
    // The record then holds an explicit null under its "fee" key, which a reader can tell from a
    // fee of 0 yen.
    if (!f.HasFeeRow())
        return QVariant::fromValue(nullptr);
    QVariantMap fee{{QStringLiteral("yen"), f.Fee}};
    if (f.TariffSystem == Tariff::HighSpeedSystem) {
        fee.insert(QStringLiteral("allowanceUsedSeconds"), f.AllowanceUsed.Whole());
        fee.insert(QStringLiteral("allowanceExceeded"), f.AllowanceExceeded);
        // FeeTime has two meanings, chosen by AllowanceExceeded: time beyond the allowance or time
        // left in it. Only the matching key is written, and the CSV row for the fee makes the same
        // choice.
        fee.insert(f.AllowanceExceeded ? QStringLiteral("extensionSeconds")
                                       : QStringLiteral("remainingSeconds"),
                   f.FeeTime.Whole());
    }
    return fee;
}

} // namespace

// Pairs the texts of MonthlyRows with the figures by walking both in one order: present classes,
// fee row, last row. The index r moves only when a row is made, so these conditions must agree
// with those of MonthlyRows. With two classes present and a fee, texts 0 and 1 are the classes, 2
// the fee and 3 the totals.
Table MonthlyTableOf(const MonthFigures& f)
{
    Table t;
    t.Title = MonthTitle(f);
    t.Columns = Columns();
    t.HeadingInTsv = false;
    const QList<QStringList> texts = MonthlyRows(f);
    qsizetype r = 0;
    for (int cls = 0; cls < RatedClasses; ++cls) {
        if (f.ClassPresent[static_cast<size_t>(cls)] != 1)
            continue;
        Row row = ShownRow(texts[r++], Everywhere);
        // The result is dereferenced directly, so each present class must have an entry that
        // FindTariffClass can find.
        ClassFigures(row, f, *FindTariffClass(cls));
        t.Rows << row;
    }
    if (f.HasFeeRow()) {
        // The fee row stays out of the JSON rows, since the record carries the fee under its own
        // key. The totals row below is handled the same way.
        Row row = ShownRow(texts[r++], Shown | Csv);
        row.Cells[Name] = row.Cells[ShownName];
        row.Cells[Charge] = Cell::Yen(Currency::FromWhole(f.Fee));
        if (f.TariffSystem == Tariff::HighSpeedSystem)
            row.Cells[f.AllowanceExceeded ? ExtensionSeconds : RemainingSeconds] =
                Cell::Seconds(f.FeeTime);
        t.Rows << row;
    }
    if (f.NoData) {
        // The no-data text is for the window alone; the record tells the same through "noData".
        t.Rows << ShownRow(texts[r++], Shown);
    } else {
        Row row = ShownRow(texts[r++], Shown | Csv);
        row.Cells[Name] = row.Cells[ShownName];
        row.Cells[Seconds] = Cell::Seconds(f.TotalSeconds);
        row.Cells[Charge] = Cell::Yen(f.TotalCharge);
        row.Cells[Connections] = Cell::Id(f.TotalConnections);
        t.Rows << row;
    }
    // The rest of the window's grid: empty rows.
    while (t.Rows.size() < MonthlyGridRows)
        t.Rows << ShownRow({}, Shown);

    t.RowsKey = QStringLiteral("classes");
    t.ShownRowsKey = QStringLiteral("rows");
    t.Record = {
        {QStringLiteral("view"), QStringLiteral("monthly")},
        {QStringLiteral("year"), f.Year},
        {QStringLiteral("month"), f.Month},
        {QStringLiteral("tariffSetting"), int(f.StoredTariff)},
        {QStringLiteral("tariffSystem"), int(f.TariffSystem)},
        {QStringLiteral("fee"), FeeRecord(f)},
        {QStringLiteral("unratedSeconds"), f.UnratedSeconds.Whole()},
        {QStringLiteral("total"), QVariantMap{{QStringLiteral("seconds"), f.TotalSeconds.Whole()},
                                              {QStringLiteral("charge"), f.TotalCharge.ToDouble()},
                                              {QStringLiteral("connections"), f.TotalConnections}}},
        {QStringLiteral("noData"), f.NoData},
    };
    return t;
}

// Tallying replaces the month held in the source's state, so the table is built at once from the
// reference returned.
Table MonthlyTable(ReportSource& source, int month)
{
    return MonthlyTableOf(source.Tally(month));
}

} // namespace views
