// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportForms.h"

namespace report {

QString TsvForm(const Table& t)
{
    QString out;
    for (const QStringList& row : ShownRows(t, t.HeadingInTsv))
        out += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    return out;
}

} // namespace report
