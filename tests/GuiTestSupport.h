// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QApplication>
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
