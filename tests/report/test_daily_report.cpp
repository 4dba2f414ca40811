// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "report/Report.h"

#include <QTest>

// Checks the daily view's grid in tsv form, once for a month with connections in two classes and
// once for a month with none. The data method supplies the month and the first three lines; the
// test compares those exactly and then checks the shape of all 31 day rows against the width of
// the header. History and host files are written afresh for each data row.
class TestDailyReport : public QObject
{
    Q_OBJECT
private slots:
    void reportPrintsTheDailyGrid_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("expectedRows"); // the first three
        // An hour of class 1 costs 480 and 100 s of class 5 costs 11; on a day without a
        // connection the class still fills its cell with zeros.
        QTest::newRow("two classes")
            << QStringLiteral("9")
            << QStringList{
                   QStringLiteral("日\tNIFTY-SERVE ROAD 1,2\tPC-VAN(300/1200/2400bps従量制)"),
                   QStringLiteral("1\t1時間00分00秒   (480)\t0秒  0"),
                   QStringLiteral("2\t0秒   (0)\t1分40秒  11")};
        // The history holds September alone, so October has no class columns and its rows shrink
        // to the day number.
        QTest::newRow("empty month")
            << QStringLiteral("10")
            << QStringList{QStringLiteral("日"), QStringLiteral("1"), QStringLiteral("2")};
    }

    void reportPrintsTheDailyGrid()
    {
        QFETCH(QString, month);
        QFETCH(QStringList, expectedRows);
        TestEnv env;
        const QString history =
            env.WriteFile(QStringLiteral("history.txt"),
                          HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00") +
                              HistoryFileLine("PCVAN", "1996/09/02", "10:00:00", "10:01:40"));
        const QString hostDat =
            env.WriteFile(QStringLiteral("classes.dat"), "NIFTY                       |1\r\n"
                                                         "PCVAN                       |5\r\n");
        const ReportOutput out =
            RunReport({QStringLiteral("--year=1996"), QStringLiteral("--month=") + month,
                       QStringLiteral("--tariff=1"), QStringLiteral("--host-dat=") + hostDat,
                       QStringLiteral("--view=daily"), QStringLiteral("--format=tsv"), history},
                      {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 0);
        QStringList lines = QString::fromUtf8(out.Out).split(QLatin1Char('\n'));
        // The text ends with a line feed, so the last piece is empty; taking it off here leaves
        // one header and 31 day rows, even for September with its 30 days.
        QCOMPARE(lines.takeLast(), QString());
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines.mid(0, 3), expectedRows);
        const qsizetype cells = expectedRows[0].count(QLatin1Char('\t')) + 1;
        for (int d = 1; d <= 31; ++d) {
            QCOMPARE(lines[d].count(QLatin1Char('\t')) + 1, cells);
            // When there are columns, the tab belongs to the prefix, so the row of day 10 cannot
            // pass for day 1.
            const QString first =
                cells > 1 ? QString::number(d) + QLatin1Char('\t') : QString::number(d);
            QVERIFY(lines[d].startsWith(first));
        }
    }
};

QTEST_GUILESS_MAIN(TestDailyReport)
#include "test_daily_report.moc"
