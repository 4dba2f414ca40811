// SPDX-License-Identifier: GPL-3.0-or-later
// The grid's mouse and keys: reported in the toolkit's terms (buttons, shift
// state, twips), the copy key and the popup keys.
#include "QtGrid.h"

#include "toolkit/Twips.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tk {

namespace {
int ButtonValue(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton:
        return LeftButton;
    case Qt::RightButton:
        return RightButton;
    case Qt::MiddleButton:
        return MiddleButton;
    default:
        return 0;
    }
}

int ShiftValue(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? 1 : 0) | (m & Qt::ControlModifier ? 2 : 0) |
           (m & Qt::AltModifier ? 4 : 0);
}
} // namespace

void QtGrid::mousePressEvent(QMouseEvent* event)
{
    // A click on the fixed cells selects nothing (least of all a cell scrolled under them).
    if (!InFixedArea(event->position().toPoint()))
        QTableWidget::mousePressEvent(event);
    const QPoint p = event->position().toPoint();
    emit GridMouseDown(ButtonValue(event->button()), ShiftValue(event->modifiers()), ToTwips(p.x()),
                       ToTwips(p.y()));
}

void QtGrid::mouseReleaseEvent(QMouseEvent* event)
{
    if (!InFixedArea(event->position().toPoint()))
        QTableWidget::mouseReleaseEvent(event);
    const QPoint p = event->position().toPoint();
    emit GridMouseUp(ButtonValue(event->button()), ShiftValue(event->modifiers()), ToTwips(p.x()),
                     ToTwips(p.y()));
}

void QtGrid::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!InFixedArea(event->position().toPoint()))
        QTableWidget::mouseDoubleClickEvent(event);
}

void QtGrid::mouseMoveEvent(QMouseEvent* event)
{
    if (!InFixedArea(event->position().toPoint()))
        QTableWidget::mouseMoveEvent(event);
}

void QtGrid::keyPressEvent(QKeyEvent* event)
{
    const bool menuKey = event->key() == Qt::Key_Menu ||
                         (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier);
    if (event->matches(QKeySequence::Copy)) {
        event->accept();
        emit GridCopy();
        return;
    }
    if (!menuKey) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    QPoint at(0, 0);
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        const QRect area = viewport()->rect();
        const QPoint corner = visualRect(current).bottomLeft();
        at = QPoint(std::clamp(corner.x(), 0, std::max(0, area.width() - 1)),
                    std::clamp(corner.y(), 0, std::max(0, area.height() - 1)));
    }
    event->accept();
    emit GridMenuKey(ToTwips(at.x()), ToTwips(at.y()));
}

std::optional<CellRange> QtGrid::SelectedBlock() const
{
    const QList<QTableWidgetSelectionRange> ranges = selectedRanges();
    if (ranges.isEmpty())
        return std::nullopt;
    CellRange block{ranges.first().topRow(), ranges.first().leftColumn(),
                    ranges.first().bottomRow(), ranges.first().rightColumn()};
    for (const QTableWidgetSelectionRange& r : ranges) {
        block.Top = std::min(block.Top, r.topRow());
        block.Left = std::min(block.Left, r.leftColumn());
        block.Bottom = std::max(block.Bottom, r.bottomRow());
        block.Right = std::max(block.Right, r.rightColumn());
    }
    return block;
}

void QtGrid::contextMenuEvent(QContextMenuEvent* event)
{
    // The popups open on the right button's release and on the key press above;
    // the window system's own menu event for the Menu key would open a second one.
    event->accept();
}

} // namespace tk
