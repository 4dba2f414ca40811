// SPDX-License-Identifier: GPL-3.0-or-later
#include "CopyTable.h"

#include <algorithm>

namespace tk {

// Cuts a view's texts down to what a copy carries and writes the result as tab-separated text or
// as an HTML table. The list CopiedRows returns starts with the heading row, which CopiedHtml
// relies on when it marks up the first row as headings. The functions share no state.
QList<QStringList> CopiedRows(const QList<QStringList>& view, const std::optional<CellRange>& range)
{
    if (view.isEmpty())
        return {};
    if (!range) {
        const auto blank = [](const QStringList& row) {
            return std::all_of(row.begin(), row.end(),
                               [](const QString& cell) { return cell.trimmed().isEmpty(); });
        };
        qsizetype last = view.size();
        // Stops at 1, so the heading stays even when blank: a heading, one filled row and two
        // blank ones go from 4 to 2.
        while (last > 1 && blank(view[last - 1]))
            --last;
        return view.mid(0, last);
    }
    const auto cut = [&range](const QStringList& row) {
        QStringList cells;
        // value() gives an empty text past a short row's end, so the rows keep the range's width.
        for (int c = range->Left; c <= range->Right; ++c)
            cells << row.value(c);
        return cells;
    };
    QList<QStringList> rows{cut(view.first())};
    // The heading row, when selected too, is already there.
    for (int r = std::max(range->Top, 1); r <= range->Bottom; ++r)
        rows << cut(view.value(r));
    return rows;
}

QString CopiedTsv(const QList<QStringList>& rows)
{
    QString out;
    for (const QStringList& row : rows) {
        QStringList cells;
        for (QString cell : row) {
            for (QChar& ch : cell)
                if (ch == u'\t' || ch == u'\r' || ch == u'\n')
                    ch = u' ';
            cells << cell;
        }
        out += cells.join(u'\t') + u'\n';
    }
    return out;
}

QString CopiedHtml(const QList<QStringList>& rows)
{
    QString out = QStringLiteral("<meta charset=\"utf-8\"><table>\n");
    bool heading = true;
    for (const QStringList& row : rows) {
        const QLatin1String tag(heading ? "th" : "td");
        out += QStringLiteral("<tr>");
        // The two-argument arg() fills both places in one pass, so a cell reading "%1" stays as it
        // is.
        for (const QString& cell : row)
            out += QStringLiteral("<%1 style=\"white-space:pre\">%2</%1>")
                       .arg(tag, cell.toHtmlEscaped());
        out += QStringLiteral("</tr>\n");
        heading = false;
    }
    return out + QStringLiteral("</table>\n");
}

} // namespace tk
