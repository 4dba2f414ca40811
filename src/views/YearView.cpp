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

// The three NIFTY-SERVE tariffs in the comparison's column order.
constexpr int TariffCount = 3;

// Whether the service offered the old tariff in the month: only before the new
// ones began, as EffectiveTariffSystem prices the months.
bool OldTariffOffered(int year, int month)
{
    return EffectiveTariffSystem(Tariff::NormalSystem, year, month) == Tariff::OldSystem;
}

QStringList TariffNames()
{
    return {graph::Sim1OldHeader(), graph::Sim1NormalHeader(), graph::Sim1HighHeader()};
}

// Whole yen under each tariff, and the tariffs (0, 1, 2) that cost least among
// those the service offered: the old one only until March 1996, when the two
// new ones began; it stays shown for comparison.
struct TariffCosts
{
    std::array<qint64, TariffCount> Yen{};
    bool OldOffered = true;

    QList<int> Cheapest() const
    {
        const int first = OldOffered ? 0 : 1;
        const qint64 least = *std::min_element(Yen.begin() + first, Yen.end());
        QList<int> systems;
        for (int t = first; t < TariffCount; ++t)
            if (Yen[static_cast<size_t>(t)] == least)
                systems << t;
        return systems;
    }
    QString CheapestText() const
    {
        QStringList names;
        for (const int t : Cheapest())
            names << TariffNames()[t];
        return names.join(QChar(u'・'));
    }
    QVariantMap Record() const
    {
        QVariantList cheapest;
        for (const int t : Cheapest())
            cheapest << t;
        return {{QStringLiteral("oldTariffYen"), Yen[0]},
                {QStringLiteral("normalTariffYen"), Yen[1]},
                {QStringLiteral("highSpeedTariffYen"), Yen[2]},
                {QStringLiteral("cheapest"), cheapest}};
    }
};

Row YearRow(const Cell& shownMonth, const Cell& month, const Cell& system, qint64 seconds,
            qint64 chargeYen, qint64 connections, const TariffCosts& costs)
{
    Row row{{shownMonth, month, system, Cell::Seconds(seconds), Cell::Count(chargeYen),
             Cell::Count(connections)}};
    for (const qint64 yen : costs.Yen)
        row.Cells << Cell::Count(yen);
    row.Cells << Cell(costs.CheapestText());
    return row;
}

} // namespace

Table YearTable(ReportSource& source)
{
    // With a host bound to a rule set, each month's telephone charge and whole bill.
    const bool phone = AnyPhoneBinding(source.State());
    Table t;
    t.Columns = {Column{QStringLiteral("月"), {}, Shown, true},
                 Column{{}, QStringLiteral("month"), Csv},
                 Column{QStringLiteral("料金体制"), QStringLiteral("tariffSystem")},
                 Column{QStringLiteral("通信時間"), QStringLiteral("seconds")},
                 Column{QStringLiteral("課金"), QStringLiteral("charge")},
                 Column{QStringLiteral("接続回数"), QStringLiteral("connections")}};
    const QStringList names = TariffNames();
    const QStringList keys{QStringLiteral("oldTariff"), QStringLiteral("normalTariff"),
                           QStringLiteral("highSpeedTariff")};
    for (int i = 0; i < TariffCount; ++i)
        t.Columns << Column{names[i], keys[i], Everywhere, false, graph::YenSign()};
    t.Columns << Column{QStringLiteral("最安"), QStringLiteral("cheapest")};
    if (phone)
        t.Columns << Column{QStringLiteral("電話料金"), QStringLiteral("phoneYen"), Shown | Csv,
                            false, graph::YenSign()}
                  << Column{QStringLiteral("総額"), QStringLiteral("billYen"), Shown | Csv, false,
                            graph::YenSign()};

    QVariantList months;
    qint64 seconds = 0, chargeYen = 0, connections = 0, phoneYen = 0;
    TariffCosts year;
    // Over the year, a tariff competes when it was offered every month.
    year.OldOffered = OldTariffOffered(source.Year(), 12);
    const std::vector<std::unique_ptr<TalliedMonth>> tallied = source.TallyYear();
    for (int m = 1; m <= 12; ++m) {
        const TalliedMonth& f = *tallied[static_cast<size_t>(m - 1)];
        const CompareTotals totals = ComputeCompareTotals(f);
        const TariffCosts costs{
            {RoundedYen(totals.Old), RoundedYen(totals.Normal), RoundedYen(totals.HighSpeed)},
            OldTariffOffered(source.Year(), m)};
        const qint64 monthYen = f.TotalCharge.RoundedForDisplay();
        // The year adds up the months as they are shown.
        seconds += f.TotalSeconds.Whole();
        chargeYen += monthYen;
        connections += f.TotalConnections;
        for (size_t i = 0; i < TariffCount; ++i)
            year.Yen[i] += costs.Yen[i];
        t.Rows << YearRow(Cell(QStringLiteral("%1月").arg(m, 2, 10, QLatin1Char('0'))), Cell::Id(m),
                          Cell::Id(f.TariffSystem), f.TotalSeconds.Whole(), monthYen,
                          f.TotalConnections, costs);
        QVariantMap record = TableRecord(MonthlyTable(f));
        record.remove(QStringLiteral("view"));
        record.insert(QStringLiteral("compare"), costs.Record());
        if (phone) {
            // As shown: the month's whole yen of each side, added.
            const qint64 monthPhone = f.PhoneTotal.RoundedForDisplay();
            phoneYen += monthPhone;
            t.Rows.last().Cells << Cell::Count(monthPhone) << Cell::Count(monthYen + monthPhone);
            record.insert(QStringLiteral("phoneYen"), monthPhone);
            record.insert(QStringLiteral("billYen"), monthYen + monthPhone);
        }
        months << record;
    }
    t.Total << YearRow(Cell(QStringLiteral("合計")), Cell(QStringLiteral("合計")), Cell(), seconds,
                       chargeYen, connections, year);
    if (phone)
        t.Total.last().Cells << Cell::Count(phoneYen) << Cell::Count(chargeYen + phoneYen);

    t.Title = QStringLiteral("%1年  料金体制 %2").arg(source.Year()).arg(source.StoredTariff());
    QVariantMap total = year.Record();
    total.insert(QStringLiteral("seconds"), seconds);
    total.insert(QStringLiteral("chargeYen"), chargeYen);
    total.insert(QStringLiteral("connections"), connections);
    if (phone) {
        total.insert(QStringLiteral("phoneYen"), phoneYen);
        total.insert(QStringLiteral("billYen"), chargeYen + phoneYen);
    }
    t.Record = {{QStringLiteral("view"), QStringLiteral("year")},
                {QStringLiteral("year"), source.Year()},
                {QStringLiteral("tariffSetting"), int(source.StoredTariff())},
                {QStringLiteral("months"), months},
                {QStringLiteral("total"), total}};
    return t;
}
