// SPDX-License-Identifier: GPL-3.0-or-later
#include "Follow.h"

#include "Daily.h"
#include "Views.h"
#include "core/History.h"
#include "tally/PhoneRules.h"

#include <QHash>

void RefreshShownView(AppState& state, MainSurfaces& ui)
{
    tk::Grid& grid = ui.Grid1;
    const bool daily = state.ViewMode == MainView::Daily;
    if (daily && grid.Cols() != DailyColumns(state.Figures).size() + 1) {
        ShowDaily(state, ui);
        return;
    }
    const format::Table table = ShownViewTable(state);
    const QList<QStringList> rows = format::ShownRows(table, false);
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString text = rows.value(r).value(c);
            if (grid.CellText(r, c) != text)
                grid.SetCell(r, c, text);
        }
    if (daily)
        NameDailyGrid(table, state.Figures, grid);
    else
        NameMonthlyGrid(table, state.Figures, grid);
}

namespace {

// Tallies again the month shown, not the labels' (they may have been stepped
// since), in the view shown.
void TallyShownMonth(AppState& state, MainSurfaces& ui)
{
    const bool daily = state.ViewMode == MainView::Daily;
    const QString year = ui.Label1.Text();
    const QString month = ui.Label3.Text();
    const QString shownYear = state.Figures.YearText;
    const QString shownMonth = state.Figures.MonthText;
    if (!shownYear.isEmpty()) {
        ui.Label1.SetText(shownYear);
        ui.Label3.SetText(shownMonth);
    }
    ShowMonthly(state, ui);
    ui.Label1.SetText(year);
    ui.Label3.SetText(month);
    if (daily)
        ShowDaily(state, ui);
}

// Loads the history whole again, as a new pick of the same file, but the
// classes chosen and not registered stay.
void LoadAgain(AppState& state)
{
    QHash<QString, qint16> chosen;
    for (int j = 0; j < HostSlots && !state.HostTable[static_cast<size_t>(j)].isEmpty(); ++j)
        chosen.insert(state.HostTable[static_cast<size_t>(j)],
                      state.HostClass[static_cast<size_t>(j)]);
    const LoadResult load = LoadHistoryFiles(state);
    if (!load.Message.isEmpty())
        state.Msg.Show(load.Message, tk::MsgStyle::Ok);
    if (const QString blank = BlankLineMessage(load); !blank.isEmpty())
        state.Msg.Show(blank, tk::MsgStyle::OkExclamation);
    for (int j = 0; j < HostSlots && !state.HostTable[static_cast<size_t>(j)].isEmpty(); ++j) {
        const auto kept = chosen.constFind(state.HostTable[static_cast<size_t>(j)]);
        if (kept != chosen.cend())
            state.HostClass[static_cast<size_t>(j)] = kept.value();
    }
}

// host.dat, phone.dat and the rule sets read again where they changed; a rule
// set that no longer reads is said as at start-up, once per change.
bool ReadChangedInputs(AppState& state)
{
    const bool hosts = ReadChangedHostFiles(state);
    // Rule sets never read (no window asked for them) are not followed.
    const bool rules = state.Phone && RuleFilesStamp(state) != state.RuleFilesStamp;
    if (rules)
        if (const QString message = ReloadPhoneRules(state); !message.isEmpty())
            state.Msg.Show(message, tk::MsgStyle::OkExclamation);
    return hosts || rules;
}

} // namespace

Followed FollowHistory(AppState& state, MainSurfaces& ui)
{
    if (state.SummaryBusy == SummaryScan::Running)
        return Followed::Nothing;
    const bool inputs = ReadChangedInputs(state);
    const AppendResult appended = AppendHistory(state);
    switch (appended.What) {
    case AppendResult::Change::None:
    case AppendResult::Change::Gone:
        if (!inputs)
            return Followed::Nothing;
        TallyShownMonth(state, ui);
        return Followed::Reloaded;
    case AppendResult::Change::Replaced:
        LoadAgain(state);
        TallyShownMonth(state, ui);
        return Followed::Reloaded;
    case AppendResult::Change::Appended:
        break;
    }
    if (inputs)
        TallyShownMonth(state, ui);
    else if (appended.Lines > 0 && ContinueMonth(state, {{}, ui.DamagedLine}))
        RefreshShownView(state, ui);
    if (!appended.Message.isEmpty())
        state.Msg.Show(appended.Message, tk::MsgStyle::Ok);
    return inputs ? Followed::Reloaded : Followed::Appended;
}

void CatchUpHistory(AppState& state)
{
    ReadChangedInputs(state);
    const AppendResult appended = AppendHistory(state);
    if (appended.What == AppendResult::Change::Replaced)
        LoadAgain(state);
    if (!appended.Message.isEmpty())
        state.Msg.Show(appended.Message, tk::MsgStyle::Ok);
}
