// SPDX-License-Identifier: GPL-3.0-or-later
// The budget's alert as the desktop gets it: the window's own notifier over
// QtDBus, a notification service of the test's own on the private session bus
// that dbus-run-session starts (CTest runs this test under it). A connection
// the terminal appends passes the budget: the service gets one notice with the
// amounts, and neither a later connection nor a restart sends another.
#include "BudgetWindow.h"
#include "core/Settings.h"
#include "mainwin/mainform.h"
#include "toolkit/dbus/DBusNotifier.h"
#include "toolkit/paint/Fonts.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;

namespace {

const QString ServiceName = u"org.freedesktop.Notifications"_s;
const QString ServicePath = u"/org/freedesktop/Notifications"_s;

// The service's Notify, noting each call; Ping answers after every call that
// came before it on the same connection, so that a test can tell none is left.
class FakeNotifications : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Call
    {
        QString App;
        QString Icon;
        QString Summary;
        QString Body;
        QVariantMap Hints;
    };
    QList<Call> Calls() const
    {
        const QMutexLocker lock(&mutex_);
        return calls_;
    }

public slots:
    uint Notify(const QString& app, uint, const QString& icon, const QString& summary,
                const QString& body, const QStringList&, const QVariantMap& hints, int)
    {
        const QMutexLocker lock(&mutex_);
        calls_.append({app, icon, summary, body, hints});
        return static_cast<uint>(calls_.size());
    }
    QString Ping() { return u"pong"_s; }

private:
    mutable QMutex mutex_;
    QList<Call> calls_;
};

// The service on a connection of its own, answered from a thread of its own,
// so that the window's thread may wait for its answers.
class ServiceOnBus
{
public:
    ServiceOnBus()
    {
        service_.moveToThread(&thread_);
        thread_.start();
        bus_ = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QDBusConnection::SessionBus, Connection));
        registered_ =
            bus_->isConnected() &&
            bus_->registerObject(ServicePath, &service_, QDBusConnection::ExportAllSlots) &&
            bus_->registerService(ServiceName);
    }
    ~ServiceOnBus()
    {
        bus_->unregisterService(ServiceName);
        bus_->unregisterObject(ServicePath);
        bus_.reset();
        QDBusConnection::disconnectFromBus(Connection);
        thread_.quit();
        thread_.wait();
    }
    bool Registered() const { return registered_; }
    // Every notice the window sent before now has arrived.
    QList<FakeNotifications::Call> CallsSoFar() const
    {
        const QDBusMessage pong = QDBusConnection::sessionBus().call(
            QDBusMessage::createMethodCall(ServiceName, ServicePath, ServiceName, u"Ping"_s));
        if (pong.type() != QDBusMessage::ReplyMessage)
            qWarning("the test's notification service did not answer");
        return service_.Calls();
    }

private:
    inline static const QString Connection = u"kelbrin-test-notifications"_s;
    FakeNotifications service_;
    QThread thread_;
    std::unique_ptr<QDBusConnection> bus_;
    bool registered_ = false;
};

// May 1996 on the 10th, budget 3,000 yen: 700 yen so far, 1,750 expected; the
// window's notices go to the desktop's service (the state names none).
struct Window : BudgetWindow
{
    Window() : BudgetWindow(3000, Notices::ToTheDesktop) {}
};

} // namespace

class TestBudgetDBus : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        tk::InstallFontSubstitutions();
        // Only a bus of the test's own: never the desktop's, whose service
        // would show the notices to whoever is at the machine.
        QVERIFY2(!qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS").contains(u"no-session-bus"_s),
                 "run this test under dbus-run-session, as CTest does");
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "no session bus");
        QVERIFY2(!QDBusConnection::sessionBus().interface()->isServiceRegistered(ServiceName),
                 "a notification service is on this bus already: it is not a private one");
    }

    // Nothing takes the notice: the notifier says so, and the window marks it.
    void withoutAServiceTheNoticeIsMarked()
    {
        tk::DBusNotifier notifier(u"Kelbrin32 Tally"_s, u"io.github.kelbrin.Kelbrin32Tally"_s);
        std::optional<bool> delivered;
        notifier.Send({u"summary"_s, u"body"_s}, [&delivered](bool taken) { delivered = taken; });
        QTRY_VERIFY(delivered.has_value());
        QCOMPARE(*delivered, false);

        Window w;
        w.AppendLine(HistoryFileLine("PCVAN", "1996/05/09", "20:00:00", "20:25:00"));
        QTRY_COMPARE_WITH_TIMEOUT(
            w.Status(),
            u"1996年05月　これまで 1,200円　月末見込み 3,300円　予算 3,000円\n"
            u"※月末見込みが予算を超えます"_s,
            5000);
    }

    void appendedConnectionIsNotifiedOnce()
    {
        const ServiceOnBus service;
        QVERIFY(service.Registered());
        Window w;
        QCOMPARE(w.Status(), u"1996年05月　これまで 700円　月末見込み 1,750円　予算 3,000円"_s);
        QVERIFY(service.CallsSoFar().isEmpty());

        w.AppendLine(HistoryFileLine("PCVAN", "1996/05/09", "20:00:00", "20:25:00"));
        const QString passed = u"1996年05月　これまで 1,200円　月末見込み 3,300円　予算 3,000円"_s;
        QTRY_COMPARE_WITH_TIMEOUT(w.Status(), passed, 3000);
        const QList<FakeNotifications::Call> calls = service.CallsSoFar();
        QCOMPARE(calls.size(), 1);
        QCOMPARE(calls[0].App, u"Kelbrin32 Tally"_s);
        QCOMPARE(calls[0].Icon, u"io.github.kelbrin.Kelbrin32Tally"_s);
        QCOMPARE(calls[0].Hints.value(u"desktop-entry"_s).toString(),
                 u"io.github.kelbrin.Kelbrin32Tally"_s);
        QCOMPARE(calls[0].Summary, u"月末見込みが予算を超えます"_s);
        QCOMPARE(calls[0].Body,
                 u"1996年05月：これまで 1,200円、月末見込み 3,300円、予算 3,000円"_s);

        // Another connection, still over the budget: nothing more to say.
        w.AppendLine(HistoryFileLine("PCVAN", "1996/05/09", "21:00:00", "21:01:00"));
        QTRY_VERIFY_WITH_TIMEOUT(w.Status().contains(u"これまで 1,220円"_s), 3000);
        QCOMPARE(service.CallsSoFar().size(), 1);
        // Taken by the service: no mark on the status line.
        QVERIFY(!w.Status().contains(u'※'));

        // Started again over the same settings: the month was told already.
        w.form.reset();
        w.Open();
        QVERIFY(w.Status().contains(u"これまで 1,220円"_s));
        QCOMPARE(service.CallsSoFar().size(), 1);
    }
};

QTEST_MAIN(TestBudgetDBus)
#include "test_budget_dbus.moc"
