// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportForms.h"

#include <algorithm>
#include <vector>

namespace report {

namespace {

// Columns of a terminal: East Asian wide and full-width characters take two.
int DisplayWidth(QStringView text)
{
    int width = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        // The ranges below start at U+1100, so common text skips them.
        if (c < 0x1100) {
            ++width;
            continue;
        }
        // A surrogate pair is one character and is measured once; an unpaired half matches no
        // range and counts as one column.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i].unicode(), text[i + 1].unicode());
            ++i;
        }
        // U+303F is narrow inside a wide block. The range that ends at U+FF60 leaves the
        // half-width katakana after it at one column.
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
    QList<const Column*> columns;
    for (const Column& column : t.Columns)
        if (column.In & Shown)
            columns << &column;
    // The heading row (when any column has a heading), then the shown rows
    // that have any text. Cells are made twice, to measure and to write, into
    // one buffer: a view of 10,000 connections makes no text of its own.
    QList<const Row*> rows;
    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total})
        for (const Row& row : *part)
            if (row.In & Shown)
                rows << &row;
    QStringList heading;
    bool headed = false;
    for (const Column* column : columns) {
        // Empty headings are kept too, so heading[c] belongs to columns[c].
        heading << column->Heading;
        headed = headed || !column->Heading.isEmpty();
    }

    // Shared by all ShownView calls, so each view is used up before the next call is made.
    ShownBuffer buffer;
    QList<qsizetype> index; // the table column of each shown column
    for (qsizetype c = 0; c < t.Columns.size(); ++c)
        if (t.Columns[c].In & Shown)
            index << c;
    const qsizetype n = index.size();

    QList<int> widths(n, 0);
    std::vector<int> cellWidths; // of every shown row, measured once
    // One flat block: row r, column c is at r * n + c. Empty cells and blank rows have entries
    // too, which keeps that sum right.
    cellWidths.reserve(static_cast<size_t>(rows.size() * n));
    QList<bool> blank(rows.size(), true);
    if (headed)
        for (qsizetype c = 0; c < n; ++c)
            widths[c] = DisplayWidth(heading[c]);
    for (qsizetype r = 0; r < rows.size(); ++r) {
        for (qsizetype c = 0; c < n; ++c) {
            const QStringView text = ShownView(rows[r]->Cells[index[c]], *columns[c], buffer);
            cellWidths.push_back(text.isEmpty() ? 0 : DisplayWidth(text));
            if (text.isEmpty())
                continue;
            // One cell with text is enough to have the row written.
            blank[r] = false;
            widths[c] = qMax(widths[c], cellWidths.back());
        }
    }
    qsizetype lineWidth = 1;
    for (const int w : widths)
        lineWidth += w + 2;

    // A cell takes no more characters than columns: the lines fit in this.
    QString out(t.Title.size() + 1 + (rows.size() + 1) * lineWidth, Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* p = begin;
    const auto put = [&p](QStringView text) {
        // One character in, one out: a TAB or line end in a cell is replaced without changing the
        // cell's length.
        p = std::transform(text.begin(), text.end(), p, OneLineChar);
    };
    put(t.Title);
    *p++ = QLatin1Char('\n');
    const auto writeLine = [&](const auto& cellText, const int* cellWidth) {
        QChar* const start = p;
        for (qsizetype c = 0; c < n; ++c) {
            if (c > 0) {
                *p++ = QLatin1Char(' ');
                *p++ = QLatin1Char(' ');
            }
            const QStringView text = cellText(c);
            // The padding comes from display widths, not character counts: a cell of two wide
            // characters takes 4 columns and gets 2 blanks in a column of 6.
            const int blanks = qMax(0, widths[c] - cellWidth[c]);
            if (columns[c]->Left) {
                put(text);
                p = std::fill_n(p, blanks, QLatin1Char(' '));
            } else {
                p = std::fill_n(p, blanks, QLatin1Char(' '));
                put(text);
            }
        }
        // Drops the blanks at the line's end, so padding in a last left-aligned column leaves no
        // trace.
        while (p > start && p[-1] == QLatin1Char(' '))
            --p;
        *p++ = QLatin1Char('\n');
    };
    if (headed) {
        // Measured again, because widths now holds the widest cell of each column and not the
        // heading's own width.
        std::vector<int> headingWidths;
        for (const QString& h : heading)
            headingWidths.push_back(DisplayWidth(h));
        writeLine([&](qsizetype c) { return QStringView(heading[c]); }, headingWidths.data());
    }
    // Blank rows are passed over, but r still counts them, as cellWidths does.
    for (qsizetype r = 0; r < rows.size(); ++r)
        if (!blank[r])
            writeLine(
                [&](qsizetype c) {
                    return ShownView(rows[r]->Cells[index[c]], *columns[c], buffer);
                },
                cellWidths.data() + r * n);
    out.truncate(p - begin);
    return out;
}

} // namespace report
