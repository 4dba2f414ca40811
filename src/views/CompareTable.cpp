// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison as the report prints it: a row per tariff and class, each
// tariff's fee and total, and in JSON the tariffs by their words.
#include "Compare.h"
#include "GraphTexts.h"
#include "Monthly.h"
#include "core/Format.h"

using namespace format;

namespace {

// Builds the comparison table in one pass over CompareTariffs. Each tariff's figures go two ways:
// into rows for the shown and CSV forms, and through TariffRecord into the JSON record. The
// rounded totals are gathered on the way, because the cheapest tariffs can be picked only once
// they are all known. The enumerators index both the column list and each row's cells, so their
// order must stay that of the list in Columns().
enum Col
{
    RowKind,
    ShownTariff,
    TariffKey,
    ClassNo,
    Name, // the class's block, the fee's or the total's heading
    Seconds,
    NightSeconds,
    ExtensionSeconds,
    Charge,
    NightCharge,
    ColumnCount
};

QList<Column> Columns()
{
    // The default leaves out Json, as the JSON figures come from the table's Record. The tariff
    // appears twice: by its name when shown, by its key word in CSV.
    const auto column = [](const QString& heading, const char* key, unsigned in = Shown | Csv) {
        return Column{heading, QLatin1String(key), in};
    };
    QList<Column> columns{RowKindColumn(),
                          column(QStringLiteral("料金体制"), "", Shown),
                          column({}, "tariff", Csv),
                          column({}, "class", Csv),
                          column(QStringLiteral("区分"), "name"),
                          column(graph::Sim1Time(), "seconds"),
                          column(graph::Sim1NightTime(), "nightSeconds"),
                          column(graph::Sim1ExtraTime(), "extensionSeconds"),
                          column(graph::Sim1Charge(), "charge"),
                          column(graph::Sim1NightCharge(), "nightCharge")};
    // Indexing by enumerator relies on the list above holding its columns in the order of Col.
    columns[ShownTariff].Left = true;
    columns[Name].Left = true;
    columns[Charge].Unit = columns[NightCharge].Unit = graph::YenSign();
    return columns;
}

// An amount of the window: the figure to 1/10,000 yen, which is shown rounded
// as its label shows it (CompareMoney).
Cell Amount(double yen)
{
    // The amount is not rounded to whole yen here, so CSV and later sums keep the fraction.
    return Cell::Yen(ExactYen(yen));
}

// Fills the cells that class, fee and total rows share. The others stay empty for the caller to
// set, so fee and total rows have no class number.
Row TariffRow(const char* kind, const ComparedTariff& tariff, const QString& name)
{
    Row row{QList<Cell>(ColumnCount)};
    row.Cells[RowKind] = Cell(QLatin1String(kind));
    row.Cells[ShownTariff] = Cell(CompareTariffName(tariff.Tariff));
    row.Cells[TariffKey] = Cell(CompareTariffKey(tariff.Tariff));
    row.Cells[Name] = Cell(name);
    return row;
}

Row ClassRow(const ComparedTariff& tariff, const ComparedClass& c)
{
    // Only classes 1 and 2 occur in ComparedTariff, so whatever is not 1 takes the second block's
    // heading.
    Row row = TariffRow("class", tariff, c.Class == 1 ? graph::Sim1Road12() : graph::Sim1Road345());
    row.Cells[ClassNo] = Cell::Id(c.Class);
    // A time the tariff does not show leaves its cell empty, which keeps it apart from a time of 0
    // seconds.
    const auto time = [&row](Col col, const std::optional<qint64>& seconds) {
        if (seconds)
            row.Cells[col] = Cell::Seconds(*seconds);
    };
    time(Seconds, c.Seconds);
    time(NightSeconds, c.NightSeconds);
    time(ExtensionSeconds, c.ExtensionSeconds);
    row.Cells[Charge] = Amount(c.Charge);
    if (c.NightCharge)
        row.Cells[NightCharge] = Amount(*c.NightCharge);
    return row;
}

// A tariff as the JSON record names its figures: each class only with the
// times its tariff shows.
QVariantMap TariffRecord(const ComparedTariff& tariff)
{
    QVariantList classes;
    for (const ComparedClass& c : tariff.Classes) {
        QVariantMap record{{QStringLiteral("class"), c.Class},
                           {QStringLiteral("charge"), ExactYen(c.Charge).ToDouble()}};
        // A missing time leaves its key out of the record instead of giving null or 0. The night
        // charge is handled separately below because it must first pass through ExactYen.
        const auto add = [&record](const char* key, const auto& value) {
            if (value)
                record.insert(QLatin1String(key), *value);
        };
        add("seconds", c.Seconds);
        add("nightSeconds", c.NightSeconds);
        add("extensionSeconds", c.ExtensionSeconds);
        if (c.NightCharge)
            record.insert(QStringLiteral("nightCharge"), ExactYen(*c.NightCharge).ToDouble());
        classes << record;
    }
    // The fee is named even when it is 0, unlike in the rows, where a tariff without a fee gets no
    // fee row.
    return {{QStringLiteral("tariff"), CompareTariffKey(tariff.Tariff)},
            {QStringLiteral("name"), CompareTariffName(tariff.Tariff)},
            {QStringLiteral("fee"), tariff.Fee},
            {QStringLiteral("total"), ExactYen(tariff.Total).ToDouble()},
            {QStringLiteral("classes"), classes}};
}

} // namespace

format::Table CompareTable(const MonthFigures& month)
{
    Table t;
    t.Title = MonthName(month) + QStringLiteral("  ") + graph::Sim1Caption();
    t.Columns = Columns();
    QVariantList tariffs;
    std::array<qint64, CompareTariffCount> yen{};
    for (const ComparedTariff& tariff : CompareTariffs(month)) {
        for (const ComparedClass& c : tariff.Classes)
            t.Rows << ClassRow(tariff, c);
        // The fee the window names: the normal tariff's management fee, the
        // high-speed tariff's fixed charge.
        if (tariff.Fee != 0) {
            Row fee =
                TariffRow("fee", tariff,
                          tariff.Tariff == 1 ? graph::Sim1Management() : graph::Sim1FixedCharge());
            // The fee stands in the charge column, so a tariff's class and fee charges read down
            // to its total.
            fee.Cells[Charge] = Amount(static_cast<double>(tariff.Fee));
            t.Rows << fee;
        }
        Row total = TariffRow("total", tariff, graph::Sim1Total());
        total.Cells[Charge] = Amount(tariff.Total);
        t.Rows << total;
        tariffs << TariffRecord(tariff);
        // The tariff's number is the index, so it must stay within 0 to 2. Whole yen decide the
        // comparison: totals of 1,199.6 and 1,200.4 both become 1,200 and tie.
        yen[static_cast<size_t>(tariff.Tariff)] = RoundedYen(tariff.Total);
    }
    QVariantList cheapest;
    // Before the new tariffs began the old one can be among the cheapest; afterwards its rows
    // remain but it is not named here.
    for (const int c : CheapestTariffs(yen, OldTariffOffered(month.Key.Year, month.Key.Month)))
        cheapest << CompareTariffKey(c);
    t.Record = {{QStringLiteral("view"), QStringLiteral("compare")},
                {QStringLiteral("year"), month.Key.Year},
                {QStringLiteral("month"), month.Key.Month},
                {QStringLiteral("tariffs"), tariffs},
                {QStringLiteral("cheapest"), cheapest}};
    return t;
}
