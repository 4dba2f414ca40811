// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/History.h"
#include "core/HostFile.h"
#include "core/Paths.h"
#include "dialogs/host1.h"
#include "dialogs/host2.h"
#include "toolkit/paint/Fonts.h"
#include "views/HostRows.h"

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <csignal>
#include <functional>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

// Drives the two host dialogs with simulated clicks and keys, then checks the widgets, the shared
// AppState, the message boxes and the saved host file. A test builds its own TestEnv, usually
// fills its host table, and opens host1 over that state. The modal host2 is reached from inside
// host1's own event handling, so its steps are queued on a timer before the click or key that
// opens it. The dialogs communicate through the host table and RefreshFlag, which also decides
// whether closing host1 asks for confirmation. The environment must be declared before the dialog
// so that the state outlives it.
const QString Niftyserve = QStringLiteral("NIFTY-SERVE 1234567A"); // 20 characters
const QString Pcvan = QStringLiteral("PC-VAN  TOKYO 99 ABC");
const QString Third = QStringLiteral("ASAHI-NET  03-1234-5");

// The one text that closingWarnsByRefreshFlag accepts as the warning on closing host1.
const QString Warning = QStringLiteral("更新されたデータは登録されません");

// Shows host1 over the state and waits for its first activation.
struct OpenHost1
{
    // The dialog refers to the caller's state, so later changes to the host table are seen by the
    // test and the dialog alike. A failed check in here marks the test as failed but returns only
    // from this constructor, so the test body still runs on.
    explicit OpenHost1(AppState& state) : dialog(state)
    {
        // The spy must exist before show(), or an activation sent during show() would be lost. In
        // that case wait() sees no further signal and returns false after two seconds, and the
        // count decides instead.
        QSignalSpy activated(&dialog, &tk::Form::Activated);
        dialog.show();
        QVERIFY(activated.wait(2000) || activated.count() > 0);
    }
    host1 dialog;
};

void SetHosts(AppState& state, const QStringList& names, const QList<int>& classes)
{
    // Adds to whatever the table already holds, without clearing it. Each class goes to the slot
    // that Add returns, and a host beyond the end of the class list gets 0, the default of
    // QList::value.
    for (int i = 0; i < names.size(); ++i)
        state.HostTable[state.HostTable.Add(names.at(i))].Class =
            static_cast<qint16>(classes.value(i));
}

// Every host's class, in slot order (saved: the one its Cancel restores).
QList<qint16> Classes(const AppState& state, bool saved = false)
{
    // The values are copied out, so a list taken before a step can be compared with one taken
    // after it.
    QList<qint16> classes;
    for (const Host& host : state.HostTable)
        classes << (saved ? host.SavedClass : host.Class);
    return classes;
}

// Double-clicks row `row` of host1's list and, in the host2 that opens, runs act.
bool DoubleClickRow(host1& dialog, int row, const std::function<void(host2&)>& act)
{
    // Stays false when no host2 was the active modal widget, so callers must check the result.
    // Otherwise checks inside act could be skipped without the test noticing.
    bool ran = false;
    // Queued before the mouse events because the double-click does not return until host2 has
    // closed. The timer fires in host2's own event loop, while these captured locals are still
    // alive.
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<host2*>(QApplication::activeModalWidget());
        if (!d)
            return;
        ran = true;
        act(*d);
        // A failed check inside act must not leave the test waiting on host2.
        if (d->isVisible())
            d->reject();
    });
    // The rectangle is in viewport coordinates, which is why the events go to the viewport and not
    // to the list itself.
    const QRect rect = dialog.List1->visualItemRect(dialog.List1->item(row));
    QTest::mouseClick(dialog.List1->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(dialog.List1->viewport(), Qt::LeftButton, {}, rect.center());
    return ran;
}

} // namespace

// Qt Test runs the private slots in order and calls a slot once per row of the function with the
// same name plus _data. RefreshFlag runs through these tests: 0 while nothing has been done, 1
// once host2 has opened or the hosts were registered, 2 once a class has been chosen in host2.
class TestDialogsHost : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the dialogs are created with the font substitutions
    // already in place.
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void listRowsShowCutNamesAndClassNames_data()
    {
        // A row is the first 15 characters of the name followed directly by the class name.
        // "NIFTY-SERVE 1234567A" is cut to "NIFTY-SERVE 123", while the six characters of "PC-VAN"
        // get no padding.
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("hostClass");
        QTest::addColumn<QString>("row");
        // clang-format off
        QTest::newRow("long name cut")  << Niftyserve << 1 << QStringLiteral("NIFTY-SERVE 123NIFTY-SERVE ROAD 1,2");
        QTest::newRow("short name")     << QStringLiteral("PC-VAN") << 0 << QStringLiteral("PC-VAN（未設定）");
        QTest::newRow("class 2")        << Pcvan << 2 << QStringLiteral("PC-VAN  TOKYO 9NIFTY-SERVE ROAD 3,4,5");
        QTest::newRow("class 4")        << Pcvan << 4 << QStringLiteral("PC-VAN  TOKYO 9PC-VAN（9600/14400/28800bp従量制)");
        QTest::newRow("class 6 cut 30") << Pcvan << 6 << QStringLiteral("PC-VAN  TOKYO 9PC-VAN（9600,14400,28800 月額固定制");
        // Class 7 has no name, so its number is shown instead: the final 7 is the class, not part
        // of the host name, whose first 15 characters end in 9.
        QTest::newRow("class 7 digit")  << Pcvan << 7 << QStringLiteral("PC-VAN  TOKYO 97");
        // clang-format on
    }
    void listRowsShowCutNamesAndClassNames()
    {
        QFETCH(QString, name);
        QFETCH(int, hostClass);
        QFETCH(QString, row);
        TestEnv env;
        // The host under test sits in slot 1 behind a fixed one of class 3, so the check on row 0
        // also shows that a row takes the class of its own slot.
        SetHosts(*env.state, {Third, name}, {3, hostClass});
        OpenHost1 open(*env.state);
        host1& d = open.dialog;
        QCOMPARE(d.List1->count(), 2);
        QCOMPARE(d.List1->item(0)->text(), QStringLiteral("ASAHI-NET  03-1PC-VAN 高速対応"));
        QCOMPARE(d.List1->item(1)->text(), row);
        QCOMPARE(d.windowTitle(), QStringLiteral("HOSTﾌﾟﾛﾊﾟﾃｨ"));
        QCOMPARE(d.Label1->text(), QStringLiteral("ホスト"));
        QCOMPARE(d.Label2->text(), QStringLiteral("ホスト名"));
        QCOMPARE(d.Command1->text(), QStringLiteral("ＯＫ"));
        QCOMPARE(d.Command2->text(), QStringLiteral("登録"));
        QCOMPARE(d.Command3->text(), QStringLiteral("CANCEL"));
        QCOMPARE(d.List1->font().family(), tk::FixedSys());
        QVERIFY(d.Label2->x() > d.Label1->x());
        // Opening host1 has to back up the classes. SetHosts sets only Class, so equal lists mean
        // that the dialog filled in SavedClass.
        QCOMPARE(Classes(*env.state, true), Classes(*env.state));
    }

    void host2ShowsTheWholeNameAndSetsTheClass_data()
    {
        QTest::addColumn<int>("startClass");
        // host2 lists classes 0 to 6 and its row number is the class. Class 7 therefore has no
        // row, and the list opens with nothing selected, as -1.
        QTest::addColumn<int>("selectedItem"); // in host2 as it opens
        QTest::addColumn<QString>("how");      // "ok", "double-click", "cancel", "ok unchosen"
        QTest::addColumn<int>("choose");
        QTest::addColumn<int>("endClass");
        QTest::addColumn<int>("endFlag");
        // clang-format off
        QTest::newRow("OK")                  << 0 << 0  << "ok"           << 5 << 5 << 2;
        QTest::newRow("double-click")        << 3 << 3  << "double-click" << 1 << 1 << 2;
        QTest::newRow("CANCEL")              << 2 << 2  << "cancel"       << 6 << 2 << 1;
        // OK without a selection leaves class 7 as it was and the flag at 1, so no row number of
        // -1 ends up in the table. The 0 under "choose" is not clicked in this case.
        QTest::newRow("class 7 unchosen OK") << 7 << -1 << "ok unchosen"  << 0 << 7 << 1;
        QTest::newRow("class 7 chosen")      << 7 << -1 << "ok"           << 4 << 4 << 2;
        QTest::newRow("title bar's close")   << 2 << 2  << "title bar"    << 6 << 2 << 1;
        // clang-format on
    }
    void host2ShowsTheWholeNameAndSetsTheClass()
    {
        QFETCH(int, startClass);
        QFETCH(int, selectedItem);
        QFETCH(QString, how);
        QFETCH(int, choose);
        QFETCH(int, endClass);
        QFETCH(int, endFlag);
        TestEnv env;
        // Slot 0 keeps class 1 throughout and is compared at the end, to catch a choice written to
        // the wrong host.
        SetHosts(*env.state, {Niftyserve, Pcvan}, {1, startClass});
        OpenHost1 open(*env.state);
        host1& d = open.dialog;

        const bool ran = DoubleClickRow(d, 1, [&](host2& h) {
            QCOMPARE(h.windowTitle(), QStringLiteral("ホスト関連づけ"));
            QCOMPARE(h.Label2->text(), Pcvan);
            QCOMPARE(h.Label1->text(), QStringLiteral("ホスト"));
            QCOMPARE(h.Label3->text(), QStringLiteral("ホスト名"));
            QCOMPARE(h.List1->count(), 7);
            QCOMPARE(h.List1->item(4)->text(),
                     QStringLiteral("PC-VAM 9600/14400/28800/ISDN 従量制"));
            QCOMPARE(h.List1->currentRow(), selectedItem);
            QCOMPARE(h.List1->selectedItems().size(), selectedItem < 0 ? 0 : 1);
            // The flag is already 1 while host2 is open, before any choice. That is why leaving by
            // CANCEL or the title bar ends at 1 and not 0.
            QCOMPARE(int(env.state->RefreshFlag), 1);
            QCOMPARE(int(env.state->CurrentHost), 1);
            const QRect rect = h.List1->visualItemRect(h.List1->item(choose));
            if (how == QLatin1String("ok")) {
                QTest::mouseClick(h.List1->viewport(), Qt::LeftButton, {}, rect.center());
                h.Command1->click();
            } else if (how == QLatin1String("title bar")) {
                // Row 6 is selected first, so the test proves that closing the window discards a
                // selection and does not merely find nothing to store.
                QTest::mouseClick(h.List1->viewport(), Qt::LeftButton, {}, rect.center());
                h.windowHandle()->close();
            } else if (how == QLatin1String("ok unchosen")) {
                h.Command1->click();
            } else if (how == QLatin1String("double-click")) {
                QTest::mouseClick(h.List1->viewport(), Qt::LeftButton, {}, rect.center());
                QTest::mouseDClick(h.List1->viewport(), Qt::LeftButton, {}, rect.center());
            } else {
                // Reached for "cancel" and for any other text not matched above, so a new value of
                // "how" needs its own branch. As with the title bar, a row is selected first to
                // show that it is dropped.
                QTest::mouseClick(h.List1->viewport(), Qt::LeftButton, {}, rect.center());
                h.Command2->click();
            }
        });
        // The checks in the lambda return only from the lambda, so this line is what proves that
        // host2 opened at all.
        QVERIFY(ran);
        QCOMPARE(int(env.state->HostTable[1].Class), endClass);
        QCOMPARE(int(env.state->HostTable[0].Class), 1);
        QCOMPARE(int(env.state->RefreshFlag), endFlag);
        // host1 became active again: the row and the backup show the class now.
        QCOMPARE(d.List1->item(1)->text(), HostListRow(Pcvan, endClass));
        // The backup follows the choice. With class 0 changed to 5 it becomes 5, so a later CANCEL
        // in host1 would restore 5 and not 0.
        QCOMPARE(int(env.state->HostTable[1].SavedClass), endClass);
        QCOMPARE(env.msg.Unexpected(), 0);
    }

    void closingWarnsByRefreshFlag_data()
    {
        // The flag left by this step picks the button that warns. At 1, after a cancelled host2 or
        // a registration, CANCEL warns and OK is quiet. At 2, after a class was chosen, OK warns
        // and CANCEL is quiet. At 0 CANCEL is quiet.
        QTest::addColumn<QString>("before"); // "host2 cancel", "host2 choose", "register", ""
        QTest::addColumn<QString>("button"); // "ok", "cancel"
        QTest::addColumn<bool>("warned");
        // Used only when a warning is due; the quiet rows carry a 0 that is not queued.
        QTest::addColumn<int>("answer"); // to the warning
        QTest::addColumn<bool>("closed");
        // clang-format off
        QTest::newRow("host2 CANCEL then CANCEL warns") << "host2 cancel" << "cancel" << true  << int(tk::MsgAnswer::Ok)     << true;
        QTest::newRow("host2 CANCEL then OK is quiet")  << "host2 cancel" << "ok"     << false << 0                          << true;
        QTest::newRow("register then CANCEL warns")     << "register"     << "cancel" << true  << int(tk::MsgAnswer::Ok)     << true;
        QTest::newRow("register then OK is quiet")      << "register"     << "ok"     << false << 0                          << true;
        QTest::newRow("class chosen then OK warns")     << "host2 choose" << "ok"     << true  << int(tk::MsgAnswer::Ok)     << true;
        QTest::newRow("class chosen then CANCEL quiet") << "host2 choose" << "cancel" << false << 0                          << true;
        // Answering the warning with Cancel calls off the closing, so host1 stays visible.
        QTest::newRow("warning cancelled stays open")   << "host2 choose" << "ok"     << true  << int(tk::MsgAnswer::Cancel) << false;
        QTest::newRow("untouched CANCEL is quiet")      << ""             << "cancel" << false << 0                          << true;
        // The title bar's close (and Alt+F4) is CANCEL.
        QTest::newRow("host2 CANCEL then title bar warns") << "host2 cancel" << "title bar" << true  << int(tk::MsgAnswer::Ok)     << true;
        QTest::newRow("register then title bar warns")     << "register"     << "title bar" << true  << int(tk::MsgAnswer::Ok)     << true;
        QTest::newRow("title bar warning cancelled")       << "register"     << "title bar" << true  << int(tk::MsgAnswer::Cancel) << false;
        QTest::newRow("class chosen then title bar quiet") << "host2 choose" << "title bar" << false << 0                          << true;
        QTest::newRow("untouched title bar is quiet")      << ""             << "title bar" << false << 0                          << true;
        // clang-format on
    }
    void closingWarnsByRefreshFlag()
    {
        QFETCH(QString, before);
        QFETCH(QString, button);
        QFETCH(bool, warned);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        TestEnv env;
        SetHosts(*env.state, {Niftyserve, Pcvan}, {1, 3});
        OpenHost1 open(*env.state);
        host1& d = open.dialog;

        if (before == QLatin1String("register")) {
            d.Command2->click();
        } else if (!before.isEmpty()) {
            // Both variants open host2 on slot 0, which has class 1. "host2 choose" moves it to
            // class 2, and "host2 cancel" only raises the flag to 1.
            const bool choose = before == QLatin1String("host2 choose");
            QVERIFY(DoubleClickRow(d, 0, [choose](host2& h) {
                if (choose) {
                    h.List1->setCurrentRow(2);
                    h.Command1->click();
                } else {
                    h.Command2->click();
                }
            }));
        }
        // Taken after the preparation and before closing, so the final comparison shows only what
        // closing does to the classes.
        const QList<qint16> classes = Classes(*env.state);
        // The answer has to be waiting before the button is pressed, because the warning comes up
        // during that call.
        if (warned)
            env.msg.Queue(static_cast<tk::MsgAnswer>(answer));
        if (button == QLatin1String("title bar"))
            d.windowHandle()->close();
        else
            (button == QLatin1String("ok") ? d.Command1 : d.Command3)->click();

        QCOMPARE(env.msg.Texts(), warned ? QStringList{Warning} : QStringList{});
        if (warned)
            QCOMPARE(env.msg.Messages().at(0).Style, tk::MsgStyle::OkCancelQuestion);
        QCOMPARE(env.msg.Unexpected(), 0);
        QCOMPARE(d.isVisible(), !closed);
        // A chosen class stays in effect after the dialog has gone.
        QCOMPARE(Classes(*env.state), classes);
    }

    void enterOnAHostRowOpensItsClass()
    {
        TestEnv env;
        SetHosts(*env.state, {Niftyserve, Pcvan}, {1, 3});
        OpenHost1 open(*env.state);
        host1& d = open.dialog;
        // Focus is only reported for the active window, so the check below would fail if it ran
        // before activation.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Usable without a mouse from the start: the list has the focus.
        QCOMPARE(QApplication::focusWidget(), d.List1);
        // Home followed by Down lands on row 1 whichever row was current before.
        QTest::keyClick(d.List1, Qt::Key_Home);
        QTest::keyClick(d.List1, Qt::Key_Down);
        QCOMPARE(d.List1->currentRow(), 1);

        bool ran = false;
        // Queued ahead of the Return key for the same reason as in DoubleClickRow: the key press
        // does not return while host2 is open.
        QTimer::singleShot(0, [&] {
            auto* h = qobject_cast<host2*>(QApplication::activeModalWidget());
            if (!h)
                return;
            ran = true;
            // host2 from the keyboard too: its list has the focus, Enter is its OK.
            if (QTest::qWaitFor([h] { return QApplication::activeWindow() == h; }) &&
                QApplication::focusWidget() == h->List1) {
                // host2 opens on row 3, the host's present class. Down moves to row 4 and Return
                // accepts it, which gives the class 4 expected below. If host2 never gets the
                // focus, no keys are sent and the class stays at 3.
                QTest::keyClick(h->List1, Qt::Key_Down);
                QTest::keyClick(h->List1, Qt::Key_Return);
            }
            if (h->isVisible())
                h->reject();
        });
        QTest::keyClick(d.List1, Qt::Key_Return);
        QVERIFY(ran);
        QCOMPARE(int(env.state->CurrentHost), 1);
        QCOMPARE(int(env.state->HostTable[1].Class), 4);
        QCOMPARE(int(env.state->RefreshFlag), 2);
        // Enter on the row did not also press ＯＫ; the keyboard carries on at the host.
        QVERIFY(d.isVisible());
        QCOMPARE(d.List1->currentRow(), 1);
        QCOMPARE(d.List1->item(1)->text(), HostListRow(Pcvan, 4));
        QCOMPARE(env.msg.Unexpected(), 0);
    }

    // With an empty table there is no row to open, so Return goes to the default button and closes
    // host1. Nothing was changed, so no warning may appear.
    void enterWithoutAHostPressesTheDefaultButton()
    {
        TestEnv env;
        OpenHost1 open(*env.state);
        host1& d = open.dialog;
        QVERIFY(QTest::qWaitForWindowActive(&d));
        QTest::keyClick(d.List1, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(env.msg.Unexpected(), 0);
    }

    void registerWritesHostFileThatTheLoaderReadsBack()
    {
        TestEnv env;
        SetHosts(*env.state, {Niftyserve, Pcvan, Third}, {2, 7, 0});
        OpenHost1 open(*env.state);
        open.dialog.Command2->click();

        // Registering sets the flag to 1 and leaves host1 open; it saves but does not close.
        QCOMPARE(int(env.state->RefreshFlag), 1);
        QVERIFY(open.dialog.isVisible());
        // A record is the name padded with spaces to 28 characters, a bar, the class digit and CR
        // LF, 32 bytes in all, in slot order.
        const QByteArray expected = "NIFTY-SERVE 1234567A        |2\r\n"
                                    "PC-VAN  TOKYO 99 ABC        |7\r\n"
                                    "ASAHI-NET  03-1234-5        |0\r\n";
        QFile written(HostFilePath(*env.state));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected);

        // Clears the classes in memory so that the 2 and the 7 can only come from the file. The
        // third host has class 0 either way and proves little by itself.
        for (Host& host : env.state->HostTable)
            host.Class = 0;
        ReadHostFile(*env.state);
        QCOMPARE(int(env.state->HostTable[0].Class), 2);
        QCOMPARE(int(env.state->HostTable[1].Class), 7);
        QCOMPARE(int(env.state->HostTable[2].Class), 0);
        QCOMPARE(env.msg.Unexpected(), 0);
    }

    void classChosenInHost2SurvivesTheNextLoad_data()
    {
        QTest::addColumn<QString>("line"); // the history line of the host whose class is set
        QTest::addColumn<QString>("name"); // the host it names
        // A complete history line for the host, from which the 19-character case is cut.
        const QString full = HistoryLine(Pcvan);
        // clang-format off
        QTest::newRow("20-character name")  << full                      << Pcvan;
        QTest::newRow("short line")         << u"PC-VAN"_s               << u"PC-VAN"_s;
        // The name ends in a space that belongs to it. If saving or loading trimmed it, the host
        // would no longer match its entry and would lose its class.
        QTest::newRow("14-character line")  << u"PC-VAN  TOKYO "_s       << u"PC-VAN  TOKYO "_s;
        QTest::newRow("19-character line")  << full.left(19)             << full.left(19);
        // clang-format on
    }
    void classChosenInHost2SurvivesTheNextLoad()
    {
        QFETCH(QString, line);
        QFETCH(QString, name);
        TestEnv env;
        AppState& s = *env.state;
        // The history has Niftyserve on its first line and the tested host on its second, so they
        // land in slots 0 and 1.
        s.HistoryPath = env.WriteFile(
            u"history.txt"_s, (HistoryLine(Niftyserve) + u"\r\n"_s + line + u"\r\n"_s).toLatin1());
        LoadHistory(s);
        QCOMPARE(s.HostTable[1].Name, name);
        {
            // The inner block destroys this dialog before the second run is simulated.
            OpenHost1 open(s);
            QVERIFY(DoubleClickRow(open.dialog, 1, [](host2& h) {
                h.List1->setCurrentRow(4); // class 4
                h.Command1->click();
            }));
            // Registering writes the class to the file and brings the flag from 2 back to 1.
            // Without it the OK that follows would raise the warning.
            open.dialog.Command2->click(); // 登録
            open.dialog.Command1->click();
            QVERIFY(!open.dialog.isVisible());
        }
        QCOMPARE(int(s.HostTable[1].Class), 4);

        // Starting again: a new run knows the hosts only from the history.
        auto again = MakeAppState(env.msg);
        // Only the two paths are carried over. The class therefore has to reach the new state
        // through the host file, which LoadHistory must read as well.
        again->ProgramDir = s.ProgramDir;
        again->HistoryPath = s.HistoryPath;
        LoadHistory(*again);
        QCOMPARE(int(again->HostTable[1].Class), 4);
        // The host that was never given a class must still have 0, so the saved 4 was matched to
        // one host and not spread over the table.
        QCOMPARE(int(again->HostTable[0].Class), 0);
        OpenHost1 shown(*again);
        QCOMPARE(shown.dialog.List1->item(1)->text(), HostListRow(name, 4));
        QCOMPARE(env.msg.Texts(), QStringList());
    }

    void registerWithNoHostsLeavesAnEmptyFile()
    {
        TestEnv env;
        // An old record is put there first, so the test shows that registering replaces the file
        // even when there is nothing to write.
        env.WriteFile(QStringLiteral("HOST.dat"), "OLD                 |1\r\n");
        OpenHost1 open(*env.state);
        QCOMPARE(open.dialog.List1->count(), 0);
        open.dialog.Command2->click();
        QCOMPARE(env.ReadFile(QStringLiteral("HOST.dat")), QByteArray());
    }

    void failedRegisterKeepsTheOldFileAndSaysSo_data()
    {
        // True makes the write itself fail part of the way through; false points ProgramDir at a
        // folder that does not exist, so the file cannot be created there.
        QTest::addColumn<bool>("cutShort");
        QTest::newRow("write cut short") << true;
        QTest::newRow("folder missing") << false;
    }
    void failedRegisterKeepsTheOldFileAndSaysSo()
    {
        QFETCH(bool, cutShort);
        TestEnv env;
        const QByteArray old = "NIFTY-SERVE 1234567A        |1\r\n";
        env.WriteFile(QStringLiteral("HOST.dat"), old);
        if (!cutShort)
            env.state->ProgramDir = env.dir.filePath(QStringLiteral("missing/folder"));
        // Enough hosts that host.dat outgrows the file-size limit below.
        for (int i = 0; i < HostSlots; ++i) {
            const int slot = env.state->HostTable.Add(
                QStringLiteral("HOST-%1").arg(i, 14, 10, QLatin1Char('0')));
            env.state->HostTable[slot].Class = static_cast<qint16>(i % 7);
        }
        OpenHost1 open(*env.state);
        const QList<qint16> classes = Classes(*env.state);
        // The failure message is answered from this queue, since it appears while the click below
        // is still running.
        env.msg.Queue(tk::MsgAnswer::Ok);

        // A file-size limit cuts writes short even for root, as a full disk does.
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        // The default action of SIGXFSZ ends the process. When it is ignored, a write past the
        // limit fails with an error that the program can report.
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        if (cutShort) {
            rlimit small = saved;
            // At 32 bytes a record the limit falls inside the 32nd one. Only the soft limit is
            // lowered; the hard limit stays as it was, so the old value can be set again without
            // privileges.
            small.rlim_cur = 1000;
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        open.dialog.Command2->click();
        // Restored straight after the click and before the checks, since a failing check returns
        // at once and the limit applies to the whole process, including later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);

        QCOMPARE(env.msg.Messages().size(), 1);
        QCOMPARE(env.msg.Messages().at(0).Style, tk::MsgStyle::OkExclamation);
        QVERIFY2(env.msg.Texts().at(0).contains(QStringLiteral("host.dat"), Qt::CaseInsensitive),
                 qPrintable(env.msg.Texts().at(0)));
        QCOMPARE(env.msg.Unexpected(), 0);
        // A successful registration sets the flag to 1, so the 0 shows that a failed one does not
        // count as saved.
        QCOMPARE(int(env.state->RefreshFlag), 0);
        QCOMPARE(Classes(*env.state), classes);
        QVERIFY(open.dialog.isVisible());
        // The old file must survive byte for byte, even when the new one was cut short.
        QCOMPARE(env.ReadFile(QStringLiteral("HOST.dat")), old);
        // Nothing half-written is left beside it.
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    void doubleClickWithoutRowDoesNothing()
    {
        TestEnv env;
        OpenHost1 open(*env.state);
        host1& d = open.dialog;
        QCOMPARE(d.List1->count(), 0);
        // The list is empty, so the point lies on no item. The handler is then called directly as
        // well, to test its own guard without relying on the mouse event.
        QTest::mouseDClick(d.List1->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
        d.List1_DblClick();
        QCOMPARE(int(env.state->RefreshFlag), 0);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);

        SetHosts(*env.state, {Niftyserve}, {1});
        // The host was added after host1 opened, so Activate() is called by hand to refresh the
        // list. It leaves no current row, which tests a different case: a host exists but none is
        // chosen.
        d.Activate();
        QCOMPARE(d.List1->currentRow(), -1);
        d.List1_DblClick();
        // Opening host2 would have raised the flag to 1, so 0 shows that it was not opened.
        QCOMPARE(int(env.state->RefreshFlag), 0);
        QCOMPARE(env.msg.Unexpected(), 0);
    }
};

// Creates the QApplication that widgets need and runs the tests. The moc file is included after it
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestDialogsHost)
#include "test_dialogs_host.moc"
