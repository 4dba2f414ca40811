// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a view builds: a table of typed cells. The view fills it from the
// month's figures without knowing where it goes; the grid, the copy, each writer
// (text, TSV, CSV, JSON) and a screen reader's names all read it. A cell holds
// its figure and the text it is shown as.

#include "core/Currency.h"

#include <QList>
#include <QString>
#include <QVariantMap>

namespace format {

// Where a column or a row appears. Text and Tsv, together Shown: the forms
// that show the figures as the windows write them (the text form is also what
// the grid and the copy show); Csv and Json: the figures themselves.
enum Part : unsigned
{
    Text = 1,
    Csv = 2,
    Json = 4,
    Tsv = 8,
    Shown = Text | Tsv,
    Everywhere = Shown | Csv | Json
};

class Cell
{
public:
    enum class Kind : quint8
    {
        Empty,
        Text,
        Id,      // a number written as it is everywhere (a line, a day, a class)
        Count,   // a number grouped by three where it is shown
        Seconds, // whole seconds: a duration text where shown
        Yen,     // an exact amount: "###,##0" where shown, whole yen in CSV
        Flag,    // the column's flag text where shown, 1 or 0 in CSV
        Clock    // "hh:mm:ss" as written, kept as its six digits
    };

    Cell() = default;
    Cell(QString text) : text_(std::move(text)), bits_(Pack(Kind::Text, false, 0)) {}
    static Cell Id(qint64 n) { return Cell(Kind::Id, n); }
    static Cell Count(qint64 n) { return Cell(Kind::Count, n); }
    static Cell Seconds(qint64 n) { return Cell(Kind::Seconds, n); }
    static Cell Seconds(Currency s) { return Cell(Kind::Seconds, s.Whole()); }
    static Cell Yen(Currency amount) { return Cell(Kind::Yen, amount.Raw()); }
    static Cell Flag(bool on) { return Cell(Kind::Flag, on ? 1 : 0); }
    // A time of day as written: kept as its digits when it has the form
    // "hh:mm:ss", else as text, so that it always comes out as it was written.
    static Cell ClockText(QStringView text);
    // The same read as seconds of the day: written otherwise (" 3:04:59"), it
    // is shown and written in CSV as it was, and given in JSON as "03:04:59".
    static Cell ClockText(QStringView text, int seconds);
    // The figure shown as a text of the view's own: the grid's day cell, a
    // charge with its night part in parentheses.
    static Cell Shown(Cell figure, QString shown)
    {
        figure.bits_ |= ShownBit;
        figure.text_ = std::move(shown);
        return figure;
    }
    // The figure shown with a second one in parentheses: "6,192(3,060)".
    static Cell Joined(const Cell& figure, const Cell& inner);

    Kind Type() const { return static_cast<Kind>(bits_ & KindBits); }
    bool IsEmpty() const { return Type() == Kind::Empty; }
    // A text cell's text, or the text a figure is shown as (HasShownText).
    const QString& Text() const { return text_; }
    bool HasShownText() const { return (bits_ & ShownBit) != 0; }
    qint64 Number() const { return Type() == Kind::Yen ? 0 : Value(); }
    Currency Amount() const
    {
        return Type() == Kind::Yen ? Currency::FromRaw(Value()) : Currency();
    }

    // The largest number a cell keeps (a larger one is kept as this): 5.7e17,
    // an amount of 57 trillion yen, far beyond any month's figures.
    static constexpr qint64 Largest = (qint64(1) << 59) - 1;

private:
    // A view of 10,000 connections holds a hundred thousand cells: the kind
    // and the shown mark share the number's word (its low four bits), so that
    // a cell is its text and one number.
    static constexpr qint64 KindBits = 7, ShownBit = 8;
    static constexpr int TagBits = 4;
    static constexpr qint64 Pack(Kind kind, bool shown, qint64 n)
    {
        const qint64 kept = n > Largest ? Largest : n < -Largest ? -Largest : n;
        return static_cast<qint64>(static_cast<quint64>(kept) << TagBits) | (shown ? ShownBit : 0) |
               static_cast<qint64>(kind);
    }
    qint64 Value() const { return bits_ >> TagBits; }

    Cell(Kind kind, qint64 n) : bits_(Pack(kind, false, n)) {}
    QString text_;
    qint64 bits_ = 0; // the number (a Yen cell's ten-thousandths), then the kind and the mark
};

static_assert(sizeof(Cell) == sizeof(QString) + sizeof(qint64));

struct Column
{
    QString Heading; // the text and TSV forms' heading ("" for none)
    QString Key;     // the CSV header and the JSON key
    unsigned In = Everywhere;
    bool Left = false;     // text form: aligned left (figures align right)
    QString Unit = {};     // written after a shown figure ("円")
    QString FlagText = {}; // a shown flag that is on ("深夜")
    bool JsonNull = false; // an empty cell of a row is null in JSON, not left out
    // In JSON the figure goes, in column order, into one list under this key
    // with the other columns that name it (Key names the CSV column alone).
    QString JsonList = {};
};

struct Row
{
    QList<Cell> Cells; // one per column
    unsigned In = Everywhere;
};

struct Table
{
    QString Title; // the text form's first line
    QList<Column> Columns;
    QList<Row> Rows;
    // After the rows in every form; in JSON, each a record without its empty cells.
    QList<Row> Totals;
    QList<Row> Total; // none or one: the grand total
    // The text form lines up the columns under the title; without it the text
    // form is its cells joined by TAB, as the TSV form joins its own.
    bool Aligned = true;
    // The headings name the columns from outside the rows (a heading label over
    // a grid): the TSV form, which is the rows alone, leaves them out.
    bool HeadingInTsv = true;

    // The JSON form: these fields, and the rows under the keys given here.
    QVariantMap Record;
    QString RowsKey;      // the Json rows, each a record
    QString TotalsKey;    // the totals, each a record
    QString TotalKey;     // the grand total, a record
    QString ShownRowsKey; // the rows of the text form, each a list of its shown texts
};

// The column that says what each row is (class, fee, total...), the first of
// the TSV and CSV forms, so that a spreadsheet sums the rows of one kind
// without counting a subtotal twice. Its cells are texts of those words.
Column RowKindColumn();

// A cell as the text and TSV forms show it. ShownView writes into the buffer
// only what it has to make; the view lives as long as the cell, the column
// and the buffer.
struct ShownBuffer
{
    char16_t Chars[64];
};
QStringView ShownView(const Cell& cell, const Column& column, ShownBuffer& buffer);
QString ShownText(const Cell& cell, const Column& column);
// A cell as a CSV field's content; the view is of the cell or of buffer.
QStringView FigureView(const Cell& cell, ShownBuffer& buffer);
QString FigureText(const Cell& cell);
// The table as one record, as the JSON form writes it.
QVariantMap TableRecord(const Table& table);
// The text form's rows, totals and total as texts (what the grid and the copy
// show), with the headings when asked.
QList<QStringList> ShownRows(const Table& table, bool withHeading);

} // namespace format
