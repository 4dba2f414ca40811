// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportTable.h"

#include "tally/Format.h"

#include <QVariantList>

namespace report {

// The unit follows plain numbers, counts and money; text and durations go without one. An Id keeps
// its digits ungrouped, unlike a Count, and a Flag shows the column's own text or nothing.
QString ShownText(const Cell& cell, const Column& column)
{
    switch (cell.Type()) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Text:
        return cell.Text();
    case Cell::Kind::Id:
        return QString::number(cell.Number()) + column.Unit;
    case Cell::Kind::Count:
        return GroupThousands(cell.Number()) + column.Unit;
    case Cell::Kind::Seconds:
        return DurationText(cell.Number());
    case Cell::Kind::Yen:
        return FormatMoney(cell.Amount()) + column.Unit;
    case Cell::Kind::Flag:
        return cell.Number() != 0 ? column.FlagText : QString();
    }
    return {};
}

// The bare value, with no unit and no grouping. Seconds, counts and ids all fall to the default as
// plain numbers: a duration of 90 seconds is "90".
QString FigureText(const Cell& cell)
{
    switch (cell.Type()) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Text:
        return cell.Text();
    case Cell::Kind::Yen:
        // Whole yen as the windows round them.
        return QString::number(cell.Amount().RoundedForDisplay());
    default:
        return QString::number(cell.Number());
    }
}

namespace {

// Keeps each value's type, so a flag becomes true or false and a number stays a number. Yen are
// not rounded here, unlike in FigureText.
QVariant RecordValue(const Cell& cell)
{
    switch (cell.Type()) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Text:
        return cell.Text();
    case Cell::Kind::Yen:
        return cell.Amount().ToDouble();
    case Cell::Kind::Flag:
        return cell.Number() != 0;
    default:
        return cell.Number();
    }
}

// A row as a record over the JSON columns; empty cells are left out, or null
// where a body row's column says so.
QVariantMap RowRecord(const Table& t, const Row& row, bool body)
{
    QVariantMap record;
    // The cells run parallel to t.Columns, so a row needs a cell for every column, also for those
    // this form leaves out.
    for (qsizetype c = 0; c < t.Columns.size(); ++c) {
        const Column& column = t.Columns[c];
        // In is a bit mask: one column may carry Json, Shown or both.
        if (!(column.In & Json))
            continue;
        const Cell& cell = row.Cells[c];
        if (!cell.IsEmpty())
            record.insert(column.Key, RecordValue(cell));
        else if (body && column.JsonNull)
            record.insert(column.Key, QVariant::fromValue(nullptr));
    }
    return record;
}

QStringList ShownCells(const Table& t, const Row& row)
{
    QStringList cells;
    // An empty cell still adds an empty string, so the later cells keep their places.
    for (qsizetype c = 0; c < t.Columns.size(); ++c)
        if (t.Columns[c].In & Shown)
            cells << ShownText(row.Cells[c], t.Columns[c]);
    return cells;
}

} // namespace

QVariantMap TableRecord(const Table& t)
{
    // Starts from the table's own entries; a part with an empty key is skipped, and a key that is
    // already there is overwritten.
    QVariantMap record = t.Record;
    if (!t.RowsKey.isEmpty()) {
        QVariantList rows;
        for (const Row& row : t.Rows)
            if (row.In & Json)
                rows.append(RowRecord(t, row, true));
        record.insert(t.RowsKey, rows);
    }
    // Unlike the rows, the totals are taken whatever their In says.
    if (!t.TotalsKey.isEmpty()) {
        QVariantList totals;
        for (const Row& row : t.Totals)
            totals.append(RowRecord(t, row, false));
        record.insert(t.TotalsKey, totals);
    }
    if (!t.TotalKey.isEmpty() && !t.Total.isEmpty())
        record.insert(t.TotalKey, RowRecord(t, t.Total.first(), false));
    if (!t.ShownRowsKey.isEmpty()) {
        QVariantList rows;
        for (const Row& row : t.Rows)
            if (row.In & Shown)
                rows.append(ShownCells(t, row));
        record.insert(t.ShownRowsKey, rows);
    }
    return record;
}

QList<QStringList> ShownRows(const Table& t, bool withHeading)
{
    QList<QStringList> rows;
    if (withHeading) {
        QStringList heading;
        bool any = false;
        for (const Column& column : t.Columns) {
            if (column.In & Shown) {
                heading << column.Heading;
                any = any || !column.Heading.isEmpty();
            }
        }
        // A table whose shown columns all lack headings gets no empty first row.
        if (any)
            rows << heading;
    }
    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total})
        for (const Row& row : *part)
            if (row.In & Shown)
                rows << ShownCells(t, row);
    return rows;
}

} // namespace report
