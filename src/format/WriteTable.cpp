// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include "core/TextFile.h"

namespace format {

// Renders a table in the asked form and turns the text into bytes. JSON returns early as UTF-8
// whatever encoding is asked; the other forms honour it.
QByteArray WriteTable(const Table& table, Form form, Encoding encoding)
{
    QString out;
    switch (form) {
    case Form::Text:
        out = TextForm(table);
        break;
    case Form::Tsv:
        out = TsvForm(table);
        break;
    case Form::Csv:
        out = CsvForm(table);
        break;
    case Form::Json:
        return JsonForm(table).toUtf8();
    }
    return encoding == Encoding::Cp932 ? EncodeCp932(out) : out.toUtf8();
}

} // namespace format
