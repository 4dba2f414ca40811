// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "views/Compare.h"

#include <QTest>

namespace {
// Pins the comparison of the tariffs, from the text of one time or amount up to the whole list of
// labels and texts. The table tests make a month, put seconds for classes 1 and 2 into it with
// Fill, and let ComputeCompareValues turn it into label and text pairs, of which Value picks one.
// The tests share no state, so they can run in any order. The amounts expected are yen per minute
// times the time, rounded for display.
struct Totals
{
    qint64 T1 = 0, N1 = 0, X1 = 0, T2 = 0, N2 = 0, X2 = 0;
};

// N is a part of T and not an addition to it: T2 = 120 with N2 = 20 is charged as 100 s by day and
// 20 s by night. X is stored as given, without a check against T, so each row has to bring figures
// that agree.
void Fill(MonthFigures& f, const Totals& t)
{
    f.ClassTime[1] = Currency::FromWhole(t.T1);
    f.NightTime[1] = Currency::FromWhole(t.N1);
    f.ExtraTime[1] = Currency::FromWhole(t.X1);
    f.ClassTime[2] = Currency::FromWhole(t.T2);
    f.NightTime[2] = Currency::FromWhole(t.N2);
    f.ExtraTime[2] = Currency::FromWhole(t.X2);
}

// Returns the text of the first pair with that label. A label not in the list gives a text that
// names it, so the comparison fails and says which one was absent.
QString Value(const CompareValues& values, const QString& name)
{
    for (const auto& [n, text] : values)
        if (n == name)
            return text;
    return QStringLiteral("<missing %1>").arg(name);
}
} // namespace

class TestCompare : public QObject
{
    Q_OBJECT
private slots:
    void timeText_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("0")     << qint64(0)    << QStringLiteral("\u3000\u3000\u30000秒");
        // The padding is U+3000 and stands for the parts left out: three before bare seconds, two
        // before minutes, none from an hour on. The escape takes exactly four hex digits, so the
        // 59 after it is text.
        QTest::newRow("59")    << qint64(59)   << QStringLiteral("\u3000\u3000\u300059秒");
        QTest::newRow("60")    << qint64(60)   << QStringLiteral("\u3000\u30001分00秒");
        QTest::newRow("309")   << qint64(309)  << QStringLiteral("\u3000\u30005分09秒");
        QTest::newRow("3600")  << qint64(3600) << QStringLiteral("1時間00分00秒");
        QTest::newRow("7384")  << qint64(7384) << QStringLiteral("2時間03分04秒");
        // clang-format on
    }
    void timeText()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(CompareTime(seconds), text);
    }

    void moneyText_data()
    {
        QTest::addColumn<double>("yen");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("0")        << 0.0        << QStringLiteral("0円");
        QTest::newRow("1800")     << 1800.0     << QStringLiteral("1,800円");
        QTest::newRow("1230.67")  << 1230.67    << QStringLiteral("1,231円");
        // An exact half goes up, to 3; rounding halves to even would give 2.
        QTest::newRow("half yen") << 2.5        << QStringLiteral("3円");
        QTest::newRow("millions") << 12345678.4 << QStringLiteral("12,345,678円");
        // clang-format on
    }
    void moneyText()
    {
        QFETCH(double, yen);
        QFETCH(QString, text);
        QCOMPARE(CompareMoney(yen), text);
    }

    void everyLabelInTableOrder()
    {
        const std::unique_ptr<TalliedMonth> month = MakeMonth();
        // Time in class 1 alone, to be followed by hand: 7384 s at 10 yen a minute is 1230.67,
        // shown as 1,231 in Label4 and Label23. At 8 yen it is 984.53, shown as 985 in Label16(0);
        // with the fixed 200 it is 1184.53, shown as 1,185 in Label20. X1 is 0, so Label22 stays
        // at its fixed 1,800.
        Fill(*month, {7384, 0, 0, 0, 0, 0});
        const CompareValues values = ComputeCompareValues(*month);
        const QString none = QStringLiteral("\u3000\u3000\u30000秒");
        // clang-format off
        const CompareValues expected{
            {QStringLiteral("Label4"),     QStringLiteral("1,231円")},
            {QStringLiteral("Label6"),     QStringLiteral("0円")},
            {QStringLiteral("Label14(0)"), QStringLiteral("0円")},
            {QStringLiteral("Label14(1)"), QStringLiteral("0円")},
            {QStringLiteral("Label10(1)"), QStringLiteral("2時間03分04秒")},
            {QStringLiteral("Label10(2)"), none},
            {QStringLiteral("Label11(1)"), none},
            {QStringLiteral("Label11(2)"), none},
            {QStringLiteral("Label23"),    QStringLiteral("1,231円")},
            {QStringLiteral("Label16(0)"), QStringLiteral("985円")},
            {QStringLiteral("Label16(2)"), QStringLiteral("0円")},
            {QStringLiteral("Label20"),    QStringLiteral("1,185円")},
            {QStringLiteral("Label17(0)"), QStringLiteral("0円")},
            {QStringLiteral("Label17(2)"), QStringLiteral("0円")},
            {QStringLiteral("Label22"),    QStringLiteral("1,800円")},
            {QStringLiteral("Label26(1)"), none},
            {QStringLiteral("Label26(2)"), none},
        };
        // clang-format on
        QCOMPARE(values, expected);
        // Each pair is one line, a tab between label and text and a newline at its end, so 17
        // pairs split into 18 pieces, the last one empty.
        const QStringList lines = CompareValuesText(values).split(QLatin1Char('\n'));
        QCOMPARE(lines.size(), 18);
        QCOMPARE(lines.first(), QStringLiteral("Label4\t1,231円"));
        QCOMPARE(lines.last(), QString());
    }

    void values_data()
    {
        QTest::addColumn<qint64>("t1");
        QTest::addColumn<qint64>("n1");
        QTest::addColumn<qint64>("x1");
        QTest::addColumn<qint64>("t2");
        QTest::addColumn<qint64>("n2");
        QTest::addColumn<qint64>("x2");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("no time: old total")      << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label23") << QStringLiteral("0円");
        // The 200 here and the 1,800 in the next row are fixed amounts, due without any time; the
        // old total has none and gives 0.
        QTest::newRow("no time: normal total")   << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label20") << QStringLiteral("200円");
        QTest::newRow("no time: high total")     << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label22") << QStringLiteral("1,800円");
        // Night time equal to total time: the old charge is the night charge.
        QTest::newRow("all night: class 1")      << qint64(600) << qint64(600) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label4")     << QStringLiteral("80円");
        QTest::newRow("all night: night 1")      << qint64(600) << qint64(600) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label14(0)") << QStringLiteral("80円");
        QTest::newRow("all night: class 2")      << qint64(0) << qint64(0) << qint64(0) << qint64(90) << qint64(90) << qint64(0) << QStringLiteral("Label6")     << QStringLiteral("30円");
        QTest::newRow("all night: night 2")      << qint64(0) << qint64(0) << qint64(0) << qint64(90) << qint64(90) << qint64(0) << QStringLiteral("Label14(1)") << QStringLiteral("30円");
        QTest::newRow("all night: night time")   << qint64(0) << qint64(0) << qint64(0) << qint64(90) << qint64(90) << qint64(0) << QStringLiteral("Label11(2)") << QStringLiteral("\u3000\u30001分30秒");
        // 100 s at 25 and 20 s at 20 yen a minute: 41.67 + 6.67.
        QTest::newRow("class 2 mixed")           << qint64(0) << qint64(0) << qint64(0) << qint64(120) << qint64(20) << qint64(0) << QStringLiteral("Label6")   << QStringLiteral("48円");
        // The old total is rounded once: 0.83 + 0.67 = 1.5 -> 2 (cells alone read 1 and 1).
        QTest::newRow("old total from unrounded") << qint64(5) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label4") << QStringLiteral("1円");
        QTest::newRow("old total once rounded")  << qint64(5) << qint64(0) << qint64(0) << qint64(2) << qint64(0) << qint64(0) << QStringLiteral("Label23") << QStringLiteral("2円");
        // X1 is what lies beyond 10800 s: 14400 - 10800 = 3600 s, which is 60 min at 7 yen = 420.
        QTest::newRow("beyond allowance 1")      << qint64(14400) << qint64(0) << qint64(3600) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label17(0)") << QStringLiteral("420円");
        QTest::newRow("beyond allowance 2")      << qint64(0) << qint64(0) << qint64(0) << qint64(11400) << qint64(0) << qint64(600) << QStringLiteral("Label17(2)") << QStringLiteral("150円");
        // 1,800 fixed + 420 for class 1 + 150 for class 2 (10 min at 15 yen). Class 1 alone has
        // used up the 10800 s, so all 600 s of class 2 are extra.
        QTest::newRow("high total")              << qint64(14400) << qint64(0) << qint64(3600) << qint64(600) << qint64(0) << qint64(600) << QStringLiteral("Label22") << QStringLiteral("2,370円");
        QTest::newRow("extra time")              << qint64(14400) << qint64(0) << qint64(3600) << qint64(0) << qint64(0) << qint64(0) << QStringLiteral("Label26(1)") << QStringLiteral("1時間00分00秒");
        // 60 min at 20 yen; the fixed 200 goes into the total and not into this cell.
        QTest::newRow("normal class 2")          << qint64(0) << qint64(0) << qint64(0) << qint64(3600) << qint64(0) << qint64(0) << QStringLiteral("Label16(2)") << QStringLiteral("1,200円");
        // clang-format on
    }
    void values()
    {
        QFETCH(qint64, t1);
        QFETCH(qint64, n1);
        QFETCH(qint64, x1);
        QFETCH(qint64, t2);
        QFETCH(qint64, n2);
        QFETCH(qint64, x2);
        QFETCH(QString, label);
        QFETCH(QString, text);
        const std::unique_ptr<TalliedMonth> month = MakeMonth();
        // The order is that of the members of Totals. All six have the same type, so two swapped
        // would still compile and charge the wrong time.
        Fill(*month, {t1, n1, x1, t2, n2, x2});
        QCOMPARE(Value(ComputeCompareValues(*month), label), text);
    }

    void otherClassesHaveNoEffect()
    {
        const std::unique_ptr<TalliedMonth> month = MakeMonth();
        Fill(*month, {7384, 100, 0, 50, 0, 0});
        const CompareValues before = ComputeCompareValues(*month);
        // Every index besides 1 and 2 gets a large time, so a sum that took in another class would
        // change the texts.
        for (int c : {0, 3, 4, 5, 6, 7})
            month->ClassTime[c] = Currency::FromWhole(99999);
        QCOMPARE(ComputeCompareValues(*month), before);
    }
};

// Runs under a QCoreApplication, enough as only values and texts are tested. The .moc below has to
// be included because the Q_OBJECT class stands in a .cpp file.
QTEST_GUILESS_MAIN(TestCompare)
#include "test_compare.moc"
