// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Settings.h"
#include "graph/ryoukin.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"

#include <QApplication>
#include <QTest>

// Checks the tariff dialog: which choice it opens with, how keys and mouse move the choice, and
// what OK and Cancel leave behind. The stored system goes into the state before Load() or show(),
// which select the matching button. OK writes the setting, changes the state, raises the refresh
// flag and closes the dialog. Three outcomes are therefore compared throughout: TariffSystem,
// RefreshFlag and the stored "kakin" value.
class TestRyoukin : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void loadSelectsTheCurrentSystem_data()
    {
        QTest::addColumn<int>("system");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<bool>("highSpeed");
        // System 0 has no button of its own, so neither is checked.
        QTest::newRow("none") << 0 << false << false;
        QTest::newRow("new normal") << 1 << true << false;
        QTest::newRow("new high-speed") << 2 << false << true;
    }
    void loadSelectsTheCurrentSystem()
    {
        QFETCH(int, system);
        QFETCH(bool, normal);
        QFETCH(bool, highSpeed);
        TestEnv env;
        env.state->TariffSystem = static_cast<qint16>(system);
        // Takes the state by reference and reads the system at Load(), so the value has to be set
        // before that.
        ryoukin d(*env.state);
        d.Load();
        QCOMPARE(d.Option2->isChecked(), normal);
        QCOMPARE(d.Option3->isChecked(), highSpeed);
    }

    void controls()
    {
        TestEnv env;
        ryoukin d(*env.state);
        QCOMPARE(d.windowTitle(), QStringLiteral("料金体制の設定"));
        QCOMPARE(d.size(), QSize(tk::ToPixels(3645), tk::ToPixels(1905)));
        // The gap is the full-width space U+3000, written as an escape because it looks like an
        // ordinary one.
        QCOMPARE(d.Option2->text(), QStringLiteral("新料金\u3000通常（９６年３月以降）"));
        QCOMPARE(d.Option3->text(), QStringLiteral("新料金\u3000高速対応"));
        QCOMPARE(d.Command2->text(), QStringLiteral("OK"));
        QCOMPARE(d.Command1->text(), QStringLiteral("Cancel"));
        QCOMPARE(d.Command1->geometry(), QRect(tk::ToPixels(2700), tk::ToPixels(1560),
                                               tk::ToPixels(792), tk::ToPixels(252)));
    }

    void okWithNothingSelectedIsIgnored()
    {
        TestEnv env;
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Command2->click();
        // An OK without a choice does nothing at all: the dialog stays, no flag is raised and no
        // message appears.
        QVERIFY(d.isVisible());
        QCOMPARE(env.state->RefreshFlag, qint16(0));
        // The default comes back only when the key does not exist, so this shows that nothing was
        // written, not even an empty value.
        QCOMPARE(ReadSetting(*env.state, QStringLiteral("kakin"), QStringLiteral("missing")),
                 QStringLiteral("missing"));
        QCOMPARE(env.msg.Texts(), QStringList());

        // The same dialog must still accept a choice after the ignored OK.
        d.Option2->click();
        d.Command2->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(1));
    }

    void okSavesTheChoice_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("choice");
        QTest::newRow("0 to high-speed") << 0 << 2;
        QTest::newRow("2 to normal") << 2 << 1;
        // Choosing the system already in use counts as a change too: it is stored again and the
        // flag is raised.
        QTest::newRow("same system again") << 2 << 2;
    }
    void okSavesTheChoice()
    {
        QFETCH(int, before);
        QFETCH(int, choice);
        TestEnv env;
        env.state->TariffSystem = static_cast<qint16>(before);
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        (choice == 1 ? d.Option2 : d.Option3)->click();
        d.Command2->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(choice));
        // The flag tells the main window to build its summary again; the dialog only raises it.
        QCOMPARE(env.state->RefreshFlag, qint16(1));
        QCOMPARE(ReadSetting(*env.state, QStringLiteral("kakin"), QString()),
                 QString::number(choice));
    }

    // The focus starts on the stored choice (on the first button when there is
    // none), and the arrow keys move the choice with the focus from the start.
    void arrowKeysMoveTheChoice_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<int>("chosen");
        // clang-format off
        QTest::newRow("normal stored, Down")           << 1 << QList<int>{Qt::Key_Down}             << 2;
        QTest::newRow("high-speed stored, Up")         << 2 << QList<int>{Qt::Key_Up}               << 1;
        // The way back shows that the second key starts from the button the first one reached.
        QTest::newRow("high-speed stored, Up, Down")   << 2 << QList<int>{Qt::Key_Up, Qt::Key_Down} << 2;
        // The choice does not wrap round from the first button to the last.
        QTest::newRow("normal stored, Up at the top")  << 1 << QList<int>{Qt::Key_Up}               << 1;
        // With nothing stored the first button has the focus but is not checked, and Space checks
        // it.
        QTest::newRow("nothing stored, Space")         << 0 << QList<int>{Qt::Key_Space}            << 1;
        // clang-format on
    }
    void arrowKeysMoveTheChoice()
    {
        QFETCH(int, stored);
        QFETCH(QList<int>, keys);
        QFETCH(int, chosen);
        TestEnv env;
        env.state->TariffSystem = static_cast<qint16>(stored);
        ryoukin d(*env.state);
        d.show();
        QApplication::setActiveWindow(&d);
        // Waits for activation and not just exposure, because QApplication has a focus widget only
        // while a window is active.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // Both 1 and 0 start on Option2, the one as the stored choice, the other as the first
        // button.
        QCOMPARE(QApplication::focusWidget(), stored == 2 ? d.Option3 : d.Option2);
        for (int key : keys)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        QRadioButton* choice = chosen == 2 ? d.Option3 : d.Option2;
        QVERIFY(choice->isChecked());
        QCOMPARE(QApplication::focusWidget(), choice);
        // Tab leaves the group, and Shift+Tab comes back to the choice.
        QTest::keyClick(choice, Qt::Key_Tab);
        // One Tab passes over the other radio button, as the two form a single stop.
        QCOMPARE(QApplication::focusWidget(), d.Command2);
        QTest::keyClick(d.Command2, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), choice);
        // Enter presses OK, which stores the choice.
        QTest::keyClick(choice, Qt::Key_Return);
        QVERIFY(!d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(chosen));
        QCOMPARE(ReadSetting(*env.state, QStringLiteral("kakin"), QString()),
                 QString::number(chosen));
    }

    void cancelChangesNothing()
    {
        TestEnv env;
        env.state->TariffSystem = 1;
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Option3->click();
        // Selecting Option3 has cleared Option2, so Cancel has a real change to discard.
        QVERIFY(!d.Option2->isChecked());
        d.Command1->click();
        QVERIFY(!d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(1));
        // The flag stays down as well, so the main window has no reason to build the month again.
        QCOMPARE(env.state->RefreshFlag, qint16(0));
        QCOMPARE(ReadSetting(*env.state, QStringLiteral("kakin"), QStringLiteral("missing")),
                 QStringLiteral("missing"));
    }

    // A choice that could not be stored is not reported as made.
    void failedSaveIsToldAndChangesNothing()
    {
        TestEnv env;
        // A settings file inside a plain file cannot be written.
        env.state->SettingsFile =
            env.WriteFile(QStringLiteral("plain"), "x") + QStringLiteral("/settings.ini");
        // System 1 is in use and 2 is chosen below, so a state changed before the failed save
        // would show.
        env.state->TariffSystem = 1;
        ryoukin d(*env.state);
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Option3->click();
        // Queued before OK is pressed, because the message is answered while the click is still
        // being handled.
        env.msg.Queue(tk::MsgAnswer::Ok);
        d.Command2->click();
        QCOMPARE(env.msg.Texts().size(), 1);
        QCOMPARE(env.msg.Messages().at(0).Style, tk::MsgStyle::OkExclamation);
        QCOMPARE(env.msg.Unexpected(), 0);
        // The dialog stays open after the message, so the user can try again or cancel.
        QVERIFY(d.isVisible());
        QCOMPARE(env.state->TariffSystem, qint16(1));
        QCOMPARE(env.state->RefreshFlag, qint16(0));
    }
};

// Makes the QApplication the widgets need and runs the slots. The include below brings in the code
// moc makes for a Q_OBJECT class defined in a source file.
QTEST_MAIN(TestRyoukin)
#include "test_ryoukin.moc"
