// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Format.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "dialogs/about.h"
#include "dialogs/host1.h"
#include "dialogs/telform.h"
#include "mainwin/mainform.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/ColumnHeading.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Catches what the program hands to the desktop, so that no browser opens.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Registers Open by name for three schemes, so a QDesktopServices::openUrl with one of them
    // ends up in this object. Qt looks the slot up by its string, so renaming Open or changing its
    // QUrl parameter would still compile but break the link. A URL of another scheme would still
    // go to the desktop.
    UrlCatcher()
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "Open");
    }
    // Handlers are registered for the whole process, not for this object, so they are taken back
    // here. A test keeps the catcher on its stack, and the desktop is restored when that test
    // ends.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"file", "http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    // URLs in order of arrival. Comparing the whole list notices a second opening as well as a
    // wrong address.
    QList<QUrl> Opened;

public slots:
    void Open(const QUrl& url) { Opened << url; }
};

// Twelve characters and eight blanks: the name as the tables hold it here, padded to 20.
// FillEveryClass cuts its names to the same width.
const QString Road12 = QStringLiteral("NIFTY ROAD12        ");

// A window loaded over the given date and tariff system, not yet shown.
struct Window
{
    // The state is completed before the form is built on it, so the constructor already finds the
    // date and the tariff. Nothing is loaded or read here; a test calls Load or Show itself.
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
        // Writes straight into the tables instead of going through files. 21:10:05 to 21:42:30 is
        // 32 min 25 s, so 32 * 60 + 25 = 1945 s in May, and 10:00:00 to 10:10:00 is 600 s in June.
        // With the default date of 10 May 1996 the window shows the first, and one step up shows
        // the second.
        AppState& s = *env.state;
        s.HostTable[s.HostTable.Add(Road12)].Class = 1;
        s.History.LineStore[0] =
            HistoryLine(Road12, QStringLiteral("1996/05/13"), QStringLiteral("21:10:05"),
                        QStringLiteral("21:42:30"));
        s.History.LineStore[1] =
            HistoryLine(Road12, QStringLiteral("1996/06/02"), QStringLiteral("10:00:00"),
                        QStringLiteral("10:10:00"));
        // Sets the count rather than adding to it, so lines appended earlier would drop out.
        // FillEveryClass has to come after this, not before.
        s.History.LineCount = 2;
    }

    // Many lines, so that a scan lets events run many times.
    void FillLongHistory()
    {
        FillHistory();
        AppState& s = *env.state;
        // Slots 0 and 1 keep the two lines of FillHistory, and 2 to 2999 become copies of the May
        // line. May then holds 2999 lines and June still one.
        for (int i = 2; i < 3000; ++i)
            s.History.LineStore[static_cast<size_t>(i)] = s.History.LineStore[0];
        s.History.LineCount = 3000;
    }

    // Adds a host of every class 0..6 with time on the 1st and the 31st of May
    // 1996: the daily view gets seven class columns, wider than the grid.
    void FillEveryClass()
    {
        AppState& s = *env.state;
        // Appends behind the lines already there. After FillHistory the count is 2, and seven
        // classes on two dates add 14 lines, which gives 16. The cells for the 1st and the 31st
        // each hold 30 minutes for every class, so both the first and the last day row have text
        // to look for.
        int line = s.History.LineCount;
        for (int cls = 0; cls <= 6; ++cls) {
            // The name with its digit and six blanks is 21 characters long; left(20) brings it to
            // the padded width that Road12 has.
            const QString host = QStringLiteral("HOST OF CLASS %1      ").arg(cls).left(20);
            s.HostTable[s.HostTable.Add(host)].Class = static_cast<qint16>(cls);
            for (const QString& date : {QStringLiteral("1996/05/01"), QStringLiteral("1996/05/31")})
                s.History.LineStore[static_cast<size_t>(line++)] =
                    HistoryLine(host, date, QStringLiteral("12:00:00"), QStringLiteral("12:30:00"));
        }
        s.History.LineCount = static_cast<qint16>(line);
    }

    // Shows the window and makes it the active one, as a user at the keyboard has it.
    void ShowActive()
    {
        Show();
        QApplication::setActiveWindow(form.get());
        // A failing QVERIFY in a helper records the failure but returns from the helper alone; the
        // calling test goes on. The same holds for the checks in Show and in the lambdas further
        // down.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }

    // Loads, fills the tables, shows, and waits for the first activation.
    void Show(bool fill = true)
    {
        // The tables are filled between Load and show because the first activation tallies
        // whatever they hold then. A test that wants other data calls Load and the fill methods
        // itself and passes false. Load then runs a second time here, and those tests rely on it
        // leaving the filled tables alone.
        form->Load();
        if (fill)
            FillHistory();
        // The spy has to exist before show, since the activation may already come from inside that
        // call.
        QSignalSpy activated(form.get(), &tk::Form::Activated);
        form->show();
        // wait() reports only a signal that arrives while it waits. If the activation came during
        // show, it runs to its time limit and returns false, and the count then tells that the
        // signal was seen.
        QVERIFY(activated.wait() || activated.count() > 0);
    }

    // Cols() counts the fixed column too, so in the daily view the first string is the day's
    // number and the class cells follow.
    QStringList Row(int row) const
    {
        QStringList cells;
        for (int c = 0; c < form->Grid1->Cols(); ++c)
            cells << form->Grid1->CellText(row, c);
        return cells;
    }

    // Declared before form, so it is destroyed after it. The form works on env.state as long as it
    // lives, and the opposite order would leave it with a dead state in its destructor.
    TestEnv env;
    std::unique_ptr<mainform> form;
};

// A separator becomes "-", so one comparison covers the texts, their order and the places of the
// separators. Mnemonic marks such as "(&F)" stay in the text.
QStringList ActionTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* a : menu->actions())
        texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
    return texts;
}

// The text the grid shows at a point of its viewport: that of the topmost view
// of its cells there (the fixed rows and columns lie over the scrolling cells).
QString ShownAt(const tk::QtGrid* grid, const QPoint& inViewport)
{
    // The overlaying views are children of the grid, not of its viewport, so the point is first
    // moved into the grid's coordinates and later into those of the view that is hit.
    const QPoint inGrid = grid->viewport()->mapTo(grid, inViewport);
    const QObjectList children = grid->children();
    // Qt keeps sibling widgets in stacking order with the topmost last, hence the walk from the
    // end. The cast to QTableView passes over the viewport and the scroll bars, which are children
    // as well.
    for (auto it = children.crbegin(); it != children.crend(); ++it) {
        const auto* view = qobject_cast<const QTableView*>(*it);
        if (view && view->isVisible() && view->geometry().contains(inGrid))
            return view->indexAt(view->viewport()->mapFrom(grid, inGrid)).data().toString();
    }
    // No overlay covers the point, so the scrolling cells themselves show there. Where there is no
    // cell, the invalid index gives an empty string.
    return grid->indexAt(inViewport).data().toString();
}

// The first control of a window that takes the focus from the keyboard.
QWidget* FirstFocusable(QWidget* window)
{
    // The focus chain is a ring, so the walk ends when it is back at the window, with nullptr if
    // nothing fits. StrongFocus and WheelFocus contain the TabFocus bit and pass the test;
    // ClickFocus does not.
    for (QWidget* w = window->nextInFocusChain(); w != window; w = w->nextInFocusChain())
        if (w->window() == window && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisible())
            return w;
    return nullptr;
}

// Converts the left and top edge and the two sizes one by one, so any rounding falls on each
// number separately and not on a right or bottom edge.
QRect Twips(int left, int top, int width, int height)
{
    return {tk::ToPixels(left), tk::ToPixels(top), tk::ToPixels(width), tk::ToPixels(height)};
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is no test itself: it
// fills the table for its namesake, which then runs once per row. The tests build their own
// TestEnv or Window, so neither settings nor tables pass from one row to the next.
class TestMainform : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls a slot of this name once before the others. The font substitutions are thus in
    // place before the first form picks its fonts, on which the checks of family and text width
    // depend.
    void initTestCase() { tk::InstallFontSubstitutions(); }

    // A blank line ends the history: the window says so once, naming the line,
    // and the month shows what comes before it.
    void blankLineIsToldOnceWhenTheHistoryLoads()
    {
        using namespace Qt::StringLiterals;
        TestEnv env;
        AppState& s = *env.state;
        s.FixedToday = QDate(1996, 9, 15);
        const QString history =
            env.WriteFile(u"history.txt"_s,
                          HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00") + "\r\n" +
                              HistoryFileLine("NIFTY", "1996/09/02", "20:00:00", "21:00:00"));
        QVERIFY(SaveHistoryFileSetting(s, history));
        QVERIFY(SaveSetting(s, u"kakin"_s, u"1"_s));
        // Reads the path and the tariff back from the settings saved just above, so it has to
        // follow both saves and precede the form.
        LoadSettings(s);
        mainform w(s);
        w.Load();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // Comparing the whole list demands exactly this one message, after loading and showing
        // together.
        QCOMPARE(env.msg.Texts(),
                 QStringList{u"履歴ファイルの 2 行目が空行のため、それ以降の行は集計されません"_s});
        QCOMPARE(env.msg.Messages()[0].Style, tk::MsgStyle::OkExclamation);
        w.Command6->click(); // 再表示 tallies again without loading: no second word
        QCOMPARE(env.msg.Texts().size(), 1);
    }

    void controlsArePlacedInTwips()
    {
        // The form is neither loaded nor shown, so these are the places its constructor gives. A
        // shown window can differ: it widens to fit its grid and takes the buttons at the right
        // edge along, as monthlyColumnsShowAtOnce checks.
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
            // Compared for labels and push buttons alone, as the casts in the loop decide. An
            // empty caption there demands an empty text: Command3, for example, gets its words
            // only once a view is shown. For the grid the field is not looked at.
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
            // The places are relative to Client, the area below the menu bar. A control with
            // another parent could have the same geometry and still stand elsewhere.
            QCOMPARE(e.control->parentWidget(), f.Client);
            QCOMPARE(e.control->geometry(), e.place);
            if (auto* label = qobject_cast<QLabel*>(e.control))
                QCOMPARE(label->text(), e.caption);
            if (auto* button = qobject_cast<QPushButton*>(e.control))
                QCOMPARE(button->text(), e.caption);
        }
        // isHidden and not !isVisible: the window itself is not shown yet, so no control is
        // visible. isHidden is true only for one that was hidden explicitly.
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
        // The two popups are built with the form but are not in the menu bar, which has three
        // entries. Their items are compared where they open, in the tests of the right click and
        // the keyboard.
        QCOMPARE(f.MenuBar->actions().size(), 3);
        QCOMPARE(f.BFILE->title(), QStringLiteral("FILE(&F)"));
        QCOMPARE(ActionTexts(f.BFILE),
                 QStringList({QStringLiteral("履歴ﾌｧｲﾙ"), QStringLiteral("CSVで保存..."),
                              QStringLiteral("履歴ﾌｧｲﾙの追跡"), QStringLiteral("-"),
                              QStringLiteral("終了(&E)")}));
        QCOMPARE(f.bset->title(), QStringLiteral("設定(&S)"));
        QCOMPARE(ActionTexts(f.bset),
                 QStringList({QStringLiteral("Hostﾌﾟﾛﾊﾟﾃｨ"), QStringLiteral("料金体制"),
                              QStringLiteral("料金比較"), QStringLiteral("時間帯..."),
                              QStringLiteral("電話料金..."),
                              QStringLiteral("総額(電話料金込み)..."), QStringLiteral("予算...")}));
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
        // The month turns round without carrying into the year: 12 up gives 01 and 01 down gives
        // 12, both still in 1996. Months keep two digits, so 10 down gives "09". The steps work on
        // the labels' text alone, without a tally.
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
        // The year turns round at the upper end only: 9999 up gives "0", while 0 down stays at
        // "0". Unlike the month it is written without leading zeros.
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
        // The labels themselves hold the chosen month: the buttons read their text and write it
        // back. So the test can start from any month without calling Load.
        w.form->Label1->setText(year);
        w.form->Label3->setText(month);
        // Looks the button up by its object name, so the names in the rows work only while the
        // form names its controls like its members.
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
        // Load tallies nothing; it leaves this flag set, and the first activation does the work
        // and clears it. firstActivationShowsTheMonthlySummary checks the other half. The cast is
        // there because QCOMPARE wants both sides to be of one type.
        QCOMPARE(w.env.state->RefreshFlag, qint16(1));
        for (int r = 0; r < 10; ++r)
            QCOMPARE(w.form->Grid1->RowHeight(r), 200);
        QVERIFY(w.env.msg.Texts().isEmpty());
        QVERIFY(!w.form->EndRequested());
    }

    void startUpWarning_data()
    {
        // The warning needs both tariff 0 and a date from 1 April 1996 on. The rows of 31 March
        // and 1 April stand on either side of that limit, and tariffs 1 and 2 give no warning at a
        // later date.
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
        // Queued before Load because the message comes up inside that call, where the test has no
        // chance to answer.
        if (warned)
            w.env.msg.Queue(tk::MsgAnswer::Ok);
        // The warning goes on to the tariff-system dialog: note it and close it.
        QString dialog;
        // Set up before Load, which does not return while the dialog is open. The timer fires in
        // the dialog's own event loop, notes its class name and closes it, and so lets Load go on.
        // Without a dialog the string stays empty, which is what the rows without a warning
        // expect.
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

    // At the program's start the files wait for the window on the screen: its
    // first activation reads them, with their messages, then shows the month.
    void filesWaitForTheWindowOnTheScreen_data()
    {
        QTest::addColumn<bool>("oldTariff");
        QTest::newRow("tariff chosen") << false;
        QTest::newRow("old tariff, warned") << true;
    }
    void filesWaitForTheWindowOnTheScreen()
    {
        QFETCH(bool, oldTariff);
        // Tariff 0 on 30 November 2024 meets the condition of the warning; tariff 1 on 10 May 1996
        // does not. The date of the second case also puts the May record into the month shown.
        Window w(oldTariff ? QDate(2024, 11, 30) : QDate(1996, 5, 10),
                 static_cast<qint16>(oldTariff ? 0 : 1));
        AppState& s = *w.env.state;
        // A host line is the padded name, a bar and the class. Class 1 is what makes the last
        // check find the ROAD 1,2 name in the first row.
        w.env.WriteFile(QStringLiteral("host.dat"), "NIFTY ROAD12                |1\r\n");
        s.HistoryPath =
            w.env.WriteFile(QStringLiteral("history.txt"),
                            HistoryFileLine("NIFTY ROAD12", "1996/05/13", "21:10:05", "21:42:30"));
        bool shownUnderTheDialog = false;
        // 料金体制, when it comes up: the window under it noted, the dialog closed.
        QTimer closer;
        // A repeating timer rather than a single shot, because the dialog comes up at some moment
        // after the activation. Each tick looks for a modal window and does nothing until there is
        // one. The flag is taken before the dialog is closed.
        QObject::connect(&closer, &QTimer::timeout, w.form.get(), [&] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                shownUnderTheDialog = w.form->isVisible();
                dialog->close();
            }
        });
        if (oldTariff) {
            w.env.msg.Queue(tk::MsgAnswer::Ok);
            closer.start(10);
        }
        // Has to precede Load, which would otherwise read the files itself. The two checks after
        // Load make sure that neither a line nor a message came early.
        w.form->ReadFilesOnceShown();
        w.form->Load();
        QCOMPARE(int(s.History.LineCount), 0);
        QVERIFY(w.env.msg.Texts().isEmpty());
        QSignalSpy activated(w.form.get(), &tk::Form::Activated);
        w.form->show();
        QVERIFY(activated.wait() || activated.count() > 0);
        // Polled with a time limit, because the reading may still be going on when the activation
        // signal has been seen.
        QTRY_COMPARE(int(s.History.LineCount), 1);
        QCOMPARE(w.env.msg.Texts().size(), oldTariff ? 1 : 0);
        QCOMPARE(shownUnderTheDialog, oldTariff);
        if (!oldTariff)
            QCOMPARE(w.form->Grid1->CellText(0, 0), QStringLiteral("NIfty-serve ROAD 1,2"));
    }

    void diagnosticRunEndsAfterLoading()
    {
        Window w;
        w.env.state->TestMode = 1;
        // In test mode Load ends with a message, which needs its answer beforehand. The form then
        // asks for the end of the program through EndRequested and is not shown.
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
        // The activation has done the tally that Load left open and cleared the flag. Mode 0 is
        // the monthly view. The caption of Command3 names the view a click leads to, so it reads
        // 日毎 in the monthly view and 戻る in the daily one.
        QCOMPARE(w.env.state->RefreshFlag, qint16(0));
        QCOMPARE(w.form->Shown().ViewMode, qint16(0));
        QCOMPARE(w.form->Command3->text(), QStringLiteral("日毎"));
        QCOMPARE(w.form->Grid1->CellText(0, 0), QStringLiteral("NIfty-serve ROAD 1,2"));
        QCOMPARE(w.form->Grid1->CellText(0, 1), DurationText(qint64(1945)));
    }

    void steppingChangesNoCellUntilRedisplay()
    {
        Window w;
        w.Show();
        const QStringList before = w.Row(0);
        // The step changes the label to 06 at once, but the cells keep the 1945 s of May until
        // Command6 tallies again. Only then does the June line appear with its 600 s.
        w.form->Command4->click();
        QCOMPARE(w.form->Label3->text(), QStringLiteral("06"));
        QCOMPARE(w.Row(0), before);
        w.form->Command6->click();
        QCOMPARE(w.form->Grid1->CellText(0, 1), DurationText(qint64(600)));
    }

    void rightClickOffersThePopupOfTheView_data()
    {
        // The monthly and the daily popup differ in their first item, which switches to the other
        // view. An empty list stands for no popup at all and goes with the left and the middle
        // button.
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("button");
        QTest::addColumn<QStringList>("items");
        const QStringList monthly = {QStringLiteral("日毎の表示(&G)"),
                                     QStringLiteral("ﾎｽﾄ設定変更"), QStringLiteral("コピー"),
                                     QStringLiteral("CSVで保存..."),
                                     QStringLiteral("総額(電話料金込み)...")};
        const QStringList daily = {QStringLiteral("戻る"), QStringLiteral("ﾎｽﾄ設定変更"),
                                   QStringLiteral("コピー"), QStringLiteral("CSVで保存..."),
                                   QStringLiteral("総額(電話料金込み)...")};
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
        QCOMPARE(w.form->Shown().ViewMode, qint16(daily ? 1 : 0));

        QTest::mouseClick(w.form->Grid1->viewport(), Qt::MouseButton(button), {}, QPoint(40, 30));
        if (items.isEmpty()) {
            // That something does not appear cannot be waited for, so the events get 20 ms in
            // which a popup could open before both menus are checked.
            QTest::qWait(20);
            QVERIFY(!w.form->popmenu->isVisible());
            QVERIFY(!w.form->popmenu2->isVisible());
            return;
        }
        QMenu* menu = daily ? w.form->popmenu2 : w.form->popmenu;
        // Polled, since the menu may open only after the click has been handled. The other view's
        // popup has to stay closed.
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
        QCOMPARE(w.form->Shown().ViewMode, qint16(1));
        // Row 0 holds the headings and rows 1 to 31 the days of May, so a row's number is its day.
        // The 1945 s of 13 May therefore stand in row 13 as 32分25秒. The monthly view has ten rows
        // again.
        QCOMPARE(w.form->Grid1->Rows(), 32);
        QCOMPARE(w.form->Grid1->CellText(13, 1), QStringLiteral("32分25秒   (259)"));
        w.form->popret->trigger();
        QCOMPARE(w.form->Shown().ViewMode, qint16(0));
        QCOMPARE(w.form->Grid1->Rows(), 10);
    }

    // Every column of the monthly view, and every word of its heading, shows at
    // once: the window opens as wide as its fitted grid needs.
    void monthlyColumnsShowAtOnce()
    {
        Window w;
        w.form->Load();
        w.FillHistory();
        w.FillEveryClass();
        w.Show(false);
        const tk::QtGrid* grid = w.form->Grid1;
        QCOMPARE(w.form->Shown().ViewMode, MainView::Monthly);
        // A maximum of 0 means there is nothing to scroll to. The next check confirms it from the
        // other side: the left edge of the last column plus its width must end within the
        // viewport.
        QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
        const int last = grid->columnCount() - 1;
        QVERIFY(grid->columnViewportPosition(last) + grid->columnWidth(last) <=
                grid->viewport()->width());
        const QList<QRect> words = static_cast<tk::ColumnHeading*>(w.form->Label5)->WordPlaces();
        // The heading is one label holding four words: host, time, charge and number of
        // connections. If the last one ends inside the label, none is cut off.
        QCOMPARE(words.size(), 4);
        QVERIFY(words.last().right() <= w.form->Label5->contentsRect().right());
        // The buttons at the right edge moved with it, inside the window.
        QVERIFY(w.form->Command1->geometry().right() < w.form->Client->width());
        QCOMPARE(w.form->Command1->geometry().right(), w.form->Command2->geometry().right());
        QVERIFY(w.form->Grid1->geometry().right() < w.form->Client->width());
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
        // The two views spell the same host class differently: NIFTY-SERVE in the daily heading,
        // NIfty-serve in the monthly row. Both spellings are checked as they stand.
        QCOMPARE(w.form->Grid1->CellText(0, 1), QStringLiteral("NIFTY-SERVE ROAD 1,2"));
        QCOMPARE(w.form->Grid1->CellText(13, 1), QStringLiteral("32分25秒   (259)"));
        const QStringList firstDaily = w.Row(13);

        // Going back to the month tallies anew from the labels. They were stepped to June, so the
        // 600 s of June appear although the daily view still showed May.
        w.form->Command3->click();
        QCOMPARE(w.form->Command3->text(), QStringLiteral("日毎"));
        QCOMPARE(w.form->Shown().ViewMode, qint16(0));
        QCOMPARE(w.form->Grid1->CellText(0, 1), DurationText(qint64(600)));

        // Back to May: the same daily cells as before.
        w.form->Command5->click();
        // The order matters: Command5 sets the labels back to May, Command6 tallies that month,
        // and only then has the daily view May to show. Without the tally it would still show
        // June.
        w.form->Command6->click();
        w.form->Command3->click();
        QCOMPARE(w.Row(13), firstDaily);
    }

    void activationRebuildsOnlyAfterDataChanged_data()
    {
        // What an activation does depends on the flag alone: 1 and 2 both bring a new tally and
        // the monthly view, and 0 leaves the daily view as it is. The row names tell which dialog
        // leaves which value.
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
        QCOMPARE(w.form->Shown().ViewMode, qint16(1));

        tk::Form dialog(w.form.get());
        // Fires inside the loop that ShowModal runs, so the flag changes while the dialog is open,
        // as a real one would change it. The checks follow directly after ShowModal, so by its
        // return the form must have rebuilt and cleared the flag.
        QTimer::singleShot(0, &dialog, [&] {
            w.env.state->RefreshFlag = static_cast<qint16>(flagSetByDialog);
            dialog.accept();
        });
        w.form->ShowModal(dialog);

        QCOMPARE(w.env.state->RefreshFlag, qint16(0));
        QCOMPARE(w.form->Shown().ViewMode, qint16(rebuilt ? 0 : 1));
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
        QCOMPARE(w.form->Shown().ViewMode, qint16(1));

        bool ran = false;
        // trigger() below returns only once the dialog is closed, so the clicks have to be
        // scheduled beforehand. host1 needs two of them, registering and then OK, for its change
        // to count. If no known dialog is up, ran stays false and the test fails.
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
        QCOMPARE(w.form->Shown().ViewMode, qint16(rebuilt ? 0 : 1));
        QCOMPARE(w.env.msg.Unexpected(), 0);
    }

    void commandsAreHeldBackDuringAScan()
    {
        Window w;
        w.Show();
        mainform& f = *w.form;
        // Held back are the commands that tally anew, switch the view, open the dialogs of files,
        // hosts and tariff, or take data out of the grid. Those in the second list stay usable
        // during a scan, the closing ones among them.
        const QList<QObject*> held = {f.Command3, f.Command6,  f.rfile,    f.bhost,      f.bryoukin,
                                      f.popday,   f.pophostcg, f.popret,   f.pophostset, f.bcsv,
                                      f.popcopy,  f.popcsv,    f.popcopy2, f.popcsv2};
        const QList<QObject*> kept = {f.Command1, f.Command2, f.Command4, f.Command5,  f.Command7,
                                      f.Command8, f.bend,     f.bhikaku,  f.bhelpopen, f.babout};
        const auto enabled = [](QObject* o) {
            if (auto* a = qobject_cast<QAction*>(o))
                return a->isEnabled();
            return qobject_cast<QWidget*>(o)->isEnabled();
        };

        // Filled only after Show, so the first tally is the short one and the scan under test is
        // the one that Command6 starts.
        w.FillLongHistory();
        bool checked = false;
        const auto scanRunning = f.Surfaces().ScanRunning;
        // Wraps the form's own hook and calls it first, because that hook is what disables the
        // commands. The zero timer is queued as the scan begins and runs when the scan first lets
        // events through, in the middle of the work.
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
                // Neither call has an effect: click() and trigger() do nothing on a disabled
                // button or action. If one got through, the view would be daily at the end instead
                // of mode 0.
                f.popday->trigger();
                checked = true;
            });
        };
        f.Command6->click();
        // Fails if the scan let no events run, and also if a check in the lambda failed, since
        // that returns before the flag is set.
        QVERIFY(checked);
        QCOMPARE(w.env.state->SummaryBusy, qint16(0));
        QCOMPARE(w.form->Shown().ViewMode, qint16(0));
        for (QObject* o : held + kept)
            QVERIFY(enabled(o));
    }

    void closingDuringAScanEndsCleanly_data()
    {
        QTest::addColumn<bool>("modal");
        QTest::newRow("shown as the program shows it") << false;
        QTest::newRow("run modally") << true;
    }

    void closingDuringAScanEndsCleanly()
    {
        QFETCH(bool, modal);
        Window w;
        mainform& f = *w.form;
        f.Load();
        w.FillLongHistory();
        const auto scanRunning = f.Surfaces().ScanRunning;
        bool closed = false;
        // Installed before the window is shown, because the scan to be interrupted is the one of
        // the first activation. The click on Command1 thus arrives while that scan is still on the
        // stack.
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
        // The first activation scans inside the loop that runs the window.
        if (modal) {
            f.exec();
        } else {
            QEventLoop running;
            // Without exec there is no loop of the dialog's own, so finished has to end this one.
            // Closing must therefore emit it in the plain case too.
            connect(&f, &QDialog::finished, &running, &QEventLoop::quit);
            f.show();
            running.exec();
        }
        QVERIFY(closed);
        QVERIFY(!f.isVisible());
        // The scan must have wound down by the time the loop returns; the window must not merely
        // have vanished while the tally was still marked as busy.
        QCOMPARE(w.env.state->SummaryBusy, qint16(0));
    }

    void helpOpensTheFirstHelpFound_data()
    {
        // Files made under the test's folder (the program's folder, with the
        // executable in bin/), and the one that 目次 opens ("" when none).
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("opened");
        const QString hlp = QStringLiteral("kelbrin32.HLP");
        const QString portable = QStringLiteral("bin/manual/index.html");
        const QString installed = QStringLiteral("share/doc/kelbrin32-tally/manual/index.html");
        // clang-format off
        QTest::newRow("none")                  << QStringList{} << QString();
        QTest::newRow("installed")             << QStringList{installed} << installed;
        QTest::newRow("portable")              << QStringList{portable} << portable;
        QTest::newRow("portable and installed") << QStringList{installed, portable} << portable;
        QTest::newRow("HLP")                   << QStringList{hlp} << hlp;
        QTest::newRow("HLP in another case")   << QStringList{QStringLiteral("KELBRIN32.hlp")}
                                               << QStringLiteral("KELBRIN32.hlp");
        // With all three present the HLP file wins, and the portable manual comes before the
        // installed one. The order in which a row lists its files plays no part.
        QTest::newRow("HLP before the manual") << QStringList{portable, installed, hlp} << hlp;
        // Creating the file x below it makes index.html a folder. Such a path does not count as
        // help, so the message is expected instead of an opened URL.
        QTest::newRow("a folder named like the manual")
                                               << QStringList{portable + QStringLiteral("/x")} << QString();
        // clang-format on
    }

    void helpOpensTheFirstHelpFound()
    {
        QFETCH(QStringList, files);
        QFETCH(QString, opened);
        Window w;
        for (const QString& file : files) {
            // WriteFile gets paths with folders in them, which have to exist first. For a plain
            // name such as the HLP file, path() is "." and there is nothing to create.
            QVERIFY(QDir(w.env.dir.path()).mkpath(QFileInfo(file).path()));
            w.env.WriteFile(file, "help");
        }
        UrlCatcher desktop;
        if (opened.isEmpty())
            w.env.msg.Queue(tk::MsgAnswer::Ok);
        w.form->bhelpopen->trigger();
        if (opened.isEmpty()) {
            QVERIFY(desktop.Opened.isEmpty());
            QCOMPARE(w.env.msg.Texts().size(), 1);
            // The message names every place that was looked at.
            const QString text = w.env.msg.Texts().at(0);
            QVERIFY(text.startsWith(QStringLiteral("ヘルプファイルが見つかりません。")));
            for (const char* place : {"kelbrin32.HLP", "bin/manual/index.html",
                                      "share/doc/kelbrin32-tally/manual/index.html"})
                QVERIFY2(text.contains(w.env.dir.filePath(QLatin1String(place))), place);
        } else {
            // The list must hold exactly one URL, a local file in the spelling found on disk:
            // KELBRIN32.hlp is opened under that name, not under the one searched for.
            QCOMPARE(desktop.Opened, QList<QUrl>{QUrl::fromLocalFile(w.env.dir.filePath(opened))});
            QVERIFY(w.env.msg.Texts().isEmpty());
        }
    }

    void mainWindowIsAnApplicationWindowAndItsDialogsAreTransientForIt_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("dialog");
        // clang-format off
        QTest::newRow("host list")       << "bhost"    << "host1";
        QTest::newRow("picker")          << "rfile"    << "telform";
        QTest::newRow("tariff system")   << "bryoukin" << "ryoukin";
        QTest::newRow("comparison")      << "bhikaku"  << "sim1";
        QTest::newRow("about")           << "babout"   << "about";
        QTest::newRow("graph")           << "Command2" << "gf3d";
        QTest::newRow("hours")           << "bhours"   << "gfhours";
        // clang-format on
    }

    void mainWindowIsAnApplicationWindowAndItsDialogsAreTransientForIt()
    {
        QFETCH(QString, control);
        QFETCH(QString, dialog);
        Window w;
        w.ShowActive();
        mainform& f = *w.form;
        // To the window manager a normal top-level window, not a dialog.
        QCOMPARE(f.windowType(), Qt::Window);
        QCOMPARE(f.windowModality(), Qt::NonModal);
        QVERIFY(!f.isModal());
        QVERIFY(f.windowHandle());
        QCOMPARE(f.windowHandle()->transientParent(), nullptr);
        QCOMPARE(f.windowHandle()->type(), Qt::Window);
        QVERIFY(f.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
        // Equal minimum and maximum sizes mean that the user cannot resize the window.
        QCOMPARE(f.minimumSize(), f.maximumSize());
        QCOMPARE(QApplication::focusWidget(), FirstFocusable(&f));

        // The timer only collects, and the comparisons come after the dialog has closed. A failing
        // QCOMPARE inside the lambda would return at once, before done(), and leave the modal
        // dialog open with the test stuck in its loop.
        bool ran = false;
        QString opened;
        Qt::WindowType type = Qt::Widget;
        Qt::WindowModality modality = Qt::NonModal;
        const QWindow* transientParent = nullptr;
        QWidget* focused = nullptr;
        QWidget* first = nullptr;
        QTimer::singleShot(0, &f, [&] {
            QWidget* d = QApplication::activeModalWidget();
            if (!d)
                return;
            ran = true;
            opened = QLatin1String(d->metaObject()->className());
            type = d->windowType();
            modality = d->windowModality();
            transientParent = d->windowHandle()->transientParent();
            // Usable from the keyboard at once: the first control has the focus.
            if (!QTest::qWaitFor([d] { return QApplication::activeWindow() == d; }))
                qWarning("the dialog never became active");
            focused = QApplication::focusWidget();
            first = FirstFocusable(d);
            // The about box closes only by its OK: end each one the same way.
            qobject_cast<QDialog*>(d)->done(QDialog::Rejected);
        });
        // The rows name either a menu action or a button. An action is looked for first; Command2
        // is none, so that row falls through to the button. Either call returns only when the
        // timer has ended the dialog.
        if (auto* action = f.findChild<QAction*>(control))
            action->trigger();
        else
            f.Client->findChild<QPushButton*>(control)->click();

        QVERIFY(ran);
        QCOMPARE(opened, dialog);
        QCOMPARE(type, Qt::Dialog);
        QCOMPARE(modality, Qt::ApplicationModal);
        QCOMPARE(transientParent, f.windowHandle());
        // Needed before the comparison: if the dialog had no focusable control and no focus, two
        // null pointers would compare as equal.
        QVERIFY(first);
        QCOMPARE(focused, first);
    }

    void focusComesBackAfterARetally_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("再表示") << QStringLiteral("Command6");
        QTest::newRow("view toggle back to the month") << QStringLiteral("Command3");
        QTest::newRow("a dialog that asks for a rebuild") << QStringLiteral("dialog");
    }

    void focusComesBackAfterARetally()
    {
        QFETCH(QString, how);
        Window w;
        w.ShowActive();
        mainform& f = *w.form;
        // The dialog row has no button of its own, so Command6 carries the focus there and must
        // have it again after the rebuild.
        QPushButton* button = how == QLatin1String("Command3") ? f.Command3 : f.Command6;
        button->setFocus();
        QCOMPARE(QApplication::focusWidget(), button);
        if (how == QLatin1String("dialog")) {
            tk::Form dialog(&f);
            QTimer::singleShot(0, &dialog, [&] {
                w.env.state->RefreshFlag = 1;
                dialog.accept();
            });
            f.ShowModal(dialog);
            QCOMPARE(w.env.state->RefreshFlag, qint16(0));
        } else {
            if (button == f.Command3) {
                // The first Space only leads to the daily view. The second, shared with Command6,
                // goes back to the month and tallies, which is the case under test.
                QTest::keyClick(button, Qt::Key_Space);
                QCOMPARE(w.form->Shown().ViewMode, qint16(1));
            }
            QTest::keyClick(button, Qt::Key_Space);
        }
        QCOMPARE(w.form->Shown().ViewMode, qint16(0));
        // Both buttons are disabled during a tally, and Qt moves the focus on when the widget
        // holding it is disabled. So the form has to enable the button again and then give the
        // focus back. The window's own focusWidget() is asked, which also holds while the window
        // is not active.
        QVERIFY(button->isEnabled());
        QCOMPARE(f.focusWidget(), button);
        // So a second Space does it again rather than open the graph.
        QTest::keyClick(f.focusWidget(), Qt::Key_Space);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void tabMovesBetweenControlsNotCells()
    {
        Window w;
        w.ShowActive();
        mainform& f = *w.form;
        f.Command3->click();
        f.Grid1->setFocus();
        // A cell well inside the daily view, so that Tab or an arrow key could move it. By default
        // a table view uses Tab to step through its cells; here the current cell must stay at 5, 1
        // while the focus goes to Command3 and back.
        f.Grid1->setCurrentCell(5, 1);
        QTest::keyClick(f.Grid1, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), f.Command3);
        QCOMPARE(f.Grid1->currentRow(), 5);
        QCOMPARE(f.Grid1->currentColumn(), 1);
        QTest::keyClick(f.Command3, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.Grid1);
        // The arrow keys walk the cells.
        QTest::keyClick(f.Grid1, Qt::Key_Down);
        QCOMPARE(f.Grid1->currentRow(), 6);
        QTest::keyClick(f.Grid1, Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(QApplication::focusWidget() != f.Grid1);
        QCOMPARE(f.Grid1->currentRow(), 6);
    }

    void popupOpensFromTheKeyboard_data()
    {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QStringList>("items");
        const QStringList monthly = {QStringLiteral("日毎の表示(&G)"),
                                     QStringLiteral("ﾎｽﾄ設定変更"), QStringLiteral("コピー"),
                                     QStringLiteral("CSVで保存..."),
                                     QStringLiteral("総額(電話料金込み)...")};
        const QStringList daily = {QStringLiteral("戻る"), QStringLiteral("ﾎｽﾄ設定変更"),
                                   QStringLiteral("コピー"), QStringLiteral("CSVで保存..."),
                                   QStringLiteral("総額(電話料金込み)...")};
        const int shift = int(Qt::ShiftModifier);
        // clang-format off
        QTest::newRow("monthly, Menu key")  << false << int(Qt::Key_Menu) << 0     << monthly;
        QTest::newRow("monthly, Shift+F10") << false << int(Qt::Key_F10)  << shift << monthly;
        QTest::newRow("daily, Menu key")    << true  << int(Qt::Key_Menu) << 0     << daily;
        QTest::newRow("daily, Shift+F10")   << true  << int(Qt::Key_F10)  << shift << daily;
        // clang-format on
    }

    void popupOpensFromTheKeyboard()
    {
        QFETCH(bool, daily);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QStringList, items);
        Window w;
        w.ShowActive();
        mainform& f = *w.form;
        if (daily)
            f.Command3->click();
        f.Grid1->setFocus();
        // Cell 3, 1 exists in both views and is no fixed cell. Its lower left corner is where the
        // popup is to open; the check below allows it to be off by two pixels in all.
        f.Grid1->setCurrentCell(3, 1);
        const QPoint cell = f.Grid1->viewport()->mapToGlobal(
            f.Grid1->visualRect(f.Grid1->currentIndex()).bottomLeft());

        QTest::keyClick(f.Grid1, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QMenu* menu = daily ? f.popmenu2 : f.popmenu;
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(ActionTexts(menu), items);
        QVERIFY(!(daily ? f.popmenu : f.popmenu2)->isVisible());
        // At the current cell, its first item ready for Enter.
        QVERIFY((menu->pos() - cell).manhattanLength() <= 2);
        QCOMPARE(menu->activeAction(), menu->actions().constFirst());
        // Enter on the first item switches the view, so the mode ends up opposite to where the row
        // began: 0 becomes 1 in the monthly rows and 1 becomes 0 in the daily ones.
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QCOMPARE(w.form->Shown().ViewMode, qint16(daily ? 0 : 1));
    }

    void dailyHeadersStayWhileTheCellsScroll()
    {
        Window w;
        w.form->Load();
        w.FillHistory();
        w.FillEveryClass();
        w.Show(false);
        mainform& f = *w.form;
        f.Command3->click();
        tk::QtGrid* grid = f.Grid1;
        // One column for the days and seven for the classes.
        QCOMPARE(grid->Cols(), 8);
        // Once laid out: 31 days and seven wide columns are more than the grid shows.
        QTRY_VERIFY(grid->verticalScrollBar()->maximum() > grid->viewport()->height());
        QTRY_VERIFY(grid->horizontalScrollBar()->maximum() > grid->viewport()->width());
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());

        const QSize size = grid->viewport()->size();
        // Three pixels in from the far edges, so the points fall inside the last visible cells.
        // Scrolled to the end, the lower right one is row 31, column 7.
        const int right = size.width() - 3;
        const int bottom = size.height() - 3;
        QCOMPARE(ShownAt(grid, QPoint(2, 2)), QStringLiteral("日"));
        QCOMPARE(ShownAt(grid, QPoint(right, 2)),
                 QStringLiteral("PC-VAN(9600,14400,28800月額固定制"));
        QCOMPARE(ShownAt(grid, QPoint(2, bottom)), QStringLiteral("31"));
        QCOMPARE(ShownAt(grid, QPoint(right, bottom)), grid->CellText(31, 7));
        QCOMPARE(grid->CellText(31, 7), QStringLiteral("30分00秒"));
        // Row 0 and column 0 are still the grid's own cells.
        QCOMPARE(grid->CellText(0, 0), QStringLiteral("日"));
        QCOMPARE(grid->CellText(31, 0), QStringLiteral("31"));
        QCOMPARE(grid->FixedRows(), 1);
        QCOMPARE(grid->FixedCols(), 1);

        // A cell brought into view by the keyboard is not left under the fixed cells.
        grid->setFocus();
        grid->setCurrentCell(31, 7);
        // Thirty steps lead from row 31 to row 1, and the last one must not enter the fixed row 0.
        // Likewise six steps reach column 1, and the seventh has to stay there.
        for (int i = 0; i < 31; ++i)
            QTest::keyClick(grid, Qt::Key_Up);
        for (int i = 0; i < 7; ++i)
            QTest::keyClick(grid, Qt::Key_Left);
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 1);
        const QRect cell = grid->visualRect(grid->currentIndex());
        // If the scroll position took only the viewport into account, the cell would lie beneath
        // the fixed row or column, and the topmost view at its centre would give a heading or a
        // day instead.
        QCOMPARE(ShownAt(grid, cell.center()), grid->CellText(1, 1));
    }

    void everyViewStartsAtTheTopLeftWithNothingSelected()
    {
        Window w;
        w.form->Load();
        w.FillHistory();
        w.FillEveryClass();
        w.Show(false);
        mainform& f = *w.form;
        tk::QtGrid* grid = f.Grid1;
        const auto scrollAndSelect = [grid](int row, int col) {
            grid->setCurrentCell(row, col);
            grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
            grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
            // Makes sure that there is a selection to lose; otherwise fresh() would prove nothing
            // after the next change of view.
            QVERIFY(!grid->selectedItems().isEmpty());
        };
        const auto fresh = [grid] {
            return grid->verticalScrollBar()->value() == 0 &&
                   grid->horizontalScrollBar()->value() == 0 && grid->selectedItems().isEmpty() &&
                   !grid->currentIndex().isValid();
        };
        QVERIFY(fresh());
        // From here each way of rebuilding the grid is taken in turn: both popup items, the toggle
        // button, and 再表示 from the daily view and then once more. Before each one the grid is
        // scrolled and a cell selected that exists in the view then shown.
        f.popday->trigger();
        QVERIFY(fresh());
        scrollAndSelect(20, 5);
        f.popret->trigger();
        QVERIFY(fresh());
        scrollAndSelect(9, 3);
        f.Command3->click();
        QVERIFY(fresh());
        scrollAndSelect(25, 2);
        f.Command6->click();
        QVERIFY(fresh());
        scrollAndSelect(4, 1);
        f.Command6->click();
        QVERIFY(fresh());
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
        // Checked straight after the click or trigger without running events, so the closing has
        // to happen within the call.
        QVERIFY(!w.form->isVisible());
    }
};

// Provides main with a QApplication, which the widgets need. Two classes in this source file carry
// Q_OBJECT, so their generated code is included after it.
QTEST_MAIN(TestMainform)
#include "test_mainform.moc"
