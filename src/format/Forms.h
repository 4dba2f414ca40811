// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The forms a table is written in, one writer each, and the encoding step.

#include "Table.h"

#include <QByteArray>
#include <QString>

namespace format {

enum class Form
{
    Text,
    Tsv,
    Csv,
    Json
};

enum class Encoding
{
    Utf8,
    Cp932
};

// A title line, then the headings and the shown rows in columns lined up for a
// terminal: wide characters take two columns, texts to the left, figures to
// the right. Rows without any text are left out.
QString TextForm(const Table& table);
// The headings (unless the table leaves them out) and every shown row, cells
// joined by TAB, each line ended by LF.
QString TsvForm(const Table& table);
// The TSV and CSV forms written straight into UTF-8 bytes.
QByteArray TsvFormUtf8(const Table& table);
QByteArray CsvFormUtf8(const Table& table);
// A table that is not Aligned in the text form: its text columns and rows as
// the TSV form writes its own.
QString TabbedTextForm(const Table& table);
// RFC 4180: a header of the columns' keys, then the figures, CR LF.
QString CsvForm(const Table& table);
// The version of the JSON documents' keys, "schema" in each: raised on any
// change that a script reading them would have to follow (a key renamed, gone,
// or given another type or unit). docs/manual/kelbrin-tally.schema.json names them.
constexpr int JsonSchema = 1;
// One indented JSON document: the table's record, its "schema" and its "view".
QString JsonForm(const Table& table);

// A character of a cell as the text and TSV forms write it: a TAB, CR or LF is
// one blank, so that every row stays one line and keeps its columns.
constexpr QChar OneLineChar(QChar c)
{
    return c == u'\t' || c == u'\r' || c == u'\n' ? QChar(u' ') : c;
}

// RFC 4180 quoting: a field is quoted when it holds a comma, a quote, a line
// end or a TAB (a reader that guesses the separator may take it for one), and
// when it starts or ends with a blank, which some readers would drop.
QString CsvField(const QString& field);

// The texts of the table that the form writes (its title, headings and
// cells) holding a character CP932 cannot hold, each text once in the order
// met: in CP932 such a character is written as "?".
QStringList TextsWithoutCp932(const Table& table, Form form);

// The table in a form, encoded. JSON is UTF-8 whatever is asked; the other
// forms may go to a spreadsheet that expects the system's code page.
QByteArray WriteTable(const Table& table, Form form, Encoding encoding);

} // namespace format
