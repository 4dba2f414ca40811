// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

// Runs action on the modal dialog of type Dialog that the next click opens, and
// sets ran once it has: queue it before the click, then check ran.
// The dialog never outlives the action: a failed check returns from the action
// with the dialog still open, and its modal loop would hold the test until
// CTest's timeout. Any other modal window found instead is closed as well, so
// the click returns and the test fails on ran.
template <typename Dialog, typename Action>
void OnNextDialog(bool& ran, Action action)
{
    QTimer::singleShot(0, [&ran, action] {
        QWidget* modal = QApplication::activeModalWidget();
        auto* d = qobject_cast<Dialog*>(modal);
        if (!d) {
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            else if (modal)
                modal->close();
            return;
        }
        const QPointer<Dialog> open(d);
        action(*d);
        ran = true;
        if (open && open->isVisible())
            open->reject();
    });
}
