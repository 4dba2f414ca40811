// SPDX-License-Identifier: GPL-3.0-or-later
#include "ColumnHeading.h"

#include <QPainter>
#include <QRegularExpression>

namespace tk {

namespace {

// Draws a label's words at left edges supplied by a callback, while the label's text stays whole.
// WordPlaces() asks the callback and splits the text; paintEvent() draws each word in the place of
// the same index, or leaves the painting to QLabel when there are no places. Both split through
// Words(), so the indexes agree.
QStringList Words(const QString& text)
{
    // Blanks of either width separate the words.
    static const QRegularExpression blanks(QStringLiteral("[ \\x{3000}]+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

} // namespace

ColumnHeading::ColumnHeading(const QString& text, QWidget* parent) : QLabel(text, parent) {}

void ColumnHeading::SetColumnEdges(ColumnEdges edges)
{
    edges_ = std::move(edges);
    update();
}

QList<QRect> ColumnHeading::WordPlaces() const
{
    const QList<int> lefts = edges_ ? edges_() : QList<int>();
    const QStringList words = Words(text());
    if (lefts.isEmpty() || words.isEmpty())
        return {};
    const QRect room = contentsRect();
    QList<QRect> places;
    // The first word has an edge of its own, as empty lefts returned above, so places.back() is
    // never called on an empty list. With lefts {0, 50} and three words, the third starts one
    // blank after the second ends.
    for (qsizetype i = 0; i < words.size(); ++i) {
        // A word without a column of its own follows the one before it.
        const int left = i < lefts.size() ? lefts[i]
                                          : places.back().right() + 1 +
                                                fontMetrics().horizontalAdvance(QLatin1Char(' '));
        places << QRect(left, room.top(), fontMetrics().horizontalAdvance(words[i]), room.height());
    }
    return places;
}

void ColumnHeading::paintEvent(QPaintEvent* event)
{
    const QList<QRect> places = WordPlaces();
    if (places.isEmpty()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    drawFrame(&painter);
    painter.setClipRect(contentsRect());
    painter.setPen(palette().color(foregroundRole()));
    painter.setFont(font());
    const QStringList words = Words(text());
    for (qsizetype i = 0; i < words.size(); ++i)
        painter.drawText(places[i], Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, words[i]);
}

} // namespace tk
