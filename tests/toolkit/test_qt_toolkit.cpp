// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/qt/FocusMark.h"
#include "toolkit/qt/Fonts.h"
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
#include <QTest>
#include <QTimer>
#include <QToolTip>
#include <QWindow>

class TestQtToolkit : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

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
        QTRY_COMPARE(activated.count(), 1);
        QCOMPARE(loaded.count(), 1);

        tk::Form dialog;
        QTimer::singleShot(0, &dialog, [&dialog] { dialog.accept(); });
        owner.ShowModal(dialog);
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
        const QWindow* boxParent = nullptr;
        Qt::WindowModality boxModality = Qt::NonModal;
        tk::MsgAnswer answer = tk::MsgAnswer::Retry;
        QTimer::singleShot(0, &dialog, [&] {
            QTimer::singleShot(0, &dialog, [&] {
                auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                if (!box)
                    return;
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
        QVERIFY(answered);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(&owner));
        QCOMPARE(QApplication::focusWidget(), button);
    }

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

    void clippedCellShowsItsWholeTextAsTooltip()
    {
        tk::QtGrid grid;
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
        const auto hover = [&](int row) {
            const QPoint at = grid.visualRect(grid.model()->index(row, 0)).center();
            QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
            QApplication::sendEvent(grid.viewport(), &help);
        };
        hover(0);
        QTRY_COMPARE(QToolTip::text(), longName);
        hover(1);
        QTRY_VERIFY(QToolTip::text().isEmpty());
        grid.SetColWidth(0, 6000);
        QVERIFY(!grid.CellClipped(0, 0));
    }

    // Scrolled, the fixed heading stays over other cells: its tooltip is its own.
    void fixedCellShowsItsOwnTooltipWhenScrolled()
    {
        tk::QtGrid grid;
        grid.SetCols(6);
        grid.SetRows(32);
        grid.SetFixedRows(1);
        grid.SetFixedCols(1);
        for (int c = 0; c < 6; ++c)
            grid.SetColWidth(c, 1500);
        for (int r = 0; r < 32; ++r)
            grid.SetRowHeight(r, 200);
        const QString heading = QStringLiteral("PC-VAN(9600/14400/28800bps従量制)");
        grid.SetCell(0, 2, heading);
        for (int r = 1; r < 32; ++r)
            grid.SetCell(r, 2, QStringLiteral("1時間00分00秒  1,200 ") + QString::number(r));
        grid.resize(400, 200);
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        grid.verticalScrollBar()->setValue(grid.verticalScrollBar()->maximum());
        QVERIFY(grid.verticalScrollBar()->value() > 0);
        const QPoint at(grid.columnViewportPosition(2) + 5, 5);
        QHelpEvent help(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
        QApplication::sendEvent(grid.viewport(), &help);
        QTRY_COMPARE(QToolTip::text(), heading);
    }

    void painterCanvasDrawsInTwips()
    {
        QImage image(100, 100, QImage::Format_RGB32);
        QPainter p(&image);
        tk::PainterCanvas canvas(p, Qt::white, image.size());
        canvas.Clear();
        canvas.FilledBox(150, 150, 300, 300, tk::PaletteColour(9));
        p.end();
        QCOMPARE(QColor(image.pixel(15, 15)), QColor(0, 0, 255));
        QCOMPARE(QColor(image.pixel(50, 50)), QColor(Qt::white));
    }
};

QTEST_MAIN(TestQtToolkit)
#include "test_qt_toolkit.moc"
