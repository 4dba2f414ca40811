// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daily.h"

#include "core/Format.h"
#include "tally/TariffClasses.h"

#include <array>

namespace {

constexpr int DayColumnWidth = 300;
constexpr int ClassColumnWidth = 1900;
constexpr int DailyGridRows = 32; // the heading row and days 1..31

} // namespace

QList<int> DailyColumns(const AppState& state)
{
    QList<int> columns;
    for (int c = 0; c < ClassCount; ++c)
        if (state.Figures.ClassPresent[static_cast<size_t>(c)] == 1)
            columns.append(c);
    return columns;
}

QString DailyHeader(int tariffClass)
{
    const TariffClass* c = FindTariffClass(tariffClass);
    return c ? c->DailyHeading : QString();
}

DayCharge DayChargeOf(const AppState& state, int tariffClass, int day)
{
    const TariffClass* cls = FindTariffClass(tariffClass);
    if (!cls || day < 0 || day >= DaysPerMonth)
        return {};
    const auto d = static_cast<size_t>(day);
    const auto k = static_cast<size_t>(tariffClass);
    const ChargeRule& rule = cls->RuleOf(state.Figures.TariffSystem);
    if (rule.How == Charging::ByTimeWindow) {
        const Currency night = state.DayNightCharge[k][d];
        const Currency other = state.DayOtherCharge[k][d];
        return {DayCharge::Form::OldTariff, (night + other).RoundedForDisplay(),
                night.RoundedForDisplay()};
    }
    const std::optional<qint64> yen = ProRataDayYen(rule, state.DayTable[k][d]);
    if (!yen)
        return {};
    // NIFTY-SERVE writes the day's charge in parentheses, PC-VAN after the time.
    return {cls->Of == Service::NiftyServe ? DayCharge::Form::Normal : DayCharge::Form::Metered,
            *yen, 0};
}

QString DayCellText(const AppState& state, int tariffClass, int day)
{
    if (tariffClass < 0 || tariffClass >= DayClasses || day < 0 || day >= DaysPerMonth)
        return QString();
    QString text =
        DurationText(state.DayTable[static_cast<size_t>(tariffClass)][static_cast<size_t>(day)]);
    const DayCharge charge = DayChargeOf(state, tariffClass, day);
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

QList<QStringList> DailyRows(const AppState& state)
{
    const QList<int> columns = DailyColumns(state);
    QList<QStringList> rows;
    QStringList heading{QStringLiteral("日")};
    for (const int c : columns)
        heading << DailyHeader(c);
    rows << heading;
    for (int d = 1; d < DailyGridRows; ++d) {
        QStringList row{QString::number(d)};
        for (const int c : columns)
            row << DayCellText(state, c, d);
        rows << row;
    }
    return rows;
}

void ShowDaily(AppState& state, MainSurfaces& ui)
{
    ui.Command3.SetText(QStringLiteral("戻る"));
    state.ViewMode = MainView::Daily;

    const QList<QStringList> rows = DailyRows(state);
    const int n = static_cast<int>(rows.first().size()) - 1;

    tk::Grid& grid = ui.Grid1;
    // With no class present the day column is the grid's only column; it stays
    // the fixed column, which our grid allows.
    grid.SetFixedRows(1);
    grid.SetFixedCols(1);
    grid.SetCols(n + 1);
    grid.SetRows(DailyGridRows);
    grid.SetColWidth(0, DayColumnWidth);
    for (int k = 1; k <= n; ++k)
        grid.SetColWidth(k, ClassColumnWidth);

    // The heading row and the day column first, then the cells column by column.
    for (int k = 0; k <= n; ++k)
        grid.SetCell(0, k, rows[0][k]);
    for (int d = 1; d < DailyGridRows; ++d)
        grid.SetCell(d, 0, rows[d][0]);
    for (int k = 1; k <= n; ++k)
        for (int d = 1; d < DailyGridRows; ++d)
            grid.SetCell(d, k, rows[d][k]);

    // For a screen reader: the heading row heads the columns, the days the rows.
    QStringList days{QString()};
    for (int d = 1; d < DailyGridRows; ++d)
        days << QString::number(d) + QStringLiteral("日");
    grid.SetViewName(QStringLiteral("日毎の表示 ") + MonthName(state.Figures));
    grid.SetHeaderTexts(rows[0], days);
}
