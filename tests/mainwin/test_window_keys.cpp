// SPDX-License-Identifier: GPL-3.0-or-later
// Escape, Enter and the keyboard focus in every window, through real key events.
#include "WindowFixtures.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/FocusMark.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

namespace {

// The current item of a focused view carries a mark that stands out at least
// 3:1 from the same pixels without the focus and from the pixels around the item.
void CheckFocusMark(QAbstractItemView* view)
{
    // A QVERIFY that fails here leaves only this helper. The test is marked as failed, but the
    // calling test function goes on with its next line.
    const QModelIndex current = view->currentIndex();
    QVERIFY(current.isValid());
    QVERIFY(view->hasFocus());
    const QRect item = view->visualRect(current);
    // The colours below are read at the item's own coordinates in an image of the viewport, so an
    // item that is partly scrolled out would give pixels outside the image.
    QVERIFY(view->viewport()->rect().contains(item));
    // The order matters: the view still has the focus for this first image, loses it for the
    // second and then gets it back, so that callers can go on sending keys to it.
    const QImage focused = view->viewport()->grab().toImage();
    view->clearFocus();
    const QImage unfocused = view->viewport()->grab().toImage();
    view->setFocus(Qt::TabFocusReason);
    // The grabbed image is in device pixels while the item rectangle is in logical ones. With a
    // ratio of 1.5, logical x 11 is read at device x 17 (16.5 rounded).
    const qreal ratio = focused.devicePixelRatio();
    const auto at = [ratio](const QImage& image, int x, int y) {
        return image.pixelColor(qRound(x * ratio), qRound(y * ratio));
    };
    const int y = item.center().y();
    const QColor mark = at(focused, item.left(), y);
    // A point inside the item near its top left corner, past the mark on both sides with one pixel
    // to spare: for a mark 2 wide, 3 pixels in from the left and from the top.
    const QColor inside =
        at(focused, item.left() + tk::FocusMarkWidth + 1, item.top() + tk::FocusMarkWidth + 1);
    QVERIFY2(tk::ContrastRatio(mark, at(unfocused, item.left(), y)) >= 3.0,
             qPrintable(mark.name() + QStringLiteral(" unfocused ") +
                        at(unfocused, item.left(), y).name()));
    QVERIFY2(tk::ContrastRatio(mark, inside) >= 3.0,
             qPrintable(mark.name() + QStringLiteral(" / ") + inside.name()));
    // Around it: the pixel beyond its right edge where there is one, else above or below.
    QPoint beyond(item.right() + 1, y);
    // QRect::right() is the last column inside the item, so right() + 1 is the first one outside.
    // For an item that reaches the viewport's right edge that point lies outside the image. The
    // pixel above is taken then, or the one below when the item starts at the top: an item with
    // top 0 and height 20 gives y 20.
    if (!view->viewport()->rect().contains(beyond))
        beyond = item.top() > 0 ? QPoint(item.center().x(), item.top() - 1)
                                : QPoint(item.center().x(), item.bottom() + 1);
    const QColor around = at(unfocused, beyond.x(), beyond.y());
    // The item's own border pixel that touches the chosen outside pixel: right edge at mid height,
    // or top or bottom edge at mid width. The two are neighbours, so the contrast is measured
    // across the item's boundary.
    const QColor edge =
        at(focused, beyond.x() == item.right() + 1 ? item.right() : item.center().x(),
           beyond.y() < item.top()      ? item.top()
           : beyond.y() > item.bottom() ? item.bottom()
                                        : y);
    QVERIFY2(tk::ContrastRatio(edge, around) >= 3.0,
             qPrintable(edge.name() + QStringLiteral(" around ") + around.name()));
}

} // namespace

// Qt Test runs the private slots in order and calls each one once per row of its _data slot. Every
// test builds its own Windows or Main, so no window, setting or queued answer carries over from
// one row to the next.
class TestWindowKeys : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the first test, so the substitutions are in place before any window is
    // built.
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void escapeClicksTheCancelButton_data()
    {
        // The column name has to match the variable name in QFETCH. The rows come from
        // DialogNames, so a window added to that list is tested here too.
        QTest::addColumn<QString>("window");
        for (const QString& name : DialogNames)
            QTest::newRow(qPrintable(name)) << name;
    }

    void escapeClicksTheCancelButton()
    {
        QFETCH(QString, window);
        Windows ws;
        Opened o = ws.Open(window);
        QVERIFY(ShowActive(o.form.get()));
        QSignalSpy cancelled(o.cancel, &QAbstractButton::clicked);
        // From wherever the focus is, even from the OK button.
        for (QWidget* from : {o.form->focusWidget(), static_cast<QWidget*>(o.ok)}) {
            if (!from || !o.form->isVisible())
                continue;
            from->setFocus();
            QTest::keyClick(from, Qt::Key_Escape);
        }
        // The spy listens to the button's clicked signal, so a form that merely hid itself on
        // Escape would give 0 and fail.
        QCOMPARE(cancelled.count(), 1);
        QVERIFY(!o.form->isVisible());
        QCOMPARE(ws.env.msg.Unexpected(), 0);
        QCOMPARE(ws.env.msg.Texts(), QStringList{});
    }

    // Only a plain Escape is the window's CANCEL: with Shift or Ctrl it does nothing.
    void escapeWithAModifierLeavesTheWindowOpen_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        for (const QString& name : DialogNames) {
            // The flags are built explicitly because Qt Test compares the type of the data with
            // that of the column, and a bare Qt::ShiftModifier is the enum, not
            // Qt::KeyboardModifiers.
            QTest::newRow(qPrintable(name + QStringLiteral(", Shift")))
                << name << Qt::KeyboardModifiers(Qt::ShiftModifier);
            QTest::newRow(qPrintable(name + QStringLiteral(", Ctrl")))
                << name << Qt::KeyboardModifiers(Qt::ControlModifier);
        }
    }
    void escapeWithAModifierLeavesTheWindowOpen()
    {
        QFETCH(QString, window);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        Windows ws;
        Opened o = ws.Open(window);
        QVERIFY(ShowActive(o.form.get()));
        QSignalSpy cancelled(o.cancel, &QAbstractButton::clicked);
        // A form can be active with no focused child. The key then goes to the form itself.
        QWidget* from = o.form->focusWidget() ? o.form->focusWidget() : o.form.get();
        QTest::keyClick(from, Qt::Key_Escape, modifiers);
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(o.form->isVisible());
        QCOMPARE(ws.env.msg.Unexpected(), 0);
    }

    void escapeGivesTheCancelButtonsWarning_data()
    {
        QTest::addColumn<bool>("agree");
        // The flag sets both the answer given to the warning and the result expected afterwards.
        QTest::newRow("warning answered OK: closes") << true;
        QTest::newRow("warning answered Cancel: stays") << false;
    }

    void escapeGivesTheCancelButtonsWarning()
    {
        QFETCH(bool, agree);
        Windows ws;
        AppState& s = *ws.env.state;
        // Add() returns the index of the new entry. The later lines reach the same entry as
        // HostTable[0].
        s.HostTable[s.HostTable.Add(QStringLiteral("NIFTY-SERVE"))].Class = 2;
        // Declared after ws, so the form is destroyed before the state it was given.
        host1 d(s);
        QVERIFY(ShowActive(&d));
        d.Command2->click();
        // The value now differs from the one the entry had when the form was made, which lets the
        // last checks tell a restored entry (2) from one left alone (5).
        s.HostTable[0].Class = 5; // as if chosen in host2 since
        // The answer has to be waiting before the key is sent, because the warning comes up while
        // the key press is being handled.
        ws.env.msg.Queue(agree ? tk::MsgAnswer::Ok : tk::MsgAnswer::Cancel);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(ws.env.msg.Texts(),
                 QStringList{QStringLiteral("更新されたデータは登録されません")});
        // With OK the form closes and Class goes back from 5 to 2. With Cancel the form stays open
        // and Class keeps 5.
        QCOMPARE(d.isVisible(), !agree);
        QCOMPARE(int(s.HostTable[0].Class), agree ? 2 : 5);
        QCOMPARE(ws.env.msg.Unexpected(), 0);
    }

    void enterClicksTheFocusedButton_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& name : DialogNames)
            QTest::newRow(qPrintable(name)) << name;
    }

    // The cancel button is never the default but in windows with one button.
    void enterClicksTheFocusedButton()
    {
        QFETCH(QString, window);
        Windows ws;
        Opened o = ws.Open(window);
        QVERIFY(ShowActive(o.form.get()));
        QSignalSpy cancelled(o.cancel, &QAbstractButton::clicked);
        std::unique_ptr<QSignalSpy> okd;
        // In a window with a single button ok and cancel can be the same object, and a second spy
        // would count the very click that is expected. With no spy the check for 0 clicks on OK is
        // skipped.
        if (o.ok && o.ok != o.cancel)
            okd = std::make_unique<QSignalSpy>(o.ok, &QAbstractButton::clicked);
        o.cancel->setFocus(Qt::TabFocusReason);
        QTest::keyClick(o.cancel, Qt::Key_Return);
        QCOMPARE(cancelled.count(), 1);
        if (okd)
            QCOMPARE(okd->count(), 0);
        QVERIFY(!o.form->isVisible());
        QCOMPARE(ws.env.msg.Unexpected(), 0);
    }

    void enterElsewhereClicksTheDefaultButton_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("key");
        for (const QString& name :
             {QStringLiteral("host1"), QStringLiteral("host2"), QStringLiteral("telform"),
              QStringLiteral("gfsub1"), QStringLiteral("ryoukin"), QStringLiteral("yosan")}) {
            // Return and keypad Enter are different key codes in Qt, so each window gets a row for
            // both. The key is stored as int to match the column and turned back into Qt::Key in
            // the test.
            QTest::newRow(qPrintable(name + QStringLiteral(", Return")))
                << name << int(Qt::Key_Return);
            QTest::newRow(qPrintable(name + QStringLiteral(", keypad Enter")))
                << name << int(Qt::Key_Enter);
        }
    }

    void enterElsewhereClicksTheDefaultButton()
    {
        QFETCH(QString, window);
        QFETCH(int, key);
        Windows ws;
        Opened o = ws.Open(window);
        QVERIFY(ShowActive(o.form.get()));
        QSignalSpy okd(o.ok, &QAbstractButton::clicked);
        QSignalSpy cancelled(o.cancel, &QAbstractButton::clicked);
        o.elsewhere->setFocus(Qt::TabFocusReason);
        // Makes sure the control really took the focus. Otherwise the key could be tried from a
        // place the test does not mean.
        QCOMPARE(QApplication::focusWidget(), o.elsewhere);
        // A real Enter on the keypad arrives with KeypadModifier, so the simulated one carries it
        // as well.
        QTest::keyClick(o.elsewhere, Qt::Key(key),
                        key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
        QCOMPARE(okd.count(), 1);
        QCOMPARE(cancelled.count(), 0);
        QVERIFY(!o.form->isVisible());
        QCOMPARE(ws.env.msg.Unexpected(), 0);
    }

    void enterWithoutADefaultButtonDoesNothing()
    {
        Windows ws;
        Opened o = ws.Open(QStringLiteral("gf3d"));
        auto& g = static_cast<gf3d&>(*o.form);
        QVERIFY(ShowActive(&g));
        // The focus is put on the picture, which is not a button, so Return could only act through
        // a default button.
        g.Picture1->setFocusPolicy(Qt::StrongFocus);
        g.Picture1->setFocus();
        QTest::keyClick(g.Picture1, Qt::Key_Return);
        QVERIFY(g.isVisible());
        // Return on this window's Command1 opens gfsub1, as a later test shows, so a modal window
        // here would mean that a button had been pressed after all.
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void enterOnAFolderOpensItAndKeepsThePicker()
    {
        Windows ws;
        Opened o = ws.Open(QStringLiteral("telform"));
        auto& d = static_cast<telform&>(*o.form);
        QVERIFY(ShowActive(&d));
        QSignalSpy okd(d.Command1, &QAbstractButton::clicked);
        const QString old = ws.env.dir.filePath(QStringLiteral("logs/old"));
        // Keeps the event loop running until the tree has an index for the folder, since it may
        // not be there right after the window opens.
        QTRY_VERIFY(d.ShownFolder(old).isValid());
        d.Dir1->setFocus(Qt::TabFocusReason);
        // The index is looked up afresh instead of being kept from the wait above, because a
        // QModelIndex is not meant to be held while the model may still change.
        d.Dir1->setCurrentIndex(d.ShownFolder(old));
        QTest::keyClick(d.Dir1, Qt::Key_Return);
        QCOMPARE(d.DirPath(), old);
        // The folder has changed but OK was not clicked, so the key was used up by the tree and
        // did not go on to the button.
        QCOMPARE(okd.count(), 0);
        QVERIFY(d.isVisible());
    }

    void mainWindowKeepsEscapeAndEnterClicksItsFocusedButton()
    {
        Main m;
        mainform& f = *m.form;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(f.isVisible());
        f.Command3->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.Command3, Qt::Key_Return);
        // Each press flips the view once: Return takes ViewMode to 1 and keypad Enter takes it
        // back to 0. A key handled twice would end on the old value and fail.
        QCOMPARE(int(m.form->Shown().ViewMode), 1);
        QTest::keyClick(f.Command3, Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(int(m.form->Shown().ViewMode), 0);
        // Enter on the grid has no default button to press.
        f.Grid1->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.Grid1, Qt::Key_Return);
        QVERIFY(f.isVisible());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QCOMPARE(m.env.msg.Unexpected(), 0);
    }

    void enterOnTheGraphsFocusedButtonOpensTheSelection()
    {
        Windows ws;
        Opened o = ws.Open(QStringLiteral("gf3d"));
        auto& g = static_cast<gf3d&>(*o.form);
        QVERIFY(ShowActive(&g));
        g.Command1->setFocus(Qt::TabFocusReason);
        bool ran = false;
        // Set up before the key press, because the handler has to act while the dialog is open
        // inside that press. The flag makes the test fail if no gfsub1 ever appears.
        OnNextDialog<gfsub1>(ran, [](gfsub1& d) {
            // Escape in the nested dialog closes it alone.
            QVERIFY(KeysGoTo(&d));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        QTest::keyClick(g.Command1, Qt::Key_Return);
        QVERIFY(ran);
        QVERIFY(g.isVisible());
        // The window system may hand activation back a little later, so this waits for it instead
        // of checking once.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&g));
    }

    void focusComesBackToTheMainWindow_data()
    {
        QTest::addColumn<QString>("how");
        // The text picks the dialog by its start, and the ending "warning" adds the changed-data
        // case for host1. What matches none of the named cases goes to the about window.
        QTest::newRow("host1: 登録, Escape, warning OK") << QStringLiteral("host1 warning");
        QTest::newRow("host1: Escape") << QStringLiteral("host1");
        QTest::newRow("telform: Escape") << QStringLiteral("telform");
        QTest::newRow("about: Enter") << QStringLiteral("about");
        QTest::newRow("sim1: Escape") << QStringLiteral("sim1");
    }

    void focusComesBackToTheMainWindow()
    {
        QFETCH(QString, how);
        Main m;
        mainform& f = *m.form;
        // Gives the main window a focused control before the dialog opens. The checks at the end
        // accept any focused widget inside the main window, not just this button.
        f.Command6->setFocus(Qt::TabFocusReason);
        bool ran = false;
        // Takes a plain QWidget so that one lambda serves host1, telform and sim1.
        const auto escape = [](QWidget& d) {
            QVERIFY(KeysGoTo(&d));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        };
        if (how.startsWith(u"host1")) {
            const bool warn = how.endsWith(u"warning");
            OnNextDialog<host1>(ran, [&, warn](host1& d) {
                if (warn) {
                    // Pressing Command2 first is what makes the following Escape ask its question.
                    // The answer is queued before that Escape is sent.
                    d.Command2->click();
                    m.env.msg.Queue(tk::MsgAnswer::Ok);
                }
                escape(d);
            });
            f.bhost->trigger();
        } else if (how == u"telform") {
            OnNextDialog<telform>(ran, escape);
            f.rfile->trigger();
        } else if (how == u"sim1") {
            OnNextDialog<sim1>(ran, escape);
            f.bhikaku->trigger();
        } else {
            OnNextDialog<about>(ran, [](about& d) {
                QVERIFY(KeysGoTo(&d));
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            });
            f.babout->trigger();
        }
        // Checked straight after trigger() with no waiting, so the dialog must have opened, been
        // handled and closed before trigger() returned.
        QVERIFY(ran);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&f));
        // Guards the next line, which goes through the focus widget's pointer.
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->window(), static_cast<QWidget*>(&f));
        QCOMPARE(m.env.msg.Unexpected(), 0);
    }

    void tabIntoTheGridShowsItsCurrentCell_data()
    {
        QTest::addColumn<bool>("daily");
        QTest::newRow("monthly") << false;
        QTest::newRow("daily") << true;
    }

    void tabIntoTheGridShowsItsCurrentCell()
    {
        QFETCH(bool, daily);
        Main m;
        mainform& f = *m.form;
        if (daily)
            f.Command3->click();
        // The grid starts without a current cell, so the valid one found further down must have
        // been set when the focus arrived.
        QVERIFY(!f.Grid1->currentIndex().isValid());
        f.Command3->setFocus(Qt::TabFocusReason);
        // One Shift+Tab has to be enough: the grid comes directly before Command3 in the tab
        // order.
        QTest::keyClick(f.Command3, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), f.Grid1);
        const QModelIndex current = f.Grid1->currentIndex();
        QVERIFY(current.isValid());
        // On a cell the arrow keys can reach, not a heading.
        QCOMPARE(current.row(), f.Grid1->FixedRows());
        // Headings fill the first FixedRows() rows and FixedCols() columns, counted from 0. With 1
        // fixed row and 2 fixed columns the first data cell is row 1, column 2.
        QCOMPARE(current.column(), f.Grid1->FixedCols());
        // Arriving by Tab makes the cell current without selecting it. The selection appears only
        // with the arrow key below.
        QVERIFY(f.Grid1->selectionModel()->selectedIndexes().isEmpty());
        CheckFocusMark(f.Grid1);
        // Selected by an arrow key, the mark still stands out from the selection.
        QTest::keyClick(f.Grid1, Qt::Key_Down);
        QVERIFY(!f.Grid1->selectionModel()->selectedIndexes().isEmpty());
        CheckFocusMark(f.Grid1);
    }

    void tabIntoAListShowsItsCurrentRow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("host1") << QStringLiteral("host1");
        QTest::newRow("telform files") << QStringLiteral("telform");
    }

    void tabIntoAListShowsItsCurrentRow()
    {
        QFETCH(QString, window);
        Windows ws;
        AppState& s = *ws.env.state;
        // Added before the window is opened, so that host1 has rows to show.
        s.HostTable.Add(QStringLiteral("NIFTY-SERVE"));
        s.HostTable.Add(QStringLiteral("PC-VAN"));
        Opened o = ws.Open(window);
        QVERIFY(ShowActive(o.form.get()));
        QListWidget* list = window == u"host1" ? static_cast<host1&>(*o.form).List1
                                               : static_cast<telform&>(*o.form).File1;
        // Waits for the rows, as a list may be filled only after its window is shown. An empty
        // list would have no row to make current.
        QTRY_VERIFY(list->count() > 0);
        // Leaves the list with no current row (currentRow() is -1), so the row 0 expected below
        // must come from the focus entering the list.
        list->setCurrentItem(nullptr);
        o.cancel->setFocus(Qt::TabFocusReason);
        // Back with Shift+Tab through the controls until the list.
        for (int i = 0; i < 8 && QApplication::focusWidget() != list; ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
        // The loop gives up after 8 steps, so a list that cannot be reached by Tab fails here and
        // does not hang the test.
        QCOMPARE(QApplication::focusWidget(), list);
        QCOMPARE(list->currentRow(), 0);
        CheckFocusMark(list);
    }
};

// Supplies a main() that creates the QApplication and runs the class. The moc include after it is
// needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestWindowKeys)
#include "test_window_keys.moc"
