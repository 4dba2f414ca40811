// SPDX-License-Identifier: GPL-3.0-or-later
#include "FocusPaint.h"

#include <QFontMetrics>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace tk {

namespace {

// Undoes the sRGB curve of one channel, so that Luminance weighs linear light: 0 gives 0 and 255
// gives 1.
double Channel(int value)
{
    const double c = value / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * Channel(rgb.red()) + 0.7152 * Channel(rgb.green()) +
           0.0722 * Channel(rgb.blue());
}

} // namespace

int RowPixelsForMark(const QFont& font)
{
    // The mark and one clear pixel, both above and below the text: 2 * (2 + 1) = 6 pixels more
    // than the font's height.
    return QFontMetrics(font).height() + 2 * (FocusMarkWidth + 1);
}

void PaintFocusMark(QPainter* painter, const QRect& rect, const QColor& colour)
{
    const QRect& r = rect;
    // Half the shorter side at most, so that opposite bars never overlap: a height of 3 gives 1,
    // and a height of 1 gives 0, which paints nothing.
    const int w = std::min({FocusMarkWidth, r.width() / 2, r.height() / 2});
    if (w <= 0)
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setPen(Qt::NoPen);
    painter->setBrush(colour);
    // A frame of whole pixels.
    painter->drawRect(QRect(r.left(), r.top(), r.width(), w));
    // QRect's bottom() is its last row, hence the + 1: from top 0 with height 20 and w 2, the bar
    // starts at 18 and fills rows 18 and 19.
    painter->drawRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w));
    painter->drawRect(QRect(r.left(), r.top(), w, r.height()));
    painter->drawRect(QRect(r.right() - w + 1, r.top(), w, r.height()));
    painter->restore();
}

QColor BackgroundBehind(const QWidget* control)
{
    // The window ends the walk even if it doesn't fill its background itself.
    for (const QWidget* w = control; w; w = w->parentWidget())
        if (w->autoFillBackground() || w->isWindow())
            return w->palette().color(w->backgroundRole());
    return {};
}

double ContrastRatio(const QColor& a, const QColor& b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    // The lighter colour goes on top, so the order of the arguments doesn't matter. Adding 0.05
    // keeps the divisor above zero: white on black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor FocusMarkColour(const QColor& background)
{
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
}

} // namespace tk
