// SPDX-License-Identifier: GPL-3.0-or-later
#include "Follow.h"

#include "Daily.h"
#include "ViewGrid.h"
#include "Views.h"
#include "core/History.h"

#include <QHash>

void RefreshShownView(ShownMonth& shown, MainSurfaces& ui)
{
    tk::Grid& grid = ui.Grid1;
    const bool daily = shown.ViewMode == MainView::Daily;
    if (daily && grid.Cols() != DailyColumns(shown.Figures).size() + 1) {
        // The classes changed: the view is laid out again.
        ShowDaily(shown, ui);
        return;
    }
    const format::Table table = ShownViewTable(shown);
    WriteShownRows(table, grid);
    if (daily)
        NameDailyGrid(table, shown.Figures, grid);
    else
        NameMonthlyGrid(table, shown.Figures, grid);
}

namespace {

// Tallies again the month shown, not the labels' (they may have been stepped
// since), in the view shown.
void TallyShownMonth(AppState& state, ShownMonth& shown, const PhoneRuleSets& phone,
                     MainSurfaces& ui)
{
    const bool daily = shown.ViewMode == MainView::Daily;
    const MonthKey key = shown.Figures.Key.IsSet()
                             ? shown.Figures.Key
                             : MonthKey::FromTexts(ui.Label1.Text(), ui.Label3.Text());
    ShowMonth(state, shown, key, ui, phone.Get());
    if (daily)
        ShowDaily(shown, ui);
}

// Loads the history whole again, as a new pick of the same file, but the
// classes chosen and not registered stay.
void LoadAgain(AppState& state)
{
    QHash<QString, qint16> chosen;
    for (const Host& host : state.HostTable)
        chosen.insert(host.Name, host.Class);
    const LoadResult load = LoadHistoryFiles(state);
    if (!load.Message.isEmpty())
        state.Msg.Show(load.Message, tk::MsgStyle::Ok);
    if (const QString blank = BlankLineMessage(load); !blank.isEmpty())
        state.Msg.Show(blank, tk::MsgStyle::OkExclamation);
    for (Host& host : state.HostTable) {
        const auto kept = chosen.constFind(host.Name);
        if (kept != chosen.cend())
            host.Class = kept.value();
    }
}

// host.dat, phone.dat and the rule sets read again where they changed; a rule
// set that no longer reads is said as at start-up, once per change.
bool ReadChangedInputs(AppState& state, PhoneRuleSets& phone)
{
    const ChangedHostFiles hosts = ReadChangedHostFiles(state);
    for (const QString& warning : hosts.Warnings)
        state.Msg.Show(warning, tk::MsgStyle::OkExclamation);
    // Rule sets never read (no window asked for them) are not followed.
    const bool rules = phone.Changed(state);
    if (rules)
        if (const QString message = ReloadPhoneRules(state, phone); !message.isEmpty())
            state.Msg.Show(message, tk::MsgStyle::OkExclamation);
    return hosts.Changed || rules;
}

} // namespace

Followed FollowHistory(AppState& state, ShownMonth& shown, PhoneRuleSets& phone, MainSurfaces& ui)
{
    if (state.SummaryBusy == SummaryScan::Running)
        return Followed::Nothing;
    const bool inputs = ReadChangedInputs(state, phone);
    const AppendResult appended = AppendHistory(state);
    switch (appended.What) {
    case AppendResult::Change::None:
    case AppendResult::Change::Gone:
        if (!inputs)
            return Followed::Nothing;
        TallyShownMonth(state, shown, phone, ui);
        return Followed::Reloaded;
    case AppendResult::Change::Replaced:
        LoadAgain(state);
        TallyShownMonth(state, shown, phone, ui);
        return Followed::Reloaded;
    case AppendResult::Change::Appended:
        break;
    }
    if (inputs) {
        TallyShownMonth(state, shown, phone, ui);
    } else if (appended.Lines > 0) {
        TalliedMonth& month = shown.Figures;
        // The graph's series follow the month's unless the user chose others.
        const bool defaultGraph = shown.GraphSlots == month.DefaultSlots;
        const TallyInput in{state.History, state.HostTable, month.Key, month.StoredTariff,
                            phone.Get()};
        if (ContinueMonth(in, month, {{}, ui.DamagedLine})) {
            if (defaultGraph)
                shown.TakeDefaultGraph();
            RefreshShownView(shown, ui);
        }
    }
    if (!appended.Message.isEmpty())
        state.Msg.Show(appended.Message, tk::MsgStyle::Ok);
    return inputs ? Followed::Reloaded : Followed::Appended;
}

void CatchUpHistory(AppState& state, PhoneRuleSets& phone)
{
    ReadChangedInputs(state, phone);
    const AppendResult appended = AppendHistory(state);
    if (appended.What == AppendResult::Change::Replaced)
        LoadAgain(state);
    if (!appended.Message.isEmpty())
        state.Msg.Show(appended.Message, tk::MsgStyle::Ok);
}
