// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "core/dialogs/about.h"
#include "core/dialogs/host1.h"
#include "core/dialogs/telform.h"
#include "mainwin/mainform.h"
#include "tally/Format.h"
#include "toolkit/Twips.h"
#include "toolkit/qt/Fonts.h"

#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

namespace {

const QString Road12 = QStringLiteral("NIFTY ROAD12        ");

// A window loaded over the given date and tariff system, not yet shown.
struct Window
{
    explicit Window(QDate today = QDate(1996, 5, 10), qint16 tariff = 1)
    {
        env.state->FixedToday = today;
        env.state->TariffSystem = tariff;
        // The summary reads the setting again at every run.
        SaveSetting(*env.state, QStringLiteral("kakin"), QString::number(tariff));
        form = std::make_unique<mainform>(*env.state);
    }

    // One host of class 1 with 1945 s on 13 May 1996 and 600 s on 2 June 1996.
    void FillHistory()
    {
        AppState& s = *env.state;
        s.HostTable[0] = Road12;
        s.HostClass[0] = 1;
        s.LineStore[0] = HistoryLine(Road12, QStringLiteral("1996/05/13"),
                                     QStringLiteral("21:10:05"), QStringLiteral("21:42:30"));
        s.LineStore[1] = HistoryLine(Road12, QStringLiteral("1996/06/02"),
                                     QStringLiteral("10:00:00"), QStringLiteral("10:10:00"));
        s.LineCount = 2;
    }

    // Many lines, so that a scan lets events run many times.
    void FillLongHistory()
    {
        FillHistory();
        AppState& s = *env.state;
        for (int i = 2; i < 3000; ++i)
            s.LineStore[static_cast<size_t>(i)] = s.LineStore[0];
        s.LineCount = 3000;
    }

    // Loads, fills the tables, shows, and waits for the first activation.
    void Show(bool fill = true)
    {
        form->Load();
        if (fill)
            FillHistory();
        QSignalSpy activated(form.get(), &tk::Form::Activated);
        form->show();
        QVERIFY(activated.wait() || activated.count() > 0);
    }

    QStringList Row(int row) const
    {
        QStringList cells;
        for (int c = 0; c < form->Grid1->Cols(); ++c)
            cells << form->Grid1->CellText(row, c);
        return cells;
    }

    TestEnv env;
    std::unique_ptr<mainform> form;
};

QStringList ActionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

QRect Twips(int left, int top, int width, int height)
{
    return {tk::ToPixels(left), tk::ToPixels(top), tk::ToPixels(width), tk::ToPixels(height)};
}

} // namespace

class TestMainform : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void controlsArePlacedInTwips()
    {
        Window w;
        mainform& f = *w.form;
        QCOMPARE(f.windowTitle(), QStringLiteral("Kelbrin32 Tally"));
        QVERIFY(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        QCOMPARE(f.Client->size(), QSize(tk::ToPixels(6540), tk::ToPixels(3675)));
        struct Expect
        {
            QWidget* control;
            QRect place;
            QString caption;
        };
        // clang-format off
        const Expect expected[] = {
            {f.Command7, Twips(300, 60, 330, 255),     QStringLiteral("▲")},
            {f.Command8, Twips(300, 300, 330, 255),    QStringLiteral("▼")},
            {f.Label1,   Twips(660, 120, 615, 375),    QString()},
            {f.Label2,   Twips(1320, 180, 315, 315),   QStringLiteral("年")},
            {f.Command4, Twips(1620, 60, 330, 255),    QStringLiteral("▲")},
            {f.Command5, Twips(1620, 300, 330, 255),   QStringLiteral("▼")},
            {f.Label3,   Twips(1980, 120, 375, 375),   QString()},
            {f.Label4,   Twips(2340, 180, 375, 315),   QStringLiteral("月")},
            {f.Command6, Twips(2700, 180, 795, 315),   QStringLiteral("再表示")},
            {f.Bar1,     Twips(3600, 240, 2535, 255),  QString()},
            {f.Label5,   Twips(120, 660, 6084, 312),   QStringLiteral("ホスト名　  　         　      　　 通信時間           課金　   　接続回数")},
            {f.Grid1,    Twips(108, 1020, 6312, 1956), QString()},
            {f.Command3, Twips(2580, 3180, 1032, 312), QString()},
            {f.Command2, Twips(5145, 3120, 1212, 240), QStringLiteral("グラフ")},
            {f.Command1, Twips(5145, 3360, 1212, 240), QStringLiteral("終了")},
        };
        // clang-format on
        for (const Expect& e : expected) {
            QCOMPARE(e.control->parentWidget(), f.Client);
            QCOMPARE(e.control->geometry(), e.place);
            if (auto* label = qobject_cast<QLabel*>(e.control))
                QCOMPARE(label->text(), e.caption);
            if (auto* button = qobject_cast<QPushButton*>(e.control))
                QCOMPARE(button->text(), e.caption);
        }
        QVERIFY(f.Bar1->isHidden());
        QCOMPARE(f.font().family(), tk::MsGothic());
        QCOMPARE(f.font().pointSizeF(), 8.25);
        QCOMPARE(f.Label1->font().family(), tk::MsPGothic());
        QCOMPARE(f.Label1->font().pointSizeF(), 12.0);
        QCOMPARE(f.Label5->font().family(), tk::MsPGothic());
        QVERIFY(f.Label5->font().bold());
        QCOMPARE(f.Label5->palette().color(QPalette::Window), QColor(0x80, 0x80, 0x80));
        QCOMPARE(f.Label5->palette().color(QPalette::WindowText), QColor(0, 0xff, 0xff));
        QCOMPARE(f.Label1->palette().color(QPalette::Window), QColor(Qt::white));
        QCOMPARE(f.Command6->font().pointSizeF(), 9.75);
        QCOMPARE(f.Command3->font().pointSizeF(), 9.0);
    }

    void menusAndPopups()
    {
        Window w;
        mainform& f = *w.form;
        QCOMPARE(f.MenuBar->actions().size(), 3);
        QCOMPARE(f.BFILE->title(), QStringLiteral("FILE(&F)"));
        QCOMPARE(ActionTexts(f.BFILE), QStringList({QStringLiteral("履歴ﾌｧｲﾙ"), QStringLiteral("-"),
                                                    QStringLiteral("終了(&E)")}));
        QCOMPARE(f.bset->title(), QStringLiteral("設定(&S)"));
        QCOMPARE(ActionTexts(f.bset),
                 QStringList({QStringLiteral("Hostﾌﾟﾛﾊﾟﾃｨ"), QStringLiteral("料金体制"),
                              QStringLiteral("料金比較")}));
        QCOMPARE(f.bhelp->title(), QStringLiteral("ﾍﾙﾌﾟ(&H)"));
        QCOMPARE(ActionTexts(f.bhelp), QStringList({QStringLiteral("目次"), QStringLiteral("-"),
                                                    QStringLiteral("about")}));
        QVERIFY(f.bdumy1->isSeparator());
        QVERIFY(f.bdumy2->isSeparator());
        QCOMPARE(f.popmenu->title(), QStringLiteral("ポップアップメニュー"));
        QCOMPARE(f.popmenu2->title(), QStringLiteral("popmenu2"));
    }

    void yearAndMonthSteps_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expectedYear");
        QTest::addColumn<QString>("expectedMonth");
        // clang-format off
        QTest::newRow("month 12 up")   << "1996" << "12" << "Command4" << "1996" << "01";
        QTest::newRow("month 01 down") << "1996" << "01" << "Command5" << "1996" << "12";
        QTest::newRow("month 05 up")   << "1996" << "05" << "Command4" << "1996" << "06";
        QTest::newRow("month 10 down") << "1996" << "10" << "Command5" << "1996" << "09";
        QTest::newRow("year 9999 up")  << "9999" << "07" << "Command7" << "0"    << "07";
        QTest::newRow("year 0 down")   << "0"    << "07" << "Command8" << "0"    << "07";
        QTest::newRow("year up")       << "1996" << "07" << "Command7" << "1997" << "07";
        QTest::newRow("year down")     << "1996" << "07" << "Command8" << "1995" << "07";
        // clang-format on
    }

    void yearAndMonthSteps()
    {
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QString, button);
        QFETCH(QString, expectedYear);
        QFETCH(QString, expectedMonth);
        Window w;
        w.form->Label1->setText(year);
        w.form->Label3->setText(month);
        auto* b = w.form->Client->findChild<QPushButton*>(button);
        QVERIFY(b);
        b->click();
        QCOMPARE(w.form->Label1->text(), expectedYear);
        QCOMPARE(w.form->Label3->text(), expectedMonth);
    }

    void loadSetsTodayAndRowHeights()
    {
        Window w(QDate(2001, 2, 3), 2);
        w.form->Load();
        QCOMPARE(w.form->Label1->text(), QStringLiteral("2001"));
        QCOMPARE(w.form->Label3->text(), QStringLiteral("02"));
        QCOMPARE(w.env.state->RefreshFlag, qint16(1));
        for (int r = 0; r < 10; ++r)
            QCOMPARE(w.form->Grid1->RowHeight(r), 200);
        QVERIFY(w.env.msg.Texts().isEmpty());
        QVERIFY(!w.form->EndRequested());
    }

    void startUpWarning_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("tariff");
        QTest::addColumn<bool>("warned");
        // clang-format off
        QTest::newRow("old tariff, April 1996")  << QDate(1996, 4, 1)   << 0 << true;
        QTest::newRow("old tariff, 2024")        << QDate(2024, 11, 30) << 0 << true;
        QTest::newRow("old tariff, March 1996")  << QDate(1996, 3, 31)  << 0 << false;
        QTest::newRow("old tariff, 1995")        << QDate(1995, 12, 1)  << 0 << false;
        QTest::newRow("new normal")              << QDate(1996, 5, 1)   << 1 << false;
        QTest::newRow("new high-speed")          << QDate(1996, 5, 1)   << 2 << false;
        // clang-format on
    }

    void startUpWarning()
    {
        QFETCH(QDate, today);
        QFETCH(int, tariff);
        QFETCH(bool, warned);
        Window w(today, static_cast<qint16>(tariff));
        if (warned)
            w.env.msg.Queue(tk::MsgAnswer::Ok);
        // The warning goes on to the tariff-system dialog: note it and close it.
        QString dialog;
        QTimer::singleShot(0, w.form.get(), [&] {
            if (QWidget* d = QApplication::activeModalWidget()) {
                dialog = QLatin1String(d->metaObject()->className());
                d->close();
            }
        });
        w.form->Load();
        if (warned) {
            QCOMPARE(w.env.msg.Texts(),
                     QStringList(QStringLiteral("ニフティーの料金体制が旧料金なっています\r\n"
                                                "料金体制を変更してください")));
            QCOMPARE(w.env.msg.Messages().at(0).Style, tk::MsgStyle::OkExclamation);
            QCOMPARE(dialog, QStringLiteral("ryoukin"));
        } else {
            QVERIFY(w.env.msg.Texts().isEmpty());
            QVERIFY(dialog.isEmpty());
        }
        QCOMPARE(w.env.msg.Unexpected(), 0);
        QVERIFY(!w.form->isVisible());
    }

    void diagnosticRunEndsAfterLoading()
    {
        Window w;
        w.env.state->TestMode = 1;
        w.env.msg.Queue(tk::MsgAnswer::Ok);
        w.form->Load();
        QVERIFY(w.form->EndRequested());
        QCOMPARE(w.env.msg.Texts(), QStringList(EndOfDiagnosticsText()));
        QCOMPARE(w.env.msg.Messages().at(0).Style, tk::MsgStyle::Ok);
        QVERIFY(!w.form->isVisible());
    }

    void firstActivationShowsTheMonthlySummary()
    {
        Window w;
        w.Show();
        QCOMPARE(w.env.state->RefreshFlag, qint16(0));
        QCOMPARE(w.env.state->ViewMode, qint16(0));
        QCOMPARE(w.form->Command3->text(), QStringLiteral("日毎"));
        QCOMPARE(w.form->Grid1->CellText(0, 0), QStringLiteral("NIfty-serve ROAD 1,2"));
        QCOMPARE(w.form->Grid1->CellText(0, 1), DurationText(qint64(1945)));
    }

    void steppingChangesNoCellUntilRedisplay()
    {
        Window w;
        w.Show();
        const QStringList before = w.Row(0);
        w.form->Command4->click();
        QCOMPARE(w.form->Label3->text(), QStringLiteral("06"));
        QCOMPARE(w.Row(0), before);
        w.form->Command6->click();
        QCOMPARE(w.form->Grid1->CellText(0, 1), DurationText(qint64(600)));
    }

    void rightClickOffersThePopupOfTheView_data()
    {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("items");
        const QStringList monthly = {QStringLiteral("日毎の表示(&G)"),
                                     QStringLiteral("ﾎｽﾄ設定変更")};
        const QStringList daily = {QStringLiteral("戻る"), QStringLiteral("ﾎｽﾄ設定変更")};
        // clang-format off
        QTest::newRow("monthly, right")  << false << int(Qt::RightButton)  << monthly;
        QTest::newRow("daily, right")    << true  << int(Qt::RightButton)  << daily;
        QTest::newRow("monthly, left")   << false << int(Qt::LeftButton)   << QStringList();
        QTest::newRow("monthly, middle") << false << int(Qt::MiddleButton) << QStringList();
        QTest::newRow("daily, left")     << true  << int(Qt::LeftButton)   << QStringList();
        // clang-format on
    }

    void rightClickOffersThePopupOfTheView()
    {
        QFETCH(bool, daily);
        QFETCH(int, button);
        QFETCH(QStringList, items);
        Window w;
        w.Show();
        if (daily)
            w.form->Command3->click();
        QCOMPARE(w.env.state->ViewMode, qint16(daily ? 1 : 0));

        QTest::mouseClick(w.form->Grid1->viewport(), Qt::MouseButton(button), {}, QPoint(40, 30));
        if (items.isEmpty()) {
            QTest::qWait(20);
            QVERIFY(!w.form->popmenu->isVisible());
            QVERIFY(!w.form->popmenu2->isVisible());
            return;
        }
        QMenu* menu = daily ? w.form->popmenu2 : w.form->popmenu;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(ActionTexts(menu), items);
        QVERIFY(!(daily ? w.form->popmenu : w.form->popmenu2)->isVisible());
        menu->close();
    }

    void popupItemsSwitchTheView()
    {
        Window w;
        w.Show();
        w.form->popday->trigger();
        QCOMPARE(w.env.state->ViewMode, qint16(1));
        QCOMPARE(w.form->Grid1->Rows(), 32);
        QCOMPARE(w.form->Grid1->CellText(13, 1), QStringLiteral("32分25秒   (259)"));
        w.form->popret->trigger();
        QCOMPARE(w.env.state->ViewMode, qint16(0));
        QCOMPARE(w.form->Grid1->Rows(), 10);
    }

    void toggleTwiceShowsDailyThenMonthlyOfTheLabels()
    {
        Window w;
        w.Show();
        // The daily view shows the month last tallied, not the stepped labels.
        w.form->Command4->click();
        w.form->Command3->click();
        QCOMPARE(w.form->Command3->text(), QStringLiteral("戻る"));
        QCOMPARE(w.form->Grid1->Cols(), 2);
        QCOMPARE(w.form->Grid1->CellText(0, 1), QStringLiteral("NIFTY-SERVE ROAD 1,2"));
        QCOMPARE(w.form->Grid1->CellText(13, 1), QStringLiteral("32分25秒   (259)"));
        const QStringList firstDaily = w.Row(13);

        w.form->Command3->click();
        QCOMPARE(w.form->Command3->text(), QStringLiteral("日毎"));
        QCOMPARE(w.env.state->ViewMode, qint16(0));
        QCOMPARE(w.form->Grid1->CellText(0, 1), DurationText(qint64(600)));

        // Back to May: the same daily cells as before.
        w.form->Command5->click();
        w.form->Command6->click();
        w.form->Command3->click();
        QCOMPARE(w.Row(13), firstDaily);
    }

    void activationRebuildsOnlyAfterDataChanged_data()
    {
        QTest::addColumn<int>("flagSetByDialog");
        QTest::addColumn<bool>("rebuilt");
        // clang-format off
        QTest::newRow("history file accepted (telform)")   << 1 << true;
        QTest::newRow("tariff system accepted (ryoukin)")  << 1 << true;
        QTest::newRow("host class changed, unsaved (host1)") << 2 << true;
        QTest::newRow("graph (gf3d)")                      << 0 << false;
        QTest::newRow("comparison (sim1)")                 << 0 << false;
        QTest::newRow("about box")                         << 0 << false;
        // clang-format on
    }

    void activationRebuildsOnlyAfterDataChanged()
    {
        QFETCH(int, flagSetByDialog);
        QFETCH(bool, rebuilt);
        Window w;
        w.Show();
        w.form->Command3->click();
        QCOMPARE(w.env.state->ViewMode, qint16(1));

        tk::Form dialog(w.form.get());
        QTimer::singleShot(0, &dialog, [&] {
            w.env.state->RefreshFlag = static_cast<qint16>(flagSetByDialog);
            dialog.accept();
        });
        w.form->ShowModal(dialog);

        QCOMPARE(w.env.state->RefreshFlag, qint16(0));
        QCOMPARE(w.env.state->ViewMode, qint16(rebuilt ? 0 : 1));
        QCOMPARE(w.form->Command3->text(),
                 rebuilt ? QStringLiteral("日毎") : QStringLiteral("戻る"));
        QCOMPARE(w.form->Grid1->Rows(), rebuilt ? 10 : 32);
    }

    // The real dialogs, opened from the real menu items, from the daily view.
    void realDialogsRebuildOnlyAfterDataChanged_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("rebuilt");
        QTest::newRow("telform OK") << QStringLiteral("rfile") << true;
        QTest::newRow("host1 registered, then OK") << QStringLiteral("bhost") << true;
        QTest::newRow("about OK") << QStringLiteral("babout") << false;
    }

    void realDialogsRebuildOnlyAfterDataChanged()
    {
        QFETCH(QString, item);
        QFETCH(bool, rebuilt);
        Window w;
        w.Show();
        w.form->Command3->click();
        QCOMPARE(w.env.state->ViewMode, qint16(1));

        bool ran = false;
        QTimer::singleShot(0, w.form.get(), [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (auto* t = qobject_cast<telform*>(d)) {
                t->Command1->click();
            } else if (auto* h = qobject_cast<host1*>(d)) {
                h->Command2->click();
                h->Command1->click();
            } else if (auto* a = qobject_cast<about*>(d)) {
                a->Command1->click();
            } else {
                return;
            }
            ran = true;
        });
        QAction* action = item == QStringLiteral("rfile")   ? w.form->rfile
                          : item == QStringLiteral("bhost") ? w.form->bhost
                                                            : w.form->babout;
        action->trigger();

        QVERIFY(ran);
        QCOMPARE(w.env.state->RefreshFlag, qint16(0));
        QCOMPARE(w.env.state->ViewMode, qint16(rebuilt ? 0 : 1));
        QCOMPARE(w.env.msg.Unexpected(), 0);
    }

    void commandsAreHeldBackDuringAScan()
    {
        Window w;
        w.Show();
        mainform& f = *w.form;
        const QList<QObject*> held = {f.Command3, f.Command6,  f.rfile,  f.bhost,     f.bryoukin,
                                      f.popday,   f.pophostcg, f.popret, f.pophostset};
        const QList<QObject*> kept = {f.Command1, f.Command2, f.Command4, f.Command5,  f.Command7,
                                      f.Command8, f.bend,     f.bhikaku,  f.bhelpopen, f.babout};
        const auto enabled = [](QObject* o) {
            if (auto* a = qobject_cast<QAction*>(o))
                return a->isEnabled();
            return qobject_cast<QWidget*>(o)->isEnabled();
        };

        w.FillLongHistory();
        bool checked = false;
        const auto scanRunning = f.Surfaces().ScanRunning;
        f.Surfaces().ScanRunning = [&](bool scanning) {
            scanRunning(scanning);
            if (!scanning)
                return;
            QTimer::singleShot(0, &f, [&] {
                QCOMPARE(w.env.state->SummaryBusy, qint16(1));
                for (QObject* o : held)
                    QVERIFY2(!enabled(o), qPrintable(o->objectName()));
                for (QObject* o : kept)
                    QVERIFY2(enabled(o), qPrintable(o->objectName()));
                // Arrives during the scan and is ignored.
                f.Command3->click();
                f.popday->trigger();
                checked = true;
            });
        };
        f.Command6->click();
        QVERIFY(checked);
        QCOMPARE(w.env.state->SummaryBusy, qint16(0));
        QCOMPARE(w.env.state->ViewMode, qint16(0));
        for (QObject* o : held + kept)
            QVERIFY(enabled(o));
    }

    void closingDuringAScanEndsCleanly()
    {
        Window w;
        mainform& f = *w.form;
        f.Load();
        w.FillLongHistory();
        const auto scanRunning = f.Surfaces().ScanRunning;
        bool closed = false;
        f.Surfaces().ScanRunning = [&](bool scanning) {
            scanRunning(scanning);
            if (scanning)
                QTimer::singleShot(0, &f, [&] {
                    f.Command1->click();
                    closed = true;
                });
        };
        // Only a safety net, should the scan never let events run.
        QTimer::singleShot(30000, &f, &QDialog::reject);
        // As start-up runs it: the first activation scans inside the window's own loop.
        f.exec();
        QVERIFY(closed);
        QVERIFY(!f.isVisible());
        QCOMPARE(w.env.state->SummaryBusy, qint16(0));
    }

    void helpNamesAMissingFile()
    {
        Window w;
        QList<QUrl> opened;
        w.form->OpenUrl = [&](const QUrl& url) {
            opened << url;
            return true;
        };
        w.env.msg.Queue(tk::MsgAnswer::Ok);
        w.form->bhelpopen->trigger();
        const QString path = w.env.dir.filePath(QStringLiteral("kelbrin32.HLP"));
        QCOMPARE(HelpFilePath(*w.env.state), path);
        QCOMPARE(w.env.msg.Texts().size(), 1);
        QVERIFY(w.env.msg.Texts().at(0).contains(path));
        QVERIFY(opened.isEmpty());

        w.env.WriteFile(QStringLiteral("kelbrin32.HLP"), "help");
        w.env.msg.Clear();
        w.form->bhelpopen->trigger();
        QCOMPARE(opened, QList<QUrl>({QUrl::fromLocalFile(path)}));
        QVERIFY(w.env.msg.Texts().isEmpty());
    }

    void closeCommandsCloseTheWindow_data()
    {
        QTest::addColumn<bool>("menu");
        QTest::newRow("終了 button") << false;
        QTest::newRow("終了 menu item") << true;
    }

    void closeCommandsCloseTheWindow()
    {
        QFETCH(bool, menu);
        Window w;
        w.Show();
        if (menu)
            w.form->bend->trigger();
        else
            w.form->Command1->click();
        QVERIFY(!w.form->isVisible());
    }
};

QTEST_MAIN(TestMainform)
#include "test_mainform.moc"
