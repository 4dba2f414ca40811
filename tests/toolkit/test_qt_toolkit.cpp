// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/FocusMark.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/QtMessageBox.h"
#include "toolkit/qt/QtSurfaces.h"

#include <QApplication>
#include <QFontInfo>
#include <QHelpEvent>
#include <QImage>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

// Tests the widget side of the toolkit with real windows: forms, message boxes, the grid with its
// tooltips, focus colours and canvas drawing. Sizes go in as twips, 15 to a pixel, and many are
// checked as pixels on the widget. A modal call blocks, so its answer is queued with a zero timer
// beforehand and runs inside the call's event loop. Results that arrive through events are awaited
// with the QTRY macros. Tooltips are application-wide state, so one hover can affect the next
// check.
class TestQtToolkit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    // QFontInfo reports the font actually found, not the one requested, so this needs installed
    // fonts whose family name starts with IPA.
    void namedFontsResolveToJapaneseFonts()
    {
        for (const QString& name : {tk::MsGothic(), tk::MsPGothic(), tk::FixedSys()}) {
            const QFontInfo info(tk::NamedFont(name, 9));
            QVERIFY2(info.family().startsWith(QStringLiteral("IPA")), qPrintable(info.family()));
        }
    }

    void activationRunsOnFirstShowAndAfterEveryModalDialog()
    {
        tk::Form owner;
        QSignalSpy loaded(&owner, &tk::Form::Loaded);
        QSignalSpy activated(&owner, &tk::Form::Activated);
        owner.show();
        // The first activation comes through the event loop, so it is awaited; by then loading
        // must have happened exactly once.
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(loaded.count(), 1);

        tk::Form dialog;
        // Queued before ShowModal, which blocks until the dialog closes; the timer then fires in
        // the dialog's own loop.
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        owner.ShowModal(dialog);
        // No waiting here: the owner must have signalled its second activation by the time
        // ShowModal returns.
        QCOMPARE(activated.count(), 2);
        QVERIFY(dialog.IsLoaded());
    }

    void gridCellsSizesAndRightButton()
    {
        tk::QtGrid grid;
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        grid.SetCols(4);
        grid.SetRows(10);
        grid.SetRowHeight(3, 200);
        grid.SetColWidth(0, 2400);
        grid.SetCell(9, 3, QStringLiteral("合計"));
        QCOMPARE(grid.CellText(9, 3), QStringLiteral("合計"));
        // 200 twips is 13.33 pixels, so reading back exactly 200 shows that the value set is kept,
        // not recomputed from the pixel height.
        QCOMPARE(grid.RowHeight(3), 200);
        QCOMPARE(grid.ColWidth(0), 2400);
        QCOMPARE(grid.columnWidth(0), 160);
        grid.SetCell(20, 20, QStringLiteral("outside")); // ignored

        grid.resize(300, 200);
        grid.show();
        QSignalSpy up(&grid, &tk::QtGrid::GridMouseUp);
        QTest::mouseClick(grid.viewport(), Qt::RightButton, {}, QPoint(10, 5));
        QCOMPARE(up.count(), 1);
        QCOMPARE(up.at(0).at(0).toInt(), tk::RightButton);
    }

    void messageBoxBelongsToTheOpenDialog()
    {
        tk::Form owner;
        owner.SetMainWindow();
        owner.show();
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        tk::Form dialog(&owner);
        // These start values differ from the expected ones, and an OK/Cancel box has no Retry, so
        // a callback that did not run shows up in the compares.
        const QWindow* boxParent = nullptr;
        Qt::WindowModality boxModality = Qt::NonModal;
        tk::MsgAnswer answer = tk::MsgAnswer::Retry;
        // Two event loops nest here. The outer timer fires in the dialog's loop and opens the box;
        // the inner one, queued just before Show blocks, fires in the box's loop and answers it.
        QTimer::singleShot(0, &dialog, [&] {
            QTimer::singleShot(0, &dialog, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
                // Read before the click, because the click ends the box.
                boxParent = box->windowHandle()->transientParent();
                boxModality = box->windowModality();
                box->button(QMessageBox::Ok)->click();
            });
            tk::QtMessageBox msg;
            answer = msg.Show(QStringLiteral("テスト"), tk::MsgStyle::OkCancelQuestion);
            dialog.accept();
        });
        owner.ShowModal(dialog);
        QCOMPARE(answer, tk::MsgAnswer::Ok);
        QCOMPARE(boxParent, dialog.windowHandle());
        QCOMPARE(boxModality, Qt::ApplicationModal);
        QCOMPARE(dialog.windowHandle()->transientParent(), owner.windowHandle());
    }

    void windowHasTheKeyboardAgainAfterItsMessageBox()
    {
        tk::Form owner;
        owner.SetMainWindow();
        auto* button = new QPushButton(QStringLiteral("x"), &owner);
        owner.show();
        QApplication::setActiveWindow(&owner);
        QVERIFY(QTest::qWaitForWindowActive(&owner));
        button->setFocus();
        bool answered = false;
        QTimer::singleShot(0, &owner, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            // Answered from the keyboard: Escape is the box's Cancel.
            QApplication::setActiveWindow(box);
            QTest::keyClick(box, Qt::Key_Escape);
            answered = true;
        });
        tk::QtMessageBox msg;
        QCOMPARE(msg.Show(QStringLiteral("テスト"), tk::MsgStyle::OkCancelQuestion),
                 tk::MsgAnswer::Cancel);
        // Rules out a Cancel that came without the key press.
        QVERIFY(answered);
        // Activation returns through window events, so it is awaited. The focus must then be on
        // the button that had it before the box opened.
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&owner));
        QCOMPARE(QApplication::focusWidget(), button);
    }

    // In these rows the mark is black or white, whichever contrasts more. Mid grey is the close
    // case: its luminance of about 0.216 gives 0.266 / 0.05 = 5.3 against black and 1.05 / 0.266 =
    // 3.9 against white. The limit of 4.5 can be met on any opaque background, since the better of
    // the two reaches at least the square root of 21, about 4.58.
    void focusMarkStandsOutFromAnyBackground_data()
    {
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("mark");
        // clang-format off
        QTest::newRow("white")            << QColor(Qt::white)        << QColor(Qt::black);
        QTest::newRow("Fusion highlight") << QColor(0x30, 0x8c, 0xc6) << QColor(Qt::black);
        QTest::newRow("navy selection")   << QColor(0x00, 0x00, 0x80) << QColor(Qt::white);
        QTest::newRow("window grey")      << QColor(0xef, 0xef, 0xef) << QColor(Qt::black);
        QTest::newRow("dark theme base")  << QColor(0x23, 0x26, 0x29) << QColor(Qt::white);
        QTest::newRow("mid grey")         << QColor(0x80, 0x80, 0x80) << QColor(Qt::black);
        // clang-format on
    }

    void focusMarkStandsOutFromAnyBackground()
    {
        QFETCH(QColor, background);
        QFETCH(QColor, mark);
        QCOMPARE(tk::FocusMarkColour(background), mark);
        QVERIFY(tk::ContrastRatio(mark, background) >= 4.5);
    }

    // The ratio is (lighter + 0.05) / (darker + 0.05) on relative luminance, so the order of the
    // arguments does not matter. It runs from 1 for equal colours to 1.05 / 0.05 = 21.
    void contrastRatioFollowsWcag()
    {
        QCOMPARE(tk::ContrastRatio(Qt::black, Qt::white), 21.0);
        QCOMPARE(tk::ContrastRatio(Qt::white, Qt::black), 21.0);
        QCOMPARE(tk::ContrastRatio(QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56)), 1.0);
        // The faint focus frame the style drew before: 1.7:1 on white.
        QCOMPARE(qRound(tk::ContrastRatio(QColor(0xb1, 0xc8, 0xd7), Qt::white) * 10), 17);
        // WCAG's own example of the 4.5:1 limit: #767676 on white is 4.54:1.
        QCOMPARE(qRound(tk::ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white) * 100), 454);
    }

    // A grid that fits its texts: the width set is the least, the widest text
    // widens its column, and a new width or font fits again.
    void columnsWidenToTheirWidestText()
    {
        tk::QtGrid grid;
        grid.SetCols(3);
        grid.SetRows(3);
        for (int c = 0; c < 3; ++c)
            grid.SetColWidth(c, 600);
        const QString wide = QStringLiteral("6,192(3,060)");
        grid.SetCell(1, 1, wide);
        grid.SetCell(2, 2, QStringLiteral("1"));
        QCOMPARE(grid.columnWidth(0), 40);
        QCOMPARE(grid.columnWidth(2), 40);
        QVERIFY(grid.columnWidth(1) > 40);
        QVERIFY(!grid.CellClipped(1, 1));
        QCOMPARE(grid.ColWidth(1), 600); // reads back as set
        // The item delegate insets a text by the style's focus margin plus one pixel on either
        // side, so the fitted width is the text's advance plus two such margins.
        const int margin =
            grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        QCOMPARE(grid.columnWidth(1), grid.fontMetrics().horizontalAdvance(wide) + 2 * margin);
        grid.SetColWidth(1, 3000);
        QCOMPARE(grid.columnWidth(1), 200);
        // A new layout: the widths set, widened by the texts written after them.
        grid.SetColWidth(1, 600);
        QCOMPARE(grid.columnWidth(1), 40);
        // Writing the same text again must still widen the column, because SetColWidth has put it
        // back to 40 pixels.
        grid.SetCell(1, 1, wide);
        QVERIFY(!grid.CellClipped(1, 1));
        QFont larger = grid.font();
        larger.setPointSizeF(larger.pointSizeF() * 2);
        // The font change itself has to refit the column from the texts already held, as no cell
        // is written after it.
        grid.setFont(larger);
        QVERIFY(!grid.CellClipped(1, 1));
        QVERIFY(grid.columnWidth(1) > grid.fontMetrics().horizontalAdvance(wide));
    }

    void clippedCellShowsItsWholeTextAsTooltip()
    {
        tk::QtGrid grid;
        grid.SetFitsText(false); // keeps the widths set, so that a text can be cut
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        grid.SetCols(4);
        grid.SetRows(10);
        grid.SetColWidth(0, 2400);
        for (int r = 0; r < 10; ++r)
            grid.SetRowHeight(r, 200);
        const QString longName = QStringLiteral("PC-VAN(9600/14400/28800bps従量制)");
        grid.SetCell(0, 0, longName);
        grid.SetCell(1, 0, QStringLiteral("（未設定）"));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        // The cell keeps the column's width and clips; the tooltip has it whole.
        QCOMPARE(grid.columnWidth(0), 160);
        QVERIFY(grid.CellClipped(0, 0));
        QVERIFY(!grid.CellClipped(1, 0));
        // Sends the tooltip event straight to the centre of the cell in column 0, so the test does
        // not depend on the hover delay.
        const auto hover = [&](int row) {
            const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
            QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid.viewport(), &help);
        };
        hover(0);
        QTRY_COMPARE(QToolTip::text(), longName);
        // A text that fits has to clear the previous cell's tooltip. Hiding can take a moment,
        // hence the wait.
        hover(1);
        QTRY_VERIFY(QToolTip::text().isEmpty());
        grid.SetColWidth(0, 6000);
        QVERIFY(!grid.CellClipped(0, 0));
    }

    // The item delegate keeps a margin on either side of a cell's text: a text
    // that passes the room between the margins is cut off, though it is
    // narrower than the column.
    void tooltipOnceTextPassesTheMargins_data()
    {
        // The column is the text's width, this many margins and pixels wider.
        QTest::addColumn<int>("margins");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<bool>("tip");
        // clang-format off
        QTest::newRow("wider than the column") << 0 << -2 << true;
        QTest::newRow("as wide as the column") << 0 << 0  << true;
        QTest::newRow("inside one margin")     << 1 << 0  << true;
        QTest::newRow("one pixel short")       << 2 << -1 << true;
        QTest::newRow("fits between margins")  << 2 << 0  << false;
        QTest::newRow("room to spare")         << 3 << 0  << false;
        // clang-format on
    }
    void tooltipOnceTextPassesTheMargins()
    {
        QFETCH(int, margins);
        QFETCH(int, pixels);
        QFETCH(bool, tip);
        tk::QtGrid grid;
        grid.SetFitsText(false); // keeps the widths set, so that a text can be cut
        grid.SetFixedCols(0);
        grid.SetFixedRows(0);
        grid.SetCols(2);
        grid.SetRows(2);
        const QString text = QStringLiteral("PC-VAN(9600/14400/28800bps従量制)");
        grid.SetCell(0, 0, text);
        grid.SetCell(1, 0, QStringLiteral("x"));
        const int margin =
            grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1;
        // With a text 200 pixels wide and a margin of 3, the limit is 206: the row one pixel short
        // gives 205 and clips, while the row that fits gives 206 and does not.
        const int width = grid.fontMetrics().horizontalAdvance(text) + margins * margin + pixels;
        // Whole pixels survive the trip through twips, so the column gets exactly this width.
        grid.SetColWidth(0, tk::ToTwips(width));
        QCOMPARE(grid.columnWidth(0), width);
        grid.resize(width + 100, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QCOMPARE(grid.CellClipped(0, 0), tip);
        const auto hover = [&](int row) {
            const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
            QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid.viewport(), &help);
        };
        // The short text goes first to clear a tooltip left by an earlier row, which the final
        // check could otherwise mistake for a new one.
        hover(1);
        QTRY_VERIFY(!QToolTip::isVisible());
        hover(0);
        if (tip)
            QTRY_COMPARE(QToolTip::text(), text);
        else
            QVERIFY(!QToolTip::isVisible());
    }

    // Scrolled, a fixed cell stays over other cells: its tooltip is its own, and
    // it stays while the mouse moves within the cell.
    void fixedCellShowsItsOwnTooltipWhenScrolled_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("col");
        QTest::addColumn<bool>("down"); // scrolled down, else to the right
        QTest::newRow("heading, scrolled down") << 0 << 2 << true;
        QTest::newRow("first column, scrolled right") << 5 << 0 << false;
    }
    void fixedCellShowsItsOwnTooltipWhenScrolled()
    {
        QFETCH(int, row);
        QFETCH(int, col);
        QFETCH(bool, down);
        tk::QtGrid grid;
        grid.SetFitsText(false); // keeps the widths set, so that a text can be cut
        grid.SetCols(12);
        grid.SetRows(32);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        // Cells of 100 by 20 pixels, 12 across and 32 down, make 1200 by 640, far more than the
        // 400 by 200 widget, so either bar can scroll.
        for (int c = 0; c < 12; ++c)
            grid.SetColWidth(c, 1500);
        for (int r = 0; r < 32; ++r)
            grid.SetRowHeight(r, 300);
        const QString fixed = QStringLiteral("PC-VAN(9600/14400/28800bps従量制)");
        // The texts differ from cell to cell, so a tooltip taken from a cell underneath would not
        // match.
        for (int r = 0; r < 32; ++r)
            for (int c = 0; c < 12; ++c)
                grid.SetCell(r, c, QStringLiteral("1時間00分00秒  1,200 %1-%2").arg(r).arg(c));
        // Written after the loop, which would otherwise overwrite it.
        grid.SetCell(row, col, fixed);
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        QScrollBar* bar = down ? grid.verticalScrollBar() : grid.horizontalScrollBar();
        bar->setValue(bar->maximum());
        QVERIFY(bar->value() > 0);
        // The fixed cell as it stands on the screen.
        QRect shown = grid.visualRect(grid.model()->index(row, col));
        shown.translate(down ? 0 : grid.horizontalScrollBar()->value(),
                        down ? grid.verticalScrollBar()->value() : 0);
        QVERIFY(grid.viewport()->rect().contains(shown.center()));
        const QPoint at = shown.topLeft() + QPoint(3, 3);
        QTest::mouseMove(grid.viewport(), at);
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), fixed);
        QTRY_VERIFY(QToolTip::isVisible());

        // Moving within the cell keeps the tooltip; QToolTip would hide it 300 ms
        // after a move out of the cell's area.
        QTest::mouseMove(grid.viewport(), shown.bottomRight() - QPoint(3, 3));
        QTest::mouseMove(grid.viewport(), shown.center());
        QTest::qWait(600);
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), fixed);
        // Out of the cell it goes.
        QTest::mouseMove(grid.viewport(), down ? shown.center() + QPoint(0, shown.height())
                                               : shown.center() + QPoint(shown.width(), 0));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    void painterCanvasDrawsInTwips()
    {
        QImage image(100, 100, QImage::Format_RGB32);
        QPainter p(&image);
        tk::PainterCanvas canvas(p, Qt::white, image.size());
        // A new QImage has undefined pixels, so the white checked at 50,50 has to come from Clear.
        canvas.Clear();
        // 150 twips is pixel 10, so 15,15 lies inside the box and 50,50 outside it. Palette entry
        // 9 is expected to be pure blue.
        canvas.FilledBox(150, 150, 300, 300, tk::PaletteColour(9));
        p.end();
        QCOMPARE(QColor(image.pixel(15, 15)), QColor(0, 0, 255));
        QCOMPARE(QColor(image.pixel(50, 50)), QColor(Qt::white));
    }
};

QTEST_MAIN(TestQtToolkit)
#include "test_qt_toolkit.moc"
