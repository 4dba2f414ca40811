// SPDX-License-Identifier: GPL-3.0-or-later
// The report's graph pictures: the PNG at scale 1 is the graph window's drawing
// pixel for pixel, a larger scale is drawn larger, --classes chooses the series,
// and a picture never goes to a terminal.
#include "TestSupport.h"
#include "core/History.h"
#include "core/Settings.h"
#include "graph/gf3d.h"
#include "report/Report.h"
#include "toolkit/paint/Fonts.h"
#include "views/GraphScale.h"
#include "views/Views.h"

#include <QFile>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The command run in-process over the sample month, and beside it the graph
// window's own drawing of the same month, tallied as the window tallies it.
struct GraphRun
{
    // Runs the command first, then loads the same files into the same state and draws the window.
    // If the history does not load, the constructor returns early with a null drawing and zeroed
    // slots, which the comparisons with the picture then show.
    explicit GraphRun(const QStringList& extra, bool terminal = false)
    {
        ReportEnvironment re{env.dir.path(), env.state->SettingsFile};
        re.OutIsTerminal = terminal;
        const QString examples = QStringLiteral(KELBRIN_EXAMPLES);
        // The extra options go before the history file, which stays the last argument.
        out = RunReport(QStringList{u"--year"_s, u"1996"_s, u"--month"_s, u"5"_s, u"--view"_s,
                                    u"graph"_s, u"--host-dat"_s, examples + u"/host.dat"_s}
                            << extra << examples + u"/history.txt"_s,
                        re);
        // Picture stays null when standard output holds no PNG: for an SVG, a refused run, or a
        // picture sent to a file with --output.
        picture.loadFromData(out.Out, "PNG");

        AppState& s = *env.state;
        s.HostFileOverride = examples + u"/host.dat"_s;
        s.HistoryPath = examples + u"/history.txt"_s;
        if (!LoadHistoryFiles(s, MissingHostFile::IsAnError).Ok())
            return;
        ReportSource source(s, nullptr, 1996, ReadTariffSetting(s), [](int) {});
        // The month as the summary leaves it for the window, with its own series.
        const auto shown = MakeShownMonth();
        // Month 5 must match the --month given to the command above, as 1996 must match its
        // --year.
        shown->Figures = source.Tally(5);
        shown->TakeDefaultGraph();
        // This finds --classes as an argument of its own with the list right after it. A test that
        // wrote --classes=5 would choose the series for the command but leave the window with its
        // default ones.
        const qsizetype classes = extra.indexOf(u"--classes"_s);
        if (classes >= 0) {
            std::array<bool, 7> checked{};
            // Class numbers index the array directly, so tests that run this far must give numbers
            // from 0 to 6. "0,4,6" sets entries 0, 4 and 6.
            for (const QString& n : extra.value(classes + 1).split(u','))
                checked[static_cast<size_t>(n.toInt())] = true;
            tk::MemoryCaption label2, label3;
            ApplyGraphSelection(s, *shown, checked, label2, label3);
        }
        graphSlots = shown->GraphSlots;
        gf3d window(s, *shown);
        window.show();
        // The drawing is taken once the window is exposed. If that times out, drawing stays null
        // and the tests that compare against it fail.
        if (QTest::qWaitForWindowExposed(&window))
            drawing = window.Picture();
        window.hide();
    }
    TestEnv env;
    ReportOutput out;
    QImage picture;
    QImage drawing;
    // The series the window draws, one class number per slot, with EmptyGraphSlot in those not
    // used.
    std::array<qint16, GraphSlotCount> graphSlots{};
};

// The SVG's width and height, in pixels at 96 per inch.
QSize SvgPixels(const QByteArray& svg)
{
    static const QRegularExpression size(
        QStringLiteral("<svg width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    // 25.4 mm make an inch, so a width of 127 mm gives 127 * 96 / 25.4 = 480 pixels. Without a
    // match the captures are empty and the size is 0 by 0, which equals no real drawing's.
    const QRegularExpressionMatch m = size.match(QString::fromUtf8(svg));
    return {qRound(m.captured(1).toDouble() * 96 / 25.4),
            qRound(m.captured(2).toDouble() * 96 / 25.4)};
}

// The smallest rectangle that holds every pixel drawn other than white.
QRect Inked(const QImage& image)
{
    // RGB32 has four bytes a pixel, which is what lets a scan line be read as QRgb below. The mask
    // then leaves the unused top byte out of the comparison with white.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QRect inked;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            if ((line[x] & 0xFFFFFF) != 0xFFFFFF)
                inked |= QRect(x, y, 1, 1);
    }
    // An image that is white throughout gives an empty rectangle; callers check for that before
    // they compare edges.
    return inked;
}

// QImage takes images of different formats as unequal, and a decoded PNG need not have the format
// of the window's picture. Both sides go through here so that the colours alone decide.
QImage Rgb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestReportGraph : public QObject
{
    Q_OBJECT
private slots:
    // Runs once before the other tests, so the command and the window both draw with the
    // substitutions in place.
    void initTestCase() { tk::InstallFontSubstitutions(); }

    // The null checks come first because two null images have equal sizes and would compare as
    // equal.
    void pngIsTheWindowsDrawing()
    {
        GraphRun run({u"--format"_s, u"png"_s});
        QCOMPARE(run.out.ExitCode, 0);
        QVERIFY(!run.picture.isNull());
        QVERIFY(!run.drawing.isNull());
        QCOMPARE(run.picture.size(), run.drawing.size());
        QVERIFY(Rgb(run.picture) == Rgb(run.drawing));
        // The window as the tally leaves it: the classes of the month with time.
        QVERIFY(std::any_of(run.graphSlots.begin(), run.graphSlots.end(),
                            [](qint16 slot) { return slot != EmptyGraphSlot; }));
    }

    void scaleDrawsLarger_data()
    {
        QTest::addColumn<int>("scale");
        QTest::newRow("2") << 2;
        QTest::newRow("4") << 4;
    }

    void scaleDrawsLarger()
    {
        QFETCH(int, scale);
        // No --scale is given here, so this is the picture at the default size that the larger one
        // is measured against.
        GraphRun small({u"--format"_s, u"png"_s});
        GraphRun large({u"--format=png"_s, u"--scale"_s, QString::number(scale)});
        QCOMPARE(large.out.ExitCode, 0);
        QCOMPARE(large.picture.size(), small.picture.size() * scale);
        // Drawn at that resolution, not the small one enlarged.
        QVERIFY(Rgb(large.picture) != Rgb(small.picture.scaled(large.picture.size())));
        // Over the whole picture: what is drawn reaches as far, scale for scale.
        const QRect inked = Inked(large.picture);
        const QRect one = Inked(small.picture);
        // With nothing drawn, the edges compared below would say nothing about the drawing.
        QVERIFY(!one.isEmpty());
        // Each edge is divided back to scale 1 and may be off by 2 pixels, since lines and text do
        // not round alike at both sizes. At scale 4 a right edge at 399 gives 399 / 4 = 99, which
        // matches a small picture's edge from 97 to 101.
        QVERIFY2(std::abs(inked.left() / scale - one.left()) <= 2 &&
                     std::abs(inked.top() / scale - one.top()) <= 2 &&
                     std::abs(inked.right() / scale - one.right()) <= 2 &&
                     std::abs(inked.bottom() / scale - one.bottom()) <= 2,
                 qPrintable(u"%1,%2 %3x%4 against %5,%6 %7x%8"_s.arg(inked.x())
                                .arg(inked.y())
                                .arg(inked.width())
                                .arg(inked.height())
                                .arg(one.x())
                                .arg(one.y())
                                .arg(one.width())
                                .arg(one.height())));
    }

    void classesChooseTheSeries_data()
    {
        QTest::addColumn<QString>("classes");
        QTest::addColumn<QList<qint16>>("series");
        const qint16 none = EmptyGraphSlot;
        // Chosen classes fill the slots from the first in the order given, and the slots left over
        // stay empty.
        QTest::newRow("one") << u"5"_s << QList<qint16>{5, none, none, none};
        QTest::newRow("three") << u"0,4,6"_s << QList<qint16>{0, 4, 6, none};
        QTest::newRow("four") << u"1,2,3,4"_s << QList<qint16>{1, 2, 3, 4};
    }
    void classesChooseTheSeries()
    {
        QFETCH(QString, classes);
        QFETCH(QList<qint16>, series);
        // The option and its list are passed as two arguments, the form GraphRun looks for when it
        // sets up the window.
        GraphRun chosen({u"--format"_s, u"png"_s, u"--classes"_s, classes});
        QCOMPARE(chosen.out.ExitCode, 0);
        QVERIFY(std::equal(series.cbegin(), series.cend(), chosen.graphSlots.begin()));
        QVERIFY(Rgb(chosen.picture) == Rgb(chosen.drawing));
        GraphRun plain({u"--format"_s, u"png"_s});
        // The window was given the same classes, so equality with it is checked above; this shows
        // that the option changes the picture at all.
        QVERIFY(Rgb(chosen.picture) != Rgb(plain.picture));
    }

    void svgIsTheDrawing()
    {
        GraphRun run({u"--format"_s, u"svg"_s});
        QCOMPARE(run.out.ExitCode, 0);
        QSvgRenderer svg(run.out.Out);
        QVERIFY(svg.isValid());
        // The view box is in the drawing's own pixels, while the width and height are in
        // millimetres. Both must come to the window's size, or the picture would open larger or
        // smaller than the window shows it.
        QCOMPARE(svg.viewBox(), QRect(QPoint(0, 0), run.drawing.size()));
        QCOMPARE(SvgPixels(run.out.Out), run.drawing.size());
    }

    void pictureNeverGoesToATerminal()
    {
        GraphRun refused({u"--format"_s, u"png"_s}, true);
        // Refusal is a usage error: exit status 2, the message on standard error, and not a byte
        // of the picture on standard output.
        QCOMPARE(refused.out.ExitCode, 2);
        QVERIFY(refused.out.Out.isEmpty());
        QCOMPARE(refused.out.Err,
                 "kelbrin-tally: a picture is not written to a terminal; give --output FILE\n");

        // The path must be known before the run is built, so it lies in a folder of its own and
        // not in the run's, which does not exist yet.
        TestEnv files;
        const QString path = files.dir.filePath(u"graph.png"_s);
        // The terminal flag is still set here: with --output the picture goes to the file, and the
        // run succeeds.
        GraphRun written({u"--format"_s, u"png"_s, u"--output"_s, path}, true);
        QCOMPARE(written.out.ExitCode, 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QImage image;
        QVERIFY(image.loadFromData(file.readAll(), "PNG"));
        QVERIFY(Rgb(image) == Rgb(written.drawing));
    }

    // Without --format the picture is the output's extension's, in any case;
    // an extension of a table's form is no picture.
    void outputExtensionChoosesThePicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("form"); // "": refused
        QTest::newRow(".png") << u"out.png"_s << u"png"_s;
        QTest::newRow(".svg") << u"out.svg"_s << u"svg"_s;
        QTest::newRow(".PNG") << u"OUT.PNG"_s << u"png"_s;
        QTest::newRow(".csv") << u"out.csv"_s << QString();
    }
    void outputExtensionChoosesThePicture()
    {
        QFETCH(QString, name);
        QFETCH(QString, form);
        TestEnv env;
        const QString examples = QStringLiteral(KELBRIN_EXAMPLES);
        const QStringList graph{u"--year=1996"_s,          u"--month=5"_s,
                                u"--view=graph"_s,         u"--host-dat"_s,
                                examples + u"/host.dat"_s, examples + u"/history.txt"_s};
        const ReportEnvironment re{env.dir.path(), env.state->SettingsFile};
        const QStringList saved = QStringList(graph) << u"--output"_s << env.dir.filePath(name);
        const ReportOutput out = RunReport(saved, re);
        // ReportWantsPicture has to come to the same answer from the arguments as the run itself
        // does, including when the form is known from the extension alone.
        QCOMPARE(ReportWantsPicture(saved), !form.isEmpty());
        if (form.isEmpty()) {
            QCOMPARE(out.ExitCode, 2);
            // The refusal must come before the output file is created.
            QVERIFY(!QFile::exists(env.dir.filePath(name)));
            return;
        }
        QCOMPARE(out.ExitCode, 0);
        // The same report with the form spelled out. The name "asked" has no extension, so
        // --format alone decides what is written.
        const ReportOutput asked =
            RunReport(QStringList(graph)
                          << u"--format"_s << form << u"--output"_s << env.dir.filePath(u"asked"_s),
                      re);
        QCOMPARE(asked.ExitCode, 0);
        // Two empty results would pass the comparison that follows.
        QVERIFY(!env.ReadFile(u"asked"_s).isEmpty());
        QCOMPARE(env.ReadFile(name), env.ReadFile(u"asked"_s));
    }

    void optionsOutOfPlace_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // The tests never create h.txt. The exact usage error is expected, so options have to be
        // checked before the history is opened.
        const QStringList month{u"--year"_s, u"1996"_s, u"--month"_s, u"5"_s, u"h.txt"_s};
        // clang-format off
        QTest::newRow("png, no graph") << (QStringList(month) << u"--format=png"_s) << u"--format png and svg go with --view graph and hours only"_s;
        QTest::newRow("graph as text") << (QStringList(month) << u"--view=graph"_s) << u"--view graph needs --format png or svg"_s;
        QTest::newRow("graph as csv")  << (QStringList(month) << u"--view=graph"_s << u"--format=csv"_s) << u"--view graph needs --format png or svg"_s;
        QTest::newRow("classes, monthly") << (QStringList(month) << u"--classes=1"_s) << u"--classes and --scale go with --view graph and hours only"_s;
        QTest::newRow("scale, monthly") << (QStringList(month) << u"--scale=2"_s) << u"--classes and --scale go with --view graph and hours only"_s;
        // A complete picture request, to which each row below that uses it adds one wrong option.
        const QStringList graph = QStringList(month) << u"--view=graph"_s << u"--format=png"_s;
        const QString classes = u"--classes must be up to four different classes from 0 to 6, such as 1,2,4"_s;
        QTest::newRow("five classes") << (QStringList(graph) << u"--classes=0,1,2,3,4"_s) << classes;
        QTest::newRow("class 7")      << (QStringList(graph) << u"--classes=7"_s) << classes;
        QTest::newRow("twice")        << (QStringList(graph) << u"--classes=1,1"_s) << classes;
        // The trailing comma leaves an empty second item, which must be refused and not read as
        // class 0.
        QTest::newRow("empty class")  << (QStringList(graph) << u"--classes=1,"_s) << classes;
        QTest::newRow("scale 5")      << (QStringList(graph) << u"--scale=5"_s) << u"--scale must be a number from 1 to 4"_s;
        QTest::newRow("scale 0")      << (QStringList(graph) << u"--scale=0"_s) << u"--scale must be a number from 1 to 4"_s;
        // Built from the month and not from graph, whose --format=png would clash with the SVG
        // asked for here.
        QTest::newRow("svg scaled")   << (QStringList(month) << u"--view=graph"_s << u"--format=svg"_s << u"--scale=2"_s) << u"--scale goes with --format png only"_s;
        QTest::newRow("encoding")     << (QStringList(graph) << u"--encoding=cp932"_s) << u"--encoding goes with the text forms only"_s;
        // clang-format on
    }

    void optionsOutOfPlace()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        TestEnv env;
        const ReportOutput out = RunReport(args, {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 2);
        // The whole of standard error is compared, so a second complaint or a missing hint at the
        // end fails the row.
        QCOMPARE(QString::fromUtf8(out.Err),
                 u"kelbrin-tally: "_s + error + u'\n' + ReportTryHelp());
        // Several rows do name a picture form, yet arguments that end in a usage error count as
        // wanting no picture.
        QVERIFY(!ReportWantsPicture(args));
    }

    void wantsPictureOnlyForPictureForms()
    {
        const QStringList month{u"--year"_s, u"1996"_s, u"--month"_s, u"5"_s, u"h.txt"_s};
        QVERIFY(!ReportWantsPicture(month));
        QVERIFY(ReportWantsPicture(QStringList(month) << u"--view=graph"_s << u"--format=png"_s));
        QVERIFY(ReportWantsPicture(QStringList(month) << u"--view=graph"_s << u"--format=svg"_s));
    }
};

// GraphRun shows a real window, so this test needs a GUI application, unlike the report tests that
// use the guiless main.
QTEST_MAIN(TestReportGraph)
#include "test_report_graph.moc"
