// SPDX-License-Identifier: GPL-3.0-or-later
// The year view: each month as the monthly view's totals row and the
// comparison's totals show it, and the tariffs that cost least.
#include "Monthly.h"
#include "Phone.h"
#include "Views.h"
#include "core/Format.h"
#include "tally/TariffRules.h"
#include "views/Compare.h"
#include "views/GraphTexts.h"

#include <algorithm>

using namespace format;

namespace {

// Whole yen under each tariff, and the tariffs that cost least among those the
// service offered.
struct TariffCosts
{
    // Indexed by the comparison's tariff number: 0 is Old, 1 Normal and 2 HighSpeed, the order in
    // which AddMonth fills it.
    std::array<qint64, CompareTariffCount> Yen{};
    bool OldOffered = true;

    // Worked out anew on each call from the current Yen, so for the year it is meaningful only
    // once all months are added.
    QList<int> Cheapest() const { return CheapestTariffs(Yen, OldOffered); }
    QString CheapestText() const
    {
        QStringList names;
        for (const int t : Cheapest())
            names << CompareTariffName(t);
        return names.join(QChar(u'・'));
    }
    QString CheapestKeys() const
    {
        QStringList keys;
        for (const int t : Cheapest())
            keys << CompareTariffKey(t);
        return keys.join(QChar(u' '));
    }
};

// The tariffs' totals and the cheapest, as the comparison's JSON names them.
void AddTariffRecords(QVariantMap& record, const std::array<double, CompareTariffCount>& totals,
                      const QList<int>& cheapest)
{
    // Totals are doubles because the callers differ: a month passes exact yen, the year its sums
    // of whole yen.
    QVariantList tariffs, words;
    for (int t = 0; t < CompareTariffCount; ++t)
        tariffs << QVariantMap{{QStringLiteral("tariff"), CompareTariffKey(t)},
                               {QStringLiteral("name"), CompareTariffName(t)},
                               {QStringLiteral("total"), totals[static_cast<size_t>(t)]}};
    for (const int t : cheapest)
        words << CompareTariffKey(t);
    record.insert(QStringLiteral("tariffs"), tariffs);
    record.insert(QStringLiteral("cheapest"), words);
}

// Builds the cells in the order of YearColumns, up to the cheapest tariffs. The telephone charge
// and the bill are not included; the caller appends them when the table has those columns.
Row YearRow(const Cell& shownMonth, const Cell& month, const Cell& system, qint64 seconds,
            qint64 chargeYen, qint64 connections, const TariffCosts& costs)
{
    // The type of the month cell tells the two kinds of row apart: a month passes an Id, the
    // year's row a Text.
    const bool total = month.Type() == Cell::Kind::Text;
    Row row{{Cell(total ? QStringLiteral("total") : QStringLiteral("month")), shownMonth, month,
             system, Cell::Seconds(seconds), Cell::Count(chargeYen), Cell::Count(connections)}};
    for (const qint64 yen : costs.Yen)
        row.Cells << Cell::Count(yen);
    row.Cells << Cell(costs.CheapestText()) << Cell(costs.CheapestKeys());
    return row;
}

// YearRow fills these by position, so a column added or moved here needs the same change there.
// The telephone columns must stay last, as their cells are appended to a finished row. They are
// left out of JSON, where the records carry "phone" and "bill".
QList<Column> YearColumns(bool phone)
{
    QList<Column> columns{RowKindColumn(),
                          Column{QStringLiteral("月"), {}, Shown, true},
                          Column{{}, QStringLiteral("month"), Csv},
                          Column{QStringLiteral("料金体制"), QStringLiteral("tariffSystem")},
                          Column{QStringLiteral("通信時間"), QStringLiteral("seconds")},
                          Column{QStringLiteral("課金"), QStringLiteral("charge")},
                          Column{QStringLiteral("接続回数"), QStringLiteral("connections")}};
    for (int i = 0; i < CompareTariffCount; ++i)
        columns << Column{CompareTariffName(i), CompareTariffKey(i), Everywhere, false,
                          graph::YenSign()};
    columns << Column{QStringLiteral("最安"), {}, Shown}
            << Column{{}, QStringLiteral("cheapest"), Csv};
    if (phone)
        columns << Column{QStringLiteral("電話料金"), QStringLiteral("phone"), Shown | Csv, false,
                          graph::YenSign()}
                << Column{QStringLiteral("総額"), QStringLiteral("bill"), Shown | Csv, false,
                          graph::YenSign()};
    return columns;
}

// What the year's row adds up: the months as they are shown, in whole yen.
struct YearSums
{
    // PhoneYen stays 0 when no host is bound to a rule set.
    qint64 Seconds = 0, ChargeYen = 0, Connections = 0, PhoneYen = 0;
    TariffCosts Costs;
};

// A month's row, and its record: the monthly view's, with the comparison's
// totals and the cheapest, and with the telephone charges its bill.
QVariantMap AddMonth(Table& t, YearSums& year, const TalliedMonth& f, int m, bool phone)
{
    // Does three things with one month: adds it to the year's sums, appends its row to the table
    // and returns its JSON record.
    const CompareTotals totals = ComputeCompareTotals(f);
    const TariffCosts costs{
        {RoundedYen(totals.Old), RoundedYen(totals.Normal), RoundedYen(totals.HighSpeed)},
        OldTariffOffered(f.Key.Year, m)};
    // Rounded before it is added, so that the year's row equals the sum of the rows above it: two
    // months shown as 100 yen add up to 200, whatever fractions they dropped.
    const qint64 monthYen = f.TotalCharge.RoundedForDisplay();
    year.Seconds += f.TotalSeconds.Whole();
    year.ChargeYen += monthYen;
    year.Connections += f.TotalConnections;
    for (size_t i = 0; i < CompareTariffCount; ++i)
        year.Costs.Yen[i] += costs.Yen[i];
    // September gives "09月" for the window and the number 9 for CSV.
    t.Rows << YearRow(Cell(QStringLiteral("%1月").arg(m, 2, 10, QLatin1Char('0'))), Cell::Id(m),
                      Cell::Id(f.TariffSystem), f.TotalSeconds.Whole(), monthYen,
                      f.TotalConnections, costs);
    // Reuses the monthly view's record. Its "view" key is dropped because the record is nested in
    // the year's document, and inserting "total" replaces any value already under that key.
    QVariantMap record = TableRecord(MonthlyTable(f));
    record.remove(QStringLiteral("view"));
    record.insert(QStringLiteral("total"), BillTotalRecord(f, phone));
    // The totals are written exactly, but the cheapest are chosen from whole yen, so tariffs that
    // round to the same yen enter that choice as equals.
    AddTariffRecords(record,
                     {ExactYen(totals.Old).ToDouble(), ExactYen(totals.Normal).ToDouble(),
                      ExactYen(totals.HighSpeed).ToDouble()},
                     costs.Cheapest());
    if (phone) {
        // As shown: the month's whole yen of each side, added.
        const qint64 monthPhone = f.PhoneTotal.RoundedForDisplay();
        year.PhoneYen += monthPhone;
        // Extends the row appended above, so it must come after it, with the charge first and the
        // bill second as in YearColumns. A charge of 1200 and calls of 300 give a bill of 1500.
        t.Rows.last().Cells << Cell::Count(monthPhone) << Cell::Count(monthYen + monthPhone);
    }
    return record;
}

} // namespace

// The phone flag is decided once and passed on, because the columns, the cells of every row and
// the keys of the records must agree on it. Rows and sums are filled month by month; the year's
// row and record are made from the finished sums.
Table YearTable(ReportSource& source)
{
    // With a host bound to a rule set, each month's telephone charge and whole bill.
    const bool phone = AnyPhoneBinding(source.State());
    Table t;
    t.Columns = YearColumns(phone);
    YearSums year;
    // Over the year, a tariff competes when it was offered every month.
    year.Costs.OldOffered = OldTariffOffered(source.Year(), 12);
    QVariantList months;
    // Element 0 is January, hence the m - 1 below. The vector owns the months, and AddMonth only
    // reads them.
    const std::vector<std::unique_ptr<TalliedMonth>> tallied = source.TallyYear();
    for (int m = 1; m <= 12; ++m)
        months << AddMonth(t, year, *tallied[static_cast<size_t>(m - 1)], m, phone);
    // The label is passed as a Text in the month's place too, which makes YearRow mark the row
    // "total". The tariff system is left blank.
    t.Total << YearRow(Cell(QStringLiteral("合計")), Cell(QStringLiteral("合計")), Cell(),
                       year.Seconds, year.ChargeYen, year.Connections, year.Costs);
    if (phone)
        t.Total.last().Cells << Cell::Count(year.PhoneYen)
                             << Cell::Count(year.ChargeYen + year.PhoneYen);

    t.Title = QStringLiteral("%1年  料金体制 %2").arg(source.Year()).arg(source.StoredTariff());
    // Whole yen as in the year's row, whereas each month's own "total" holds amounts that were not
    // rounded first.
    QVariantMap total{{QStringLiteral("seconds"), year.Seconds},
                      {QStringLiteral("connections"), year.Connections},
                      {QStringLiteral("charge"), year.ChargeYen}};
    if (phone) {
        total.insert(QStringLiteral("phone"), year.PhoneYen);
        total.insert(QStringLiteral("bill"), year.ChargeYen + year.PhoneYen);
    }
    t.Record = {{QStringLiteral("view"), QStringLiteral("year")},
                {QStringLiteral("year"), source.Year()},
                {QStringLiteral("tariffSetting"), int(source.StoredTariff())},
                {QStringLiteral("months"), months},
                {QStringLiteral("total"), total}};
    // Read after the loop, when the sums are complete.
    const std::array<qint64, CompareTariffCount>& yen = year.Costs.Yen;
    AddTariffRecords(
        t.Record,
        {static_cast<double>(yen[0]), static_cast<double>(yen[1]), static_cast<double>(yen[2])},
        year.Costs.Cheapest());
    return t;
}
