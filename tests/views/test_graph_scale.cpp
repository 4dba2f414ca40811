// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "views/GraphScale.h"

#include <QTest>

namespace {
// Days are indexed by their number, so valid data starts at 1; entry 0 exists but is not read for
// the scale.
void SetDay(ShownMonth& s, int cls, int day, qint64 seconds)
{
    s.Figures.DayTable[cls][day] = Currency::FromWhole(seconds);
}

// The summary's defaults: slot c holds class c for each class below 5 with time.
void DefaultSlots(ShownMonth& s, std::initializer_list<int> classes)
{
    // Clears whatever the month held, so slots of classes not listed stay empty and may leave
    // gaps: {1, 2} leaves slot 0 empty. Since the class is also the slot index, it must be below
    // 5.
    s.GraphSlots.fill(EmptyGraphSlot);
    for (int c : classes) {
        s.GraphSlots[c] = static_cast<qint16>(c);
        s.GraphLegend[c] = QStringLiteral("class %1").arg(c);
    }
}
} // namespace

// Checks the two captions beside the graph and the choice of classes behind them. The slots decide
// which series are drawn, the largest day among those series gives the maximum, and both captions
// follow from it. ApplyGraphSelection rewrites slots and legends from the ticked boxes and then
// brings the captions up to date, or refuses and leaves everything as it was.
class TestGraphScale : public QObject
{
    Q_OBJECT
private slots:
    // The block figure is the maximum divided by the graph's eleven rows, cut to whole seconds: 10
    // / 11 gives 0 and 59 / 11 gives 5.
    void scaleTexts_data()
    {
        QTest::addColumn<qint64>("max");
        QTest::addColumn<QString>("block");
        QTest::addColumn<QString>("maximum");
        // clang-format off
        QTest::newRow("10 s")     << qint64(10)    << QStringLiteral("ワンブロックは0秒です")    << QStringLiteral("10秒");
        QTest::newRow("59 s")     << qint64(59)    << QStringLiteral("ワンブロックは5秒です")    << QStringLiteral("59秒");
        QTest::newRow("60 s")     << qint64(60)    << QStringLiteral("ワンブロックは5秒です")    << QStringLiteral("1分0秒");
        // Minutes are left out when they are zero, but seconds are always written.
        QTest::newRow("3,600 s")  << qint64(3600)  << QStringLiteral("ワンブロックは327秒です")  << QStringLiteral("1時間0秒");
        // 3605 / 11 = 327.7 still shows 327, so the division truncates and does not round.
        QTest::newRow("3,605 s")  << qint64(3605)  << QStringLiteral("ワンブロックは327秒です")  << QStringLiteral("1時間5秒");
        QTest::newRow("3,660 s")  << qint64(3660)  << QStringLiteral("ワンブロックは332秒です")  << QStringLiteral("1時間1分0秒");
        // 40000 s less 11 hours (39600 s) leaves 400 s, which is 6 minutes 40 seconds.
        QTest::newRow("40,000 s") << qint64(40000) << QStringLiteral("ワンブロックは3636秒です") << QStringLiteral("11時間6分40秒");
        // clang-format on
    }
    void scaleTexts()
    {
        QFETCH(qint64, max);
        QFETCH(QString, block);
        QFETCH(QString, maximum);
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        DefaultSlots(s, {1, 2});
        // Half the maximum goes to the first series and the maximum to day 31 of the second, so
        // stopping after one series or before the last day gives a wrong text.
        SetDay(s, 1, 3, max / 2);
        SetDay(s, 2, 31, max);
        tk::MemoryCaption label2(QStringLiteral("-----")), label3(QStringLiteral("-----"));
        SetGraphScale(s, label2, label3);
        QCOMPARE(label2.Text(), block);
        QCOMPARE(label3.Text(), maximum);
    }

    // With no time the two captions behave differently: the maximum is emptied while the block
    // text keeps its previous content. Both start with text so that either change would show.
    void noTimeClearsMaximumAndKeepsBlockText()
    {
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        DefaultSlots(s, {1});
        SetDay(s, 1, 0, 500); // day 0 carries no data
        tk::MemoryCaption label2(QStringLiteral("before")), label3(QStringLiteral("-----"));
        SetGraphScale(s, label2, label3);
        QCOMPARE(label2.Text(), QStringLiteral("before"));
        QCOMPARE(label3.Text(), QString());
    }

    // Only four series are drawn; the scale covers exactly those.
    void scaleCoversTheDrawnSeries_data()
    {
        QTest::addColumn<QList<int>>("classes");
        QTest::addColumn<qint64>("class4Seconds");
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<QList<int>>("drawnSlots");
        // clang-format off
        QTest::newRow("slot 4 drawn, highest") << QList<int>{0, 1, 3, 4}    << qint64(7200) << QStringLiteral("2時間0秒") << QList<int>{0, 1, 3, 4};
        QTest::newRow("only slot 4")           << QList<int>{4}             << qint64(90)   << QStringLiteral("1分30秒")  << QList<int>{4};
        // Class 4 has the most time, 7200 s, but is the fifth filled slot. The scale must stay at
        // the 3600 s of the four drawn classes, one hour and not two.
        QTest::newRow("five slotList, fifth out") << QList<int>{0, 1, 2, 3, 4} << qint64(7200) << QStringLiteral("1時間0秒") << QList<int>{0, 1, 2, 3};
        // clang-format on
    }
    void scaleCoversTheDrawnSeries()
    {
        QFETCH(QList<int>, classes);
        QFETCH(qint64, class4Seconds);
        QFETCH(QString, maximum);
        QFETCH(QList<int>, drawnSlots);
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        DefaultSlots(s, {});
        for (int c : classes) {
            s.GraphSlots[c] = static_cast<qint16>(c);
            // Class 4 gets its own seconds from the row, set after the loop.
            if (c != 4)
                SetDay(s, c, 10, 3600);
        }
        SetDay(s, 4, 12, class4Seconds);

        const DrawnGraphSeries drawn = DrawnSeries(s);
        QList<int> slotList;
        // Only the first Count entries of Series are meaningful. Comparing their slots ties the
        // captions to the same series that get drawn.
        for (int i = 0; i < drawn.Count; ++i)
            slotList << drawn.Series[i].Slot;
        QCOMPARE(slotList, drawnSlots);

        tk::MemoryCaption label2, label3;
        SetGraphScale(s, label2, label3);
        QCOMPARE(label3.Text(), maximum);
    }

    void selectionFillsSlotsInClassOrder()
    {
        TestEnv env;
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        // Starts with five filled slots so that leftovers from the earlier choice would show up
        // below.
        DefaultSlots(s, {0, 1, 2, 3, 4});
        SetDay(s, 6, 5, 3600);
        SetDay(s, 1, 5, 7200); // not selected: no part in the scale
        std::array<bool, 7> checked{};
        // The boxes are indexed by class, seven in all, so classes 5 and 6 can be shown here
        // although the default slots cannot hold them.
        checked[6] = checked[2] = checked[0] = true;
        tk::MemoryCaption label2, label3;
        QVERIFY(ApplyGraphSelection(*env.state, s, checked, label2, label3));
        // Chosen classes are packed from slot 0 in ascending order, without the gaps of the
        // default slots; 99 marks an empty slot.
        QCOMPARE(s.GraphSlots, (std::array<qint16, 5>{0, 2, 6, 99, 99}));
        // The trailing spaces belong to the legend and are compared exactly.
        QCOMPARE(s.GraphLegend[0], QStringLiteral("（未設定）                          "));
        QCOMPARE(s.GraphLegend[1], QStringLiteral("NIfty-serve ROAD 3,4,5             "));
        QCOMPARE(s.GraphLegend[2], QStringLiteral("PC-VAN（9600,14400,28800 月額固定制)"));
        // The earlier text of slot 3 must go when the slot is emptied.
        QCOMPARE(s.GraphLegend[3], QString());
        // The hour is class 6's 3600 s; counting the unticked class 1 would give two hours.
        QCOMPARE(label3.Text(), QStringLiteral("1時間0秒"));
        QCOMPARE(env.msg.Texts(), QStringList());
    }

    void fiveBoxesChangeNothing()
    {
        TestEnv env;
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        DefaultSlots(s, {1, 2});
        // These are copies, taken before the call, so they still hold the old values if the month
        // is altered.
        const auto slotsBefore = s.GraphSlots;
        const auto legendsBefore = s.GraphLegend;
        std::array<bool, 7> checked{true, true, true, true, true, false, false};
        tk::MemoryCaption label2(QStringLiteral("a")), label3(QStringLiteral("b"));
        // The answer has to be queued before the call, because the refusal shows its message box
        // during it.
        env.msg.Queue(tk::MsgAnswer::Ok);
        QVERIFY(!ApplyGraphSelection(*env.state, s, checked, label2, label3));
        QCOMPARE(env.msg.Texts(), QStringList{QStringLiteral("５つ以上の選択はできません")});
        QCOMPARE(env.msg.Messages().at(0).Style, tk::MsgStyle::Ok);
        QCOMPARE(env.msg.Unexpected(), 0);
        QCOMPARE(s.GraphSlots, slotsBefore);
        QCOMPARE(s.GraphLegend, legendsBefore);
        QCOMPARE(label2.Text(), QStringLiteral("a"));
        QCOMPARE(label3.Text(), QStringLiteral("b"));

        checked[4] = false; // four are accepted
        // The same month is used again after the refusal: four ticked boxes pass, and the fifth
        // slot becomes empty.
        QVERIFY(ApplyGraphSelection(*env.state, s, checked, label2, label3));
        QCOMPARE(s.GraphSlots, (std::array<qint16, 5>{0, 1, 2, 3, 99}));
    }

    void noBoxEmptiesEverySlot()
    {
        TestEnv env;
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        DefaultSlots(s, {1});
        SetDay(s, 1, 1, 100);
        tk::MemoryCaption label2(QStringLiteral("kept")), label3(QStringLiteral("x"));
        // The empty braces mean no box is ticked. That is a valid choice and returns true; class 1
        // still has 100 s but no slot, so the captions act as for a month without time.
        QVERIFY(ApplyGraphSelection(*env.state, s, {}, label2, label3));
        QCOMPARE(s.GraphSlots, (std::array<qint16, 5>{99, 99, 99, 99, 99}));
        QCOMPARE(label2.Text(), QStringLiteral("kept"));
        QCOMPARE(label3.Text(), QString());
    }
};

// This macro defines main, so each test source has to be built as its own program.
QTEST_GUILESS_MAIN(TestGraphScale)
#include "test_graph_scale.moc"
