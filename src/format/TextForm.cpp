// SPDX-License-Identifier: GPL-3.0-or-later
#include "Forms.h"

#include <algorithm>
#include <vector>

namespace format {

namespace {

// Columns of a terminal: East Asian wide and full-width characters take two.
int DisplayWidth(QStringView text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (c < 0x1100) {
            ++width;
            continue;
        }
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        const bool wide = (c >= 0x1100 && c <= 0x115F) ||
                          (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

} // namespace

QString TextForm(const Table& t)
{
    if (!t.Aligned)
        return TsvForm(t);
    // The shown columns: where each is in the table, and how it is laid out.
    std::vector<size_t> index;
    std::vector<const Column*> columns;
    for (qsizetype c = 0; c < t.Columns.size(); ++c) {
        if (t.Columns[c].In & Shown) {
            index.push_back(static_cast<size_t>(c));
            columns.push_back(&t.Columns[c]);
        }
    }
    const size_t n = index.size();
    // The heading row (when any column has a heading), then the shown rows
    // that have any text.
    std::vector<const Row*> rows;
    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total})
        for (const Row& row : *part)
            if (row.In & Shown)
                rows.push_back(&row);
    bool headed = false;
    for (const Column* column : columns)
        headed = headed || !column->Heading.isEmpty();

    // Every shown cell's text is made once, kept end to end with its width:
    // a view of 10,000 connections makes no string per cell.
    std::vector<int> widths(n, 0);
    std::vector<qsizetype> longest(n, 0); // characters: a surrogate pair is two for one column
    std::vector<char16_t> texts;
    texts.reserve(rows.size() * n * 8);
    std::vector<size_t> ends;
    ends.reserve((rows.size() + 1) * n);
    std::vector<int> cellWidths;
    cellWidths.reserve((rows.size() + 1) * n);
    std::vector<bool> blank;
    blank.reserve(rows.size() + 1);
    ShownBuffer buffer;
    const auto keep = [&](QStringView text, size_t c) {
        texts.insert(texts.end(), text.utf16(), text.utf16() + text.size());
        ends.push_back(texts.size());
        const int width = text.isEmpty() ? 0 : DisplayWidth(text);
        cellWidths.push_back(width);
        widths[c] = qMax(widths[c], width);
        longest[c] = qMax(longest[c], text.size());
        return !text.isEmpty();
    };
    if (headed) {
        for (size_t c = 0; c < n; ++c)
            keep(columns[c]->Heading, c);
        blank.push_back(false);
    }
    for (const Row* row : rows) {
        bool empty = true;
        for (size_t c = 0; c < n; ++c)
            empty =
                !keep(ShownView(row->Cells[static_cast<qsizetype>(index[c])], *columns[c], buffer),
                      c) &&
                empty;
        blank.push_back(empty);
    }

    // A cell and its blanks take at most its column's width plus its longest text.
    qsizetype lineChars = 1;
    for (size_t c = 0; c < n; ++c)
        lineChars += widths[c] + longest[c] + 2;
    QString out(t.Title.size() + 1 + qsizetype(blank.size()) * lineChars, Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* p = begin;
    // A TAB or a line end inside a cell is one blank: the columns stay whole.
    const auto put = [&p](const QChar* from, size_t size) {
        p = std::transform(from, from + size, p, OneLineChar);
    };
    put(t.Title.constData(), size_t(t.Title.size()));
    *p++ = QLatin1Char('\n');
    const auto* chars = reinterpret_cast<const QChar*>(texts.data());
    size_t cell = 0;
    size_t start = 0;
    for (const bool empty : blank) {
        QChar* const lineStart = p;
        for (size_t c = 0; c < n; ++c, ++cell) {
            const size_t end = ends[cell];
            if (empty) {
                start = end;
                continue;
            }
            if (c > 0) {
                *p++ = QLatin1Char(' ');
                *p++ = QLatin1Char(' ');
            }
            const int blanks = widths[c] - cellWidths[cell];
            if (columns[c]->Left) {
                put(chars + start, end - start);
                p = std::fill_n(p, blanks, QLatin1Char(' '));
            } else {
                p = std::fill_n(p, blanks, QLatin1Char(' '));
                put(chars + start, end - start);
            }
            start = end;
        }
        if (empty)
            continue;
        while (p > lineStart && p[-1] == QLatin1Char(' '))
            --p;
        *p++ = QLatin1Char('\n');
    }
    out.truncate(p - begin);
    return out;
}

} // namespace format
