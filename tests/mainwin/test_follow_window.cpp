// SPDX-License-Identifier: GPL-3.0-or-later
// The main window follows its history file: a line another process appends
// shows in the view within three seconds, with the user's place (the view, the
// current cell, the selection, the scroll) and a class chosen but not
// registered kept; while a dialog is open the update waits for the window; the
// menu's 履歴ﾌｧｲﾙの追跡 turns it off and is kept as a setting.
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "core/Settings.h"
#include "dialogs/about.h"
#include "dialogs/phonebill.h"
#include "mainwin/mainform.h"
#include "toolkit/paint/Fonts.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QProcess>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

QByteArray HostLine(const char* host, int cls)
{
    return QByteArray(host).leftJustified(28, ' ') + "|" + QByteArray::number(cls) + "\r\n";
}

// The window over a history of two hosts in September 1996, shown.
struct Window
{
    Window()
    {
        AppState& s = *env.state;
        s.FixedToday = QDate(1996, 9, 20);
        SaveSetting(s, u"kakin"_s, u"1"_s);
        s.TariffSystem = 1;
        env.WriteFile(u"host.dat"_s,
                      HostLine("PCVAN4", 4) + HostLine("PCVAN5", 5) + HostLine("ROAD1", 1));
        // PCVAN4's calls priced at 10 yen a minute.
        QDir(env.dir.path()).mkdir(u"rules"_s);
        env.WriteFile(u"rules/minutes.rst"_s, "name=Per minute\ndefault=(10,60)\n");
        env.WriteFile(u"phone.dat"_s, "PCVAN4 |Per minute\r\n");
        history = env.WriteFile(
            u"history.txt"_s, HistoryFileLine("PCVAN4", "1996/09/02", "10:00:00", "10:01:00") +
                                  HistoryFileLine("PCVAN5", "1996/09/03", "10:00:00", "10:01:30"));
        s.HistoryPath = history;
        form = std::make_unique<mainform>(s);
        form->Load();
        QSignalSpy activated(form.get(), &tk::Form::Activated);
        form->show();
        QVERIFY(activated.wait() || activated.count() > 0);
    }

    // Appended by another process, as the terminal appends it.
    void AppendLine(const QByteArray& line) const { AppendFromAnotherProcess(history, line); }

    TestEnv env;
    QString history;
    std::unique_ptr<mainform> form;
};

} // namespace

class TestFollowWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void appendedLineShowsAndThePlaceStays()
    {
        Window w;
        mainform& f = *w.form;
        AppState& s = *w.env.state;
        QVERIFY(f.bfollow->isChecked());
        // A class chosen in ホスト関連づけ and not registered: PCVAN5 priced as class 4.
        s.HostTable[1].Class = 4;
        s.RefreshFlag = Refresh::RebuildUnsaved;
        f.Activate();
        QCOMPARE(f.Grid1->CellText(0, 3), u"2"_s);
        // The daily view, scrolled down, a block selected.
        f.Command3->click();
        QCOMPARE(f.Shown().ViewMode, MainView::Daily);
        auto* grid = f.Grid1;
        QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
        grid->setCurrentCell(25, 1);
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(24, 1), grid->model()->index(26, 1)),
            QItemSelectionModel::ClearAndSelect);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        const int scroll = grid->verticalScrollBar()->value();
        const QString before = grid->CellText(25, 1);

        w.AppendLine(HistoryFileLine("PCVAN5", "1996/09/25", "10:00:00", "10:03:00"));
        QTRY_VERIFY_WITH_TIMEOUT(grid->CellText(25, 1) != before, 3000);
        QVERIFY2(grid->CellText(25, 1).startsWith(u"3分00秒"_s), qPrintable(grid->CellText(25, 1)));
        QCOMPARE(f.Shown().ViewMode, MainView::Daily);
        QCOMPARE(grid->currentRow(), 25);
        QCOMPARE(grid->currentColumn(), 1);
        QCOMPARE(grid->selectionModel()->selectedIndexes().size(), 3);
        QCOMPARE(grid->verticalScrollBar()->value(), scroll);
        QCOMPARE(s.HostTable[1].Class, qint16(4));
        QVERIFY(w.env.msg.Messages().isEmpty());

        // Back in the monthly view, the three connections of the class.
        f.Command3->click();
        QCOMPARE(f.Grid1->CellText(0, 3), u"3"_s);
    }

    // The current cell and the selection stay on their class when a row comes
    // in above it, by an append and by a load of the whole file.
    void placeFollowsItsRow_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("appended") << u"append"_s;
        QTest::newRow("rewritten whole") << u"rewrite"_s;
        QTest::newRow("its row gone") << u"drop"_s;
    }
    void placeFollowsItsRow()
    {
        QFETCH(QString, change);
        Window w;
        mainform& f = *w.form;
        auto* grid = f.Grid1;
        // PCVAN4's class, then PCVAN5's: the second row, its time and charge.
        const int row = 1;
        const QString name = grid->CellText(row, 0);
        grid->setCurrentCell(row, 2);
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(row, 1), grid->model()->index(row, 2)),
            QItemSelectionModel::ClearAndSelect);
        const QByteArray road = HistoryFileLine("ROAD1", "1996/09/05", "20:00:00", "20:10:00");
        const QByteArray pcvan4 = HistoryFileLine("PCVAN4", "1996/09/02", "10:00:00", "10:01:00");
        QFile file(w.history);
        if (change == u"append") {
            w.AppendLine(road);
        } else {
            QVERIFY(file.open(QIODevice::ReadWrite));
            const QByteArray all = file.readAll();
            QVERIFY(file.seek(0));
            // PCVAN5's line dropped: its class has no row now.
            const QByteArray bytes = change == u"drop" ? road + pcvan4 : road + all;
            QVERIFY(file.write(bytes) > 0);
            QVERIFY(file.resize(bytes.size()));
            file.close();
        }
        QTRY_COMPARE_WITH_TIMEOUT(grid->CellText(0, 0), u"NIfty-serve ROAD 1,2"_s, 3000);
        QCOMPARE(grid->currentColumn(), 2);
        if (change == u"drop") {
            // Where it was: the row that is there now.
            QCOMPARE(grid->currentRow(), row);
            QVERIFY(grid->CellText(grid->currentRow(), 0) != name);
            return;
        }
        QCOMPARE(grid->currentRow(), row + 1);
        QCOMPARE(grid->CellText(grid->currentRow(), 0), name);
        const QModelIndexList selected = grid->selectionModel()->selectedIndexes();
        QCOMPARE(selected.size(), 2);
        for (const QModelIndex& index : selected)
            QCOMPARE(index.row(), row + 1);
    }

    // The daily view's place, its scroll too, stays through a load of the whole file.
    void dailyPlaceStaysThroughAWholeLoad()
    {
        Window w;
        mainform& f = *w.form;
        f.Command3->click();
        auto* grid = f.Grid1;
        QTRY_VERIFY(grid->verticalScrollBar()->maximum() > 0);
        grid->setCurrentCell(25, 1);
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        const int scroll = grid->verticalScrollBar()->value();
        QFile file(w.history);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray all = file.readAll();
        QVERIFY(file.seek(0));
        QVERIFY(file.write(HistoryFileLine("PCVAN4", "1996/09/25", "10:00:00", "10:03:00") + all) >
                0);
        file.close();
        QTRY_VERIFY_WITH_TIMEOUT(grid->CellText(25, 1).startsWith(u"3分00秒"_s), 3000);
        QCOMPARE(f.Shown().ViewMode, MainView::Daily);
        QCOMPARE(grid->currentRow(), 25);
        QCOMPARE(grid->currentColumn(), 1);
        QCOMPARE(grid->verticalScrollBar()->value(), scroll);
    }

    // The whole bill open over the window shows the month as it goes on.
    void billFollowsTheMonth()
    {
        Window w;
        mainform& f = *w.form;
        bool ran = false;
        OnNextDialog<phonebill>(ran, [&](phonebill& bill) {
            QCOMPARE(bill.Grid1->CellText(1, 0), u"PCVAN4"_s);
            QCOMPARE(bill.Grid1->CellText(1, 2), u"1"_s);
            w.AppendLine(HistoryFileLine("PCVAN4", "1996/09/04", "10:00:00", "10:02:00"));
            QTRY_COMPARE_WITH_TIMEOUT(bill.Grid1->CellText(1, 2), u"2"_s, 3000);
            QCOMPARE(bill.Grid1->CellText(1, 4), u"30"_s);
        });
        f.bbill->trigger();
        QVERIFY(ran);
        QCOMPARE(f.Grid1->CellText(0, 3), u"2"_s);
    }

    void waitsForAnOpenDialog()
    {
        Window w;
        mainform& f = *w.form;
        bool appended = false;
        bool shownUnder = true;
        // The line arrives while a dialog is open: the grid stays until it closes.
        OnNextDialog<about>(appended, [&](about&) {
            w.AppendLine(HistoryFileLine("PCVAN4", "1996/09/04", "10:00:00", "10:01:00"));
            QTest::qWait(2500);
            shownUnder = f.Grid1->CellText(0, 3) != u"1"_s;
        });
        f.babout_Click();
        QVERIFY(appended);
        QVERIFY(!shownUnder);
        QTRY_COMPARE_WITH_TIMEOUT(f.Grid1->CellText(0, 3), u"2"_s, 3000);
    }

    void turnedOffItStaysOff()
    {
        Window w;
        mainform& f = *w.form;
        f.bfollow->trigger();
        QVERIFY(!f.bfollow->isChecked());
        QVERIFY(!ReadFollowSetting(*w.env.state));
        w.AppendLine(HistoryFileLine("PCVAN4", "1996/09/04", "10:00:00", "10:01:00"));
        QTest::qWait(2500);
        QCOMPARE(f.Grid1->CellText(0, 3), u"1"_s);
        // Turned on again, the line is read at once.
        f.bfollow->trigger();
        QVERIFY(ReadFollowSetting(*w.env.state));
        QTRY_COMPARE_WITH_TIMEOUT(f.Grid1->CellText(0, 3), u"2"_s, 3000);
    }
};

QTEST_MAIN(TestFollowWindow)
#include "test_follow_window.moc"
