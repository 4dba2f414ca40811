// SPDX-License-Identifier: GPL-3.0-or-later
#include "ViewGrid.h"

// Copies the shown texts without their heading row; a cell's old text remains unless the caller
// cleared it.
void WriteShownRows(const format::Table& table, tk::Grid& grid)
{
    const QList<QStringList> rows = format::ShownRows(table, false);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                grid.SetCell(r, c, rows[r][c]);
}
