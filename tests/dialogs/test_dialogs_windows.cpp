// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "dialogs/Pictures.h"
#include "dialogs/about.h"
#include "dialogs/splash.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/QtMessageBox.h"

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class TestDialogsWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void splashPictureIs400By300In256Colours()
    {
        // The ":/" path reads from the resources built into the program. If the picture were
        // missing, the image would be null with size 0 x 0 and the next line would fail.
        const QImage picture(QStringLiteral(":/kelbrin32/splash.bmp"));
        QCOMPARE(picture.size(), QSize(400, 300));
        QCOMPARE(picture.format(), QImage::Format_Indexed8);
        QCOMPARE(picture.colorCount(), 256);
        QVERIFY(!ProgramIcon().pixmap(32, 32).isNull());
    }

    void splashIsBorderlessSizedToItsPictureAndTimed()
    {
        TestEnv env;
        splash s(*env.state);
        QVERIFY(s.windowFlags().testFlag(Qt::FramelessWindowHint));
        // Window types are values within a mask and share bits, so testFlag() could also match
        // another type. The masked value has to be compared as a whole.
        QCOMPARE(s.windowFlags() & Qt::WindowType_Mask, Qt::SplashScreen);
        QVERIFY(s.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(s.Timer1->interval(), 5000);
        QVERIFY(s.Timer1->isSingleShot());
        // Building the window must not start the countdown; Load() does, so the five seconds count
        // from there.
        QVERIFY(!s.Timer1->isActive());
        s.Load();
        QCOMPARE(s.size(), QSize(400, 300));
        QCOMPARE(s.Picture1->pos(), QPoint(0, 0));
        QVERIFY(s.Timer1->isActive());
    }

    void splashClosesItselfWhenItsTimerRuns()
    {
        TestEnv env;
        splash s(*env.state);
        s.show();
        QVERIFY(s.isVisible());
        // A click must not dismiss the splash; only its timer does here.
        QTest::mouseClick(&s, Qt::LeftButton);
        QVERIFY(s.isVisible());
        // The real five seconds are checked above; here the running timer is cut short.
        s.Timer1->start(1);
        QTRY_VERIFY(!s.isVisible());
    }

    // The picture stays on top of the main window, but never over a message box
    // or a dialog that the start-up brings up (it would hide it from the user).
    void splashStepsAsideForAModalWindow_data()
    {
        QTest::addColumn<bool>("dialog"); // a modal dialog, else a message box
        QTest::newRow("message box") << false;
        QTest::newRow("dialog") << true;
    }
    void splashStepsAsideForAModalWindow()
    {
        QFETCH(bool, dialog);
        TestEnv env;
        splash s(*env.state);
        s.Load();
        s.show();
        QVERIFY(QTest::qWaitForWindowExposed(&s));
        tk::Form main;
        main.SetMainWindow();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QVERIFY(s.isVisible()); // an ordinary window leaves it shown
        // Starts as true so that the test fails if the callback below never finds a modal window.
        bool shownOverIt = true;
        // The zero timer fires once an event loop runs, which is the one inside the modal call
        // below. It has to be set first, as that call returns only after the callback has closed
        // the window.
        QTimer::singleShot(0, &s, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            shownOverIt = s.isVisible();
            // A message box is answered through its OK button; the other case is the form opened
            // below, which is accepted as a dialog.
            if (auto* box = qobject_cast<QMessageBox*>(modal))
                box->button(QMessageBox::Ok)->click();
            else
                static_cast<QDialog*>(modal)->accept();
        });
        if (dialog) {
            tk::Form d(&main);
            main.ShowModal(d);
        } else {
            tk::QtMessageBox().Show(QStringLiteral("ニフティーの料金体制が旧料金なっています"),
                                    tk::MsgStyle::OkExclamation);
        }
        QVERIFY(!shownOverIt);
        // The splash stays hidden after the modal window has closed and does not come back.
        QVERIFY(!s.isVisible());
    }

    // At start-up the picture comes up over the main window once that window is
    // on the screen (so it never holds up its mapping), and not at all over a
    // message box or dialog already up by then.
    void splashComesUpOnceItsWindowIsOnTheScreen_data()
    {
        QTest::addColumn<bool>("modalUp");
        QTest::newRow("the main window alone") << false;
        QTest::newRow("a dialog up over it") << true;
    }
    void splashComesUpOnceItsWindowIsOnTheScreen()
    {
        QFETCH(bool, modalUp);
        TestEnv env;
        tk::Form main;
        main.SetMainWindow();
        main.show();
        splash s(*env.state);
        s.ShowOnceExposed(main);
        QVERIFY(!s.isVisible());
        tk::Form d(&main);
        if (modalUp) {
            d.setWindowModality(Qt::ApplicationModal);
            d.show();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QCoreApplication::sendPostedEvents(&s, QEvent::MetaCall);
        QCOMPARE(s.isVisible(), !modalUp);
        // Shown, it runs its five seconds from then.
        QCOMPARE(s.Timer1->isActive(), !modalUp);
    }

    void aboutShowsNameAndVersionAndClosesOnlyByOk()
    {
        TestEnv env;
        env.state->AppVersion = QStringLiteral("2.4");
        about a(*env.state);
        a.show();
        QCOMPARE(a.windowTitle(), QStringLiteral("about"));
        QCOMPARE(a.Label1->text(), QStringLiteral("Kelbrin32 Tally"));
        QVERIFY(a.Label1->font().bold());
        QVERIFY(a.Label1->font().italic());
        QCOMPARE(a.Label2->text(), QStringLiteral("Ver 2.4"));
        QVERIFY(a.Label2->font().italic());
        QCOMPARE(a.Command1->text(), QStringLiteral("OK"));
        QVERIFY(!a.Image1->pixmap().isNull());
        QVERIFY(a.Label3->text().contains(env.state->ProgramDir));
        QVERIFY(a.Label3->text().contains(env.state->SettingsFile));
        QVERIFY(!a.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(!a.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));

        // The title bar cannot close it; OK does, and Escape as the key for OK.
        a.close();
        QVERIFY(a.isVisible());
        a.Command1->click();
        QVERIFY(!a.isVisible());
        a.show();
        // Created after the first click on OK, so it counts only what Escape causes. One click
        // shows that the key goes through the button and does not merely reject the dialog.
        QSignalSpy pressed(a.Command1, &QPushButton::clicked);
        QTest::keyClick(&a, Qt::Key_Escape);
        QCOMPARE(pressed.count(), 1);
        QVERIFY(!a.isVisible());
    }

    void aboutShowsLongPathsWhole_data()
    {
        QTest::addColumn<QString>("programDir");
        QString deep = QStringLiteral("/home/someone/.local/share");
        for (int i = 0; i < 12; ++i)
            deep += QStringLiteral("/フォルダ-number-%1").arg(i);
        QTest::newRow("many folders") << deep;
        // A name of 160 letters has no separator to wrap at, so the label has to break inside it;
        // the other row has many separators and some wide characters.
        QTest::newRow("one long folder name") << QStringLiteral("/srv/") +
                                                     QString(160, QLatin1Char('x')) +
                                                     QStringLiteral("/kelbrin");
    }

    void aboutShowsLongPathsWhole()
    {
        QFETCH(QString, programDir);
        TestEnv env;
        // The reference box is loaded while the state still holds the short paths, so it has to
        // come before the two assignments below.
        about plain(*env.state);
        plain.Load();
        env.state->ProgramDir = programDir;
        env.state->SettingsFile = programDir + QStringLiteral("/settings/kelbrin.conf");
        about a(*env.state);
        a.Load();
        QVERIFY(ShowsWhole(a.Label3));
        QVERIFY(a.rect().contains(a.Label3->geometry()));
        // Every character of both paths is shown; the tooltip has them as they are.
        QString shown = a.Label3->text();
        // U+200B is a zero-width space, an invisible place where a line may break. It is taken out
        // because one inside a path would make contains() fail although the text looks right.
        shown.remove(QChar(0x200B));
        QVERIFY(shown.contains(programDir));
        QVERIFY(shown.contains(env.state->SettingsFile));
        QVERIFY(a.Label3->toolTip().contains(env.state->SettingsFile));
        // The box grows downward only; its own controls keep their places.
        QVERIFY(a.height() > plain.height());
        QCOMPARE(a.width(), plain.width());
        // Takes a pointer to a member, so the same control is compared in both boxes; auto is
        // needed because the controls can have different types.
        const auto same = [&](auto control) {
            return (a.*control)->geometry() == (plain.*control)->geometry();
        };
        QVERIFY(same(&about::Image1));
        QVERIFY(same(&about::Label1));
        QVERIFY(same(&about::Label2));
        QVERIFY(same(&about::Command1));
        QVERIFY(same(&about::Line1));
        // Only the corner is compared, as the label with the long paths is meant to be taller.
        QCOMPARE(a.Label3->geometry().topLeft(), plain.Label3->geometry().topLeft());
    }
};

QTEST_MAIN(TestDialogsWindows)
#include "test_dialogs_windows.moc"
