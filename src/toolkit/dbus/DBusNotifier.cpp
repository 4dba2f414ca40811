// SPDX-License-Identifier: GPL-3.0-or-later
#include "DBusNotifier.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QVariantMap>

namespace tk {

namespace {

// A service that takes this long does not answer: the window says it instead.
constexpr int AnswerMs = 10000;

} // namespace

DBusNotifier::DBusNotifier(QString appName, QString desktopEntry, QObject* parent)
    : QObject(parent), appName_(std::move(appName)), desktopEntry_(std::move(desktopEntry))
{}

void DBusNotifier::Send(const Notice& notice, std::function<void(bool)> delivered)
{
    const auto tell = [delivered](bool taken) {
        if (delivered)
            delivered(taken);
    };
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        tell(false);
        return;
    }
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.Notifications"),
        QStringLiteral("/org/freedesktop/Notifications"),
        QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("Notify"));
    // app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout
    // (-1: as the service sees fit).
    const QVariantMap hints{{QStringLiteral("desktop-entry"), desktopEntry_}};
    call << appName_ << 0U << desktopEntry_ << notice.Summary << notice.Body << QStringList()
         << hints << -1;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, AnswerMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [tell](QDBusPendingCallWatcher* w) {
        const bool taken = !w->isError();
        w->deleteLater();
        tell(taken);
    });
}

} // namespace tk
