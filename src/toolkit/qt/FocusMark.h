// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A keyboard focus that can be seen in the grid and the lists: the current cell
// or row carries a mark that stands out from whatever it is drawn on. The other
// controls carry the same mark (FocusStyle.h).

#include <QColor>

class QAbstractItemView;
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

// From now on the view's current item, while the view has the keyboard focus,
// is drawn with the mark instead of the style's faint focus frame; and when the
// focus comes from the keyboard and nothing is current yet, the first item that
// can be selected becomes current (without selecting it), so that the mark shows
// where the arrow keys will start. While nothing is current (an empty view) the
// mark goes round the inside of the view instead. Does nothing the second time.
void MarkFocusClearly(QAbstractItemView* view);

// The focus enters each exclusive group of radio buttons in window at its checked
// button, whichever that is, by Tab or as the window opens; so the arrow keys,
// which move the choice only from a checked button, move it from the start.
// Qt's buttons arrange this only once one of the group has had the focus.
// Without a checked button the focus enters at the first, as before.
void EnterRadioGroupsAtChoice(QWidget* window);

} // namespace tk
