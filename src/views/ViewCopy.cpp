// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewCopy.h"

#include "Views.h"

// Derives the copy's texts, the matching cell block and the CSV file's name from the state's view
// mode and figures.
QList<QStringList> ShownViewRows(const AppState& state)
{
    return format::ShownRows(ShownViewTable(state), true);
}

tk::CellRange GridToView(const AppState& state, const tk::CellRange& grid)
{
    if (state.ViewMode == MainView::Daily)
        return grid;
    // Row 0 of the texts is the heading, so grid rows 0 to 2 become 1 to 3.
    return {grid.Top + 1, grid.Left, grid.Bottom + 1, grid.Right};
}

QString CsvFileName(const AppState& state)
{
    return QStringLiteral("kelbrin-%1-%2%3.csv")
        .arg(state.Figures.Year, 4, 10, QLatin1Char('0'))
        .arg(state.Figures.Month, 2, 10, QLatin1Char('0'))
        .arg(state.ViewMode == MainView::Daily ? QStringLiteral("-daily") : QString());
}
