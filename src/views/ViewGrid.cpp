// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewGrid.h"

void WriteGridRows(const QList<QStringList>& rows, tk::Grid& grid)
{
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const QString text = rows.value(r).value(c);
            // A text written again is no change to the cell, but fits its
            // column to it once more after a new layout.
            if (!text.isEmpty() || !grid.CellText(r, c).isEmpty())
                grid.SetCell(r, c, text);
        }
}

void WriteShownRows(const format::Table& table, tk::Grid& grid)
{
    WriteGridRows(format::ShownRows(table, false), grid);
}
