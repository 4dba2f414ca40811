// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <algorithm>

namespace format {

namespace {

// A cell's text as a field: a TAB or a line end inside it is one blank.
void AppendField(QString& out, QStringView text)
{
    const qsizetype at = out.size();
    out += text;
    QChar* const begin = out.data() + at;
    std::transform(begin, begin + text.size(), begin, OneLineChar);
}

// The cells of the columns and rows of a part joined by TAB, each line ended
// by LF: written field by field into one string.
QString Tabbed(const Table& t, Part part, bool headings)
{
    QString out;
    std::vector<qsizetype> columns;
    for (qsizetype c = 0; c < t.Columns.size(); ++c)
        if (t.Columns[c].In & part)
            columns.push_back(c);
    const auto line = [&out, &columns](const auto& field) {
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k > 0)
                out += u'\t';
            AppendField(out, field(columns[k]));
        }
        out += u'\n';
    };
    if (headings && std::any_of(columns.cbegin(), columns.cend(),
                                [&t](qsizetype c) { return !t.Columns[c].Heading.isEmpty(); }))
        line([&t](qsizetype c) { return QStringView(t.Columns[c].Heading); });
    ShownBuffer buffer;
    for (const QList<Row>* rows : {&t.Rows, &t.Totals, &t.Total}) {
        for (const Row& row : *rows) {
            if (!(row.In & part))
                continue;
            line([&](qsizetype c) { return ShownView(row.Cells[c], t.Columns[c], buffer); });
        }
    }
    return out;
}

} // namespace

QString TsvForm(const Table& t)
{
    return Tabbed(t, Tsv, t.HeadingInTsv);
}

QString TabbedTextForm(const Table& t)
{
    return Tabbed(t, Text, t.HeadingInTsv);
}

} // namespace format
