// SPDX-License-Identifier: GPL-3.0-or-later
#include "FormSink_p.h"
#include "Forms.h"

namespace format {

namespace {

// Writes a table as CSV: a header of keys, then body rows, totals and the grand total. WriteCsv
// picks the columns and rows marked Csv, and AppendCsvField quotes each field where NeedsQuotes
// asks for it. Both are templates over the sink, so the string and UTF-8 forms share one path and
// cannot drift apart.
bool NeedsQuotes(QStringView field)
{
    return field.contains(u',') || field.contains(u'"') || field.contains(u'\r') ||
           field.contains(u'\n') || field.contains(u'\t') || field.startsWith(u' ') ||
           field.endsWith(u' ');
}

template <typename Sink>
void AppendCsvField(Sink& sink, QStringView field)
{
    if (!NeedsQuotes(field)) {
        sink.Append(field);
        return;
    }
    sink.Append(u'"');
    // Each quote inside doubled: the text up to it and the quote, then the quote again.
    qsizetype from = 0;
    // For a"b the loop appends a" and one more quote, sets from to 2, and the b follows after the
    // loop: "a""b".
    for (qsizetype quote = field.indexOf(u'"'); quote >= 0; quote = field.indexOf(u'"', from)) {
        sink.Append(field.sliced(from, quote + 1 - from));
        sink.Append(u'"');
        from = quote + 1;
    }
    sink.Append(field.sliced(from));
    sink.Append(u'"');
}

// Written field by field into one sink: a view of 10,000 connections makes no
// string per cell.
template <typename Sink>
void WriteCsv(const Table& t, Sink& sink)
{
    // A flag, not a test for empty text, decides on the comma, so an empty first field still keeps
    // its place.
    bool first = true;
    const auto field = [&](QStringView text) {
        if (!first)
            sink.Append(u',');
        first = false;
        AppendCsvField(sink, text);
    };
    const auto endRecord = [&] {
        sink.Append(u'\r');
        sink.Append(u'\n');
        first = true;
    };
    for (const Column& column : t.Columns)
        if (column.In & Csv)
            field(column.Key);
    endRecord();
    // One buffer serves every cell, since field() copies the view into the sink before the next
    // FigureView overwrites it.
    ShownBuffer buffer;
    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total}) {
        for (const Row& row : *part) {
            if (!(row.In & Csv))
                continue;
            for (qsizetype c = 0; c < t.Columns.size(); ++c)
                if (t.Columns[c].In & Csv)
                    field(FigureView(row.Cells[c], buffer));
            endRecord();
        }
    }
}

} // namespace

QString CsvField(const QString& field)
{
    StringSink sink;
    AppendCsvField(sink, field);
    return sink.Out;
}

QString CsvForm(const Table& t)
{
    StringSink sink;
    WriteCsv(t, sink);
    return sink.Out;
}

QByteArray CsvFormUtf8(const Table& t)
{
    Utf8Sink sink;
    WriteCsv(t, sink);
    return sink.Take();
}

} // namespace format
