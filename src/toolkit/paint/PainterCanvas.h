// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The canvas drawn with QPainter (QtGui): the graph window paints through it,
// and so do the pictures that the report command writes without any widget.

#include "toolkit/Surfaces.h"

#include <QColor>
#include <QSize>

class QPainter;

namespace tk {

// Draws in twips on a painter, one pixel wide pens.
class PainterCanvas : public Canvas
{
public:
    PainterCanvas(QPainter& painter, const QColor& background, const QSize& pixels);
    void Clear() override;
    void Line(int x1, int y1, int x2, int y2, Rgb colour) override;
    void Box(int x1, int y1, int x2, int y2, Rgb colour) override;
    void FilledBox(int x1, int y1, int x2, int y2, Rgb colour) override;

private:
    QPainter& painter_;
    QColor background_;
    QSize size_;
};

QColor ToQColor(Rgb colour);

} // namespace tk
