// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "views/GraphPaint.h"

#include <QTest>

using Op = tk::RecordingCanvas::Op;
using Call = tk::RecordingCanvas::Call;
// QVariant can only hold Call once it is a registered metatype; the Call column in frameLines_data
// and the matching QFETCH depend on this. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Call)

namespace {
constexpr tk::Rgb Black = tk::MakeRgb(0, 0, 0);
// Counts the lines drawn after the clear: 12 on the left wall, 5 uprights, 2 wall edges, 11 rows,
// 34 columns and 2 floor edges make 66.
constexpr int FrameLines = 66;
// Must equal the number of entries ExpectedBar returns, because BarStart uses it as the stride
// from one bar to the next.
constexpr int BarOps = 13;

// The text is allocated on the heap by QTest::toString and passes to the caller; Qt Test releases
// it with delete[] after printing a failed comparison.
char* CallText(const Call& c)
{
    return QTest::toString(QStringLiteral("op %1 (%2,%3)-(%4,%5) #%6")
                               .arg(static_cast<int>(c.Kind))
                               .arg(c.X1)
                               .arg(c.Y1)
                               .arg(c.X2)
                               .arg(c.Y2)
                               .arg(c.Colour, 6, 16, QLatin1Char('0')));
}

// The thirteen operations of a bar with its top at y0 - h.
std::vector<Call> ExpectedBar(int x, int y0, int h, tk::Rgb l, tk::Rgb d)
{
    // Y grows downwards, so a taller bar has a smaller top: y0 2900 and h 2200 give 700. With h 0
    // the top equals the baseline and the front face collapses, yet the list still has thirteen
    // entries. The side lies 100 right and 50 up, and its slanted foot is filled by ever smaller
    // boxes.
    const int t = y0 - h;
    // clang-format off
    return {
        {Op::FilledBox, x, t, x + 100, y0, l},
        {Op::FilledBox, x + 100, t - 50, x + 200, y0 - 50, d},
        {Op::FilledBox, x + 100, y0 - 50, x + 150, y0 - 25, d},
        {Op::FilledBox, x + 100, y0 - 25, x + 150, y0 - 12, d},
        {Op::FilledBox, x + 150, y0 - 50, x + 175, y0 - 37, d},
        {Op::Box, x, t, x + 100, y0, Black},
        {Op::Line, x, t, x + 100, t - 50, Black},
        {Op::Line, x + 100, t, x + 200, t - 50, Black},
        {Op::Line, x + 100, t - 50, x + 200, t - 50, Black},
        {Op::Line, x + 100, y0, x + 200, y0 - 50, Black},
        {Op::Line, x + 200, t - 50, x + 200, y0 - 50, Black},
        {Op::FilledBox, x + 50, t - 50, x + 100, t, d},
        {Op::FilledBox, x + 25, t - 25, x + 50, t, d},
    };
    // clang-format on
}

// Copies the half-open range from..from + count. There is no bounds check, so the callers compare
// the total number of calls first or know that the series was drawn.
std::vector<Call> Slice(const std::vector<Call>& calls, size_t from, size_t count)
{
    return {calls.begin() + static_cast<long>(from),
            calls.begin() + static_cast<long>(from + count)};
}

// Index of the first operation of day d's bar in drawn series k (1-based).
size_t BarStart(int k, int d)
{
    // Skips the clear and the frame, then 31 bars per earlier series, whatever the month's length.
    // BarStart(1, 5) is 67 + 4 x 13 = 119 and BarStart(2, 1) is 67 + 403 = 470. BarStart(n + 1, 1)
    // is therefore also the total number of calls when n series are drawn, which several tests
    // use.
    return 1 + FrameLines + static_cast<size_t>(((k - 1) * 31 + (d - 1)) * BarOps);
}
} // namespace

namespace QTest {
// QCOMPARE picks this specialisation to print both calls when they differ. It must be in namespace
// QTest and be seen before the first comparison of two calls.
template <>
char* toString(const Call& c)
{
    return CallText(c);
}
} // namespace QTest

// Paints into a recording canvas and compares the recorded calls by position: the clear, the
// frame's lines, then 31 bars for each drawn series. Qt Test runs the private slots by name and
// feeds a test from the slot with the same name plus _data. The tests share no state; those that
// paint a whole graph build their own month and canvas.
class TestGraphPaint : public QObject
{
    Q_OBJECT
private slots:
    // The rows pick the first or last line of each group, so a line added, dropped or moved
    // between groups shifts an index and fails.
    void frameLines_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<Call>("call");
        // Index 0 is the clear; the frame's lines follow in drawing order.
        // clang-format off
        QTest::newRow("left wall top edge")   << 1  << Call{Op::Line, 1020, 600, 60, 1380, Black};
        // Rows 200 apart from 600 to 2800 make twelve lines, hence index 12. Both ends of the
        // slanted lines keep the same offset, 960 left and 780 down.
        QTest::newRow("floor left edge")      << 12 << Call{Op::Line, 1020, 2800, 60, 3580, Black};
        QTest::newRow("first upright")        << 13 << Call{Op::Line, 60, 1380, 60, 3600, Black};
        // Four steps of 200 to the right raise the upright by 660, or 165 a step. The exact slope
        // of the wall, 780 over 960, would give 730 instead of 720, so the stepped value is what
        // counts here.
        QTest::newRow("last upright")         << 17 << Call{Op::Line, 860, 720, 860, 2940, Black};
        QTest::newRow("back wall left edge")  << 18 << Call{Op::Line, 1020, 600, 1020, 2800, Black};
        QTest::newRow("back wall top edge")   << 19 << Call{Op::Line, 1020, 600, 7830, 600, Black};
        // Rows start at 800 because the line at 600 is already the top edge; eleven of them reach
        // 2800 at index 30.
        QTest::newRow("first row")            << 20 << Call{Op::Line, 1020, 800, 7830, 800, Black};
        QTest::newRow("bottom edge")          << 30 << Call{Op::Line, 1020, 2800, 7830, 2800, Black};
        QTest::newRow("first column")         << 31 << Call{Op::Line, 1220, 600, 1220, 2800, Black};
        // 1220 + 33 x 200 = 7820 makes 34 columns, and one more step would pass the wall's right
        // end at 7830.
        QTest::newRow("last column at 7820")  << 64 << Call{Op::Line, 7820, 600, 7820, 2800, Black};
        QTest::newRow("floor front edge")     << 65 << Call{Op::Line, 60, 3580, 6890, 3580, Black};
        // The floor ends at 7850, 20 beyond the back wall's 7830, so the two numbers must not be
        // merged into one constant.
        QTest::newRow("floor right edge")     << 66 << Call{Op::Line, 6890, 3580, 7850, 2800, Black};
        // clang-format on
    }
    void frameLines()
    {
        QFETCH(int, index);
        QFETCH(Call, call);
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        tk::RecordingCanvas canvas;
        PaintGraph(*shown, canvas);
        const auto& calls = canvas.Calls();
        // Comes before the indexing below: a failed QCOMPARE leaves the function, so a short list
        // is never read past its end. A month with no slot filled gives the frame alone.
        QCOMPARE(calls.size(), size_t(1 + FrameLines));
        QCOMPARE(calls.front().Kind, Op::Clear);
        QCOMPARE(calls[static_cast<size_t>(index)], call);
    }

    // The raw factor counts ten-thousandths: 2200 / 3600 = 0.61111 becomes 0.6111, raw 6111.
    void factorAndBarHeight_data()
    {
        QTest::addColumn<qint64>("max");
        QTest::addColumn<qint64>("value");
        QTest::addColumn<qint64>("factorRaw");
        QTest::addColumn<int>("height");
        // clang-format off
        QTest::newRow("max 3600, at max")     << qint64(3600)  << qint64(3600)  << qint64(6111)    << 2200; // 2199.96
        QTest::newRow("max 3600, half")       << qint64(3600)  << qint64(1800)  << qint64(6111)    << 1100; // 1099.98
        // 2200 / 86400 = 0.02546 rounds up to 0.0255, and the rounded factor lifts the bar 3 twips
        // above the nominal 2200.
        QTest::newRow("max 86400, at max")    << qint64(86400) << qint64(86400) << qint64(255)     << 2203; // 0.0255 x 86400
        QTest::newRow("max 10, at max")       << qint64(10)    << qint64(10)    << qint64(2200000) << 2200;
        QTest::newRow("max 10, zero")         << qint64(10)    << qint64(0)     << qint64(2200000) << 0;
        // A maximum of zero has to give factor zero rather than a division by zero.
        QTest::newRow("max 0")                << qint64(0)     << qint64(0)     << qint64(0)       << 0;
        // clang-format on
    }
    void factorAndBarHeight()
    {
        QFETCH(qint64, max);
        QFETCH(qint64, value);
        QFETCH(qint64, factorRaw);
        QFETCH(int, height);
        const Currency factor = GraphFactor(Currency::FromWhole(max));
        QCOMPARE(factor.Raw(), factorRaw);
        // The height is worked out from the factor just returned, so its rounding carries into the
        // expected heights.
        QCOMPARE(BarHeightTwips(Currency::FromWhole(value), factor), height);
    }

    // A flat bar must not be skipped, since BarStart counts thirteen operations for each day. The
    // literal colours also pin palette entries 9 and 1, the light and dark of series 1.
    void barWithZeroHeightRunsAllThirteenOperations()
    {
        tk::RecordingCanvas canvas;
        PaintGraphBar(canvas, 1000, 2900, 0, tk::PaletteColour(9), tk::PaletteColour(1));
        QCOMPARE(canvas.Calls(),
                 ExpectedBar(1000, 2900, 0, tk::MakeRgb(0, 0, 255), tk::MakeRgb(0, 0, 128)));
    }

    void barAtMaxReachesTheTopOfTheBackWall()
    {
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        s.GraphSlots[1] = 1;
        // Day 5 is the month's maximum and so gets the full 2200, the height of the back wall from
        // 600 to 2800. Day 6 is lower and must not set the scale.
        s.Figures.DayTable[1][5] = Currency::FromWhole(3600);
        s.Figures.DayTable[1][6] = Currency::FromWhole(1200);
        tk::RecordingCanvas canvas;
        PaintGraph(s, canvas);
        // Series 1, day 5: x = 1000 + 200 x 4; 3600 x 0.6111 = 2199.96 twips.
        QCOMPARE(Slice(canvas.Calls(), BarStart(1, 5), BarOps),
                 ExpectedBar(1800, 2900, 2200, tk::MakeRgb(0, 0, 255), tk::MakeRgb(0, 0, 128)));
        // A bar's first operation is its front face, so Y1 is the bar's top: 2900 - 2200.
        QCOMPARE(canvas.Calls()[BarStart(1, 5)].Y1, 700);
        // A day without time still has its flat bar.
        QCOMPARE(Slice(canvas.Calls(), BarStart(1, 1), BarOps),
                 ExpectedBar(1000, 2900, 0, tk::MakeRgb(0, 0, 255), tk::MakeRgb(0, 0, 128)));
    }

    // Series are numbered by the non-empty slotList met; each stands lower and
    // further left, in its own colours.
    void seriesPlacementBySlot_data()
    {
        QTest::addColumn<QList<int>>("slotList");
        QTest::addColumn<int>("k");
        QTest::addColumn<int>("cls");
        QTest::addColumn<int>("firstX");
        QTest::addColumn<int>("baseline");
        QTest::addColumn<QStringList>("legends");
        // Legends are packed to the front in drawing order and the unused places stay empty.
        const QStringList l13{QStringLiteral("one"), QStringLiteral("three"), {}, {}};
        const QStringList l0134{QStringLiteral("zero"), QStringLiteral("one"),
                                QStringLiteral("three"), QStringLiteral("four")};
        // clang-format off
        QTest::newRow("slots 1,3: slot 1 is series 1") << QList<int>{1, 3}       << 1 << 1 << 1000 << 2900 << l13;
        // Slot 2 is empty and takes no number, so slot 3 becomes series 2. Each further series
        // moves 250 left and 200 down: 1000 - 250 = 750 and 2900 + 200 = 3100.
        QTest::newRow("slots 1,3: slot 3 is series 2") << QList<int>{1, 3}       << 2 << 3 << 750  << 3100 << l13;
        QTest::newRow("slots 0,1,3,4: series 3")       << QList<int>{0, 1, 3, 4} << 3 << 3 << 500  << 3300 << l0134;
        QTest::newRow("slots 0,1,3,4: slot 4 drawn")   << QList<int>{0, 1, 3, 4} << 4 << 4 << 250  << 3500 << l0134;
        // clang-format on
    }
    void seriesPlacementBySlot()
    {
        QFETCH(QList<int>, slotList);
        QFETCH(int, k);
        QFETCH(int, cls);
        QFETCH(int, firstX);
        QFETCH(int, baseline);
        QFETCH(QStringList, legends);
        const QStringList names{QStringLiteral("zero"), QStringLiteral("one"),
                                QStringLiteral("two"), QStringLiteral("three"),
                                QStringLiteral("four")};
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        for (int slot : slotList) {
            s.GraphSlots[slot] = static_cast<qint16>(slot);
            s.GraphLegend[slot] = names[slot];
            // Only day 31 gets time, which also proves that the last day is scanned for the
            // maximum and drawn.
            s.Figures.DayTable[slot][31] = Currency::FromWhole(60 * (slot + 1));
        }
        // Every class's last day: h = 60 (slot + 1) x 2200 / max.
        const qint64 max = 60 * (slotList.back() + 1);
        // The lists ascend, so the last slot has the largest value. For slots 1 and 3 the maximum
        // is 240 and the factor 9.1667; class 1 with 120 s then stands 1100 high and class 3 the
        // full 2200.
        const Currency factor = GraphFactor(Currency::FromWhole(max));
        const int h = BarHeightTwips(Currency::FromWhole(60 * (cls + 1)), factor);

        tk::RecordingCanvas canvas;
        const GraphLegendTexts got = PaintGraph(s, canvas);
        QCOMPARE(canvas.Calls().size(), BarStart(int(slotList.size()) + 1, 1));
        // Colours follow the series number and not the slot or class: slot 3 drawn as series 2
        // uses entries 10 and 2.
        const tk::Rgb light = tk::PaletteColour(k + 8), dark = tk::PaletteColour(k);
        QCOMPARE(Slice(canvas.Calls(), BarStart(k, 1), BarOps),
                 ExpectedBar(firstX, baseline, 0, light, dark));
        // Day 31 lies 30 steps of 200 to the right of day 1, hence 6000.
        QCOMPARE(Slice(canvas.Calls(), BarStart(k, 31), BarOps),
                 ExpectedBar(firstX + 6000, baseline, h, light, dark));
        QCOMPARE(QStringList(got.begin(), got.end()), legends);
    }

    void emptySlotsDrawOnlyTheFrame()
    {
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        s.Figures.DayTable[2][3] = Currency::FromWhole(100); // time, but no slot shows it
        tk::RecordingCanvas canvas;
        const GraphLegendTexts legends = PaintGraph(s, canvas);
        // Time in a class without a slot must neither add bars nor count towards the maximum.
        QCOMPARE(canvas.Calls().size(), size_t(1 + FrameLines));
        QCOMPARE(legends, GraphLegendTexts{});
    }

    void drawnSlotsWithoutTimeGiveLegendsButNoBars()
    {
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        // Slot 0 holds class 2, so the legend checked below is found by slot, not by class. With a
        // maximum of zero the whole series is left out, unlike a single day without time, which
        // keeps its flat bar.
        s.GraphSlots[0] = 2;
        s.GraphLegend[0] = QStringLiteral("legend");
        tk::RecordingCanvas canvas;
        const GraphLegendTexts legends = PaintGraph(s, canvas);
        QCOMPARE(canvas.Calls().size(), size_t(1 + FrameLines));
        QCOMPARE(legends[0], QStringLiteral("legend"));
    }

    // With the summary's defaults only class 4 had time: it is drawn, and scaled.
    void onlySlotFourHasTime()
    {
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        s.GraphSlots[4] = 4;
        s.GraphLegend[4] = QStringLiteral("four");
        s.Figures.DayTable[4][2] = Currency::FromWhole(3600);
        tk::RecordingCanvas canvas;
        const GraphLegendTexts legends = PaintGraph(s, canvas);
        QCOMPARE(canvas.Calls().size(), BarStart(2, 1));
        QCOMPARE(Slice(canvas.Calls(), BarStart(1, 2), BarOps),
                 ExpectedBar(1200, 2900, 2200, tk::PaletteColour(9), tk::PaletteColour(1)));
        // Slot 4 is the first filled slot met, so it becomes series 1 and its legend moves to
        // place 0.
        QCOMPARE(legends[0], QStringLiteral("four"));
    }

    // Five default slotList: the first four are drawn and no bar rises above the
    // back wall; the fifth class takes no part.
    void fiveSlotsDrawTheFirstFour()
    {
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        for (int c = 0; c < 5; ++c) {
            s.GraphSlots[c] = static_cast<qint16>(c);
            // Gives classes 0 to 4 their time on days 1 to 5: 600, 1200, 1800, 2400 and 3000 s. If
            // class 4 counted, the factor would be 0.7333 and class 3's bar only 1760 high.
            s.Figures.DayTable[c][1 + c] = Currency::FromWhole(600 * (c + 1));
        }
        tk::RecordingCanvas canvas;
        PaintGraph(s, canvas);
        const auto& calls = canvas.Calls();
        QCOMPARE(calls.size(), BarStart(5, 1));
        for (int k = 1; k <= 4; ++k) {
            // Baselines run 2900, 3100, 3300 and 3500, so the highest allowed top differs by
            // series.
            const int y0 = 2700 + 200 * k;
            for (int d = 1; d <= 31; ++d)
                QVERIFY(calls[BarStart(k, d)].Y1 >= y0 - 2200);
        }
        // Class 3 holds the largest drawn value, 2400 s: its bar is the full 2200.
        QCOMPARE(calls[BarStart(4, 4)].Y1, 3500 - 2200);
    }
};

// The recording canvas needs no window, so a main without a GUI application is enough. The moc
// output is included below because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestGraphPaint)
#include "test_graph_paint.moc"
