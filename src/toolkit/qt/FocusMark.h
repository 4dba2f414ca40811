// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A keyboard focus that can be seen on every control of every window: a mark
// that stands out from whatever it is drawn on (FocusPaint.h).

#include "FocusPaint.h"

class QWidget;

namespace tk {

// The one focus mark, whatever has the focus:
// - a window (every Form, every message box): its push buttons, radio buttons,
//   check boxes, combo boxes and text fields carry the mark from the moment
//   they have the focus, through the application's style (FocusStyle.h);
// - an item view (the grid, a list): its current item, while the view has the
//   keyboard focus, carries the mark instead of the style's faint focus frame;
//   when the focus comes from the keyboard and nothing is current yet, the
//   first item that can be selected becomes current (without selecting it), so
//   that the mark shows where the arrow keys will start; while nothing is
//   current (an empty view) the mark goes round the inside of the view;
// - any other control (a figure, the graph's drawing) takes the focus by Tab,
//   so that a reader can reach it, and shows a frame round it while it has it.
// Marking a second time does nothing more.
void MarkFocus(QWidget* widget);

// The focus enters each exclusive group of radio buttons in window at its checked
// button, whichever that is, by Tab or as the window opens; so the arrow keys,
// which move the choice only from a checked button, move it from the start.
// Qt's buttons arrange this only once one of the group has had the focus.
// Without a checked button the focus enters at the first, as before.
void EnterRadioGroupsAtChoice(QWidget* window);

} // namespace tk
