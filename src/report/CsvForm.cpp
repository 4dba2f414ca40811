// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportForms.h"

namespace report {

// Writes a report table as CSV text. CsvForm sends the header and then the rows, the totals and
// the grand total through one record step, which quotes fields by CsvField and ends each record
// with CR LF. Columns and rows without the Csv bit are left out.
QString CsvField(const QString& field)
{
    const bool quote = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                       field.contains(QLatin1Char('\r')) || field.contains(QLatin1Char('\n')) ||
                       field.contains(QLatin1Char('\t')) || field.startsWith(QLatin1Char(' ')) ||
                       field.endsWith(QLatin1Char(' '));
    if (!quote)
        return field;
    // Inner quotes are doubled: a"b becomes "a""b". The copy is needed because replace() changes
    // its string.
    return QLatin1Char('"') + QString(field).replace(QStringLiteral("\""), QStringLiteral("\"\"")) +
           QLatin1Char('"');
}

QString CsvForm(const Table& t)
{
    QString out;
    const auto record = [&out](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << CsvField(f);
        out += quoted.join(QLatin1Char(',')) + QStringLiteral("\r\n");
    };
    QStringList header;
    for (const Column& column : t.Columns)
        if (column.In & Csv)
            header << column.Key;
    record(header);
    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total}) {
        for (const Row& row : *part) {
            if (!(row.In & Csv))
                continue;
            QStringList fields;
            // Cells are indexed by the column's place in the whole table, so skipped columns still
            // count.
            for (qsizetype c = 0; c < t.Columns.size(); ++c)
                if (t.Columns[c].In & Csv)
                    fields << FigureText(row.Cells[c]);
            record(fields);
        }
    }
    return out;
}

} // namespace report
