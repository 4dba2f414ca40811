// SPDX-License-Identifier: GPL-3.0-or-later
#include "Views.h"
#include "format/Forms.h"

namespace views {

using namespace format;

QByteArray ViewCsv(const AppState& state, bool cp932)
{
    const Table table =
        state.ViewMode == MainView::Daily ? DailyTableOf(state) : MonthlyTableOf(state.Figures);
    return WriteTable(table, Form::Csv, cp932 ? Encoding::Cp932 : Encoding::Utf8);
}

} // namespace views
