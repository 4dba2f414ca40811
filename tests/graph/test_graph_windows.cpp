// SPDX-License-Identifier: GPL-3.0-or-later
#include "GuiTestSupport.h"
#include "TestSupport.h"
#include "graph/gf3d.h"
#include "graph/gfsub1.h"
#include "graph/sim1.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {
// A rectangle given in the design's twips, as pixels. Position and size are converted each on its
// own, so the right edge is the sum of two rounded values and not itself a rounded edge.
QRect Twips(int left, int top, int width, int height)
{
    return {tk::ToPixels(left), tk::ToPixels(top), tk::ToPixels(width), tk::ToPixels(height)};
}

// The summary's defaults for classes 1 and 2, 3600 s on day 5 of class 1.
void TwoClasses(ShownMonth& s)
{
    s.Figures.ClassPresent[1] = s.Figures.ClassPresent[2] = 1;
    // Here each class sits in the slot of its own number, and slot 0 stays empty. Legends are
    // indexed by slot, not by class; the two differ once the user has made a selection.
    s.GraphSlots[1] = 1;
    s.GraphSlots[2] = 2;
    s.GraphLegend[1] = QStringLiteral("legend one");
    s.GraphLegend[2] = QStringLiteral("legend two");
    // The larger of the two sets the scale, so 3600 s is the graph's maximum in the tests that add
    // no longer day.
    s.Figures.DayTable[1][5] = Currency::FromWhole(3600);
    s.Figures.DayTable[2][5] = Currency::FromWhole(600);
}

} // namespace

class TestGraphWindows : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void graphLoadsWithItsControlsAndScale()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        TwoClasses(*shown);
        gf3d w(*env.state, *shown);
        // Load() fills the controls without showing the window, so these checks need no exposure.
        w.Load();
        QCOMPARE(w.windowTitle(), QStringLiteral("ホストグラフ"));
        QCOMPARE(w.size(), QSize(tk::ToPixels(9060), tk::ToPixels(5715)));
        QCOMPARE(w.Picture1->geometry(), Twips(60, 120, 8892, 4992));
        QCOMPARE(w.Picture5->geometry(), Twips(4380, 4560, 555, 195));
        QCOMPARE(w.Picture5->palette().color(QPalette::Window), QColor(255, 0, 0));
        QCOMPARE(w.Label1[2]->geometry(), Twips(4980, 4260, 3492, 192));
        // The label is a child of the drawing, so its geometry is measured from the drawing's
        // corner and it appears in a grab of it.
        QCOMPARE(w.Label3->parentWidget(), w.Picture1);
        QCOMPARE(w.Command1->text(), QStringLiteral("表示ﾎｽﾄ選択"));
        QCOMPARE(w.Command2->text(), QStringLiteral("戻る"));
        // The scale has eleven blocks: 3600 / 11 = 327.27, shown as 327.
        QCOMPARE(w.Label2->text(), QStringLiteral("ワンブロックは327秒です"));
        // Minutes of zero are left out, but seconds of zero stay.
        QCOMPARE(w.Label3->text(), QStringLiteral("1時間0秒"));
    }

    void graphMaximumShowsWhole_data()
    {
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("text");
        // 8715 = 2 × 3600 + 25 × 60 + 15. The rows give texts of growing length, up to one second
        // short of a full day.
        QTest::newRow("2時間25分15秒") << 8715 << QStringLiteral("2時間25分15秒");
        QTest::newRow("11時間6分40秒") << 40000 << QStringLiteral("11時間6分40秒");
        QTest::newRow("23時間59分59秒") << 86399 << QStringLiteral("23時間59分59秒");
    }

    void graphMaximumShowsWhole()
    {
        QFETCH(int, seconds);
        QFETCH(QString, text);
        TestEnv env;
        const auto shown = MakeShownMonth();
        TwoClasses(*shown);
        // Longer than the 3600 s on day 5 in each row, so this day becomes the maximum.
        shown->Figures.DayTable[1][7] = Currency::FromWhole(seconds);
        gf3d w(*env.state, *shown);
        w.Load();
        QCOMPARE(w.Label3->text(), text);
        // It grows only into the free space right of the wall, inside the drawing area.
        const QRect place = w.Label3->geometry();
        QCOMPARE(place.topLeft(), Twips(7860, 540, 0, 0).topLeft());
        QVERIFY(w.Picture1->rect().contains(place));
        // The same splitting is asked for again with the label's own font and final width, so the
        // checks below hold for whatever font the machine has.
        const QStringList lines = ScaleTextLines(text, w.Label3->fontMetrics(), place.width());
        // Joined without a separator, the lines must give the text back: nothing is dropped or
        // added at a break.
        QCOMPARE(lines.join(QString()), text);
        // Each line is allowed 192 twips of height, and all of them must fit in the label.
        QVERIFY(lines.size() * tk::ToPixels(192) <= place.height());
        for (const QString& line : lines)
            QVERIFY2(w.Label3->fontMetrics().horizontalAdvance(line) <= place.width(),
                     qPrintable(line));
        // A line breaks only after a unit.
        for (qsizetype i = 0; i + 1 < lines.size(); ++i)
            QVERIFY(lines[i].endsWith(u"時間") || lines[i].endsWith(u'分'));
    }

    void graphMaximumStaysOnOneLineWhenItFits()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        TwoClasses(*shown);
        gf3d w(*env.state, *shown);
        w.Load();
        // The counterpart of the test above: a text that fits the width must not be broken at a
        // unit.
        QCOMPARE(ScaleTextLines(w.Label3->text(), w.Label3->fontMetrics(), w.Label3->width()),
                 QStringList{QStringLiteral("1時間0秒")});
    }

    void comparisonBlocksShowWhole()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        sim1 w(*env.state, *shown);
        w.Load();
        // The texts must fit their labels with the font in use here, which may be wider than the
        // design's.
        for (const char16_t* name : {u"Label8", u"Label7", u"Label18"})
            QVERIFY2(ShowsWhole(w.Control(QString::fromUtf16(name))),
                     qPrintable(QString::fromUtf16(name)));
        // The headings beside them keep their places.
        QCOMPARE(w.Control(QStringLiteral("Label3(1)"))->geometry(), Twips(1140, 2220, 555, 315));
    }

    void graphWithoutTimeKeepsTheDesignBlockText()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        gf3d w(*env.state, *shown);
        w.Load();
        // With no time there is no maximum to divide into blocks, so the dashes stay and the
        // maximum is empty.
        QCOMPARE(w.Label2->text(), QStringLiteral("-----------------------------"));
        QCOMPARE(w.Label3->text(), QString());
    }

    void everyExposurePaintsTheBarsAndLegends()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        TwoClasses(*shown);
        gf3d w(*env.state, *shown);
        w.Load();
        // The grab makes the drawing paint itself, although the window was never shown. Sample
        // points are given in twips and converted, since the image is in pixels.
        const QImage image = w.Picture1->grab().toImage();
        // Series 1, day 5: front face from x 1800 to 1900, top at 700, on baseline 2900.
        QCOMPARE(QColor(image.pixel(tk::ToPixels(1850), tk::ToPixels(1500))), QColor(0, 0, 255));
        // Series 2, day 5 (x 1550..1650, baseline 3100): green.
        QCOMPARE(QColor(image.pixel(tk::ToPixels(1600), tk::ToPixels(3000))), QColor(0, 255, 0));
        // Its top face is dark blue, and above it, over the back wall, nothing is drawn.
        QCOMPARE(QColor(image.pixel(tk::ToPixels(1875), tk::ToPixels(675))), QColor(0, 0, 128));
        // The front face ends at 700 and the top face lies just above it. A point at 560 is beyond
        // both, so a bar drawn too high would colour it.
        QCOMPARE(QColor(image.pixel(tk::ToPixels(1875), tk::ToPixels(560))), QColor(Qt::white));
        // Labels are filled from the first one on, skipping empty slots: slot 1 goes to label 0
        // and slot 2 to label 1.
        QCOMPARE(w.Label1[0]->text(), QStringLiteral("legend one"));
        QCOMPARE(w.Label1[1]->text(), QStringLiteral("legend two"));
        QCOMPARE(w.Label1[2]->text(), QString());

        // Painting also sets the legend labels, so after the slots are emptied a second grab is
        // enough to clear them; no reload is needed.
        shown->GraphSlots.fill(EmptyGraphSlot);
        w.Picture1->grab();
        QCOMPARE(w.Label1[0]->text(), QString());
    }

    void selectionOffersPresentClassesAndFillsSlotsInClassOrder()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        AppState& s = *env.state;
        TwoClasses(*shown);
        // Classes 0, 1, 2 and 6 are now present, while the slots still show 1 and 2. Boxes follow
        // presence, not what is drawn.
        shown->Figures.ClassPresent[0] = shown->Figures.ClassPresent[6] = 1;
        shown->Figures.DayTable[6][7] = Currency::FromWhole(40000);
        gf3d w(s, *shown);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        bool ran = false;
        QList<bool> offered;
        // Set up before the click on Command1, which opens the dialog. The handler records what
        // was offered, then selects and confirms, which closes the dialog.
        OnNextDialog<gfsub1>(ran, [&offered](gfsub1& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("ホスト選択"));
            QCOMPARE(d.Check1[3]->geometry(), Twips(120, 1560, 3495, 255));
            for (QCheckBox* box : d.Check1) {
                offered << box->isVisible();
                QVERIFY(!box->isChecked());
            }
            // Clicked in falling order on purpose: the slots must come out as 0, 2, 6 whatever the
            // order of the clicks.
            d.Check1[6]->click();
            d.Check1[2]->click();
            d.Check1[0]->click();
            d.Command1->click();
        });
        w.Command1->click();
        QTRY_VERIFY(ran);
        QCOMPARE(offered, (QList<bool>{true, true, true, false, false, false, true}));
        // The chosen classes are packed from slot 0 and the rest is marked 99 for empty. Class 1
        // was drawn before but not chosen, so it is gone.
        QCOMPARE(shown->GraphSlots, (std::array<qint16, 5>{0, 2, 6, 99, 99}));
        // Slot 2 now holds class 6, so the legend at index 2 is that of class 6.
        QCOMPARE(shown->GraphLegend[2], QStringLiteral("PC-VAN（9600,14400,28800 月額固定制)"));
        QCOMPARE(w.Label3->text(), QStringLiteral("11時間6分40秒"));
        // The maximum is now the 40000 s of class 6, and 40000 / 11 = 3636.36 gives the block.
        QCOMPARE(w.Label2->text(), QStringLiteral("ワンブロックは3636秒です"));
        QCOMPARE(env.msg.Unexpected(), 0);
    }

    void fiveBoxesKeepTheDialogOpen()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        AppState& s = *env.state;
        TwoClasses(*shown);
        // All classes are present, so that the five boxes clicked below are really offered.
        shown->Figures.ClassPresent.fill(1);
        const auto slotsBefore = shown->GraphSlots;
        gf3d w(s, *shown);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));

        bool ran = false;
        bool stillOpen = false;
        // The refusal shows a message box, and its answer must be waiting before the dialog's
        // button is clicked.
        env.msg.Queue(tk::MsgAnswer::Ok);
        OnNextDialog<gfsub1>(ran, [&stillOpen](gfsub1& d) {
            for (int i = 0; i < 5; ++i)
                d.Check1[i]->click();
            d.Command1->click();
            // Read between the two clicks: after the refusal the dialog is still open with its
            // ticks kept. Command2 then leaves it without applying them.
            stillOpen = d.isVisible() && d.Check1[4]->isChecked();
            d.Command2->click();
        });
        w.Command1->click();
        QTRY_VERIFY(ran);
        QVERIFY(stillOpen);
        QCOMPARE(env.msg.Texts(), QStringList{QStringLiteral("５つ以上の選択はできません")});
        QCOMPARE(env.msg.Unexpected(), 0);
        // A refused selection followed by leaving must not touch the slots, and the maximum below
        // stays that of the old selection.
        QCOMPARE(shown->GraphSlots, slotsBefore);
        QCOMPARE(w.Label3->text(), QStringLiteral("1時間0秒"));
    }

    void backClosesTheGraph()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        gf3d w(*env.state, *shown);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Command2->click();
        QVERIFY(!w.isVisible());
    }

    void comparisonShowsItsValuesAtLoad()
    {
        TestEnv env;
        const auto shown = MakeShownMonth();
        shown->Figures.ClassTime[1] = Currency::FromWhole(7384);
        sim1 w(*env.state, *shown);
        // The constructor leaves the figures blank; Load() computes them from the month, so the
        // month must be filled before it.
        QCOMPARE(w.Control(QStringLiteral("Label4"))->text(), QString());
        w.Load();
        QCOMPARE(w.windowTitle(), QStringLiteral("料金比較"));
        QCOMPARE(w.size(), QSize(tk::ToPixels(9210), tk::ToPixels(4890)));
        QCOMPARE(w.Control(QStringLiteral("Label4"))->text(), QStringLiteral("1,231円"));
        QCOMPARE(w.Control(QStringLiteral("Label10(1)"))->text(), QStringLiteral("2時間03分04秒"));
        // The total holds the 200 yen fee shown in Label16(1), so 985 yen are for the time: 7384 s
        // at 8 yen a minute are 984.53.
        QCOMPARE(w.Control(QStringLiteral("Label20"))->text(), QStringLiteral("1,185円"));
        // No time beyond the allowance is set, so this total is the fee alone, the same amount as
        // in Label24.
        QCOMPARE(w.Control(QStringLiteral("Label22"))->text(), QStringLiteral("1,800円"));
        QCOMPARE(w.Control(QStringLiteral("Label24"))->text(), QStringLiteral("1,800円"));
        QCOMPARE(w.Control(QStringLiteral("Label16(1)"))->text(), QStringLiteral("管理費   200円"));
        QLabel* value = w.Control(QStringLiteral("Label26(2)"));
        QCOMPARE(value->geometry(), Twips(7440, 3300, 1635, 315));
        // Tested as a flag, since the alignment may also hold a vertical part.
        QVERIFY(value->alignment() & Qt::AlignRight);
        QCOMPARE(value->frameShape(), QFrame::Box);
        QCOMPARE(w.Control(QStringLiteral("Label29(7)"))->text(), QString());
        QCOMPARE(w.Control(QStringLiteral("Label28(7)"))->geometry(), Twips(6360, 2940, 1035, 315));
        QCOMPARE(w.Control(QStringLiteral("Label18"))->geometry(), Twips(120, 3660, 1575, 315));

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.Command1->click();
        QVERIFY(!w.isVisible());
    }
};

QTEST_MAIN(TestGraphWindows)
#include "test_graph_windows.moc"
