// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Settings.h"
#include "tally/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the monthly report over a small history written to a temporary folder and checks its exit
// code, output and messages. The fixture writes the history and the host table on construction,
// supplies a full argument list for September 1996, and calls the report in-process with the
// folder and settings file of its own test environment. Tests either bring their own arguments or
// extend and alter the fixture's, then compare what comes back. As each test builds a new fixture,
// a setting saved by one cannot reach another. The last test starts the built command as a
// separate process instead.
struct ReportFixture
{
    ReportFixture()
    {
        history = env.WriteFile(u"history.txt"_s,
                                HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00") +
                                    HistoryFileLine("PCVAN", "1996/09/02", "10:00:00", "10:01:40") +
                                    HistoryFileLine("NIFTY", "1996/08/02", "20:00:00", "21:00:00") +
                                    HistoryFileLine("PCVAN", "1996/09/xx", "10:00:00", "10:01:40"));
        hostDat = env.WriteFile(u"classes.dat"_s, "NIFTY                       |1\r\n"
                                                  "PCVAN                       |5\r\n");
    }
    ReportOutput Run(const QStringList& args) const
    {
        return RunReport(args, {env.dir.path(), env.state->SettingsFile});
    }
    QStringList Args(const QString& format) const
    {
        // Tests rely on these positions: args[1] is the value of the year and the last item is the
        // history file. Options may still be appended after the file, as tsv() and json() do.
        return {u"--year"_s, u"1996"_s,     u"--month"_s, u"9"_s, u"--host-dat"_s,
                hostDat,     u"--format"_s, format,       history};
    }
    TestEnv env;
    QString history, hostDat;
};

} // namespace

class TestReport : public QObject
{
    Q_OBJECT
private slots:
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        // clang-format off
        QTest::newRow("nothing")        << QStringList{};
        QTest::newRow("no month")       << QStringList{u"--year"_s, u"1996"_s, u"h.txt"_s};
        QTest::newRow("month 13")       << QStringList{u"--year"_s, u"1996"_s, u"--month"_s, u"13"_s, u"h.txt"_s};
        QTest::newRow("year letters")   << QStringList{u"--year"_s, u"19x6"_s, u"--month"_s, u"9"_s, u"h.txt"_s};
        QTest::newRow("tariff 3")       << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--tariff=3"_s, u"h.txt"_s};
        QTest::newRow("unknown view")   << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--view=weekly"_s, u"h.txt"_s};
        QTest::newRow("unknown format") << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--format=csv"_s, u"h.txt"_s};
        QTest::newRow("unknown option") << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--colour"_s, u"x"_s, u"h.txt"_s};
        QTest::newRow("no file")        << QStringList{u"--year=1996"_s, u"--month=9"_s};
        QTest::newRow("two files")      << QStringList{u"--year=1996"_s, u"--month=9"_s, u"a"_s, u"b"_s};
        QTest::newRow("missing value")  << QStringList{u"h.txt"_s, u"--year=1996"_s, u"--month"_s};
        // clang-format on
    }
    // A usage error has exit code 2 and leaves standard output empty, so a caller that redirects
    // it gets no half-made report. The complaint and the usage text both go to standard error.
    void usageErrors()
    {
        QFETCH(QStringList, args);
        ReportFixture f;
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 2);
        QVERIFY(out.Out.isEmpty());
        QVERIFY(out.Err.startsWith("kelbrin-tally: "));
        QVERIFY(out.Err.contains("usage: kelbrin-tally"));
    }

    void historyNotLoaded()
    {
        ReportFixture f;
        QStringList args = f.Args(u"tsv"_s);
        // The arguments stay valid and just the file is absent, so the run gets past the usage
        // checks and fails with exit code 1 and a message without the usage text.
        args.last() = f.env.dir.filePath(u"missing.txt"_s);
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 1);
        QVERIFY(out.Out.isEmpty());
        QCOMPARE(out.Err, u"通信履歴ファイルが設定されていません：エラー\n"_s.toUtf8());
    }

    void tsv()
    {
        ReportFixture f;
        const ReportOutput out = f.Run(f.Args(u"tsv"_s) << u"--tariff"_s << u"1"_s);
        QCOMPARE(out.ExitCode, 0);
        // Four filled rows and six blank ones make ten. The charges add up as 480 + 11 + 200 = 691
        // and the times as 3600 + 100 seconds = 1:01:40. The fee row has neither time nor
        // connections.
        const QByteArray expected = u"NIfty-serve ROAD 1,2\t1時間00分00秒\t480\t1\n"
                                    "PC-VAN(300～2400bps 従量制) \t1分40秒\t11\t1\n"
                                    "ニフティー管理費\t\t200\t\n"
                                    "            合計\t1時間01分40秒\t691\t2\n"_s.toUtf8() +
                                    QByteArray("\t\t\t\n").repeated(6);
        QCOMPARE(out.Out, expected);
        // A damaged line does not fail the run: it is reported here while the exit code stays 0.
        // The August line is left out without a message.
        QCOMPARE(out.Err,
                 QByteArray("kelbrin-tally: line 4: damaged day or time values; passed over\n"));
    }

    void json()
    {
        ReportFixture f;
        const ReportOutput out = f.Run(f.Args(u"json"_s) << u"--tariff"_s << u"2"_s);
        QCOMPARE(out.ExitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(out.Out).object();
        QCOMPARE(o[u"year"_s].toInt(), 1996);
        QCOMPARE(o[u"month"_s].toInt(), 9);
        QCOMPARE(o[u"tariffSetting"_s].toInt(), 2);
        QCOMPARE(o[u"tariffSystem"_s].toInt(), 2);
        const QJsonArray classes = o[u"classes"_s].toArray();
        QCOMPARE(classes.size(), 2);
        QCOMPARE(classes[0][u"class"_s].toInt(), 1);
        QCOMPARE(classes[0][u"seconds"_s].toInteger(), 3600);
        QCOMPARE(classes[0][u"charge"_s].toDouble(), 0.0);
        QCOMPARE(classes[0][u"oldTariffOtherYen"_s].toInteger(), 600);
        QCOMPARE(classes[1][u"charge"_s].toDouble(), 11.1111);
        QCOMPARE(o[u"fee"_s][u"yen"_s].toInteger(), 1800);
        QCOMPARE(o[u"fee"_s][u"remainingSeconds"_s].toInteger(), 7200);
        // The total is 0 + 11.1111 + 1800. JSON carries the fraction, where tsv() expects a whole
        // 11 for the same PCVAN call.
        QCOMPARE(o[u"total"_s][u"charge"_s].toDouble(), 1811.1111);
        QCOMPARE(o[u"total"_s][u"connections"_s].toInteger(), 2);
        QCOMPARE(o[u"noData"_s].toBool(), false);
        QCOMPARE(o[u"rows"_s].toArray().size(), 10);
    }

    void textUsesTheStoredSetting()
    {
        ReportFixture f;
        // With no --tariff among the arguments, the 1 in the heading has to come from this saved
        // setting, so it must be stored before the run.
        QVERIFY(SaveSetting(*f.env.state, u"kakin"_s, u"1"_s));
        const ReportOutput out = f.Run(f.Args(u"text"_s));
        QCOMPARE(out.ExitCode, 0);
        const QStringList lines = QString::fromUtf8(out.Out).split(u'\n');
        QCOMPARE(lines[0], u"1996年09月  料金体制 1"_s);
        QVERIFY(lines[1].startsWith(u"ホスト名"_s));
        QVERIFY(lines[2].startsWith(u"NIfty-serve ROAD 1,2"_s));
        QVERIFY(lines[2].endsWith(u"  480         1"_s));
        QVERIFY(lines[4].startsWith(u"ニフティー管理費"_s));
        QVERIFY(lines[5].endsWith(u"691         2"_s));
    }

    void noData()
    {
        ReportFixture f;
        QStringList args = f.Args(u"tsv"_s) << u"--tariff=0"_s;
        // Replaces the value after --year. The damaged line is dated September 1996, and a report
        // for another year is expected to stay silent about it.
        args[1] = u"1990"_s;
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 0);
        QVERIFY(out.Out.startsWith(u"   該当データがありません\t\t\t\n"_s.toUtf8()));
        QVERIFY(out.Err.isEmpty());
    }

    // The installed command, run as a user would.
    void command()
    {
        ReportFixture f;
        QProcess p;
        p.start(QStringLiteral(KELBRIN_TALLY), f.Args(u"tsv"_s) << u"--tariff=1"_s);
        // The exit code and the complete output are there only once the process has ended. The
        // same QProcess is started again below, which also needs the first run to be over.
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        QCOMPARE(lines.size(), 11); // ten rows and the final LF
        for (int i = 0; i < 10; ++i)
            QCOMPARE(lines[i].count('\t'), 3);

        p.start(QStringLiteral(KELBRIN_TALLY), {u"--month=9"_s, f.history});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(!p.readAllStandardError().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
