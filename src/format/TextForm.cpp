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

// The shown columns (where each is in the table, and how it is laid out) and
// the shown rows, the heading row first when any column has a heading.
struct Layout
{
    std::vector<size_t> Index;
    std::vector<const Column*> Columns;
    std::vector<const Row*> Rows;
    bool Headed = false;

    explicit Layout(const Table& t)
    {
        for (qsizetype c = 0; c < t.Columns.size(); ++c) {
            if (t.Columns[c].In & Text) {
                Index.push_back(static_cast<size_t>(c));
                Columns.push_back(&t.Columns[c]);
            }
        }
        for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total})
            for (const Row& row : *part)
                if (row.In & Text)
                    Rows.push_back(&row);
        for (const Column* column : Columns)
            Headed = Headed || !column->Heading.isEmpty();
    }
};

// Every shown cell's text, made once and kept end to end with its width: a
// view of 10,000 connections makes no string per cell.
struct Cells
{
    std::vector<int> Widths;        // each column's widest text
    std::vector<qsizetype> Longest; // characters: a surrogate pair is two for one column
    std::vector<char16_t> Texts;
    std::vector<size_t> Ends; // where each cell's text ends in Texts
    std::vector<int> CellWidths;
    std::vector<bool> Blank; // a line without text is left out

    explicit Cells(const Layout& l) : Widths(l.Columns.size(), 0), Longest(l.Columns.size(), 0)
    {
        const size_t n = l.Columns.size();
        Texts.reserve(l.Rows.size() * n * 8);
        Ends.reserve((l.Rows.size() + 1) * n);
        CellWidths.reserve((l.Rows.size() + 1) * n);
        Blank.reserve(l.Rows.size() + 1);
        if (l.Headed) {
            for (size_t c = 0; c < n; ++c)
                Keep(l.Columns[c]->Heading, c);
            Blank.push_back(false);
        }
        ShownBuffer buffer;
        for (const Row* row : l.Rows) {
            bool empty = true;
            for (size_t c = 0; c < n; ++c)
                empty = !Keep(ShownView(row->Cells[static_cast<qsizetype>(l.Index[c])],
                                        *l.Columns[c], buffer),
                              c) &&
                        empty;
            Blank.push_back(empty);
        }
    }

    bool Keep(QStringView text, size_t c)
    {
        Texts.insert(Texts.end(), text.utf16(), text.utf16() + text.size());
        Ends.push_back(Texts.size());
        const int width = text.isEmpty() ? 0 : DisplayWidth(text);
        CellWidths.push_back(width);
        Widths[c] = qMax(Widths[c], width);
        Longest[c] = qMax(Longest[c], text.size());
        return !text.isEmpty();
    }
};

} // namespace

QString TextForm(const Table& t)
{
    if (!t.Aligned)
        return TabbedTextForm(t);
    const Layout layout(t);
    const Cells cells(layout);
    const size_t n = layout.Columns.size();

    // A cell and its blanks take at most its column's width plus its longest text.
    qsizetype lineChars = 1;
    for (size_t c = 0; c < n; ++c)
        lineChars += cells.Widths[c] + cells.Longest[c] + 2;
    QString out(t.Title.size() + 1 + qsizetype(cells.Blank.size()) * lineChars, Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* p = begin;
    // A TAB or a line end inside a cell is one blank: the columns stay whole.
    const auto put = [&p](const QChar* from, size_t size) {
        p = std::transform(from, from + size, p, OneLineChar);
    };
    put(t.Title.constData(), size_t(t.Title.size()));
    *p++ = QLatin1Char('\n');
    const auto* chars = reinterpret_cast<const QChar*>(cells.Texts.data());
    size_t cell = 0;
    size_t start = 0;
    for (const bool empty : cells.Blank) {
        QChar* const lineStart = p;
        for (size_t c = 0; c < n; ++c, ++cell) {
            const size_t end = cells.Ends[cell];
            if (empty) {
                start = end;
                continue;
            }
            if (c > 0) {
                *p++ = QLatin1Char(' ');
                *p++ = QLatin1Char(' ');
            }
            const int blanks = cells.Widths[c] - cells.CellWidths[cell];
            if (layout.Columns[c]->Left) {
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
