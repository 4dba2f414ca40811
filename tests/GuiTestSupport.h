// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QLabel>
#include <QTimer>

// Runs action on the modal dialog of type Dialog that the next click opens, and
// sets ran once it has: queue it before the click, then check ran.
template <typename Dialog, typename Action>
void OnNextDialog(bool& ran, Action action)
{
    QTimer::singleShot(0, [&ran, action] {
        auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (!d)
            return;
        action(*d);
        ran = true;
    });
}

// The label shows its whole text: laid out as QLabel lays it out (its alignment,
// its word wrap, the indent that a framed label keeps on its aligned side), the
// text stays inside the label's contents.
inline bool ShowsWhole(const QLabel* label)
{
    QRect room = label->contentsRect().marginsRemoved(
        QMargins(label->margin(), label->margin(), label->margin(), label->margin()));
    if (label->frameWidth() > 0 && label->indent() < 0) {
        const int indent = label->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
        if (label->alignment() & Qt::AlignLeft)
            room.setLeft(room.left() + indent);
        if (label->alignment() & Qt::AlignRight)
            room.setRight(room.right() - indent);
    }
    const int flags =
        static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return room.contains(label->fontMetrics().boundingRect(room, flags, label->text()));
}
