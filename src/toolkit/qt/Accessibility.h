// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology (AT-SPI, read by Orca) is told about our windows
// beyond what Qt's widgets tell by themselves.

#include <QAccessible>
#include <QString>

class QLabel;
class QWidget;

namespace tk {

// Our windows to assistive technology: the main window is a frame, every other
// window (message boxes included) a dialog that reports whether it is modal; a
// label given a unit reads with it. Every Form calls it as it is made.
class Form;
void InstallAccessibility(Form* window);

// The label reads its text followed by unit ("1996" as "1996年"), its name
// following every change of its text. Call before the label is first shown.
void SetAccessibleUnit(QLabel* label, const QString& unit);

// A plain widget (a drawing, a colour swatch) read as what it shows: a chart, a
// graphic. Call before the widget is first shown.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// A control that takes the focus only so that a reader can reach it (a figure,
// the graph's drawing) shows a frame around it while it has the focus.
void MarkFocus(QWidget* control);

} // namespace tk
