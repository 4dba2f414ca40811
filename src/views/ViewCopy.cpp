// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewCopy.h"

#include "Views.h"

// Maps the month on show to copy texts, cell ranges and a file name, each depending on whether the
// view is daily.
QList<QStringList> ShownViewRows(const ShownMonth& shown)
{
    return format::ShownRows(ShownViewTable(shown), true);
}

// Monthly rows 0 to 2 become 1 to 3; the daily grid already includes its heading row.
tk::CellRange GridToView(const ShownMonth& shown, const tk::CellRange& grid)
{
    if (shown.ViewMode == MainView::Daily)
        return grid;
    return {grid.Top + 1, grid.Left, grid.Bottom + 1, grid.Right};
}

QString CsvFileName(const ShownMonth& shown)
{
    return QStringLiteral("kelbrin-%1-%2%3.csv")
        .arg(shown.Figures.Key.Year, 4, 10, QLatin1Char('0'))
        .arg(shown.Figures.Key.Month, 2, 10, QLatin1Char('0'))
        .arg(shown.ViewMode == MainView::Daily ? QStringLiteral("-daily") : QString());
}
