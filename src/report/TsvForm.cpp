// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportForms.h"

#include <algorithm>

namespace report {

namespace {

// Only a cell that holds a TAB or a line end is changed (and so copied).
void OneLine(QString& cell)
{
    const auto breaks = [](QChar c) { return OneLineChar(c) != c; };
    if (std::any_of(cell.cbegin(), cell.cend(), breaks))
        std::transform(cell.begin(), cell.end(), cell.begin(), OneLineChar);
}

} // namespace

QString TsvForm(const Table& t)
{
    QString out;
    for (QStringList& row : ShownRows(t, t.HeadingInTsv)) {
        for (QString& cell : row)
            OneLine(cell);
        out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return out;
}

} // namespace report
