// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormSink_p.h"
#include "Forms.h"

#include <algorithm>
#include <vector>

namespace format {

namespace {

// The cells of the columns and rows of a part joined by TAB, each line ended
// by LF, a TAB or line end inside a cell written as one blank: written field
// by field into one sink.
template <typename Sink>
void Tabbed(const Table& t, Part part, bool headings, Sink& sink)
{
    std::vector<qsizetype> columns;
    for (qsizetype c = 0; c < t.Columns.size(); ++c)
        if (t.Columns[c].In & part)
            columns.push_back(c);
    const auto line = [&sink, &columns](const auto& field) {
        for (size_t k = 0; k < columns.size(); ++k) {
            if (k > 0)
                sink.Append(u'\t');
            sink.AppendOneLine(field(columns[k]));
        }
        sink.Append(u'\n');
    };
    if (headings && std::any_of(columns.cbegin(), columns.cend(),
                                [&t](qsizetype c) { return !t.Columns[c].Heading.isEmpty(); }))
        line([&t](qsizetype c) { return QStringView(t.Columns[c].Heading); });
    ShownBuffer buffer;
    for (const QList<Row>* rows : {&t.Rows, &t.Totals, &t.Total})
        for (const Row& row : *rows)
            if (row.In & part)
                line([&](qsizetype c) { return ShownView(row.Cells[c], t.Columns[c], buffer); });
}

} // namespace

QString TsvForm(const Table& t)
{
    StringSink sink;
    Tabbed(t, Tsv, t.HeadingInTsv, sink);
    return sink.Out;
}

QByteArray TsvFormUtf8(const Table& t)
{
    Utf8Sink sink;
    Tabbed(t, Tsv, t.HeadingInTsv, sink);
    return sink.Take();
}

QString TabbedTextForm(const Table& t)
{
    StringSink sink;
    Tabbed(t, Text, t.HeadingInTsv, sink);
    return sink.Out;
}

} // namespace format
