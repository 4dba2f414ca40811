// SPDX-License-Identifier: GPL-3.0-or-later
// Every window shows its texts whole, whatever the desktop's font; CTest runs
// this once more at twice the scale (test_window_texts_2x).
#include "WindowFixtures.h"
#include "tally/TariffRules.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/ColumnHeading.h"
#include "toolkit/qt/QtMessageBox.h"
#include "toolkit/qt/QtSaveDialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTimer>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The room a button's style leaves for its text.
QRect TextRoom(const QAbstractButton* button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    QStyle::SubElement contents = QStyle::SE_PushButtonContents;
    if (qobject_cast<const QCheckBox*>(button))
        contents = QStyle::SE_CheckBoxContents;
    else if (qobject_cast<const QRadioButton*>(button))
        contents = QStyle::SE_RadioButtonContents;
    return button->style()->subElementRect(contents, &option, button);
}

// A one-line label whose text's advance reaches into the frame by the blank side
// of its last glyph ("1996" in the main window's year) still shows every stroke.
bool InkShowsWhole(const QLabel* label)
{
    if (label->wordWrap() || label->text().contains(QLatin1Char('\n')))
        return false;
    const QRect ink = label->fontMetrics().tightBoundingRect(label->text());
    const QRect room = label->contentsRect();
    return ink.width() <= room.width() && label->fontMetrics().height() <= room.height();
}

// The texts of the window's labels and buttons that do not show whole.
QStringList CutTexts(const QWidget* window)
{
    QStringList cut;
    const auto labels = window->findChildren<QLabel*>();
    for (const QLabel* label : labels)
        if (label->isVisibleTo(window) && !label->text().isEmpty() && !ShowsWhole(label) &&
            !InkShowsWhole(label))
            cut << label->objectName() + QLatin1Char(' ') + label->text();
    const auto buttons = window->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        QString text = button->text();
        text.remove(QLatin1Char('&'));
        const QRect room = TextRoom(button);
        const QSize need = button->fontMetrics().size(Qt::TextSingleLine, text);
        if (need.width() > room.width() || need.height() > room.height())
            cut << button->objectName() + QLatin1Char(' ') + text;
    }
    return cut;
}

} // namespace

class TestWindowTexts : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        platformFont_ = QApplication::font();
        tk::InstallFontSubstitutions();
        desktopFont_ = QApplication::font();
        // The scaled run is scaled indeed.
        if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR")) {
            QWidget probe;
            probe.show();
            QCOMPARE(probe.devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
        }
    }
    void cleanup() { QApplication::setFont(desktopFont_); }

    void everyTextShowsWhole_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<double>("desktopPoints");
        QTest::addColumn<bool>("fontFirst"); // the desktop's font set before the window opens
        QStringList windows = DialogNames;
        windows.prepend(QStringLiteral("mainform"));
        for (const QString& name : std::as_const(windows)) {
            QTest::newRow(qPrintable(name + QStringLiteral(", 9 pt"))) << name << 9.0 << true;
            QTest::newRow(qPrintable(name + QStringLiteral(", 16 pt"))) << name << 16.0 << true;
            QTest::newRow(qPrintable(name + QStringLiteral(", 16 pt once open")))
                << name << 16.0 << false;
        }
    }

    void everyTextShowsWhole()
    {
        QFETCH(QString, window);
        QFETCH(double, desktopPoints);
        QFETCH(bool, fontFirst);
        const QFont desktop = tk::NamedFont(tk::MsPGothic(), desktopPoints);
        if (fontFirst)
            QApplication::setFont(desktop);
        std::unique_ptr<Main> main;
        Windows ws;
        AppState& s = *ws.env.state;
        s.HostTable[s.HostTable.Add(QStringLiteral("NIFTY-SERVE 1234567A"))].Class = 6;
        QWidget* shown = nullptr;
        std::unique_ptr<tk::Form> dialog;
        if (window == u"mainform") {
            main = std::make_unique<Main>();
            shown = main->form.get();
        } else {
            if (window == u"about") {
                // The box shows these as they are: a temporary folder's random name
                // would make the text wider or narrower from run to run.
                s.ProgramDir = QStringLiteral("/tmp/kelbrin-texts");
                s.SettingsFile = QStringLiteral("/tmp/kelbrin-texts/settings.ini");
            }
            dialog = std::move(ws.Open(window).form);
            dialog->show();
            shown = dialog.get();
        }
        QVERIFY(QTest::qWaitForWindowExposed(shown));
        if (!fontFirst) {
            QApplication::setFont(desktop);
            QApplication::processEvents();
        }
        QStringList cut = CutTexts(shown);
        if (window == u"mainform") {
            // Fixed in size and font by the main window's design, not by the desktop.
            const bool yearCut = cut.removeAll(QStringLiteral("Label1 1996")) > 0;
            QEXPECT_FAIL("", "the year's label is 2 px narrower than 1996 in IPAPGothic 12 pt",
                         Continue);
            QVERIFY(!yearCut);
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
    }

    // The windows name their own fonts; what the desktop draws around them
    // (menus, message boxes, tooltips, the file dialog) is in the desktop's.
    void desktopFontReachesMenusBoxesAndDialogs_data()
    {
        QTest::addColumn<double>("desktopPoints");
        QTest::addColumn<bool>("fontFirst");
        QTest::newRow("9 pt") << 9.0 << true;
        QTest::newRow("16 pt") << 16.0 << true;
        QTest::newRow("16 pt once open") << 16.0 << false;
    }
    void desktopFontReachesMenusBoxesAndDialogs()
    {
        QFETCH(double, desktopPoints);
        QFETCH(bool, fontFirst);
        // The substitutions leave the desktop's font as it is.
        QCOMPARE(desktopFont_, platformFont_);
        QFont desktop = desktopFont_;
        desktop.setPointSizeF(desktopPoints);
        if (fontFirst)
            QApplication::setFont(desktop);
        Main main;
        if (!fontFirst) {
            QApplication::setFont(desktop);
            QApplication::processEvents();
        }
        mainform& w = *main.form;
        QCOMPARE(w.font(), tk::NamedFont(tk::MsGothic(), 8.25)); // the design's
        QCOMPARE(w.MenuBar->font().pointSizeF(), desktopPoints);
        QCOMPARE(QToolTip::font().pointSizeF(), desktopPoints);
        QStringList cut;
        const auto actions = w.MenuBar->actions();
        for (QAction* a : actions) {
            const QString text = QString(a->text()).remove(QLatin1Char('&'));
            if (w.MenuBar->fontMetrics().horizontalAdvance(text) >
                w.MenuBar->actionGeometry(a).width())
                cut << text;
        }
        for (QMenu* menu : {w.BFILE, w.bset, w.bhelp, w.popmenu, w.popmenu2}) {
            QCOMPARE(menu->font().pointSizeF(), desktopPoints);
            menu->popup(w.mapToGlobal(QPoint(0, 0)));
            QVERIFY(QTest::qWaitForWindowExposed(menu));
            for (QAction* a : menu->actions()) {
                const QString text = QString(a->text()).remove(QLatin1Char('&'));
                if (!a->isSeparator() &&
                    menu->fontMetrics().horizontalAdvance(text) > menu->actionGeometry(a).width())
                    cut << text;
            }
            menu->hide();
        }
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));

        // A message box and the file dialog, opened over the window as the program opens them.
        QFont boxFont, dialogFont;
        bool boxWhole = false;
        QTimer::singleShot(0, &w, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            boxFont = box->font();
            const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            boxWhole = label && label->height() >= label->heightForWidth(label->width()) &&
                       box->width() >= box->minimumSizeHint().width();
            box->button(QMessageBox::Ok)->click();
        });
        tk::QtMessageBox().Show(QStringLiteral("履歴ファイルを読み込めませんでした。"),
                                tk::MsgStyle::OkExclamation);
        QTimer::singleShot(0, &w, [&] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialogFont = dialog->font();
                dialog->reject();
            }
        });
        tk::QtSaveDialog().Ask(QStringLiteral("CSVで保存"), QStringLiteral("a.csv"),
                               {QStringLiteral("CSV (*.csv)")});
        QCOMPARE(boxFont.pointSizeF(), desktopPoints);
        QVERIFY(boxWhole);
        QCOMPARE(dialogFont.pointSizeF(), desktopPoints);
    }

    // The monthly heading's four words each start over their own column, at
    // any scale and desktop font; its text stays the design's.
    void headingWordsStandOverTheirColumns_data()
    {
        QTest::addColumn<double>("desktopPoints");
        QTest::newRow("desktop 9 pt") << 9.0;
        QTest::newRow("desktop 16 pt") << 16.0;
    }
    void headingWordsStandOverTheirColumns()
    {
        QFETCH(double, desktopPoints);
        QFont desktop = desktopFont_;
        desktop.setPointSizeF(desktopPoints);
        QApplication::setFont(desktop);
        Main main;
        mainform& w = *main.form;
        QCOMPARE(w.Label5->text(),
                 QStringLiteral(
                     "ホスト名　  　         　      　　 通信時間           課金　   　接続回数"));
        const auto* heading = qobject_cast<tk::ColumnHeading*>(w.Label5);
        QVERIFY(heading);
        const QList<QRect> words = heading->WordPlaces();
        QCOMPARE(words.size(), 4);
        for (int c = 0; c < 4; ++c) {
            const int column =
                w.Grid1->viewport()->mapToGlobal(QPoint(w.Grid1->columnViewportPosition(c), 0)).x();
            const int word = w.Label5->mapToGlobal(words[c].topLeft()).x();
            QVERIFY2(word >= column && word - column <= 4,
                     qPrintable(u"word %1 at %2, column at %3"_s.arg(c).arg(word).arg(column)));
        }
        // The daily view leaves the label as it is written.
        w.Command3->click();
        QVERIFY(heading->WordPlaces().isEmpty());
        w.Command3->click();
        QCOMPARE(heading->WordPlaces().size(), 4);
    }

    // Every figure and name of the main grid shows whole: every month of the
    // sample history, under every tariff (and none chosen), in both views.
    void everyGridCellShowsWhole_data()
    {
        QTest::addColumn<int>("tariff"); // -1: none chosen
        QTest::newRow("no tariff chosen") << -1;
        QTest::newRow("old tariff") << int(Tariff::OldSystem);
        QTest::newRow("new, normal") << int(Tariff::NormalSystem);
        QTest::newRow("new, high-speed") << int(Tariff::HighSpeedSystem);
    }
    void everyGridCellShowsWhole()
    {
        QFETCH(int, tariff);
        TestEnv env;
        AppState& s = *env.state;
        const QDir sample(QStringLiteral(KELBRIN_SAMPLE_DIR));
        for (const QString& name : {QStringLiteral("history.txt"), QStringLiteral("host.dat")})
            QVERIFY(QFile::copy(sample.filePath(name), env.dir.filePath(name)));
        // Opened on the first month: from April 1996 the old tariff would ask
        // for another at start.
        s.FixedToday = QDate(1995, 12, 15);
        QVERIFY(SaveHistoryFileSetting(s, env.dir.filePath(QStringLiteral("history.txt"))));
        if (tariff >= 0)
            QVERIFY(SaveTariffSetting(s, static_cast<qint16>(tariff)));
        LoadSettings(s);
        mainform w(s);
        w.Load();
        QSignalSpy activated(&w, &tk::Form::Activated);
        w.show();
        QTRY_VERIFY(activated.count() > 0);
        const tk::QtGrid* grid = w.Grid1;
        const int margin =
            grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        const QFontMetricsF metrics(grid->font(), grid->viewport());
        const auto cutCells = [&](const QString& where) {
            QStringList cut;
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c) {
                    const QString text = grid->CellText(r, c);
                    if (!text.isEmpty() &&
                        metrics.horizontalAdvance(text) + 2 * margin > grid->columnWidth(c))
                        cut << where + QStringLiteral(" %1,%2 ").arg(r).arg(c) + text;
                }
            return cut;
        };
        QStringList cut;
        int months = 0;
        for (QDate month(1995, 12, 1); month <= QDate(1996, 6, 1); month = month.addMonths(1)) {
            while (w.Label1->text().toInt() < month.year())
                w.Command7->click();
            while (w.Label3->text().toInt() != month.month())
                w.Command4->click();
            w.Command6->click();
            const QString where = month.toString(QStringLiteral("yyyy/MM"));
            QVERIFY(grid->rowCount() > 1);
            cut << cutCells(where + QStringLiteral(" monthly"));
            w.Command3->click();
            cut << cutCells(where + QStringLiteral(" daily"));
            // Widened for the texts shown, not for those of the view before.
            QCOMPARE(grid->columnWidth(0), tk::ToPixels(300));
            w.Command3->click();
            ++months;
        }
        QCOMPARE(months, 7);
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral(" | "))));
        QCOMPARE(env.msg.Unexpected(), 0);
    }

private:
    QFont platformFont_; // as the platform gives it, before the program starts
    QFont desktopFont_;
};

QTEST_MAIN(TestWindowTexts)
#include "test_window_texts.moc"
