// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <algorithm>

namespace format {

// Written cell by cell into one string; a TAB or a line end inside a cell is
// one blank.
QString TsvForm(const Table& t)
{
    QString out;
    // The TAB goes before each cell but the first of its line, so a line never ends in a spare
    // separator. The caller passes first because the column index can't tell: with column 0
    // hidden, column 1 is the first cell.
    const auto cell = [&out](QStringView text, bool first) {
        if (!first)
            out += u'\t';
        for (const QChar c : text)
            out += OneLineChar(c);
    };
    if (t.HeadingInTsv) {
        // A heading line is written only when at least one shown column has a heading; a hidden
        // column's heading doesn't count.
        const bool headed = std::any_of(t.Columns.cbegin(), t.Columns.cend(), [](const Column& c) {
            return (c.In & Shown) && !c.Heading.isEmpty();
        });
        if (headed) {
            bool first = true;
            for (const Column& column : t.Columns) {
                if (column.In & Shown) {
                    cell(column.Heading, first);
                    first = false;
                }
            }
            out += u'\n';
        }
    }
    // One buffer serves all cells: each view is copied into out before the next ShownView call.
    ShownBuffer buffer;
    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total}) {
        for (const Row& row : *part) {
            if (!(row.In & Shown))
                continue;
            bool first = true;
            // The same index reads the row and the columns, so a row needs a cell at each shown
            // column's position.
            for (qsizetype c = 0; c < t.Columns.size(); ++c) {
                if (t.Columns[c].In & Shown) {
                    cell(ShownView(row.Cells[c], t.Columns[c], buffer), first);
                    first = false;
                }
            }
            out += u'\n';
        }
    }
    return out;
}

} // namespace format
