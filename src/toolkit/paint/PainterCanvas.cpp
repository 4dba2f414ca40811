// SPDX-License-Identifier: GPL-3.0-or-later
#include "PainterCanvas.h"

#include "toolkit/Twips.h"

#include <QPainter>

namespace tk {

// Turns drawing calls given in twips into QPainter calls, dividing by TwipsPerPixel without
// rounding and unpacking each 0xRRGGBB colour. Pens have width 0, which Qt draws one device pixel
// wide whatever the painter's scale.
QColor ToQColor(Rgb c)
{
    return QColor(static_cast<int>((c >> 16) & 0xff), static_cast<int>((c >> 8) & 0xff),
                  static_cast<int>(c & 0xff));
}

PainterCanvas::PainterCanvas(QPainter& painter, const QColor& background, const QSize& pixels)
    : painter_(painter), background_(background), size_(pixels)
{}

namespace {
QPointF At(int x, int y)
{
    return {static_cast<double>(x) / TwipsPerPixel, static_cast<double>(y) / TwipsPerPixel};
}

// Corners may come in either order: (300, 150) to (0, 0) is normalised to 20 by 10 pixels at the
// origin.
QRectF Between(int x1, int y1, int x2, int y2)
{
    return QRectF(At(x1, y1), At(x2, y2)).normalized();
}
} // namespace

void PainterCanvas::Clear()
{
    painter_.fillRect(QRect(QPoint(0, 0), size_), background_);
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2, Rgb colour)
{
    painter_.setPen(QPen(ToQColor(colour), 0));
    painter_.drawLine(At(x1, y1), At(x2, y2));
}

void PainterCanvas::Box(int x1, int y1, int x2, int y2, Rgb colour)
{
    painter_.setPen(QPen(ToQColor(colour), 0));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(Between(x1, y1, x2, y2));
}

void PainterCanvas::FilledBox(int x1, int y1, int x2, int y2, Rgb colour)
{
    const QColor c = ToQColor(colour);
    painter_.setPen(QPen(c, 0));
    painter_.setBrush(c);
    painter_.drawRect(Between(x1, y1, x2, y2));
    // The painter belongs to the caller, so it is not left with a filling brush.
    painter_.setBrush(Qt::NoBrush);
}

} // namespace tk
