// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportForms.h"

namespace report {

namespace {

// Columns of a terminal: East Asian wide and full-width characters take two.
int DisplayWidth(const QString& text)
{
    int width = 0;
    for (const char32_t c : text.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) ||
                          (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

QString Padded(const QString& text, int width, bool right)
{
    const QString blanks(qMax(0, width - DisplayWidth(text)), QLatin1Char(' '));
    return right ? blanks + text : text + blanks;
}

bool IsBlank(const QStringList& row)
{
    for (const QString& cell : row)
        if (!cell.isEmpty())
            return false;
    return true;
}

} // namespace

QString TextForm(const Table& t)
{
    if (!t.Aligned)
        return TsvForm(t);
    QList<QStringList> rows = ShownRows(t, true);
    rows.removeIf(IsBlank);
    QList<bool> left;
    for (const Column& column : t.Columns)
        if (column.In & Shown)
            left << column.Left;
    QList<int> widths;
    for (const QStringList& row : rows) {
        if (widths.size() < row.size())
            widths.resize(row.size(), 0);
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = qMax(widths[c], DisplayWidth(row[c]));
    }
    QString out = t.Title + QLatin1Char('\n');
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype c = 0; c < row.size(); ++c)
            cells << Padded(row[c], widths[c], !left.value(c));
        QString line = cells.join(QStringLiteral("  "));
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        out += line + QLatin1Char('\n');
    }
    return out;
}

} // namespace report
