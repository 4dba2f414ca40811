// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Notices through the freedesktop notification service
// (org.freedesktop.Notifications on the session bus), as KDE and GNOME
// programs send them.

#include "toolkit/Notifier.h"

#include <QObject>

namespace tk {

class DBusNotifier : public QObject, public Notifier
{
    Q_OBJECT
public:
    // appName and desktopEntry name the program to the service: its title, and
    // its desktop entry's name, which is its icon's name too.
    DBusNotifier(QString appName, QString desktopEntry, QObject* parent = nullptr);

    // Asks the service without waiting for it: delivered comes with its answer,
    // false at once when there is no session bus. A call still waiting when the
    // notifier goes is dropped unanswered.
    void Send(const Notice& notice, std::function<void(bool delivered)> delivered) override;

private:
    QString appName_;
    QString desktopEntry_;
};

} // namespace tk
