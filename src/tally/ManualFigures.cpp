// SPDX-License-Identifier: GPL-3.0-or-later
#include "ManualFigures.h"

#include "Estimate.h"
#include "TariffClasses.h"
#include "core/AppState.h"
#include "core/Format.h"

namespace {

// 10800 gives 3時間; a time that is not whole hours, the duration text.
QString Hours(qint64 seconds)
{
    // 5400 is not whole hours and gives 1時間30分00秒; 0 gives 0時間.
    if (seconds % 3600 == 0)
        return QString::number(seconds / 3600) + QStringLiteral("時間");
    return DurationText(seconds);
}

// 43200 gives 12:00.
QString ClockTime(int seconds)
{
    // The minutes are padded to two digits and the hour is not: 3900 gives 1:05. Odd seconds are
    // dropped.
    return QStringLiteral("%1:%2")
        .arg(seconds / 3600)
        .arg(seconds % 3600 / 60, 2, 10, QLatin1Char('0'));
}

QString YearMonth(int year, int month)
{
    return QStringLiteral("%1年%2月").arg(year).arg(month);
}

QString Yen(qint64 yen)
{
    // Serves seconds and plain counts as well as yen: 10800 gives 10,800.
    return GroupThousands(yen);
}

QString Rate(int yen)
{
    return QString::number(yen);
}

Currency Seconds(qint64 s)
{
    return Currency::FromWhole(s);
}

// The manual's two estimates, made by the estimate itself.
void AddEstimateExamples(QMap<QString, QString>& f)
{
    // May 1996 on the 10th, the normal tariff: 3,000 s of 20 yen a minute so far.
    auto may = MakeMonth();
    // EstimateMonth returns nothing for a month without a key, and e is dereferenced below without
    // a test. The key and the date must stay valid, with the date not before the month.
    may->Key = MonthKey::Of(1996, 5);
    may->TariffSystem = Tariff::NormalSystem;
    may->ClassTime[4] = may->TotalSeconds = Seconds(3000);
    may->Fee = MonthlyFee(Tariff::NormalSystem);
    // The bill so far is summed here because only the times and the fee are set: BillSoFar reads
    // TotalCharge, which this example does not fill.
    const Currency soFar =
        Currency::FromWhole(may->Fee) + ChargeUnder(4, may->TariffSystem, Seconds(3000));
    // Day 10 of 31 scales 3000 s by 31/10 to 9300 s. A date on the month's last day or later would
    // take the branch that copies the month's own charges, which are not filled here.
    const std::optional<MonthEstimate> e = EstimateMonth(*may, QDate(1996, 5, 10));
    f[QStringLiteral("EstimateExampleSoFar")] = FormatMoney(soFar);
    f[QStringLiteral("EstimateExampleSeconds")] = Yen(e->Seconds[4].Whole());
    f[QStringLiteral("EstimateExampleCharge")] = FormatMoney(e->Charge[4]);
    f[QStringLiteral("EstimateExampleTotal")] = FormatMoney(e->Total);
    // June 1996 on the 10th, the high-speed tariff: 7,200 s of ROAD 1,2 so far.
    auto june = MakeMonth();
    june->Key = MonthKey::Of(1996, 6);
    june->TariffSystem = Tariff::HighSpeedSystem;
    june->ClassTime[1] = june->TotalSeconds = Seconds(7200);
    june->Fee = MonthlyFee(Tariff::HighSpeedSystem);
    // June has 30 days, so the factor is 3 and 7200 s become 21600 s. The allowance is taken once
    // from the projected time, not scaled with it, and class 2 has no time here to share it.
    const std::optional<MonthEstimate> h = EstimateMonth(*june, QDate(1996, 6, 10));
    f[QStringLiteral("EstimateHighSpeedSeconds")] = Yen(h->Seconds[1].Whole());
    f[QStringLiteral("EstimateHighSpeedBeyond")] = Yen(h->ExtensionSeconds[1].Whole());
    f[QStringLiteral("EstimateHighSpeedCharge")] = FormatMoney(h->Charge[1]);
    f[QStringLiteral("EstimateHighSpeedTotal")] = FormatMoney(h->Total);
}

} // namespace

// The keys are what the pages write between braces. Renaming or removing one makes FillManualPage
// fail on each page that still uses it.
QMap<QString, QString> ManualFigures()
{
    using namespace Tariff;
    QMap<QString, QString> f;
    f[QStringLiteral("Version")] = QStringLiteral(KELBRIN_VERSION);

    f[QStringLiteral("NightFrom")] = ClockTime(NightFrom);
    f[QStringLiteral("NightTo")] = ClockTime(NightTo);
    // The rate tables are indexed by tariff class, so [1] and [2] are classes 1 and 2.
    f[QStringLiteral("OldNight1")] = Rate(OldNightRate[1]);
    f[QStringLiteral("OldOther1")] = Rate(OldOtherRate[1]);
    f[QStringLiteral("OldNight2")] = Rate(OldNightRate[2]);
    f[QStringLiteral("OldOther2")] = Rate(OldOtherRate[2]);
    f[QStringLiteral("Normal1")] = Rate(NormalRate[1]);
    f[QStringLiteral("Normal2")] = Rate(NormalRate[2]);
    f[QStringLiteral("Extension1")] = Rate(ExtensionRate[1]);
    f[QStringLiteral("Extension2")] = Rate(ExtensionRate[2]);
    f[QStringLiteral("ManagementFee")] = Yen(MonthlyFee(NormalSystem));
    f[QStringLiteral("HighSpeedFee")] = Yen(MonthlyFee(HighSpeedSystem));
    f[QStringLiteral("Allowance")] = Hours(Allowance);
    f[QStringLiteral("AllowanceSeconds")] = Yen(Allowance);

    f[QStringLiteral("Class3Base")] = Yen(Class3Base);
    f[QStringLiteral("Class3Included")] = Hours(Class3Included);
    f[QStringLiteral("Class3IncludedSeconds")] = Yen(Class3Included);
    f[QStringLiteral("Class3PerMinute")] = Rate(Class3PerMinute);
    f[QStringLiteral("Class4Rate")] = Rate(Class4Rate);
    f[QStringLiteral("Class5SecondsPerYen")] = Rate(Class5SecondsPerYen);
    f[QStringLiteral("Class5PerThreeMinutes")] =
        FormatMoney(ChargeUnder(5, Tariff::OldSystem, Seconds(180)));
    f[QStringLiteral("Class6Flat")] = Yen(Class6Flat);

    // The month before the new tariff's first. January is a case of its own, since taking 1 from
    // it would give month 0: a start in 1997/1 would give 1996年12月.
    f[QStringLiteral("OldTariffLastMonth")] = NewTariffMonth == 1
                                                  ? YearMonth(NewTariffYear - 1, 12)
                                                  : YearMonth(NewTariffYear, NewTariffMonth - 1);
    f[QStringLiteral("NewTariffFirstMonth")] = YearMonth(NewTariffYear, NewTariffMonth);

    f[QStringLiteral("MaxLines")] = Yen(MaxLines);
    f[QStringLiteral("HostSlots")] = Yen(HostSlots);

    // Worked examples, priced by the rules themselves.
    f[QStringLiteral("ExampleNormalHour")] =
        FormatMoney(ChargeUnder(1, Tariff::NormalSystem, Seconds(3600)));
    f[QStringLiteral("ExampleOldNightHour")] = Yen(OldTariffYen(3600, OldNightRate[1]));
    f[QStringLiteral("ExampleOldOtherHour")] = Yen(OldTariffYen(3600, OldOtherRate[1]));
    // The same 19000 s stand in all four Class3 example figures, so change them together or the
    // manual's example contradicts itself. As a time they are 5時間16分40秒.
    f[QStringLiteral("ExampleClass3Seconds")] = Yen(19000);
    f[QStringLiteral("ExampleClass3Time")] = DurationText(19000);
    f[QStringLiteral("ExampleClass3Charge")] =
        FormatMoney(ChargeUnder(3, Tariff::OldSystem, Seconds(19000)));
    f[QStringLiteral("ExampleClass3Excess")] = Yen(Class3Excess(Seconds(19000)));
    // The meter is built on extra, and the charges below read extra[1] and extra[2], so they must
    // come after both Add calls.
    AllowanceMeter::ExtraTable extra{};
    AllowanceMeter meter(extra);
    meter.Start();
    // The two classes draw on one allowance: 14400 s together are set against it, not 7200 s
    // twice.
    meter.Add(1, Seconds(7200));
    meter.Add(2, Seconds(7200));
    f[QStringLiteral("ExampleHighSpeedExtension")] = DurationText(meter.Extension());
    // The two charges are added before FormatMoney, so rounding to whole yen happens once, on the
    // sum. Rounding each first could print a different figure.
    f[QStringLiteral("ExampleHighSpeedCharge")] =
        FormatMoney(ChargeUnder(1, Tariff::HighSpeedSystem, extra[1]) +
                    ChargeUnder(2, Tariff::HighSpeedSystem, extra[2]));
    f[QStringLiteral("ExampleHighSpeedTotal")] =
        FormatMoney(ChargeUnder(1, Tariff::HighSpeedSystem, extra[1]) +
                    ChargeUnder(2, Tariff::HighSpeedSystem, extra[2]) +
                    Currency::FromWhole(MonthlyFee(HighSpeedSystem)));
    AddEstimateExamples(f);
    return f;
}

// Text and figures are gathered in out while page stays as it was, so the offsets hold during the
// loop and an error return leaves page untouched. The search runs over page alone, so a figure
// that itself contained {{ would not be expanded.
bool FillManualPage(QString& page, const QMap<QString, QString>& figures, QString& error)
{
    QString out;
    qsizetype from = 0;
    for (;;) {
        const qsizetype open = page.indexOf(QStringLiteral("{{"), from);
        // No further {{: what is left is copied after the loop, and a stray }} in it stays as
        // plain text.
        if (open < 0)
            break;
        const qsizetype close = page.indexOf(QStringLiteral("}}"), open + 2);
        if (close < 0) {
            error = QStringLiteral("unclosed {{ at offset %1").arg(open);
            return false;
        }
        // In "a{{ Fee }}b" open is 1 and close is 8, so the five characters from 3 are trimmed to
        // "Fee" and the search goes on at 10. The name runs to the first }}, so an inner {{
        // becomes part of it.
        const QString name = page.mid(open + 2, close - open - 2).trimmed();
        const auto figure = figures.constFind(name);
        // The match is exact, including case. An empty {{}} looks up an empty name and fails like
        // any other unknown one.
        if (figure == figures.constEnd()) {
            error = QStringLiteral("no figure named \"%1\"").arg(name);
            return false;
        }
        // The view spares a temporary string for each stretch of plain text.
        out += QStringView(page).mid(from, open - from);
        out += *figure;
        from = close + 2;
    }
    out += QStringView(page).mid(from);
    page = out;
    return true;
}
