// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's ways out: the copy and the CSV file.
#include "mainform.h"

#include "dialogs/ExportTable.h"
#include "views/ViewCopy.h"
#include "views/Views.h"

void mainform::CopyView()
{
    // Ctrl+C reaches the grid while a scan rewrites the figures; the popups are held then.
    if (state_.SummaryBusy == SummaryScan::Running)
        return;
    std::optional<tk::CellRange> block = Grid1->SelectedBlock();
    if (block)
        block = GridToView(*shown_, *block);
    CopyRowsToClipboard(tk::CopiedRows(ShownViewRows(*shown_), block));
}

void mainform::bcsv_Click()
{
    if (state_.SummaryBusy == SummaryScan::Running)
        return;
    SaveTableAsCsv(state_, ShownViewTable(*shown_), CsvFileName(*shown_));
}
