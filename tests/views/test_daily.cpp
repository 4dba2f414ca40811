// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "views/Daily.h"
#include "views/Monthly.h"

#include <QTest>

namespace {

// Checks the daily table from the text of one cell up to the whole grid. DayCellText turns a
// class, a day and the month's tariff into a time, with a charge where one applies; ShowDaily
// fills the window's grid with such texts, the days down the side and a column for each class
// marked present. The figures are set straight into the month, without a tally, and each test
// makes its own month or window, so the tests do not depend on their order.
Currency Yen(double yen)
{
    return Currency::FromDouble(yen);
}

} // namespace

class TestDaily : public QObject
{
    Q_OBJECT
private slots:
    void dayCellText_data()
    {
        QTest::addColumn<int>("tariffClass");
        QTest::addColumn<int>("system");
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<double>("night");
        QTest::addColumn<double>("other");
        QTest::addColumn<QString>("expected");

        // clang-format off
        QTest::newRow("class 1, new normal, 125 s")  << 1 << 1 << qint64(125)   << 0.0  << 0.0 << QStringLiteral("2分05秒   (17)");
        // Class 2 has 20 yen a minute: 90 s = 30. Class 1 above has 8: 125 s = 16.67, shown as 17.
        QTest::newRow("class 2, new normal, 90 s")   << 2 << 1 << qint64(90)    << 0.0  << 0.0 << QStringLiteral("1分30秒   (30)");
        QTest::newRow("class 1, new normal, 10000 s")<< 1 << 1 << qint64(10000) << 0.0  << 0.0 << QStringLiteral("2時間46分40秒   (1,333)");
        // In the old tariff the charge is not worked out from the seconds but added up from the
        // two stored ones: 120 night + 300 other = 420, with the night part in brackets.
        QTest::newRow("class 1, old, 420(120)")      << 1 << 0 << qint64(3000)  << 120.0 << 300.0 << QStringLiteral("50分00秒   420(120)");
        // The total and the night part are both rounded with halves going up, so 0.5 reads 1(1).
        QTest::newRow("class 2, old, halves")        << 2 << 0 << qint64(1)     << 0.5  << 0.0 << QStringLiteral("1秒   1(1)");
        QTest::newRow("class 2, old, thousands")     << 2 << 0 << qint64(7200)  << 1000.0 << 2500.0 << QStringLiteral("2時間00分00秒   3,500(1,000)");
        // Under system 2 the cell ends after the time, even with charges of 9 stored; the unknown
        // system 7 below gives the same form.
        QTest::newRow("class 1, high-speed")         << 1 << 2 << qint64(125)   << 9.0  << 9.0 << QStringLiteral("2分05秒");
        QTest::newRow("class 2, unknown system")     << 2 << 7 << qint64(125)   << 9.0  << 9.0 << QStringLiteral("2分05秒");
        // 20 yen a minute under system 1, and the same under system 0 in the next row. The charge
        // follows two spaces and has no brackets.
        QTest::newRow("class 4, 90 s")               << 4 << 1 << qint64(90)    << 0.0  << 0.0 << QStringLiteral("1分30秒  30");
        QTest::newRow("class 4, old tariff")         << 4 << 0 << qint64(90)    << 0.0  << 0.0 << QStringLiteral("1分30秒  30");
        QTest::newRow("class 5, 90 s")               << 5 << 1 << qint64(90)    << 0.0  << 0.0 << QStringLiteral("1分30秒  10");
        QTest::newRow("class 5, 4 s rounds to 0")    << 5 << 2 << qint64(4)     << 0.0  << 0.0 << QStringLiteral("4秒  0");
        QTest::newRow("class 0")                     << 0 << 1 << qint64(60)    << 0.0  << 0.0 << QStringLiteral("1分00秒");
        QTest::newRow("class 3")                     << 3 << 0 << qint64(3600)  << 0.0  << 0.0 << QStringLiteral("1時間00分00秒");
        QTest::newRow("class 6")                     << 6 << 1 << qint64(59)    << 0.0  << 0.0 << QStringLiteral("59秒");
        // A day without a connection keeps the form of its class and tariff; it is not left blank.
        QTest::newRow("empty day, class 1, new")     << 1 << 1 << qint64(0)     << 0.0  << 0.0 << QStringLiteral("0秒   (0)");
        QTest::newRow("empty day, class 1, old")     << 1 << 0 << qint64(0)     << 0.0  << 0.0 << QStringLiteral("0秒   0(0)");
        QTest::newRow("empty day, class 5")          << 5 << 0 << qint64(0)     << 0.0  << 0.0 << QStringLiteral("0秒  0");
        // clang-format on
    }

    void dayCellText()
    {
        QFETCH(int, tariffClass);
        QFETCH(int, system);
        QFETCH(qint64, seconds);
        QFETCH(double, night);
        QFETCH(double, other);
        QFETCH(QString, expected);

        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        const int day = 17;
        s.Figures.TariffSystem = static_cast<qint16>(system);
        s.Figures.DayTable[static_cast<size_t>(tariffClass)][day] = Currency::FromWhole(seconds);
        // Stored charges go in for classes 1 and 2 alone; in the rows of the other classes night
        // and other are 0.0 and are not used.
        if (tariffClass == 1) {
            s.Figures.DayNightCharge[1][day] = Yen(night);
            s.Figures.DayOtherCharge[1][day] = Yen(other);
        } else if (tariffClass == 2) {
            s.Figures.DayNightCharge[2][day] = Yen(night);
            s.Figures.DayOtherCharge[2][day] = Yen(other);
        }
        QCOMPARE(DayCellText(s.Figures, tariffClass, day), expected);
    }

    void emptyMonthShowsTheDayColumnAlone()
    {
        MemoryMainWindow m;
        // A monthly layout with texts in it, as the summary leaves it.
        m.Grid1.SetFixedRows(0);
        m.Grid1.SetFixedCols(0);
        m.Grid1.SetCols(4);
        m.Grid1.SetRows(10);
        m.Grid1.SetCell(0, 0, QStringLiteral("   該当データがありません"));

        // The grid comes in with no fixed cells, four columns and ten rows, so ShowDaily has to
        // set all of these itself and write over the old text at (0, 0).
        ShowDaily(*m.Shown, m.Ui);

        QCOMPARE(m.Shown->ViewMode, qint16(1));
        QCOMPARE(m.Command3.Text(), QStringLiteral("戻る"));
        // No class is present, so only the day column is left. The 32 rows are the heading and 31
        // days, with or without data.
        QCOMPARE(m.Grid1.Cols(), 1);
        QCOMPARE(m.Grid1.Rows(), 32);
        QCOMPARE(m.Grid1.FixedRows(), 1);
        QCOMPARE(m.Grid1.FixedCols(), 1);
        QCOMPARE(m.Grid1.ColWidth(0), 300);
        QCOMPARE(m.Grid1.CellText(0, 0), QStringLiteral("日"));
        for (int d = 1; d <= 31; ++d)
            QCOMPARE(m.Grid1.CellText(d, 0), QString::number(d));
    }

    void sevenClassesInAscendingOrder()
    {
        MemoryMainWindow m;
        ShownMonth& s = *m.Shown;
        s.Figures.TariffSystem = 1;
        // The flags are set out of order, which must not matter: the columns follow the class
        // number.
        for (int c : {6, 0, 3, 1, 5, 2, 4})
            s.Figures.ClassPresent[static_cast<size_t>(c)] = 1;
        s.Figures.DayTable[4][2] = Currency::FromWhole(90);

        ShowDaily(s, m.Ui);

        QCOMPARE(DailyColumns(s.Figures), QList<int>({0, 1, 2, 3, 4, 5, 6}));
        QCOMPARE(m.Grid1.Cols(), 8);
        QCOMPARE(m.Grid1.Rows(), 32);
        const QStringList headers = {
            QStringLiteral("日"),
            QStringLiteral("(未設定)"),
            QStringLiteral("NIFTY-SERVE ROAD 1,2"),
            QStringLiteral("NIFTY-SERVE ROAD 3,4,5"),
            QStringLiteral("PC-VAN 高速対応"),
            QStringLiteral("PC-VAN(9600/14400/28800bp従量制)"),
            QStringLiteral("PC-VAN(300/1200/2400bps従量制)"),
            QStringLiteral("PC-VAN(9600,14400,28800月額固定制"),
        };
        for (int k = 0; k < 8; ++k) {
            QCOMPARE(m.Grid1.CellText(0, k), headers[k]);
            QCOMPARE(m.Grid1.ColWidth(k), k == 0 ? 300 : 1900);
        }
        // Class 4 stands in column 5, since column 0 holds the days and class 0 takes column 1.
        QCOMPARE(m.Grid1.CellText(2, 5), QStringLiteral("1分30秒  30"));
        // Every day row is written, also those past the month's last day.
        const QStringList day31 = {
            QStringLiteral("31"),        QStringLiteral("0秒"), QStringLiteral("0秒   (0)"),
            QStringLiteral("0秒   (0)"), QStringLiteral("0秒"), QStringLiteral("0秒  0"),
            QStringLiteral("0秒  0"),    QStringLiteral("0秒"),
        };
        // Without time the three forms stand side by side: the time alone for classes 0, 3 and 6,
        // (0) for 1 and 2, a bare 0 for 4 and 5.
        for (int k = 0; k < 8; ++k)
            QCOMPARE(m.Grid1.CellText(31, k), day31[k]);
    }

    void oneClassGivesTwoColumns()
    {
        MemoryMainWindow m;
        ShownMonth& s = *m.Shown;
        s.Figures.ClassPresent[3] = 1;
        // Only classes marked present get a column, whatever the day table holds.
        s.Figures.DayTable[1][5] = Currency::FromWhole(60);
        s.Figures.DayTable[3][5] = Currency::FromWhole(61);

        ShowDaily(s, m.Ui);

        QCOMPARE(m.Grid1.Cols(), 2);
        QCOMPARE(m.Grid1.ColWidth(1), 1900);
        QCOMPARE(m.Grid1.CellText(5, 1), QStringLiteral("1分01秒"));
        // Column 2 lies outside a grid of two columns and reads as an empty text: class 1 got no
        // heading there in spite of its 60 s.
        QCOMPARE(m.Grid1.CellText(0, 2), QString());
    }
};

QTEST_GUILESS_MAIN(TestDaily)
#include "test_daily.moc"
