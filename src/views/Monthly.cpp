// SPDX-License-Identifier: GPL-3.0-or-later
#include "Monthly.h"

#include "core/Format.h"
#include "core/Settings.h"
#include "tally/TariffClasses.h"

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
    return QStringLiteral("%1年%2月").arg(f.Year).arg(f.Month, 2, 10, QLatin1Char('0'));
}

namespace {

constexpr int RowHeight = 200;
constexpr std::array<int, MonthlyGridCols> ColWidths{2400, 2000, 1000, 600};

QString Money(Currency amount)
{
    return FormatMoney(amount);
}

QString Money(qint64 whole)
{
    return FormatMoney(Currency::FromWhole(whole));
}

QString Count(qint64 n)
{
    return QString::number(n);
}

QString Joined(const QString& main, const QString& inner)
{
    return main + QLatin1Char('(') + inner + QLatin1Char(')');
}

void SetUpGrid(tk::Grid& grid)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetCols(MonthlyGridCols);
    grid.SetRows(MonthlyGridRows);
    for (int r = 0; r < MonthlyGridRows; ++r)
        grid.SetRowHeight(r, RowHeight);
    for (int c = 0; c < MonthlyGridCols; ++c)
        grid.SetColWidth(c, ColWidths[static_cast<size_t>(c)]);
}

QStringList ClassRow(const MonthFigures& f, const TariffClass& cls)
{
    const auto k = static_cast<size_t>(cls.Number);
    const QString time = DurationText(f.ClassTime[k]);
    if (!cls.Counted)
        return {cls.MonthlyLabel, time, {}, {}};
    const QString charge = Money(f.ClassCharge[k]);
    const QString count = Count(f.Connections[k]);
    const qint16 system = f.TariffSystem;
    if (cls.Of == Service::NiftyServe) {
        const bool old = system == Tariff::OldSystem;
        return {cls.MonthlyLabel,
                system == Tariff::HighSpeedSystem ? Joined(time, DurationText(f.ExtraTime[k]))
                                                  : time,
                old ? Joined(charge, Money(f.NightCharge[k])) : charge,
                old ? Joined(count, Count(f.NightConnections[k])) : count};
    }
    if (cls.RuleOf(system).How == Charging::IncludedTime)
        return {cls.MonthlyLabel, time, Joined(charge, Count(f.Excess[k])), count};
    return {cls.MonthlyLabel, time, charge, count};
}

} // namespace

QList<QStringList> MonthlyRows(const MonthFigures& f)
{
    QList<QStringList> rows;
    for (int cls = 0; cls < RatedClasses; ++cls)
        if (f.ClassPresent[static_cast<size_t>(cls)] == 1)
            rows << ClassRow(f, *FindTariffClass(cls));
    if (f.TariffSystem == Tariff::NormalSystem) {
        rows << QStringList{QStringLiteral("ニフティー管理費"), {}, Money(f.Fee), {}};
    } else if (f.TariffSystem == Tariff::HighSpeedSystem) {
        rows << QStringList{f.AllowanceExceeded ? QStringLiteral("ニフティー高速対応(延長）")
                                                : QStringLiteral("ニフティー高速対応(残り）"),
                            DurationText(f.FeeTime),
                            Money(f.Fee),
                            {}};
    }
    if (f.NoData)
        rows << QStringList{QStringLiteral("   該当データがありません"), {}, {}, {}};
    else
        rows << QStringList{QStringLiteral("            合計"), DurationText(f.TotalSeconds),
                            Money(f.TotalCharge), Money(f.TotalConnections)};
    return rows;
}

void ShowMonthly(AppState& state, MainSurfaces& ui)
{
    if (state.SummaryBusy == SummaryScan::Running)
        return;
    ui.Command3.SetText(QStringLiteral("日毎"));
    state.ViewMode = MainView::Monthly;
    SetUpGrid(ui.Grid1);

    const MonthQuery query{ui.Label1.Text(), ui.Label3.Text(),
                           ui.TariffSetting ? *ui.TariffSetting : ReadTariffSetting(state)};
    for (int r = 0; r < MonthlyGridRows; ++r)
        for (int c = 0; c < MonthlyGridCols; ++c)
            ui.Grid1.SetCell(r, c, QString());
    state.TariffSystem = EffectiveTariffSystem(query.StoredTariff, LabelNumber(query.YearText),
                                               LabelNumber(query.MonthText));
    ui.Bar1.SetVisible(true);

    state.SummaryBusy = SummaryScan::Running;
    if (ui.ScanRunning)
        ui.ScanRunning(true);
    ScanProgress progress{ui.Bar1, ui.Pump, ui.ScanMode};
    const bool windowLeft = TallyMonth(state, query, progress, {{}, ui.DamagedLine});
    state.SummaryBusy = SummaryScan::Idle;
    if (ui.ScanRunning)
        ui.ScanRunning(false);

    // A closed window gets the finished tables but no more calls.
    if (!windowLeft)
        return;
    const QList<QStringList> rows = MonthlyRows(state.Figures);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < MonthlyGridCols; ++c)
            if (!rows[r][c].isEmpty())
                ui.Grid1.SetCell(r, c, rows[r][c]);
    // For a screen reader: the grid's name, and its rows named by their first cell.
    QStringList rowNames;
    for (int r = 0; r < MonthlyGridRows; ++r)
        rowNames << (r < rows.size() ? rows[r][0].trimmed() : QString());
    ui.Grid1.SetViewName(MonthlyViewName() + QLatin1Char(' ') + MonthName(state.Figures));
    ui.Grid1.SetHeaderTexts(MonthlyHeadings(), rowNames);
    ui.Bar1.SetVisible(false);
    if (ui.DefaultPointer)
        ui.DefaultPointer();
}
