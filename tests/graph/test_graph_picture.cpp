// SPDX-License-Identifier: GPL-3.0-or-later
// The graph as a picture through its popup: the file read back and the
// clipboard hold the drawing area exactly as drawn.
#include "TestSupport.h"
#include "graph/gf3d.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/paint/Fonts.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFontInfo>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A graph window over May 1996 with one class and one hour on day 5. Save questions go to the
// memory dialog, which answers from its queue. The window is declared last and so destroyed first,
// while the month and the state it was built on still exist.
struct Graph
{
    Graph()
    {
        AppState& s = *env.state;
        s.SaveFiles = &dialog;
        shown->Figures.Key.Year = 1996;
        shown->Figures.Key.Month = 5;
        shown->Figures.ClassPresent[1] = 1;
        // The index is the slot and the value the class drawn in it; the legend is stored under
        // the slot's index.
        shown->GraphSlots[1] = 1;
        shown->GraphLegend[1] = u"NIfty-serve ROAD 1,2"_s;
        shown->Figures.DayTable[1][5] = Currency::FromWhole(3600);
        w = std::make_unique<gf3d>(s, *shown);
        w->show();
        // A widget takes the keyboard focus only in the active window, and the popup test sets the
        // focus on the drawing.
        QApplication::setActiveWindow(w.get());
    }
    TestEnv env;
    std::unique_ptr<ShownMonth> shown = MakeShownMonth();
    tk::MemorySaveDialog dialog;
    std::unique_ptr<gf3d> w;
};

} // namespace

class TestGraphPicture : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the tests, so that the windows find their fonts already substituted. The
    // SVG test also depends on it when it asks which family stands in for the design's.
    void initTestCase() { tk::InstallFontSubstitutions(); }

    // The right button, the Menu key and Shift+F10 open the same popup.
    void popupOpensOnTheDrawing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("right button") << 0;
        QTest::newRow("Menu key") << 1;
        QTest::newRow("Shift+F10") << 2;
    }

    void popupOpensOnTheDrawing()
    {
        QFETCH(int, how);
        Graph g;
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        // The drawing, not a button, has the focus, as it would when a user presses the key there.
        g.w->Picture1->setFocus();
        if (how == 0) {
            QTest::mouseClick(g.w->Picture1, Qt::RightButton, {}, QPoint(50, 50));
        } else if (how == 1) {
            QTest::keyClick(g.w->Picture1, Qt::Key_Menu);
        } else {
            QTest::keyClick(g.w->Picture1, Qt::Key_F10, Qt::ShiftModifier);
        }
        // This line is reached while the popup is open, so opening it must not block the caller.
        // The check retries because the menu may appear a little later.
        QTRY_VERIFY(g.w->PopMenu->isVisible());
        QStringList items;
        for (const QAction* a : g.w->PopMenu->actions())
            items << a->text();
        QCOMPARE(items, QStringList({u"画像として保存..."_s, u"コピー"_s}));
        // Closed by hand so that no open popup outlives the test row and takes the input of the
        // next one.
        g.w->PopMenu->close();
    }

    void savedPictureIsTheDrawing()
    {
        Graph g;
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        const QString path = g.env.dir.filePath(u"graph.png"_s);
        // The second value is the index of the chosen file type: 0 is PNG, 1 is SVG. The answer
        // must be queued before the save is triggered, as the question is asked during it.
        g.dialog.Queue({path, 0});
        g.w->PopSave->trigger();
        QCOMPARE(g.dialog.Questions().size(), 1);
        // The suggestion is built from the month's key, with the month padded to two digits: 1996
        // and 5 give 1996-05.
        QCOMPARE(QFileInfo(g.dialog.Questions()[0].Suggested).fileName(),
                 u"kelbrin-1996-05-graph.png"_s);
        QImage saved(path);
        QVERIFY(!saved.isNull());
        const QImage drawn = g.w->Picture1->grab().toImage();
        QCOMPARE(saved.size(), drawn.size());
        // Both pictures are converted to one format first, so that the comparison is about pixels
        // and not about how the file or the grab stores them.
        QCOMPARE(saved.convertToFormat(QImage::Format_RGB32),
                 drawn.convertToFormat(QImage::Format_RGB32));
        // Checked before the failing save below, whose message would otherwise be counted too.
        QCOMPARE(g.env.msg.Messages().size(), 0);

        // A folder that is not there: the message, and nothing written.
        const QString missing = g.env.dir.filePath(u"missing/graph.png"_s);
        g.dialog.Queue({missing, 0});
        g.env.msg.Queue(tk::MsgAnswer::Ok);
        g.w->PopSave->trigger();
        // Three lines: the failure, the path with the platform's separators, and the system's
        // reason.
        QCOMPARE(g.env.msg.Texts(), QStringList{u"画像を保存できませんでした。\r\n"_s +
                                                QDir::toNativeSeparators(missing) +
                                                u"\r\nNo such file or directory"_s});
        QVERIFY(!QFileInfo::exists(missing));
    }

    // A picture that cannot be made (a drawing area of no size): the message,
    // and the file the user named neither made nor changed.
    void pictureThatCannotBeMadeWritesNothing()
    {
        Graph g;
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        // An empty drawing area is what makes the picture fail here; both paths can be written.
        g.w->Picture1->setFixedSize(0, 0);
        const QString path = g.env.dir.filePath(u"graph.png"_s);
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old") == 3);
        old.close();
        const QString fresh = g.env.dir.filePath(u"fresh.png"_s);
        // One name exists already and one does not, so the loop covers both overwriting and
        // creating.
        for (const QString& file : {path, fresh}) {
            g.dialog.Queue({file, 0});
            g.env.msg.Queue(tk::MsgAnswer::Ok);
            g.w->PopSave->trigger();
        }
        // There is no third line with a system reason, since the failure comes before any file
        // error.
        QCOMPARE(
            g.env.msg.Texts(),
            QStringList({u"画像を保存できませんでした。\r\n"_s + QDir::toNativeSeparators(path),
                         u"画像を保存できませんでした。\r\n"_s + QDir::toNativeSeparators(fresh)}));
        QVERIFY(old.open(QIODevice::ReadOnly));
        // The old content shows that the file was not even truncated: the picture must be made
        // before the target is opened for writing.
        QCOMPARE(old.readAll(), QByteArray("old"));
        QVERIFY(!QFileInfo::exists(fresh));
    }

    // SVG, the second type offered: the drawing as vectors, at the drawing's size.
    void savedSvgIsTheDrawing()
    {
        Graph g;
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        const QString path = g.env.dir.filePath(u"graph.svg"_s);
        g.dialog.Queue({path, 1});
        g.w->PopSave->trigger();
        QCOMPARE(g.dialog.Questions()[0].Types, QStringList({u"PNG (*.png)"_s, u"SVG (*.svg)"_s}));
        QSvgRenderer svg(path);
        QVERIFY(svg.isValid());
        // The view box starts at 0,0 and counts in the drawing's pixels, so coordinates in the
        // file are those on screen.
        QCOMPARE(svg.viewBox(), g.w->Picture1->rect());
        // Its size: the drawing's pixels at 96 per inch.
        const QByteArray bytes = [&path] {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }();
        // The size is written in millimetres, so it is converted back at 25.4 mm an inch: 254 mm
        // would be 960 pixels. Rounding absorbs the decimals lost in the file.
        static const QRegularExpression size(
            u"<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""_s);
        const QRegularExpressionMatch m = size.match(QString::fromUtf8(bytes));
        QVERIFY(m.hasMatch());
        QCOMPARE(QSize(qRound(m.captured(1).toDouble() * 96 / 25.4),
                       qRound(m.captured(2).toDouble() * 96 / 25.4)),
                 g.w->Picture1->size());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        // The legend can be found as a string, so text is stored as text and not as outlines.
        QVERIFY(text.contains(u"NIfty-serve ROAD 1,2"_s));
        QCOMPARE(g.env.msg.Messages().size(), 0);
        // Every text names the design's family, the one that drew it here, and
        // a generic family, so that any renderer finds a Japanese font.
        const QString used = QFontInfo(QFont(u"ＭＳ Ｐゴシック"_s)).family();
        // This needs a machine without the design's font. Were it installed, the expected list
        // below would name the same family twice and prove nothing about the substitute.
        QVERIFY(used != u"ＭＳ Ｐゴシック"_s);
        const QString expected =
            u"font-family=\"'ＭＳ Ｐゴシック', '"_s + used + u"', sans-serif\""_s;
        const qsizetype families = text.count(u"font-family="_s);
        // Without this, a file with no font at all would pass the next comparison as 0 equal to 0.
        QVERIFY(families > 0);
        QCOMPARE(text.count(expected), families);
    }

    void copiedPictureIsTheDrawing()
    {
        Graph g;
        QVERIFY(QTest::qWaitForWindowExposed(g.w.get()));
        // Emptied first, so that a picture left from before cannot pass for the copied one.
        QApplication::clipboard()->clear();
        g.w->PopCopy->trigger();
        const QImage copied = QApplication::clipboard()->image();
        QVERIFY(!copied.isNull());
        QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
                 g.w->Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
};

QTEST_MAIN(TestGraphPicture)
#include "test_graph_picture.moc"
