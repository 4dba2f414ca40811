// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison: the tariff comparison window's value labels in table order,
// each as its text and as its figure.
#include "Views.h"
#include "core/Format.h"
#include "views/Compare.h"

namespace views {

using namespace format;

Table CompareTable(ReportSource& source, int month)
{
    const MonthFigures& f = source.Tally(month);
    Table t;
    // The window's own list of labels and texts, in every form but CSV.
    t.Aligned = false;
    t.Columns = {Column{{}, QStringLiteral("name"), Shown | Json},
                 Column{{}, QStringLiteral("text"), Shown | Json},
                 Column{{}, QStringLiteral("label"), Csv}, Column{{}, QStringLiteral("yen"), Csv},
                 Column{{}, QStringLiteral("seconds"), Csv}};
    const CompareValues texts = ComputeCompareValues(source.State());
    const QList<CompareFigure> figures = ComputeCompareFigures(source.State());
    for (qsizetype i = 0; i < figures.size(); ++i) {
        const CompareFigure& figure = figures[i];
        t.Rows << Row{{Cell(texts[i].first), Cell(texts[i].second), Cell(figure.Name),
                       figure.Seconds ? Cell() : Cell::Id(RoundedYen(figure.Yen)),
                       figure.Seconds ? Cell::Id(*figure.Seconds) : Cell()}};
    }
    t.RowsKey = QStringLiteral("values");
    t.Record = {{QStringLiteral("view"), QStringLiteral("compare")},
                {QStringLiteral("year"), f.Year},
                {QStringLiteral("month"), f.Month}};
    return t;
}

} // namespace views
