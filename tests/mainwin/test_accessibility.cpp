// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told about every window, read through Qt's own
// accessibility interfaces (the ones its AT-SPI bridge hands to Orca).
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "WindowFixtures.h"
#include "core/Settings.h"
#include "dialogs/about.h"
#include "dialogs/host1.h"
#include "dialogs/host2.h"
#include "dialogs/phonebill.h"
#include "dialogs/phoneset.h"
#include "dialogs/splash.h"
#include "dialogs/telform.h"
#include "dialogs/yosan.h"
#include "graph/gf3d.h"
#include "graph/gfhours.h"
#include "graph/gfsub1.h"
#include "graph/ryoukin.h"
#include "graph/sim1.h"
#include "mainwin/mainform.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/QtMessageBox.h"

#include <QAccessible>
#include <QApplication>
#include <QFocusFrame>
#include <QHeaderView>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <functional>

namespace {

// Reads the program's windows through QAccessible and compares names, roles, relations, table
// cells and positions with what a reader should be told. The helpers turn an interface tree into
// plain string lists or Cell values, so that a failed comparison can show what was read.
// ShowWindow builds a window from a factory, which lets the data-driven tests put very different
// windows through the same walk. The tests make their own state and windows, but they rely on
// initTestCase having switched accessibility on.
const QString Road12 = QStringLiteral("NIFTY ROAD12        ");

// The interface belongs to Qt's cache, so callers must not delete it. It is nullptr when the
// object is null or has no interface.
QAccessibleInterface* Iface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// The bracketed text stands in for a missing interface, so a comparison fails with a readable
// reason instead of following a null pointer.
QString Name(QObject* object)
{
    QAccessibleInterface* iface = Iface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("(no interface)");
}

// The objects that iface reports in the given relation.
QList<QObject*> Related(QObject* object, QAccessible::Relation relation)
{
    // The relation names the role of the objects found, not of the one asked: Labelled asked of a
    // label gives the controls it labels, and Label asked of a control gives its labels. An object
    // without an interface gives an empty list.
    QList<QObject*> objects;
    if (QAccessibleInterface* iface = Iface(object))
        for (const auto& [other, how] : iface->relations(relation))
            if (other && (how & relation))
                objects << other->object();
    return objects;
}

// The main window over one class-1 host with time on 13 May 1996, shown and tallied.
using MainWindow = Main;

// Every control of the window (whatever a user can act on or read as a whole)
// that a reader would announce without a name.
QStringList Unnamed(QAccessibleInterface* iface)
{
    // Roles left out of this list, such as static text, are not reported here; Empty is the walk
    // that looks at them.
    static const QList<QAccessible::Role> controls = {
        QAccessible::PushButton, QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText, QAccessible::List,
        QAccessible::Table,      QAccessible::Tree,         QAccessible::ProgressBar,
        QAccessible::Chart,      QAccessible::Graphic};
    QStringList unnamed;
    // An invisible parent ends the walk for its whole subtree, so a window must be shown before it
    // is checked. A window that is hidden would give an empty list and pass.
    if (!iface || iface->state().invisible)
        return unnamed;
    // A name made of blanks counts as no name. The entry reads objectName/className, which is
    // enough to find the control in a failure message.
    if (controls.contains(iface->role()) && iface->text(QAccessible::Name).trimmed().isEmpty())
        unnamed << iface->object()->objectName() + QLatin1Char('/') +
                       QString::fromLatin1(iface->object()->metaObject()->className());
    // Cells and list items are named by their text; only the controls matter here.
    if (iface->role() == QAccessible::Table || iface->role() == QAccessible::List ||
        iface->role() == QAccessible::Tree)
        return unnamed;
    // Depth first, with the parent reported before its children, so the list follows the order of
    // the accessibility tree.
    for (int i = 0; i < iface->childCount(); ++i)
        unnamed << Unnamed(iface->child(i));
    return unnamed;
}

// Comparing all three strings at once means that a right figure under a wrong heading still fails.
// The toString specialisation below prints the three parts.
struct Cell
{
    // Row and Column hold the texts of the headers, not indices.
    QString Text, Row, Column;
    bool operator==(const Cell&) const = default;
};

// A cell as a reader gets it: its text and its row and column headers.
Cell ReadCell(QAccessibleInterface* cell)
{
    // Both a null pointer and an interface that is not a table cell end as "(no cell)", which lets
    // the other overload pass on a missing table as nullptr.
    QAccessibleTableCellInterface* c = cell ? cell->tableCellInterface() : nullptr;
    if (!c)
        return {QStringLiteral("(no cell)"), {}, {}};
    // Only the first header counts when there are several. "(none)" keeps a cell without a header
    // apart from one whose header has an empty text.
    const auto first = [](const QList<QAccessibleInterface*>& headers) {
        return headers.isEmpty() ? QStringLiteral("(none)")
                                 : headers.constFirst()->text(QAccessible::Name);
    };
    return {cell->text(QAccessible::Name), first(c->rowHeaderCells()),
            first(c->columnHeaderCells())};
}

// The row and column are those of the accessible table, not of the grid. In the daily view the
// heading row is not counted, so row 12 here is row 13 of the grid, the 13th of the month.
Cell ReadCell(QObject* grid, int row, int col)
{
    QAccessibleTableInterface* table = Iface(grid)->tableInterface();
    return ReadCell(table ? table->cellAt(row, col) : nullptr);
}

// Every object a reader would meet (shown, not a blank space or a line) that
// says nothing at all: no name, value or description, and nothing inside.
QStringList Empty(QAccessibleInterface* iface)
{
    QStringList empty;
    if (!iface || iface->state().invisible)
        return empty;
    const QAccessible::Role role = iface->role();
    // One of the three texts is enough, and blanks alone do not count.
    const bool says = !iface->text(QAccessible::Name).trimmed().isEmpty() ||
                      !iface->text(QAccessible::Value).trimmed().isEmpty() ||
                      !iface->text(QAccessible::Description).trimmed().isEmpty();
    // An object with children passes here even if it says nothing itself, since the loop below
    // judges the children. Whitespace and separators are allowed to be silent.
    if (!says && iface->childCount() == 0 && role != QAccessible::Whitespace &&
        role != QAccessible::Separator)
        empty << iface->object()->objectName() + QLatin1Char('/') +
                     QString::fromLatin1(iface->object()->metaObject()->className());
    // An empty cell of a table is a figure that is not there: the table's business.
    if (role == QAccessible::Table || role == QAccessible::List || role == QAccessible::Tree)
        return empty;
    for (int i = 0; i < iface->childCount(); ++i)
        empty << Empty(iface->child(i));
    return empty;
}

// The visible images of a window, by their names.
QStringList Images(QAccessibleInterface* iface)
{
    // An image without a name adds an empty string instead of being dropped, so it still upsets a
    // comparison with the expected list.
    QStringList images;
    if (!iface || iface->state().invisible)
        return images;
    if (iface->role() == QAccessible::Graphic)
        images << iface->text(QAccessible::Name);
    for (int i = 0; i < iface->childCount(); ++i)
        images << Images(iface->child(i));
    return images;
}

// What a window is made over: the state, the month the main window shows and
// the rule sets.
struct WindowInputs
{
    // Only a reference to the state is kept, so the TestEnv that owns it has to outlive this
    // object. The tests declare the environment, then the inputs, then the window; they are
    // destroyed in the reverse order, and the window goes while everything it was made from still
    // exists.
    explicit WindowInputs(AppState& s) : state(s) {}
    AppState& state;
    std::unique_ptr<ShownMonth> shown = MakeShownMonth();
    PhoneRuleSets phone;
};
using MakeWindow = std::function<std::unique_ptr<tk::Form>(WindowInputs&)>;

// The window that make makes, over one class-1 host, loaded and shown; nullptr
// if it never shows.
std::unique_ptr<tk::Form> ShowWindow(const MakeWindow& make, WindowInputs& in)
{
    // The state is completed before make runs, so the constructor and Load both find the date, the
    // tariff and the host in place.
    AppState& s = in.state;
    s.FixedToday = QDate(1996, 5, 10);
    s.TariffSystem = 1;
    s.HostTable[s.HostTable.Add(Road12)].Class = 1;
    // Slot 0 is the host added on the line above, as the table of a new state is empty. A window
    // that works on the current host needs a slot that is filled.
    s.CurrentHost = 0;
    std::unique_ptr<tk::Form> window = make(in);
    window->Load();
    window->show();
    // Exposed is enough, because the tree walks need visible widgets but not the keyboard focus.
    // On a timeout the window is destroyed here and the caller's QVERIFY reports the null pointer.
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window;
}

} // namespace

// These macros put the specialisation in the right namespace when Qt itself was built inside a
// custom one.
QT_BEGIN_NAMESPACE
namespace QTest {
// QCOMPARE calls this to print both sides of a mismatch; without it a failure would not show the
// cells' texts.
template <>
char* toString(const Cell& c)
{
    // The test library frees the result with delete[], so it has to be a copy made by qstrdup; the
    // byte array behind constData() is gone at the end of the statement. The three-argument arg()
    // replaces all the markers in one pass, so a percent sign in a cell's text is not taken for a
    // marker.
    return qstrdup(QStringLiteral("{%1 | row %2 | column %3}")
                       .arg(c.Text, c.Row, c.Column)
                       .toUtf8()
                       .constData());
}
} // namespace QTest
QT_END_NAMESPACE

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        tk::InstallFontSubstitutions();
        // Qt usually waits for an assistive client before it activates accessibility. A test run
        // cannot count on one, so it is switched on by hand.
        QAccessible::setActive(true);
    }

    void mainWindowControlsSayWhatTheyAre_data()
    {
        // This is an object name, looked up with findChild, so renaming a control in the form
        // breaks its row here. The expected year and month come from the fixed date of the main
        // window fixture, 10 May 1996.
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("year up")    << "Command7" << "次の年へ";
        QTest::newRow("year down")  << "Command8" << "前の年へ";
        QTest::newRow("month up")   << "Command4" << "次の月へ";
        QTest::newRow("month down") << "Command5" << "前の月へ";
        QTest::newRow("year")       << "Label1"   << "1996年";
        QTest::newRow("month")      << "Label3"   << "05月";
        QTest::newRow("progress")   << "Bar1"     << "集計の進み具合";
        QTest::newRow("grid")       << "Grid1"    << "月の集計 1996年05月";
        QTest::newRow("re-tally")   << "Command6" << "再表示";
        QTest::newRow("toggle")     << "Command3" << "日毎";
        // clang-format on
    }

    void mainWindowControlsSayWhatTheyAre()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        MainWindow w;
        QObject* object = w.form->findChild<QObject*>(control);
        // Stops a misspelt or renamed control here, before its name is compared.
        QVERIFY(object);
        QCOMPARE(Name(object), name);
    }

    void yearAndMonthReadWithTheirUnitAfterEveryStep()
    {
        MainWindow w;
        mainform& f = *w.form;
        QTest::mouseClick(f.Command7, Qt::LeftButton);
        // Five steps back from May give 04, 03, 02, 01 and then 12. The year stays at the 1997 set
        // by the click above, so passing January wraps the month without taking a year off.
        QTest::mouseClick(f.Command5, Qt::LeftButton);
        QTest::mouseClick(f.Command5, Qt::LeftButton);
        QTest::mouseClick(f.Command5, Qt::LeftButton);
        QTest::mouseClick(f.Command5, Qt::LeftButton);
        QTest::mouseClick(f.Command5, Qt::LeftButton);
        QCOMPARE(Name(f.Label1), QStringLiteral("1997年"));
        QCOMPARE(Name(f.Label3), QStringLiteral("12月"));
        // The value has to carry the unit as well, since a reader may announce the value instead
        // of the name.
        QCOMPARE(Iface(f.Label3)->text(QAccessible::Value), QStringLiteral("12月"));
        // The names are new texts: what the window shows is unchanged.
        QCOMPARE(f.Label1->text(), QStringLiteral("1997"));
        QCOMPARE(f.Label3->text(), QStringLiteral("12"));
        QCOMPARE(f.Command7->text(), QStringLiteral("▲"));
        QCOMPARE(f.Command5->text(), QStringLiteral("▼"));
        // The grid still names the month it shows until the next tally.
        QCOMPARE(Name(f.Grid1), QStringLiteral("月の集計 1996年05月"));
        QTest::mouseClick(f.Command6, Qt::LeftButton);
        QCOMPARE(Name(f.Grid1), QStringLiteral("月の集計 1997年12月"));
    }

    void headingLabelIsTheGridsLabel()
    {
        MainWindow w;
        QCOMPARE(w.form->Label5->buddy(), w.form->Grid1);
        // The buddy is what the form sets; the relation is what a reader receives. Both are
        // checked, because the second is the one that matters to the user.
        QVERIFY(Related(w.form->Label5, QAccessible::Labelled).contains(w.form->Grid1));
    }

    void monthlyGridReadsEachCellWithItsRowAndColumn()
    {
        MainWindow w;
        tk::QtGrid* grid = w.form->Grid1;
        QAccessibleTableInterface* table = Iface(grid)->tableInterface();
        QVERIFY(table);
        const QStringList headings = {QStringLiteral("ホスト名"), QStringLiteral("通信時間"),
                                      QStringLiteral("課金"), QStringLiteral("接続回数")};
        // The headings are asked of the accessible table, since the grid's own header is hidden,
        // as the end of this test checks.
        for (int c = 0; c < headings.size(); ++c)
            QCOMPARE(table->columnDescription(c), headings[c]);
        const QString road = QStringLiteral("NIfty-serve ROAD 1,2");
        // The fixture's one connection runs from 21:10:05 to 21:42:30, which is 32 minutes 25
        // seconds and counts as one call in the last column.
        QCOMPARE(ReadCell(grid, 0, 1), (Cell{QStringLiteral("32分25秒"), road, headings[1]}));
        QCOMPARE(ReadCell(grid, 0, 3), (Cell{QStringLiteral("1"), road, headings[3]}));
        // The fee row and the totals row are named by their first cell, without its indent.
        QCOMPARE(ReadCell(grid, 1, 2),
                 (Cell{QStringLiteral("200"), QStringLiteral("ニフティー管理費"), headings[2]}));
        // With a single host the total time equals that host's time; the fee row above adds money
        // but no time.
        QCOMPARE(ReadCell(grid, 2, 1),
                 (Cell{QStringLiteral("32分25秒"), QStringLiteral("合計"), headings[1]}));
        // Empty rows have empty headings, never the header's own numbers.
        QCOMPARE(table->rowDescription(9), QString());
        // Nothing of it is drawn.
        QVERIFY(grid->horizontalHeader()->isHidden());
        QVERIFY(grid->verticalHeader()->isHidden());
    }

    void dailyGridReadsItsHeadingRowAndDays()
    {
        MainWindow w;
        mainform& f = *w.form;
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        QCOMPARE(Name(f.Grid1), QStringLiteral("日毎の表示 1996年05月"));
        QAccessibleTableInterface* table = Iface(f.Grid1)->tableInterface();
        // One column for the day and one for the only host class that has time in the month.
        QCOMPARE(table->columnCount(), 2);
        QCOMPARE(table->columnDescription(0), QStringLiteral("日"));
        QCOMPARE(table->columnDescription(1), QStringLiteral("NIFTY-SERVE ROAD 1,2"));
        // The heading row heads the columns and is no row: the rows are the days.
        QCOMPARE(table->rowCount(), 31);
        QCOMPARE(table->rowDescription(0), QStringLiteral("1日"));
        QCOMPARE(table->rowDescription(30), QStringLiteral("31日"));
        // Table row 12 is the 13th, the day of the fixture's connection. The same figure stands in
        // grid row 13, as the check of CellText below shows, because the grid counts its heading
        // row.
        QCOMPARE(ReadCell(f.Grid1, 12, 1),
                 (Cell{QStringLiteral("32分25秒   (259)"), QStringLiteral("13日"),
                       QStringLiteral("NIFTY-SERVE ROAD 1,2")}));
        // The grid shows its heading row above the days as before.
        QCOMPARE(f.Grid1->CellText(0, 1), QStringLiteral("NIFTY-SERVE ROAD 1,2"));
        QCOMPARE(f.Grid1->CellText(13, 1), QStringLiteral("32分25秒   (259)"));
        QVERIFY(f.Grid1->horizontalHeader()->isHidden());

        // The current cell is the one a reader has: its row is its day.
        f.Grid1->setFocus(Qt::TabFocusReason);
        // Grid row 0 is the heading, so the focus starts on the first day. One step down gives
        // grid row 2, which a reader knows as row 1 and hears as the 2nd.
        QCOMPARE(f.Grid1->currentRow(), 1);
        QTest::keyClick(f.Grid1, Qt::Key_Down);
        QCOMPARE(f.Grid1->currentRow(), 2);
        QCOMPARE(Iface(f.Grid1)->focusChild()->tableCellInterface()->rowIndex(), 1);
        QCOMPARE(ReadCell(Iface(f.Grid1)->focusChild()),
                 (Cell{f.Grid1->CellText(2, 1), QStringLiteral("2日"),
                       QStringLiteral("NIFTY-SERVE ROAD 1,2")}));

        // Back in the monthly view, the daily headings are gone.
        QTest::mouseClick(f.Command3, Qt::LeftButton);
        // Asked for again after the switch, so that the checks below read the interface the grid
        // offers now and not one obtained for the daily view.
        table = Iface(f.Grid1)->tableInterface();
        QCOMPARE(table->columnCount(), 4);
        QCOMPARE(table->columnDescription(0), QStringLiteral("ホスト名"));
        // An empty row of the monthly view; in the daily view the same row would be named after
        // the 6th. A daily name left behind would show up here.
        QCOMPARE(table->rowDescription(5), QString());
        QCOMPARE(Name(f.Grid1), QStringLiteral("月の集計 1996年05月"));
    }

    // A grid whose heading row is a row of cells (the daily view, the bill) reads
    // it as its column headers: its rows are the figures' rows below it.
    void gridReadsItsHeadingRowAsColumnHeaders_data()
    {
        // False takes the main window's daily grid, true the grid of the bill window.
        QTest::addColumn<bool>("bill");
        QTest::newRow("日毎の表示") << false;
        QTest::newRow("電話料金") << true;
    }

    void gridReadsItsHeadingRowAsColumnHeaders()
    {
        QFETCH(bool, bill);
        MainWindow w;
        tk::QtGrid* grid = w.form->Grid1;
        // Declared outside the branch so that the bill window, and with it the grid pointer, lasts
        // to the end of the test. Being declared after the main window, it is also destroyed
        // before it.
        std::unique_ptr<phonebill> billWindow;
        if (bill) {
            billWindow = std::make_unique<phonebill>(*w.env.state, w.form->Shown());
            billWindow->Load();
            grid = billWindow->Grid1;
        } else {
            QTest::mouseClick(w.form->Command3, Qt::LeftButton);
        }
        // The checks below count on exactly one heading row: it is why the table has one row fewer
        // than the grid, and why table row r is compared with grid row r + 1.
        QCOMPARE(grid->FixedRows(), 1);
        QAccessibleInterface* iface = Iface(grid);
        QAccessibleTableInterface* table = iface->tableInterface();
        QCOMPARE(table->rowCount(), grid->Rows() - 1);
        QCOMPARE(table->columnCount(), grid->Cols());
        for (int c = 0; c < grid->Cols(); ++c)
            QCOMPARE(table->columnDescription(c), grid->CellText(0, c));
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                // The row header is compared with the table's own rowDescription, so this proves
                // that the two agree, not that the text is right. The daily test above compares
                // the day names with fixed texts.
                QCOMPARE(ReadCell(grid, r, c),
                         (Cell{grid->CellText(r + 1, c), table->rowDescription(r),
                               grid->CellText(0, c)}));
                // A cell is the child it says it is, where a reader walks the tree.
                QAccessibleInterface* cell = table->cellAt(r, c);
                // Going from cell to index and back must give the same interface. If the two
                // directions counted the heading row differently, a reader walking the tree would
                // land on another cell.
                QCOMPARE(iface->child(iface->indexOfChild(cell)), cell);
                QCOMPARE(cell->parent(), iface);
            }
        }
    }

    // Scrolled down, the daily grid's cells tell a reader where they now stand:
    // a day's cells move up with the scroll, the heading row stays on top.
    void dailyCellsStandWhereTheyAreScrolled_data()
    {
        QTest::addColumn<int>("row"); // of the reader's table; -1: the column's heading
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("moves");
        QTest::newRow("the first day's figure") << 0 << 1 << true;
        QTest::newRow("the first day's name") << 0 << 0 << true;
        QTest::newRow("the 13th's figure") << 12 << 1 << true;
        QTest::newRow("a host's heading") << -1 << 1 << false;
        QTest::newRow("the day column's heading") << -1 << 0 << false;
    }
    void dailyCellsStandWhereTheyAreScrolled()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, moves);
        MainWindow w;
        QTest::mouseClick(w.form->Command3, Qt::LeftButton);
        tk::QtGrid* grid = w.form->Grid1;
        QAccessibleTableInterface* table = Iface(grid)->tableInterface();
        // Looks the cell up anew at each call, so the rectangle is the current one. For row -1 it
        // takes a cell of the first row and goes on to its column header; a missing header gives
        // an empty rectangle, which the check below catches.
        const auto place = [&] {
            QAccessibleInterface* cell = table->cellAt(std::max(row, 0), col);
            if (row < 0)
                cell = cell->tableCellInterface()->columnHeaderCells().value(0);
            return cell ? cell->rect() : QRect();
        };
        const QRect unscrolled = place();
        QVERIFY(!unscrolled.isEmpty());
        QScrollBar* bar = grid->verticalScrollBar();
        // One and a half rows, or less if the bar ends sooner. With rows 20 pixels high that is
        // 30, which no whole number of rows makes, so a position worked out in full rows would be
        // found wrong.
        const int by = std::min(bar->maximum(), 3 * grid->rowHeight(1) / 2);
        // With nothing to scroll, the cells would stay in place and the test would prove nothing.
        QVERIFY(by > 0);
        bar->setValue(by);
        // Figures and day names move up by the scrolled pixels; the headings must keep the very
        // same rectangle.
        QCOMPARE(place(), unscrolled.translated(0, moves ? -by : 0));
    }

    void mainWindowIsAFrameAndItsDialogsAreModal_data()
    {
        QTest::addColumn<std::function<void(mainform&)>>("open");
        QTest::addColumn<QString>("caption");
        // Turns a pointer to one of mainform's action members into a function that triggers that
        // action on whichever window the test makes. The window does not exist yet when the rows
        // are built.
        const auto menu = [](QAction* mainform::*action) {
            return std::function<void(mainform&)>(
                [action](mainform& f) { (f.*action)->trigger(); });
        };
        QTest::newRow("履歴ﾌｧｲﾙ") << menu(&mainform::rfile) << QStringLiteral("履歴ﾌｧｲﾙ");
        QTest::newRow("HOSTﾌﾟﾛﾊﾟﾃｨ") << menu(&mainform::bhost) << QStringLiteral("HOSTﾌﾟﾛﾊﾟﾃｨ");
        QTest::newRow("料金体制") << menu(&mainform::bryoukin) << QStringLiteral("料金体制の設定");
        QTest::newRow("料金比較") << menu(&mainform::bhikaku) << QStringLiteral("料金比較");
        QTest::newRow("about") << menu(&mainform::babout) << QStringLiteral("about");
        // The graph is opened by a button, not by a menu action, so this row brings its own
        // function.
        QTest::newRow("グラフ") << std::function<void(mainform&)>([](mainform& f) {
            QTest::mouseClick(f.Command2, Qt::LeftButton);
        }) << QStringLiteral("ホストグラフ");
    }

    void mainWindowIsAFrameAndItsDialogsAreModal()
    {
        QFETCH(std::function<void(mainform&)>, open);
        QFETCH(QString, caption);
        MainWindow w;
        QAccessibleInterface* main = Iface(w.form.get());
        QCOMPARE(main->role(), QAccessible::Window);
        QVERIFY(!main->state().modal);
        QCOMPARE(main->text(QAccessible::Name), QStringLiteral("Kelbrin32 Tally"));

        bool ran = false;
        QAccessible::Role role = QAccessible::NoRole;
        bool modal = false;
        QString name;
        // Set up before open is called, because the dialog runs inside that call. The handler only
        // copies what it reads into locals; the comparisons come after the dialog has had its
        // turn.
        OnNextDialog<tk::Form>(ran, [&](tk::Form& d) {
            QAccessibleInterface* iface = Iface(&d);
            role = iface->role();
            modal = iface->state().modal;
            name = iface->text(QAccessible::Name);
        });
        open(*w.form);
        // Without this check, a dialog that did not open would show up only as a wrong role.
        QVERIFY(ran);
        QCOMPARE(role, QAccessible::Dialog);
        QVERIFY(modal);
        QCOMPARE(name, caption);
    }

    void messageBoxesAreModalDialogs()
    {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Kelbrin32 Tally"),
                        QStringLiteral("text"), QMessageBox::Ok);
        bool modal = false;
        QAccessible::Role role = QAccessible::NoRole;
        // exec() blocks, so the reading is done by a timer that fires inside its event loop.
        // Accepting the box there is what lets exec() return.
        QTimer::singleShot(0, [&] {
            role = Iface(&box)->role();
            modal = Iface(&box)->state().modal;
            box.accept();
        });
        box.exec();
        // Either role tells a reader that this is a dialog of some kind. The test of the message
        // box's text is the stricter one and asks for AlertMessage.
        QVERIFY2(role == QAccessible::Dialog || role == QAccessible::AlertMessage,
                 qPrintable(QString::number(role)));
        QVERIFY(modal);
    }

    void pickerFieldsAreNamedAndLabelledByTheLabelAbove()
    {
        TestEnv env;
        telform d(*env.state);
        d.Load();
        const std::pair<QLabel*, QWidget*> pairs[] = {
            {d.Label1, d.Drive1}, {d.Label2, d.Dir1}, {d.Label3, d.File1}, {d.Label4, d.Text1}};
        // Each pair is checked on the form's side and on the reader's side, as a label could be a
        // buddy without the relation reaching a reader.
        for (const auto& [label, control] : pairs) {
            QCOMPARE(label->buddy(), control);
            QVERIFY(Related(label, QAccessible::Labelled).contains(control));
        }
        // On Linux Qt names a combo box by its value and leaves its label to the relation.
        for (QWidget* control : {static_cast<QWidget*>(d.Dir1), static_cast<QWidget*>(d.File1),
                                 static_cast<QWidget*>(d.Text1)})
            QCOMPARE(Name(control), control == d.Dir1    ? QStringLiteral("フォルダ")
                                    : control == d.File1 ? QStringLiteral("ファイル")
                                                         : QStringLiteral("通話履歴ファイル"));
        // The fields report their label from their own side too.
        QVERIFY(Related(d.Drive1, QAccessible::Label).contains(d.Label1));
        QVERIFY(Related(d.Text1, QAccessible::Label).contains(d.Label4));
    }

    void hostListsSayWhatTheyHold()
    {
        TestEnv env;
        AppState& s = *env.state;
        // Longer than the column the list gives to a host's name, so that the cut text on the
        // screen and the full text for a reader can be told apart.
        s.HostTable[s.HostTable.Add(QStringLiteral("NIFTY-SERVE VERY LONG NAME"))].Class = 1;
        s.HostTable[s.HostTable.Add(QStringLiteral("PC-VAN"))].Class = 3;
        {
            host1 d(s);
            d.Load();
            // The dialog is not shown in this test, so Load and Activate are called by hand.
            d.Activate();
            QCOMPARE(Name(d.List1), QStringLiteral("ホストと料金区分"));
            QVERIFY(Related(d.Label1, QAccessible::Labelled).contains(d.List1));
            // A row reads as the whole name and its class, not as run-together columns.
            QAccessibleInterface* row = Iface(d.List1)->child(0);
            QVERIFY(row);
            QCOMPARE(row->text(QAccessible::Name),
                     QStringLiteral("NIFTY-SERVE VERY LONG NAME、NIFTY-SERVE ROAD 1,2"));
            // On the screen the name is cut to 15 characters, "NIFTY-SERVE VER", and the class
            // follows without a gap. The accessible name above has all 26 characters and a
            // separator.
            QCOMPARE(d.List1->item(0)->text(),
                     QStringLiteral("NIFTY-SERVE VERNIFTY-SERVE ROAD 1,2"));
            QCOMPARE(Iface(d.List1)->child(1)->text(QAccessible::Name),
                     QStringLiteral("PC-VAN、PC-VAN 高速対応"));
        }
        {
            // Slot 1 is PC-VAN, the second host added. The dialog edits the current host, and the
            // list's description has to say which one that is.
            s.CurrentHost = 1;
            host2 d(s);
            d.Load();
            QCOMPARE(Name(d.List1), QStringLiteral("料金区分"));
            QCOMPARE(Iface(d.List1)->text(QAccessible::Description), QStringLiteral("PC-VAN"));
            QVERIFY(Related(d.Label3, QAccessible::Labelled).contains(d.List1));
        }
    }

    void comparisonFiguresReadWithRowAndColumnInTableOrder()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        // 7,384 seconds are 2 hours, 3 minutes and 4 seconds. Only class 1 gets any time, so the
        // figures for ROAD 3,4,5 must all read zero. The middle total is the 985 yen of the call
        // plus the 200 yen fee, 1,185 yen.
        shown->Figures.ClassTime[1] = Currency::FromWhole(7384);
        sim1 d(*env.state, *shown);
        d.Load();
        // clang-format off
        const QStringList expected = {
            QStringLiteral("通常（96年3月まで)、ROAD 1,2、料金： 1,231円"),
            QStringLiteral("通常、ROAD 1,2、料金： 985円"),
            QStringLiteral("高速対応、固定料金： 1,800円"),
            QStringLiteral("通常（96年3月まで)、ROAD 1,2、深夜料金： 0円"),
            QStringLiteral("通常、管理費： 管理費   200円"),
            QStringLiteral("高速対応、ROAD 1,2、追加料金： 0円"),
            QStringLiteral("通常（96年3月まで)、ROAD 1,2、時間： 2時間03分04秒"),
            QStringLiteral("通常（96年3月まで)、ROAD 1,2、深夜時間： 0秒"),
            QStringLiteral("高速対応、ROAD 1,2、追加時間： 0秒"),
            QStringLiteral("通常（96年3月まで)、ROAD 3,4,5、料金： 0円"),
            QStringLiteral("通常、ROAD 3,4,5、料金： 0円"),
            QStringLiteral("高速対応、ROAD 3,4,5、追加料金： 0円"),
            QStringLiteral("通常（96年3月まで)、ROAD 3,4,5、深夜料金： 0円"),
            QStringLiteral("通常（96年3月まで)、ROAD 3,4,5、時間： 0秒"),
            QStringLiteral("通常（96年3月まで)、ROAD 3,4,5、深夜時間： 0秒"),
            QStringLiteral("高速対応、ROAD 3,4,5、追加時間： 0秒"),
            QStringLiteral("通常（96年3月まで)、合計料金： 1,231円"),
            QStringLiteral("通常、合計料金： 1,185円"),
            QStringLiteral("高速対応、合計料金： 1,800円"),
        };
        // clang-format on
        // Tab walks the figures in table order, then reaches CANCEL.
        QStringList names;
        // The focus chain is a ring that starts and ends at the dialog and also holds widgets that
        // Tab passes over, hence the filter on the focus policy. The dialog need not be shown for
        // this.
        for (QWidget* w = d.nextInFocusChain(); w != &d; w = w->nextInFocusChain())
            if (w->focusPolicy() & Qt::TabFocus)
                names << Name(w);
        // The comparison covers order and completeness together: a figure that is missing, doubled
        // or out of place fails it.
        QCOMPARE(names, expected + QStringList{QStringLiteral("CANCEL")});
        // The figures show as before.
        QCOMPARE(d.Control(QStringLiteral("Label10(1)"))->text(), QStringLiteral("2時間03分04秒"));
    }

    void tabReachesAFigureAndShowsWhereTheFocusIs()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        sim1 d(*env.state, *shown);
        d.Load();
        d.show();
        // Qt gives the keyboard focus only to a widget of the active window, so being exposed
        // would not be enough here.
        QApplication::setActiveWindow(&d);
        QVERIFY(QTest::qWaitForWindowActive(&d));
        // The window opens on the first figure, marked by a frame.
        QLabel* first = d.Control(QStringLiteral("Label4"));
        QCOMPARE(QApplication::focusWidget(), first);
        // The same frame object follows the focus from figure to figure, so this pointer serves
        // for the rest of the test.
        const auto* frame = d.findChild<QFocusFrame*>();
        QVERIFY(frame && frame->isVisible());
        QCOMPARE(frame->widget(), first);
        QTest::keyClick(first, Qt::Key_Tab);
        QLabel* second = d.Control(QStringLiteral("Label16(0)"));
        QCOMPARE(QApplication::focusWidget(), second);
        QCOMPARE(frame->widget(), second);
        // Shift+Tab from the first figure reaches CANCEL; the frame goes.
        QTest::keyClick(second, Qt::Key_Backtab);
        // The first figure is the start of the tab order, so a step back from it wraps round to
        // the last stop, the button. A button shows its own focus, and the frame must not stay
        // behind on a figure.
        QTest::keyClick(first, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), d.Command1);
        QVERIFY(!frame->isVisible());
    }

    void graphCarriesItsFiguresAsText()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        ShownMonth& s = *shown;
        // A class needs three things to be drawn here: it is present in the month, it has a graph
        // slot, and that slot has a legend. Slots 3 and 4 are left unset and become the unused
        // colours checked below.
        s.Figures.ClassPresent[1] = s.Figures.ClassPresent[2] = 1;
        s.GraphSlots[1] = 1;
        s.GraphSlots[2] = 2;
        // The padding at the end of the legend must not be read out: the series is expected to
        // start with the name directly followed by the colon.
        s.GraphLegend[1] = QStringLiteral("NIfty-serve ROAD 1,2               ");
        s.GraphLegend[2] = QStringLiteral("NIfty-serve ROAD 3,4,5             ");
        s.Figures.DayTable[1][5] = Currency::FromWhole(3600);
        // The first index is the class, the second the day of the month counted from 1, and the
        // value is in seconds: 3,600 reads as one hour on the 5th, and 61 below as 1 minute 1
        // second on the 31st.
        s.Figures.DayTable[2][31] = Currency::FromWhole(61);
        gf3d d(*env.state, s);
        d.Load();
        QAccessibleInterface* graph = Iface(d.Picture1);
        QCOMPARE(graph->role(), QAccessible::Chart);
        QCOMPARE(graph->text(QAccessible::Name), QStringLiteral("日ごとの接続時間のグラフ"));
        // The description holds one line for each series, in the order of the slots.
        const QStringList series = graph->text(QAccessible::Description).split(QLatin1Char('\n'));
        QCOMPARE(series.size(), 2);
        QVERIFY2(series[0].startsWith(QStringLiteral("NIfty-serve ROAD 1,2： 1日 0秒、")),
                 qPrintable(series[0]));
        QVERIFY(series[0].contains(QStringLiteral("、5日 1時間00分00秒、")));
        QVERIFY(series[0].endsWith(QStringLiteral("、31日 0秒。")));
        // Days without a connection are read as zero seconds, so all 31 days of May must be there,
        // not just the one with time.
        QCOMPARE(series[0].count(QStringLiteral("日 ")), 31);
        QVERIFY(series[1].startsWith(QStringLiteral("NIfty-serve ROAD 3,4,5： 1日 0秒、")));
        QVERIFY(series[1].endsWith(QStringLiteral("、31日 1分01秒。")));

        // Each swatch by its legend and its colour; the unused ones say so.
        const QWidget* swatches[] = {d.Picture2, d.Picture3, d.Picture4, d.Picture5};
        const QString names[] = {
            QStringLiteral("NIfty-serve ROAD 1,2"), QStringLiteral("NIfty-serve ROAD 3,4,5"),
            QStringLiteral("（使われていない色）"), QStringLiteral("（使われていない色）")};
        const QString colours[] = {QStringLiteral("青"), QStringLiteral("緑"),
                                   QStringLiteral("水色"), QStringLiteral("赤")};
        // The colour is expected even for an unused swatch: its name says that it is free, its
        // description which colour it is.
        for (int k = 0; k < 4; ++k) {
            QAccessibleInterface* swatch = Iface(const_cast<QWidget*>(swatches[k]));
            QCOMPARE(swatch->text(QAccessible::Name), names[k]);
            QCOMPARE(swatch->text(QAccessible::Description), colours[k]);
        }
        // The drawing takes the focus first, then the buttons.
        QVERIFY(d.Picture1->focusPolicy() & Qt::TabFocus);
        QWidget* w = d.nextInFocusChain();
        // The loop is sure to end, because the check above has shown that at least the drawing
        // accepts Tab.
        while (!(w->focusPolicy() & Qt::TabFocus))
            w = w->nextInFocusChain();
        QCOMPARE(w, d.Picture1);
    }

    void graphTextFollowsTheSelection()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        ShownMonth& s = *shown;
        // Both classes are present, but only class 1 has a slot, so the graph opens with that one
        // series while class 4 can still be chosen.
        s.Figures.ClassPresent[1] = s.Figures.ClassPresent[4] = 1;
        s.GraphSlots[1] = 1;
        s.GraphLegend[1] = QStringLiteral("NIfty-serve ROAD 1,2");
        s.Figures.DayTable[4][2] = Currency::FromWhole(90);
        gf3d d(*env.state, s);
        d.Load();
        QVERIFY(d.Picture1->accessibleDescription().startsWith(QStringLiteral("NIfty-serve")));
        bool ran = false;
        // Swaps class 1 for class 4 and confirms. It is armed before the click, since the
        // selection dialog runs inside that click.
        OnNextDialog<gfsub1>(ran, [](gfsub1& g) {
            g.Check1[1]->setChecked(false);
            g.Check1[4]->setChecked(true);
            QTest::mouseClick(g.Command1, Qt::LeftButton);
        });
        QTest::mouseClick(d.Command1, Qt::LeftButton);
        QVERIFY(ran);
        // Read only after the dialog has closed. The text must now belong to class 4 alone, with
        // the 90 seconds of the 2nd as 1 minute 30 seconds.
        const QString text = Iface(d.Picture1)->text(QAccessible::Description);
        QVERIFY2(text.startsWith(QStringLiteral("PC-VAN（9600/14400/28800bp従量制)： 1日 0秒、2日 "
                                                "1分30秒、")),
                 qPrintable(text));
        // The newly chosen class takes over the first swatch, and the second remains unused: the
        // selection replaces the old series instead of adding to it.
        QCOMPARE(Name(d.Picture2), QStringLiteral("PC-VAN（9600/14400/28800bp従量制)"));
        QCOMPARE(Name(d.Picture3), QStringLiteral("（使われていない色）"));
    }

    void graphWithoutSeriesSaysSo()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        gf3d d(*env.state, *shown);
        d.Load();
        // A graph without series has no figures to list, so it gives a sentence; an empty
        // description would leave a reader with silence.
        QCOMPARE(Iface(d.Picture1)->text(QAccessible::Description),
                 QStringLiteral("表示するホストがありません。"));
    }

    void noControlIsLeftWithoutAName_data()
    {
        // The column holds factories, not windows. They run when the test has its inputs ready, so
        // each row gets a new state. A new window of the program is covered by both walks once it
        // has a row here.
        QTest::addColumn<MakeWindow>("make");
        QTest::newRow("mainform") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<mainform>(in.state);
        });
        QTest::newRow("telform") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<telform>(in.state);
        });
        QTest::newRow("host1") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<host1>(in.state);
        });
        QTest::newRow("host2") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<host2>(in.state);
        });
        QTest::newRow("gf3d") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<gf3d>(in.state, *in.shown);
        });
        QTest::newRow("gfhours") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<gfhours>(in.state, *in.shown, nullptr);
        });
        QTest::newRow("ryoukin") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<ryoukin>(in.state);
        });
        QTest::newRow("sim1") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<sim1>(in.state, *in.shown);
        });
        QTest::newRow("about") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<about>(in.state);
        });
        // The telephone settings also take the rule sets, which is why WindowInputs carries them.
        QTest::newRow("phoneset") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<phoneset>(in.state, in.phone);
        });
        QTest::newRow("phonebill") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<phonebill>(in.state, *in.shown);
        });
        QTest::newRow("splash") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<splash>(in.state);
        });
        QTest::newRow("yosan") << MakeWindow([](WindowInputs& in) -> std::unique_ptr<tk::Form> {
            return std::make_unique<yosan>(in.state);
        });
    }

    void noControlIsLeftWithoutAName()
    {
        QFETCH(MakeWindow, make);
        TestEnv env;
        WindowInputs in(*env.state);
        const std::unique_ptr<tk::Form> window = ShowWindow(make, in);
        QVERIFY(window);
        // Every control shown (the progress bar too, which a tally shows).
        for (auto* bar : window->findChildren<QProgressBar*>())
            bar->show();
        // The walk comes after the bars are shown, because Unnamed skips whatever is invisible.
        const QStringList unnamed = Unnamed(Iface(window.get()));
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QLatin1Char(' '))));
        window->hide();
    }

    // A reader meets only what has meaning: no empty label, frame or box.
    void nothingEmptyIsShownToAReader_data() { noControlIsLeftWithoutAName_data(); }

    // Goes through the same windows as the test above, but with Empty, which looks at labels and
    // frames too. The progress bar is left as the window has it.
    void nothingEmptyIsShownToAReader()
    {
        QFETCH(MakeWindow, make);
        TestEnv env;
        WindowInputs in(*env.state);
        const std::unique_ptr<tk::Form> window = ShowWindow(make, in);
        QVERIFY(window);
        const QStringList empty = Empty(Iface(window.get()));
        QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QLatin1Char(' '))));
        window->hide();
    }

    void comparisonDrawsItsEmptyBoxesWithoutAReaderMeetingThem()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        sim1 d(*env.state, *shown);
        d.Load();
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        QAccessibleInterface* window = Iface(&d);
        int boxes = 0;
        // A label without text is one of the drawn boxes. Each has to be visible on the screen and
        // yet have no index among the window's accessible children.
        for (QLabel* label : d.findChildren<QLabel*>()) {
            if (!label->text().isEmpty())
                continue;
            ++boxes;
            QVERIFY(label->isVisible());
            QCOMPARE(window->indexOfChild(Iface(label)), -1);
            // Reached all the same, it is a blank space.
            QCOMPARE(Iface(label)->role(), QAccessible::Whitespace);
        }
        // The count keeps the loop from passing without having met a single box.
        QCOMPARE(boxes, 16);
        // What has meaning is all there: the title, 24 headings, 19 figures, the note and CANCEL.
        QCOMPARE(window->childCount(), 46);
        // Leaving the boxes out shifts the indices of what follows them. Both directions have to
        // shift alike, or a reader moving to the next child would skip one or return to it.
        for (int i = 0; i < window->childCount(); ++i)
            QCOMPARE(window->indexOfChild(window->child(i)), i);
    }

    void messageBoxIconSaysWhatItMeans_data()
    {
        QTest::addColumn<int>("style");
        QTest::addColumn<QStringList>("images");
        // clang-format off
        QTest::newRow("OK")           << int(tk::MsgStyle::Ok)                     << QStringList{};
        QTest::newRow("exclamation")  << int(tk::MsgStyle::OkExclamation)          << QStringList{QStringLiteral("警告")};
        QTest::newRow("question")     << int(tk::MsgStyle::OkCancelQuestion)       << QStringList{QStringLiteral("質問")};
        QTest::newRow("retry")        << int(tk::MsgStyle::RetryCancelExclamation) << QStringList{QStringLiteral("警告")};
        // clang-format on
    }

    void messageBoxIconSaysWhatItMeans()
    {
        QFETCH(int, style);
        QFETCH(QStringList, images);
        bool seen = false;
        QStringList shown;
        // Show blocks until the box is answered, so the reading waits in a timer that runs in the
        // box's own event loop. Rejecting the box lets Show return.
        QTimer::singleShot(0, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // If the active modal widget is not a message box, seen stays false and the test fails
            // on that instead of on the images.
            if (!box)
                return;
            seen = true;
            shown = Images(Iface(box));
            box->reject();
        });
        tk::QtMessageBox msg;
        msg.Show(QStringLiteral("テスト"), static_cast<tk::MsgStyle>(style));
        QVERIFY(seen);
        QCOMPARE(shown, images);
    }

    // A message box reads its message as its value and description, with the
    // informative text after it where there is one.
    void messageBoxReadsItsText_data()
    {
        // An empty informative text must add nothing, not even a line break; a filled one follows
        // the message after a single line break.
        QTest::addColumn<QString>("informative");
        QTest::addColumn<QString>("reading");
        QTest::newRow("text") << QString() << QStringLiteral("保存できませんでした。");
        QTest::newRow("text and more")
            << QStringLiteral("No such file or directory")
            << QStringLiteral("保存できませんでした。\nNo such file or directory");
    }
    void messageBoxReadsItsText()
    {
        QFETCH(QString, informative);
        QFETCH(QString, reading);
        mainform main(*TestEnv().state); // installs the program's accessible windows
        QMessageBox box;
        box.setText(QStringLiteral("保存できませんでした。"));
        box.setInformativeText(informative);
        // Shown without exec, so the test goes on at once and can read the box without a timer.
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QAccessibleInterface* iface = Iface(&box);
        QCOMPARE(iface->role(), QAccessible::AlertMessage);
        QCOMPARE(iface->text(QAccessible::Value), reading);
        QCOMPARE(iface->text(QAccessible::Description), reading);
    }

    void pickerTreeReadsOnlyTheColumnItShows()
    {
        TestEnv env;
        telform d(*env.state);
        d.Load();
        QAccessibleInterface* tree = Iface(d.Dir1);
        QCOMPARE(tree->role(), QAccessible::Tree);
        // The folder model has more columns than the tree shows, and the accessible table must
        // count only the visible one.
        QCOMPARE(tree->tableInterface()->columnCount(), 1);
        QVERIFY(!d.Dir1->isColumnHidden(0));
        // The headers a reader meets: the names' alone, not size, type or date.
        QStringList headers;
        // Null children are passed over. The tree's children include its cells as well as its
        // headers, so they are sorted out by role.
        for (int i = 0; i < tree->childCount(); ++i)
            if (QAccessibleInterface* child = tree->child(i);
                child && child->role() == QAccessible::ColumnHeader)
                headers << child->text(QAccessible::Name);
        // The expected heading comes from the model itself, so the test holds in whatever language
        // Qt gives it.
        QCOMPARE(headers, QStringList{d.Dir1->model()->headerData(0, Qt::Horizontal).toString()});
        // The folders read as before.
        const QModelIndex current = d.Dir1->currentIndex();
        QVERIFY(current.isValid());
        // Leaving out the other columns must not disturb the selection: the current folder is
        // still the one the dialog reports as its path.
        QCOMPARE(d.FolderAt(current), d.DirPath());
    }

    void splashIsNamedAsTheProgramIs()
    {
        TestEnv env;
        mainform main(*env.state);
        splash s(*env.state);
        QCOMPARE(Name(&s), QStringLiteral("Kelbrin32 Tally"));
        // Compared with the main window as well as with the fixed text, so that the two cannot
        // drift apart.
        QCOMPARE(Name(&s), Name(&main));
        QCOMPARE(Name(s.Picture1), QStringLiteral("Kelbrin32 Tally 起動画面"));
        // A name for a reader only: it shows no title.
        QVERIFY(s.windowTitle().isEmpty());
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include below has to stay,
// since the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(TestAccessibility)
#include "test_accessibility.moc"
