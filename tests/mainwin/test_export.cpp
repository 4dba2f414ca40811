// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's and the comparison's ways out, through the real controls:
// Ctrl+C and the popups' コピー to the clipboard, CSVで保存... to a file read back.
#include "WindowFixtures.h"
#include "toolkit/SaveDialog.h"
#include "views/Views.h"

#include <QClipboard>
#include <QFile>
#include <QMenu>
#include <QMimeData>

using namespace Qt::StringLiterals;

namespace {

QString ClipboardText()
{
    return QApplication::clipboard()->mimeData()->text();
}

QString ClipboardHtml()
{
    return QApplication::clipboard()->mimeData()->html();
}

// The grid's cells as the window shows them, rows by TAB and LF, less its empty rows.
QString GridText(const tk::QtGrid& grid, int fromRow, int rows, int fromCol, int cols)
{
    QString out;
    for (int r = fromRow; r < fromRow + rows; ++r) {
        QStringList cells;
        for (int c = fromCol; c < fromCol + cols; ++c)
            cells << grid.CellText(r, c);
        out += cells.join(u'\t') + u'\n';
    }
    return out;
}

const QString MonthlyHeading = u"ホスト名\t通信時間\t課金\t接続回数\n"_s;

struct Saving : Main
{
    Saving() { env.state->SaveFiles = &dialog; }
    tk::MemorySaveDialog dialog;
};

} // namespace

class TestExport : public QObject
{
    Q_OBJECT
private slots:
    void init() { QApplication::clipboard()->clear(); }

    // Nothing selected: the whole view under its headings, the same texts as
    // the grid shows, as TSV and as an HTML table.
    void ctrlCCopiesTheWholeView_data()
    {
        QTest::addColumn<bool>("daily");
        QTest::newRow("monthly") << false;
        QTest::newRow("daily") << true;
    }

    void ctrlCCopiesTheWholeView()
    {
        QFETCH(bool, daily);
        Main m;
        mainform& f = *m.form;
        if (daily)
            f.Command3->click();
        f.Grid1->setFocus();
        f.Grid1->clearSelection();
        QTest::keyClick(f.Grid1, Qt::Key_C, Qt::ControlModifier);
        if (daily) {
            QCOMPARE(ClipboardText(), GridText(*f.Grid1, 0, 32, 0, f.Grid1->Cols()));
            QVERIFY(ClipboardText().startsWith(u"日\tNIFTY-SERVE ROAD 1,2\n"_s));
        } else {
            // The class row, the management fee and the total; the rest of the grid is empty.
            QCOMPARE(ClipboardText(), MonthlyHeading + GridText(*f.Grid1, 0, 3, 0, 4));
            QVERIFY(ClipboardText().contains(u"ニフティー管理費"_s));
            QVERIFY(ClipboardText().contains(u"NIfty-serve ROAD 1,2"_s));
        }
        QVERIFY(ClipboardHtml().contains(u"<table>"_s));
        QVERIFY(ClipboardHtml().contains(daily ? u">日</th>"_s : u">接続回数</th>"_s));
    }

    // A selected block goes with the headings of its columns, from the popup's
    // コピー as from the key.
    void popupCopiesTheSelectedCells_data()
    {
        QTest::addColumn<bool>("daily");
        QTest::newRow("monthly") << false;
        QTest::newRow("daily") << true;
    }

    void popupCopiesTheSelectedCells()
    {
        QFETCH(bool, daily);
        Main m;
        mainform& f = *m.form;
        if (daily)
            f.Command3->click();
        const int row = daily ? 13 : 0;
        f.Grid1->scrollTo(f.Grid1->model()->index(row, 1));
        const QRect cell = f.Grid1->visualRect(f.Grid1->model()->index(row, 1));
        QTest::mouseClick(f.Grid1->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseClick(f.Grid1->viewport(), Qt::RightButton, {}, cell.center());
        QMenu* menu = daily ? f.popmenu2 : f.popmenu;
        QTRY_VERIFY(menu->isVisible());
        QAction* copy = daily ? f.popcopy2 : f.popcopy;
        QVERIFY(menu->actions().contains(copy));
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(copy).center());
        QTRY_VERIFY(!menu->isVisible());
        const QString heading = daily ? u"NIFTY-SERVE ROAD 1,2\n"_s : u"通信時間\n"_s;
        QCOMPARE(ClipboardText(), heading + f.Grid1->CellText(row, 1) + u'\n');
        QVERIFY(ClipboardText().contains(u"32分25秒"_s));
        QVERIFY(ClipboardHtml().contains(u"32分25秒"_s));
    }

    void ctrlCInTheComparisonCopiesItsTable()
    {
        Main m;
        sim1 w(*m.env.state, m.form->Shown(), m.form.get());
        w.Load();
        QVERIFY(ShowActive(&w));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = ClipboardText().split(u'\n');
        QCOMPARE(lines.first(), u"\t通常（96年3月まで)\t\t通常\t\t高速対応\t"_s);
        QVERIFY(lines[1].startsWith(u"ROAD 1,2\t料金\t"_s + w.Control(u"Label4"_s)->text() +
                                    u"\t料金\t"_s + w.Control(u"Label16(0)"_s)->text()));
        QVERIFY(lines[9].startsWith(u"合計料金\t\t"_s + w.Control(u"Label23"_s)->text()));
        QVERIFY(ClipboardHtml().contains(u">高速対応</th>"_s));
    }

    // The report's CSV of the view shown, in the encoding chosen, under the
    // default name in the folder last used.
    void csvSavesTheViewShown_data()
    {
        QTest::addColumn<bool>("daily");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("monthly UTF-8") << false << 0 << u"kelbrin-1996-05.csv"_s;
        QTest::newRow("daily CP932") << true << 1 << u"kelbrin-1996-05-daily.csv"_s;
    }

    void csvSavesTheViewShown()
    {
        QFETCH(bool, daily);
        QFETCH(int, type);
        QFETCH(QString, name);
        Saving s;
        mainform& f = *s.form;
        if (daily)
            f.Command3->click();
        const QString folder = s.env.dir.filePath(u"out"_s);
        QVERIFY(QDir().mkpath(folder));
        const QString path = QDir(folder).filePath(name);
        s.dialog.Queue({path, type});
        f.bcsv->trigger();
        QCOMPARE(s.dialog.Questions().size(), 1);
        QCOMPARE(QFileInfo(s.dialog.Questions()[0].Suggested).fileName(), name);
        QCOMPARE(s.dialog.Questions()[0].Types,
                 QStringList({u"CSV UTF-8 (*.csv)"_s, u"CSV Shift_JIS (CP932) (*.csv)"_s}));
        const QByteArray saved = s.env.ReadFile(u"out/"_s + name);
        QCOMPARE(saved, ViewCsv(f.Shown(), type == 1));
        QVERIFY(saved.startsWith(daily ? "day,class,name,seconds,charge,nightCharge\r\n"
                                       : "kind,class,name,seconds,charge,connections,"));
        QCOMPARE(s.env.msg.Messages().size(), 0);

        // The popup's item asks again, in the folder just used.
        QMenu* menu = daily ? f.popmenu2 : f.popmenu;
        QAction* csv = daily ? f.popcsv2 : f.popcsv;
        QVERIFY(menu->actions().contains(csv));
        csv->trigger();
        QCOMPARE(s.dialog.Questions().size(), 2);
        QCOMPARE(s.dialog.Questions()[1].Suggested, path);
    }

    // A save that fails says so and leaves what was there as it was.
    void failedSaveSaysSoAndKeepsTheOldFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("why"); // in the system's words
        QTest::newRow("a missing folder")
            << u"missing/kelbrin.csv"_s << u"No such file or directory"_s;
        QTest::newRow("a folder of that name") << u"taken"_s << u"Is a directory"_s;
    }

    void failedSaveSaysSoAndKeepsTheOldFile()
    {
        QFETCH(QString, target);
        QFETCH(QString, why);
        Saving s;
        QVERIFY(QDir(s.env.dir.path()).mkpath(u"taken/inside"_s));
        const QString path = s.env.dir.filePath(target);
        s.dialog.Queue({path, 0});
        s.env.msg.Queue(tk::MsgAnswer::Ok);
        s.form->bcsv->trigger();
        QCOMPARE(s.env.msg.Messages().size(), 1);
        QCOMPARE(s.env.msg.Messages()[0].Text, u"CSVファイルを保存できませんでした。\r\n"_s +
                                                   QDir::toNativeSeparators(path) + u"\r\n"_s +
                                                   why);
        QCOMPARE(s.env.msg.Messages()[0].Style, tk::MsgStyle::OkExclamation);
        QVERIFY(!QFileInfo(path).isFile());
        QVERIFY(QFileInfo(s.env.dir.filePath(u"taken/inside"_s)).isDir());
    }

    void cancelledDialogSavesNothing()
    {
        Saving s;
        s.form->bcsv->trigger();
        QCOMPARE(s.dialog.Questions().size(), 1);
        QCOMPARE(s.env.msg.Messages().size(), 0);
        QCOMPARE(QDir(s.env.dir.path()).entryList({u"*.csv"_s}), QStringList());
    }
};

QTEST_MAIN(TestExport)
#include "test_export.moc"
