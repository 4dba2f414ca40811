// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

namespace format {

// Writes a table as CSV: a header record of column keys, then the body rows, the totals and the
// grand total. CsvForm sets the commas and record ends, while AppendCsvField decides the quoting
// as it appends a field's text to the output. CsvField gives one field alone, quoted by the same
// rule.
void AppendCsvField(QString& out, QStringView field)
{
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\r') ||
                       field.contains(u'\n') || field.contains(u'\t') || field.startsWith(u' ') ||
                       field.endsWith(u' ');
    if (!quote) {
        out += field;
        return;
    }
    out += u'"';
    for (const QChar c : field) {
        // A quote inside is doubled: a"b comes out as "a""b".
        if (c == u'"')
            out += u'"';
        out += c;
    }
    out += u'"';
}

QString CsvField(const QString& field)
{
    QString out;
    AppendCsvField(out, field);
    return out;
}

// Written field by field into one string: a view of 10,000 connections makes
// no string per cell.
QString CsvForm(const Table& t)
{
    QString out;
    bool first = true;
    const auto field = [&](QStringView text) {
        if (!first)
            out += u',';
        first = false;
        AppendCsvField(out, text);
    };
    const auto endRecord = [&] {
        out += u"\r\n";
        first = true;
    };
    for (const Column& column : t.Columns)
        if (column.In & Csv)
            field(column.Key);
    endRecord();
    // One buffer serves all cells: field() copies the view into out before the next cell
    // overwrites it.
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
    return out;
}

} // namespace format
