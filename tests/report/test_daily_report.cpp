// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Format.h"
#include "report/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

namespace {

// Runs the report on the example host and history files with the caller's options. A non-zero exit
// code gives an empty array, which the JSON test parses to an empty object and then fails on its
// count of days.
QByteArray RunOnSample(const QStringList& args, const TestEnv& env)
{
    // KELBRIN_EXAMPLES must expand to a plain string literal, since QStringLiteral works on
    // literals at compile time.
    const QString dir = QStringLiteral(KELBRIN_EXAMPLES);
    const ReportOutput out = RunReport(args + QStringList{QStringLiteral("--host-dat"),
                                                          dir + QStringLiteral("/host.dat"),
                                                          dir + QStringLiteral("/history.txt")},
                                       {env.dir.path(), env.state->SettingsFile});
    return out.ExitCode == 0 ? out.Out : QByteArray();
}

// The numbers a day cell shows after its time: "2,898(2,898)" gives 2898, 2898.
QList<qint64> ShownYen(QStringView rest)
{
    // A match must begin with a digit, so brackets and spaces are skipped and a comma counts only
    // inside a number. The commas are then removed because toLongLong rejects them and would
    // return 0.
    static const QRegularExpression number(QStringLiteral("[0-9][0-9,]*"));
    QList<qint64> yen;
    for (auto m = number.globalMatch(rest); m.hasNext();)
        yen << m.next().captured().remove(QLatin1Char(',')).toLongLong();
    return yen;
}

} // namespace

// The grid is tested in two ways: against fixed TSV rows from a tiny history, and on the example
// data by comparing the JSON figures with the printed cells and with the monthly view.
class TestDailyReport : public QObject
{
    Q_OBJECT
private slots:
    void reportPrintsTheDailyGrid_data()
    {
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("expectedRows"); // the first three
        // One hour of class 1 costs 480, which is 8 yen a minute. A class used anywhere in the
        // month gets a column for the whole month, so the day without a call still shows 0秒 and a
        // zero charge.
        QTest::newRow("two classes")
            << QStringLiteral("9")
            << QStringList{
                   QStringLiteral("日\tNIFTY-SERVE ROAD 1,2\tPC-VAN(300/1200/2400bps従量制)"),
                   QStringLiteral("1\t1時間00分00秒   (480)\t0秒  0"),
                   QStringLiteral("2\t0秒   (0)\t1分40秒  11")};
        // The history has no call in October, so there are no class columns and a row is just its
        // day number, without a trailing tab.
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
        // The output ends in a line feed, which leaves an empty last piece. Taking it off here
        // lets the count below cover real rows.
        QCOMPARE(lines.takeLast(), QString());
        // A header and 31 days, even for September, which has 30: the grid has a fixed height.
        QCOMPARE(lines.size(), 32);
        QCOMPARE(lines.mid(0, 3), expectedRows);
        const qsizetype cells = expectedRows[0].count(QLatin1Char('\t')) + 1;
        for (int d = 1; d <= 31; ++d) {
            QCOMPARE(lines[d].count(QLatin1Char('\t')) + 1, cells);
            // The tab after the number keeps day 1 from matching a row that starts with 10. With a
            // single column there is no tab to look for.
            const QString first =
                cells > 1 ? QString::number(d) + QLatin1Char('\t') : QString::number(d);
            QVERIFY(lines[d].startsWith(first));
        }
    }

    // Every day cell's figures are in the JSON form: its seconds, the day's
    // charge and under the old tariff its night part, each rounding to what the
    // cell shows; the days add up to the monthly view's time of each class.
    void jsonHoldsEveryDayCellsFigures_data()
    {
        // This column holds the year and month options together in one string, which the test
        // splits at the space.
        QTest::addColumn<QString>("month");
        QTest::addColumn<QString>("tariff");
        QTest::newRow("old tariff")
            << QStringLiteral("--year=1996 --month=1") << QStringLiteral("1");
        QTest::newRow("1995") << QStringLiteral("--year=1995 --month=12") << QStringLiteral("2");
        QTest::newRow("normal") << QStringLiteral("--year=1996 --month=5") << QStringLiteral("1");
        QTest::newRow("high-speed")
            << QStringLiteral("--year=1996 --month=5") << QStringLiteral("2");
        QTest::newRow("no data") << QStringLiteral("--year=1996 --month=9") << QStringLiteral("1");
    }
    void jsonHoldsEveryDayCellsFigures()
    {
        QFETCH(QString, month);
        QFETCH(QString, tariff);
        TestEnv env;
        const QStringList args = month.split(QLatin1Char(' '))
                                 << QStringLiteral("--tariff=") + tariff;
        // The options are copied before more are appended, so the monthly run below starts from
        // the same list without the daily view or its format.
        const QJsonObject daily =
            QJsonDocument::fromJson(RunOnSample(QStringList(args)
                                                    << QStringLiteral("--view=daily")
                                                    << QStringLiteral("--format=json"),
                                                env))
                .object();
        const QJsonObject monthly =
            QJsonDocument::fromJson(
                RunOnSample(QStringList(args) << QStringLiteral("--format=json"), env))
                .object();
        const QJsonArray classes = daily[QStringLiteral("classes")].toArray();
        const QJsonArray days = daily[QStringLiteral("days")].toArray();
        // The rows are the printed grid, with the header at index 0, so day d is rows[d] but
        // days[d - 1]. In a row the day number comes first, which puts class k in cell k + 1.
        const QJsonArray rows = daily[QStringLiteral("rows")].toArray();
        QCOMPARE(days.size(), 31);
        QCOMPARE(rows.size(), 32);
        // Seconds per class number, summed over the days for the comparison with the monthly view
        // at the end.
        QMap<int, qint64> seconds;
        for (int d = 1; d <= 31; ++d) {
            const QJsonObject day = days[d - 1].toObject();
            QCOMPARE(day[QStringLiteral("day")].toInt(), d);
            const QJsonArray cells = day[QStringLiteral("classes")].toArray();
            QCOMPARE(cells.size(), classes.size());
            for (qsizetype k = 0; k < cells.size(); ++k) {
                const QJsonObject cell = cells[k].toObject();
                QCOMPARE(cell[QStringLiteral("class")], classes[k][QStringLiteral("class")]);
                const qint64 s = cell[QStringLiteral("seconds")].toInteger();
                seconds[cell[QStringLiteral("class")].toInt()] += s;
                const QString shown = rows[d][k + 1].toString();
                QVERIFY2(shown.startsWith(DurationText(s)), qPrintable(shown));
                QList<qint64> expected;
                // The order matters, as the cell prints the charge before its night part. A key
                // that is absent adds nothing, so the cell must then show one number fewer.
                for (const char* key : {"charge", "nightCharge"})
                    if (cell.contains(QLatin1String(key)))
                        expected << std::llround(cell[QLatin1String(key)].toDouble());
                // The time is cut off first, or its digits would be read as yen: 1時間00分00秒 would
                // give 1, 0 and 0. The prefix check above guarantees that the cell is long enough
                // for the cut.
                QCOMPARE(ShownYen(QStringView(shown).sliced(DurationText(s).size())), expected);
            }
        }
        // A class that no day mentioned reads as 0 from value(), so it passes only if its monthly
        // time is 0 as well.
        for (const auto& c : monthly[QStringLiteral("classes")].toArray())
            QCOMPARE(seconds.value(c[QStringLiteral("class")].toInt()),
                     c[QStringLiteral("seconds")].toInteger());
    }
};

// The test needs no GUI application, and the moc include supplies the meta-object code for the
// class defined above.
QTEST_GUILESS_MAIN(TestDailyReport)
#include "test_daily_report.moc"
