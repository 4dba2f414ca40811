// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A window's drawing that offers a popup: on the right button's release, the
// Menu key and Shift+F10, as the grids do.

#include <QWidget>

class DrawingArea : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    // The popup at a global position.
    void MenuRequested(const QPoint& global);

protected:
    // Where a popup opened from the keyboard has its top left corner: at what
    // the drawing marks as current, if anything, else its own top left.
    virtual QPoint KeyboardMenuPlace() const { return {}; }

    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
