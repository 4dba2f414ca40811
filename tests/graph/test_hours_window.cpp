// SPDX-License-Identifier: GPL-3.0-or-later
// The hours window opened from the main window's menu: its grid read as a
// user and a screen reader read it, its copy, its class choice, its CSV and
// its pictures.
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "core/Format.h"
#include "core/Settings.h"
#include "format/Forms.h"
#include "graph/gfhours.h"
#include "mainwin/mainform.h"
#include "picture/HoursPicture.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "views/HoursPaint.h"
#include "views/HoursView.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A main window over May 1996: Monday the 13th 20:00 to 22:03:04 of class 1,
// Sunday the 12th 23:30 to Monday 00:30 of class 4, and a line of classes 0,
// 2 and 3 each; shown and tallied.
struct Main
{
    Main()
    {
        AppState& s = *env.state;
        s.FixedToday = QDate(1996, 5, 10);
        s.TariffSystem = 1;
        s.SaveFiles = &dialog;
        SaveSetting(s, u"kakin"_s, u"1"_s);
        form = std::make_unique<mainform>(s);
        form->Load();
        const auto add = [&s](int cls, const char* date, const char* in, const char* out) {
            const QString host = u"HOST%1"_s.arg(cls).leftJustified(20);
            if (s.HostTable.SlotOf(host) < 0)
                s.HostTable[s.HostTable.Add(host)].Class = static_cast<qint16>(cls);
            s.History.LineStore[static_cast<size_t>(s.History.LineCount++)] =
                HistoryLine(host, QLatin1String(date), QLatin1String(in), QLatin1String(out));
        };
        add(1, "1996/05/13", "20:00:00", "22:03:04");
        add(4, "1996/05/12", "23:30:00", "00:30:00");
        add(0, "1996/05/01", "08:00:00", "08:00:10");
        add(2, "1996/05/02", "08:00:00", "08:00:20");
        add(3, "1996/05/03", "08:00:00", "08:00:30");
        QSignalSpy activated(form.get(), &tk::Form::Activated);
        form->show();
        activated.wait();
    }

    // Runs check on the hours window that the menu opens.
    template <typename Check>
    void InHours(Check check)
    {
        bool ran = false;
        OnNextDialog<gfhours>(ran, [&](gfhours& d) {
            QVERIFY(QTest::qWaitForWindowExposed(&d));
            check(d);
        });
        form->bhours->trigger();
        QTRY_VERIFY(ran);
    }

    TestEnv env;
    tk::MemorySaveDialog dialog;
    std::unique_ptr<mainform> form;
};

QAccessibleInterface* Iface(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

// A cell as a reader gets it: its text, its row's and its column's heading.
QStringList ReadCell(QObject* grid, int row, int col)
{
    QAccessibleTableInterface* table = Iface(grid)->tableInterface();
    QAccessibleInterface* cell = table ? table->cellAt(row, col) : nullptr;
    QAccessibleTableCellInterface* c = cell ? cell->tableCellInterface() : nullptr;
    if (!c)
        return {u"(no cell)"_s};
    return {cell->text(QAccessible::Name), c->rowHeaderCells().value(0)->text(QAccessible::Name),
            c->columnHeaderCells().value(0)->text(QAccessible::Name)};
}

// A click on the box itself, as a user checks it.
void Toggle(QCheckBox* box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestHoursWindow : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }
    void init() { QApplication::clipboard()->clear(); }

    void gridHoldsTheMonthShown()
    {
        Main m;
        m.InHours([&m](gfhours& d) {
            QCOMPARE(d.windowTitle(), u"時間帯別の接続時間"_s);
            tk::QtGrid& g = *d.Grid1;
            // Row 0 the headings, row 1 + h the hour h, column 1 + d the weekday d.
            QCOMPARE(g.CellText(0, 1), u"月"_s);
            QCOMPARE(g.CellText(21, 0), u"20時"_s);
            QCOMPARE(g.CellText(21, 1), u"1時間00分00秒"_s);
            QCOMPARE(g.CellText(23, 1), u"3分04秒"_s);
            QCOMPARE(g.CellText(24, 7), u"30分00秒"_s);
            QCOMPARE(g.CellText(1, 1), u"30分00秒"_s);
            QCOMPARE(g.CellText(25, 0), u"計"_s);
            QCOMPARE(g.CellText(25, 8), DurationText(m.form->Shown().Figures.TotalSeconds));
            QCOMPARE(d.Profile().Total().Seconds, m.form->Shown().Figures.TotalSeconds.Whole());
            // A reader hears the cell with its hour and its weekday.
            QCOMPARE(ReadCell(&g, 20, 1), (QStringList{u"1時間00分00秒"_s, u"20時"_s, u"月"_s}));
            QCOMPARE(ReadCell(&g, 24, 8), (QStringList{g.CellText(25, 8), u"計"_s, u"計"_s}));
            QCOMPARE(Iface(&g)->text(QAccessible::Name), u"時間帯別の接続時間の表 1996年05月"_s);
            QCOMPARE(Iface(d.Picture1)->text(QAccessible::Name),
                     u"曜日と時間帯ごとの接続時間の図"_s);
            QVERIFY(Iface(d.Picture1)
                        ->text(QAccessible::Description)
                        .startsWith(u"最も長いのは月曜日 20時台 1時間00分00秒"_s));
            // The arrow keys reach every cell, and the one the grid is on is
            // marked in the picture.
            g.setFocus();
            g.setCurrentCell(20, 1);
            QTest::keyClick(&g, Qt::Key_Down);
            QCOMPARE(g.currentRow(), 21);
            QCOMPARE(d.Picture1->Marked, (std::optional<std::pair<int, int>>({20, 0})));
            g.setCurrentCell(21, 8);
            QCOMPARE(d.Picture1->Marked, std::nullopt);
        });
    }

    void copyTakesTheCellsUnderTheirHeadings()
    {
        Main m;
        m.InHours([](gfhours& d) {
            tk::QtGrid& g = *d.Grid1;
            g.setFocus();
            g.setCurrentCell(21, 1);
            QTest::keyClick(&g, Qt::Key_C, Qt::ControlModifier);
            QCOMPARE(QApplication::clipboard()->mimeData()->text(), u"月\n1時間00分00秒\n"_s);
            // Without a selection, the whole table.
            g.clearSelection();
            d.PopCopy->trigger();
            const QStringList lines = QApplication::clipboard()->mimeData()->text().split(u'\n');
            QCOMPARE(lines.size(), 1 + 24 + 1 + 1);
            QCOMPARE(lines[0], u"時\t月\t火\t水\t木\t金\t土\t日\t計\t接続回数"_s);
            QVERIFY(lines[21].startsWith(u"20時\t1時間00分00秒\t"_s));
            // The picture's copy is the picture.
            d.PicCopy->trigger();
            QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
                     d.Picture().convertToFormat(QImage::Format_RGB32));
        });
    }

    // Only the classes of the month can be chosen, and four at most; none
    // chosen is every class.
    void classChoiceLimitsIt()
    {
        Main m;
        m.InHours([](gfhours& d) {
            for (int c = 0; c < RatedClasses; ++c)
                QCOMPARE(d.Check1[c]->isVisible(), c <= 4);
            const qint64 all = d.Profile().Total().Seconds;
            Toggle(d.Check1[4]);
            QCOMPARE(d.Profile().Total().Seconds, 3600 + 0LL);
            QCOMPARE(d.Grid1->CellText(25, 8), u"1時間00分00秒"_s);
            QCOMPARE(d.Grid1->CellText(21, 1), u"0秒"_s);
            for (int c : {0, 1, 2})
                Toggle(d.Check1[c]);
            QVERIFY(!d.Check1[3]->isEnabled());
            QCOMPARE(d.Profile().Total().Seconds, 3600 + 7384 + 10 + 20 + 0LL);
            for (int c : {0, 1, 2, 4})
                Toggle(d.Check1[c]);
            QVERIFY(d.Check1[3]->isEnabled());
            QCOMPARE(d.Profile().Total().Seconds, all);
        });
    }

    // The picture's popup from the keyboard opens below the cell it marks, as
    // the grid's opens below its current cell; with no cell marked, at its
    // top left corner.
    void keyboardPopupOpensAtTheMarkedCell()
    {
        Main m;
        m.InHours([&](gfhours& d) {
            d.Picture1->setFocus();
            QTest::keyClick(d.Picture1, Qt::Key_Menu);
            QTRY_VERIFY(d.PicMenu->isVisible());
            QCOMPARE(d.PicMenu->pos(), d.Picture1->mapToGlobal(QPoint(0, 0)));
            QCOMPARE(d.PicMenu->activeAction(), d.PicSave);
            d.PicMenu->close();

            d.Grid1->setCurrentCell(22, 1); // 21時, 月
            const TwipBox cell = HourCellBox(21, 0);
            d.Picture1->setFocus();
            QTest::keyClick(d.Picture1, Qt::Key_F10, Qt::ShiftModifier);
            QTRY_VERIFY(d.PicMenu->isVisible());
            QCOMPARE(d.PicMenu->pos(),
                     d.Picture1->mapToGlobal(QPoint(cell.Left, cell.Bottom) / tk::TwipsPerPixel));
            d.PicMenu->close();
        });
    }

    void savesItsTableAndItsPicture()
    {
        Main m;
        const QString csv = m.env.dir.filePath(u"hours.csv"_s);
        const QString png = m.env.dir.filePath(u"hours.png"_s);
        const QString svg = m.env.dir.filePath(u"hours.svg"_s);
        m.dialog.Queue({csv, 0});
        m.dialog.Queue({png, 0});
        m.dialog.Queue({svg, 1});
        m.InHours([&](gfhours& d) {
            d.Grid1->setCurrentCell(21, 1);
            d.PopCsv->trigger();
            d.PopSave->trigger();
            d.PicSave->trigger();
            QCOMPARE(ReadFile(csv), format::WriteTable(HoursTable(d.Profile()), format::Form::Csv,
                                                       format::Encoding::Utf8));
            // The picture as the report command draws it: no cell marked.
            HoursInput unmarked = d.Picture1->Input();
            unmarked.Marked.reset();
            QCOMPARE(ReadFile(png), HoursPictureBytes(unmarked, GraphPictureForm::Png, 1));
            QCOMPARE(QImage(png).convertToFormat(QImage::Format_RGB32),
                     d.Picture().convertToFormat(QImage::Format_RGB32));
            QVERIFY(ReadFile(svg).contains("時間帯別の接続時間"));
        });
        QCOMPARE(m.dialog.Questions().size(), 3);
        QCOMPARE(QFileInfo(m.dialog.Questions()[0].Suggested).fileName(),
                 u"kelbrin-1996-05-hours.csv"_s);
        QCOMPARE(QFileInfo(m.dialog.Questions()[1].Suggested).fileName(),
                 u"kelbrin-1996-05-hours.png"_s);
        QCOMPARE(m.dialog.Questions()[1].Types, (QStringList{u"PNG (*.png)"_s, u"SVG (*.svg)"_s}));
        QCOMPARE(m.env.msg.Unexpected(), 0);
    }
};

QTEST_MAIN(TestHoursWindow)
#include "test_hours_window.moc"
