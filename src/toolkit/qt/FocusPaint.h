// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the focus mark looks: its colour over a background, its width, and the
// room a row of text leaves for it.

#include <QColor>

class QFont;
class QPainter;
class QRect;
class QWidget;

namespace tk {

// The contrast ratio of two colours as WCAG 2 defines it: 1 (none) to 21.
double ContrastRatio(const QColor& a, const QColor& b);

// The mark's colour over a background: black or white, whichever stands out more
// (at least 4.58:1 over any colour).
QColor FocusMarkColour(const QColor& background);

// The mark's width in pixels.
constexpr int FocusMarkWidth = 2;

// The pixels a row of text in font needs so that the mark, drawn just inside
// the row, leaves its characters whole, at any resolution.
int RowPixelsForMark(const QFont& font);

// Paints the mark: a frame FocusMarkWidth pixels wide (less in a smaller
// rectangle) just inside rect.
void PaintFocusMark(QPainter* painter, const QRect& rect, const QColor& colour);

// The colour a control is seen on: that of the first widget from the control up
// to its window that fills its own background. Invalid without a control.
QColor BackgroundBehind(const QWidget* control);

} // namespace tk
