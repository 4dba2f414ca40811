// SPDX-License-Identifier: GPL-3.0-or-later
#include "Table.h"

#include "core/Format.h"

#include <charconv>

#include <QVariantList>

namespace format {

// Turns typed cells into what the output forms write. ShownView gives a figure as the windows show
// it, FigureView gives it bare for CSV, and RecordValue gives a typed value for JSON. The two view
// functions write into a buffer the caller owns, and ShownText and FigureText copy the result out.
// TableRecord and ShownRows apply these to whole tables, choosing rows and columns by their In
// flags.
Cell Cell::ClockText(QStringView text)
{
    qint64 digits = 0;
    if (text.size() == 8) {
        for (qsizetype i = 0; i < 8; ++i) {
            const char16_t c = text[i].unicode();
            // Positions 2 and 5 must be colons and the rest ASCII digits; the ranges are not
            // checked. "03:04:59" is kept as 30459, and ClockView puts the leading zero back.
            if (i == 2 || i == 5 ? c != u':' : (c < u'0' || c > u'9'))
                return Cell(text.toString());
            if (i != 2 && i != 5)
                digits = digits * 10 + (c - u'0');
        }
        return Cell(Kind::Clock, digits);
    }
    return Cell(text.toString());
}

Cell Cell::ClockText(QStringView text, int seconds)
{
    Cell clock = ClockText(text);
    // A text already in the full form wins over seconds. Seconds outside one day leave the cell as
    // plain text.
    if (clock.Type() == Kind::Clock || seconds < 0 || seconds >= 86400)
        return clock;
    // " 3:04:59" with 11099 seconds gives 30000 + 400 + 59 = 30459, the same digits "03:04:59"
    // would give.
    const qint64 digits = seconds / 3600 * 10000 + seconds / 60 % 60 * 100 + seconds % 60;
    return Shown(Cell(Kind::Clock, digits), text.toString());
}

Cell Cell::Joined(const Cell& figure, const Cell& inner)
{
    // A default column has no unit, so none gets into the joined text. The cell keeps the kind and
    // number of figure; inner lives on only in the text.
    const Column plain;
    return Shown(figure, ShownText(figure, plain) + QLatin1Char('(') + ShownText(inner, plain) +
                             QLatin1Char(')'));
}

Column RowKindColumn()
{
    return Column{QStringLiteral("kind"), QStringLiteral("kind"), Tsv | Csv, true};
}

namespace {

QStringView ClockView(qint64 digits, char16_t* out)
{
    // Filled from the right, so digits that have run out come out as zeros: 30459 becomes
    // "03:04:59". out needs room for eight characters.
    for (int i = 7; i >= 0; --i) {
        if (i == 2 || i == 5) {
            out[i] = u':';
            continue;
        }
        out[i] = static_cast<char16_t>(u'0' + digits % 10);
        digits /= 10;
    }
    return QStringView(out, 8);
}

// A number's digits, as QString::number writes them; gives their count.
qsizetype WriteDigits(char16_t* out, qint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    qsizetype n = 0;
    for (const char* d = digits; d != end; ++d)
        out[n++] = static_cast<char16_t>(*d);
    return n;
}

} // namespace

QStringView ShownView(const Cell& cell, const Column& column, ShownBuffer& buffer)
{
    char16_t* out = buffer.Chars;
    qsizetype n = 0;
    // A text of the view's own comes before the kind and is returned as it is, without the
    // column's unit.
    if (cell.HasShownText())
        return cell.Text();
    switch (cell.Type()) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Text:
        return cell.Text();
    case Cell::Kind::Flag:
        return cell.Number() != 0 ? QStringView(column.FlagText) : QStringView();
    case Cell::Kind::Seconds:
        return QStringView(out, WriteDuration(out, cell.Number()));
    case Cell::Kind::Clock:
        return ClockView(cell.Number(), out);
    case Cell::Kind::Id:
        n = WriteDigits(out, cell.Number());
        break;
    case Cell::Kind::Count:
        n = WriteGrouped(out, cell.Number());
        break;
    case Cell::Kind::Yen:
        n = WriteGrouped(out, cell.Amount().RoundedForDisplay());
        break;
    }
    // Only Id, Count and Yen get here, the other kinds having returned. The unit is cut to what
    // the number leaves of the buffer's 64 characters.
    const qsizetype unit = qMin(column.Unit.size(), qsizetype(sizeof buffer.Chars / 2) - n);
    for (qsizetype i = 0; i < unit; ++i)
        out[n++] = column.Unit[i].unicode();
    return QStringView(out, n);
}

QString ShownText(const Cell& cell, const Column& column)
{
    ShownBuffer buffer;
    return ShownView(cell, column, buffer).toString();
}

QStringView FigureView(const Cell& cell, ShownBuffer& buffer)
{
    char16_t* const out = buffer.Chars;
    const auto number = [out](qint64 value) { return QStringView(out, WriteDigits(out, value)); };
    // A shown text counts only for Clock here: a Yen cell shown as "6,192(3,060)" still gives
    // 6192.
    switch (cell.Type()) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Text:
        return cell.Text();
    case Cell::Kind::Yen:
        // Whole yen as the windows round them.
        return number(cell.Amount().RoundedForDisplay());
    case Cell::Kind::Clock:
        // As it was written, where it was written otherwise.
        return cell.HasShownText() ? QStringView(cell.Text()) : ClockView(cell.Number(), out);
    // Id, Count, Seconds and Flag: plain digits, without grouping, duration text or unit.
    default:
        return number(cell.Number());
    }
}

QString FigureText(const Cell& cell)
{
    ShownBuffer buffer;
    return FigureView(cell, buffer).toString();
}

namespace {

QVariant RecordValue(const Cell& cell)
{
    switch (cell.Type()) {
    case Cell::Kind::Empty:
        return {};
    case Cell::Kind::Text:
        return cell.Text();
    case Cell::Kind::Yen:
        // The amount itself, not rounded for display as in the CSV form.
        return cell.Amount().ToDouble();
    case Cell::Kind::Flag:
        return cell.Number() != 0;
    case Cell::Kind::Clock: {
        // "hh:mm:ss" however it was written.
        char16_t digits[8];
        return ClockView(cell.Number(), digits).toString();
    }
    default:
        return cell.Number();
    }
}

// A row as a record over the JSON columns; empty cells are left out, or null
// where a body row's column says so.
QVariantMap RowRecord(const Table& t, const Row& row, bool body)
{
    QVariantMap record;
    for (qsizetype c = 0; c < t.Columns.size(); ++c) {
        const Column& column = t.Columns[c];
        if (!(column.In & Json))
            continue;
        const Cell& cell = row.Cells[c];
        if (!column.JsonList.isEmpty()) {
            // toList returns a copy, empty for a key not yet there, so the longer list has to be
            // inserted again. An empty cell is added as null to hold its position: 5 and an empty
            // cell give [5, null].
            QVariantList list = record.value(column.JsonList).toList();
            list.append(cell.IsEmpty() ? QVariant::fromValue(nullptr) : RecordValue(cell));
            record.insert(column.JsonList, list);
            continue;
        }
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
    for (qsizetype c = 0; c < t.Columns.size(); ++c)
        if (t.Columns[c].In & Text)
            cells << ShownText(row.Cells[c], t.Columns[c]);
    return cells;
}

} // namespace

QVariantMap TableRecord(const Table& t)
{
    // The table's own fields come first, so a part whose key has the same name replaces the field.
    // A part with an empty key is left out.
    QVariantMap record = t.Record;
    if (!t.RowsKey.isEmpty()) {
        QVariantList rows;
        for (const Row& row : t.Rows)
            if (row.In & Json)
                rows.append(RowRecord(t, row, true));
        record.insert(t.RowsKey, rows);
    }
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
            if (row.In & Text)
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
            if (column.In & Text) {
                heading << column.Heading;
                any = any || !column.Heading.isEmpty();
            }
        }
        // A heading row with no text at all is dropped, but a single empty heading stays so that
        // the others keep their columns.
        if (any)
            rows << heading;
    }
    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total})
        for (const Row& row : *part)
            if (row.In & Text)
                rows << ShownCells(t, row);
    return rows;
}

} // namespace format
