// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daily.h"

#include "tally/Format.h"
#include "tally/TariffRules.h"

#include <array>

namespace {

// Lays out one month day by day: a row per day, a column per tariff class marked present.
// ShowDaily asks DailyColumns which classes to show, then fills each body cell through
// DayCellText, which writes the connection time and appends the charge that DayChargeOf works out.
// The figures are read from AppState, so its day tables and tariff system must be set before
// ShowDaily runs.
constexpr int DayColumnWidth = 300;
constexpr int ClassColumnWidth = 1900;
// One heading row and 31 day rows, so a row's index is the day itself.
constexpr int DailyRows = 32;

// A proportional charge: the exact seconds at a rate per period, rounded only
// when written.
qint64 PerPeriodYen(Currency seconds, double periodSeconds, double yenPerPeriod)
{
    // The quotient stays fractional, so a part period costs its share: 90 seconds at 20 yen per
    // 180 seconds is 0.5 * 20 = 10 yen.
    return RoundedYen(seconds.ToDouble() / periodSeconds * yenPerPeriod);
}

DayCharge OldTariffDay(Currency night, Currency other)
{
    // The total is rounded from the exact sum, not added up from two rounded parts.
    return {DayCharge::Form::OldTariff, (night + other).RoundedForDisplay(),
            night.RoundedForDisplay()};
}

} // namespace

QList<int> DailyColumns(const AppState& state)
{
    QList<int> columns;
    // Ascending class order fixes the column order: with classes 1 and 4 present the list is {1,
    // 4}, shown in grid columns 1 and 2.
    for (int c = 0; c < ClassCount; ++c)
        if (state.ClassPresent[static_cast<size_t>(c)] == 1)
            columns.append(c);
    return columns;
}

QString DailyHeader(int tariffClass)
{
    static const std::array<QString, 7> headers = {
        QStringLiteral("(未設定)"),
        QStringLiteral("NIFTY-SERVE ROAD 1,2"),
        QStringLiteral("NIFTY-SERVE ROAD 3,4,5"),
        QStringLiteral("PC-VAN 高速対応"),
        QStringLiteral("PC-VAN(9600/14400/28800bp従量制)"),
        QStringLiteral("PC-VAN(300/1200/2400bps従量制)"),
        QStringLiteral("PC-VAN(9600,14400,28800月額固定制"),
    };
    return tariffClass >= 0 && tariffClass < static_cast<int>(headers.size())
               ? headers[static_cast<size_t>(tariffClass)]
               : QString();
}

DayCharge DayChargeOf(const AppState& state, int tariffClass, int day)
{
    // Negative values must stop here, because the casts to size_t below would turn them into huge
    // indexes.
    if (tariffClass < 0 || tariffClass >= DayClasses || day < 0 || day >= DaysPerMonth)
        return {};
    const auto d = static_cast<size_t>(day);
    const Currency s = state.DayTable[static_cast<size_t>(tariffClass)][d];
    const qint16 system = state.TariffSystem;
    switch (tariffClass) {
    case 1:
    case 2: {
        const bool road12 = tariffClass == 1;
        // The old tariff does not use the seconds in s: its night and other charges are already
        // summed per day in AppState, separately for classes 1 and 2.
        if (system == Tariff::OldSystem)
            return road12 ? OldTariffDay(state.DayNightCharge1[d], state.DayOtherCharge1[d])
                          : OldTariffDay(state.DayNightCharge2[d], state.DayOtherCharge2[d]);
        if (system == Tariff::NormalSystem)
            return {DayCharge::Form::Normal,
                    PerPeriodYen(s, 60, Tariff::NormalRate[static_cast<size_t>(tariffClass)]), 0};
        return {};
    }
    case 4:
        return {DayCharge::Form::Metered, PerPeriodYen(s, 60, Tariff::Class4Rate), 0};
    case 5:
        // 1 yen per 9 seconds, written as the tariff's 20 yen per 3 minutes.
        return {DayCharge::Form::Metered, PerPeriodYen(s, 180, 20), 0};
    default:
        return {};
    }
}

QString DayCellText(const AppState& state, int tariffClass, int day)
{
    // DayTable is indexed before DayChargeOf makes its own check, so the bounds are tested here
    // too.
    if (tariffClass < 0 || tariffClass >= DayClasses || day < 0 || day >= DaysPerMonth)
        return QString();
    QString text =
        DurationText(state.DayTable[static_cast<size_t>(tariffClass)][static_cast<size_t>(day)]);
    const DayCharge charge = DayChargeOf(state, tariffClass, day);
    switch (charge.Shape) {
    case DayCharge::Form::OldTariff:
        // The total comes first and its night part in brackets: 300 yen with 120 at night ends in
        // "300(120)".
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

void ShowDaily(AppState& state, MainSurfaces& ui)
{
    ui.Command3.SetText(QStringLiteral("戻る"));
    // Set before the grid changes, because resized columns repaint the main window's heading,
    // which asks ViewMode whether to align its words.
    state.ViewMode = MainView::Daily;

    const QList<int> columns = DailyColumns(state);
    const int n = static_cast<int>(columns.size());

    tk::Grid& grid = ui.Grid1;
    // With no class present the day column is the grid's only column; it stays
    // the fixed column, which our grid allows.
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(n + 1);
    grid.SetRows(DailyRows);
    grid.SetColWidth(0, DayColumnWidth);
    for (int k = 1; k <= n; ++k)
        grid.SetColWidth(k, ClassColumnWidth);

    grid.SetCell(0, 0, QStringLiteral("日"));
    for (int k = 1; k <= n; ++k)
        grid.SetCell(0, k, DailyHeader(columns[k - 1]));
    // All 31 days are written whatever the month's length.
    for (int d = 1; d < DailyRows; ++d)
        grid.SetCell(d, 0, QString::number(d));
    // Column 0 holds the day numbers, so grid column k shows columns[k - 1].
    for (int k = 1; k <= n; ++k)
        for (int d = 1; d < DailyRows; ++d)
            grid.SetCell(d, k, DayCellText(state, columns[k - 1], d));
}
