// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What assistive technology (AT-SPI, read by Orca) is told about our windows
// beyond what Qt's widgets tell by themselves.

#include <QAccessible>
#include <QString>

class QLabel;
class QMessageBox;
class QWidget;

namespace tk {

// Our windows to assistive technology: the main window is a frame, every other
// window (message boxes included) a dialog that reports whether it is modal; a
// label given a unit reads with it. Every Form calls it as it is made.
void InstallAccessibility(QWidget* window);

// The label reads its text followed by unit ("1996" as "1996年"), its name
// following every change of its text. Call before the label is first shown.
void SetAccessibleUnit(QLabel* label, const QString& unit);

// A plain widget (a drawing, a colour swatch) read as what it shows: a chart, a
// graphic. Call before the widget is first shown.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// A widget that only draws (an empty framed box, a spacer) and means nothing to
// a reader: left out of its window's accessible children, as Qt leaves out its
// own focus frame, so that a reader never meets it; reached all the same (by an
// event) it reads as a blank space (AT-SPI filler), not as an empty label. For
// a widget placed directly on one of our windows; call before it is first shown.
void SetDecorative(QWidget* widget);

// The message box's icon, an image, reads as what it means: 警告, 情報, 質問 or
// エラー. Call once the box has its icon.
void NameMessageIcon(QMessageBox& box);

// The grid to a reader: a table whose rows are the grid's rows below its fixed
// rows (the heading row is its column headers, not a row), and whose cells and
// headers read the grid's own texts. Each grid calls it as it is made.
class AccessibleGridView;
void InstallAccessibility(AccessibleGridView* grid);

} // namespace tk
