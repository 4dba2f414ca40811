// SPDX-License-Identifier: GPL-3.0-or-later
#include "DrawingArea.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

void DrawingArea::contextMenuEvent(QContextMenuEvent* event)
{
    // The popup opens on the right button's release and on the keys below, as
    // the grid's does; the window system's own event would open a second.
    event->accept();
}

void DrawingArea::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        emit MenuRequested(mapToGlobal(event->position().toPoint()));
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void DrawingArea::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Menu ||
        (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier)) {
        event->accept();
        emit MenuRequested(mapToGlobal(KeyboardMenuPlace()));
        return;
    }
    QWidget::keyPressEvent(event);
}
