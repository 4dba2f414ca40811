// SPDX-License-Identifier: GPL-3.0-or-later
#include "Daily.h"
#include "Views.h"
#include "format/Forms.h"

// Picks the table by view mode, with monthly for whatever is not daily, and writes that same table
// as CSV in CP932 or UTF-8.
format::Table ShownViewTable(const AppState& state)
{
    return state.ViewMode == MainView::Daily ? DailyTable(state.Figures)
                                             : MonthlyTable(state.Figures);
}

QByteArray ViewCsv(const AppState& state, bool cp932)
{
    using namespace format;
    return WriteTable(ShownViewTable(state), Form::Csv, cp932 ? Encoding::Cp932 : Encoding::Utf8);
}
