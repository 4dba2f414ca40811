// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include "core/TextFile.h"

namespace format {

namespace {

Part PartOf(Form form)
{
    switch (form) {
    case Form::Text:
        return Text;
    case Form::Tsv:
        return Tsv;
    case Form::Csv:
        return Csv;
    case Form::Json:
        break;
    }
    // Json arrives here through its break, and so would a value outside the enumerators, so each
    // path returns a part.
    return Json;
}

} // namespace

// Gathers the distinct texts, in the order met, that hold a character CP932 lacks. It looks just
// at the columns and rows of the form's part, and a text met twice is listed once.
QStringList TextsWithoutCp932(const Table& t, Form form)
{
    const Part part = PartOf(form);
    QStringList texts;
    const auto check = [&texts](const QString& text) {
        if (!CharactersWithoutCp932(text).isEmpty() && !texts.contains(text))
            texts << text;
    };
    if (form == Form::Text)
        check(t.Title);
    for (const Column& column : t.Columns)
        if (column.In & part)
            check(form == Form::Csv ? column.Key : column.Heading);
    // A cell of another kind is checked too when it has a shown text, but not for Csv, where the
    // Text kind alone counts.
    for (const QList<Row>* rows : {&t.Rows, &t.Totals, &t.Total})
        for (const Row& row : *rows)
            if (row.In & part)
                for (qsizetype c = 0; c < t.Columns.size(); ++c)
                    if ((t.Columns[c].In & part) &&
                        (row.Cells[c].Type() == Cell::Kind::Text ||
                         (form != Form::Csv && row.Cells[c].HasShownText())))
                        check(row.Cells[c].Text());
    return texts;
}

QByteArray WriteTable(const Table& table, Form form, Encoding encoding)
{
    const bool utf8 = encoding == Encoding::Utf8;
    QString out;
    switch (form) {
    case Form::Text:
        out = TextForm(table);
        break;
    case Form::Tsv:
        if (utf8)
            return TsvFormUtf8(table);
        out = TsvForm(table);
        break;
    case Form::Csv:
        if (utf8)
            return CsvFormUtf8(table);
        out = CsvForm(table);
        break;
    case Form::Json:
        // Json leaves here as UTF-8 whichever encoding was asked for, so the CP932 step below does
        // not apply to it.
        return JsonForm(table).toUtf8();
    }
    return utf8 ? out.toUtf8() : EncodeCp932(out);
}

} // namespace format
