// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "report/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

// Runs the report in process on small history and host files and checks the figures of its compare
// view. The data-driven test feeds one input through the text and tsv forms and expects the same
// lines from both, while the JSON test reads the same sequence as an array of name and text pairs.
// Each test builds its own TestEnv, so no files or settings pass from one to the other.
class TestCompareReport : public QObject
{
    Q_OBJECT
private slots:
    void compareViewPrintsTheWindowsValues_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("text") << QStringLiteral("text");
        QTest::newRow("tsv") << QStringLiteral("tsv");
    }
    void compareViewPrintsTheWindowsValues()
    {
        QFETCH(QString, format);
        TestEnv env;
        // 2 h 3 min 4 s of ROAD 1,2 in the evening, and a PC-VAN connection that
        // changes nothing in the comparison.
        const QString history =
            env.WriteFile(QStringLiteral("history.txt"),
                          HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "22:03:04") +
                              HistoryFileLine("PCVAN", "1996/09/02", "20:00:00", "21:00:00"));
        // The host name is padded to 28 columns before the bar, and the digit after it is the
        // class that the connections of that host are tallied under.
        const QString hostDat =
            env.WriteFile(QStringLiteral("classes.dat"), "NIFTY                       |1\r\n"
                                                         "PCVAN                       |3\r\n");
        const ReportOutput out = RunReport(
            {QStringLiteral("--year"), QStringLiteral("1996"), QStringLiteral("--month"),
             QStringLiteral("9"), QStringLiteral("--host-dat"), hostDat, QStringLiteral("--view"),
             QStringLiteral("compare"), QStringLiteral("--format"), format, history},
            {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 0);
        // A zero duration is padded with three ideographic spaces. The NIFTY connection lasts 7384
        // s: at 10 yen a minute that is 1230.67, shown as 1,231, and at 8 yen a minute 984.53,
        // shown as 985; 1,185 is that 985 plus 200. The empty string closing the list is what
        // split() leaves after the final line feed.
        const QString none = QStringLiteral("\u3000\u3000\u30000秒");
        // clang-format off
        const QStringList expected{
            QStringLiteral("Label4\t1,231円"),
            QStringLiteral("Label6\t0円"),
            QStringLiteral("Label14(0)\t0円"),
            QStringLiteral("Label14(1)\t0円"),
            QStringLiteral("Label10(1)\t2時間03分04秒"),
            QStringLiteral("Label10(2)\t") + none,
            QStringLiteral("Label11(1)\t") + none,
            QStringLiteral("Label11(2)\t") + none,
            QStringLiteral("Label23\t1,231円"),
            QStringLiteral("Label16(0)\t985円"),
            QStringLiteral("Label16(2)\t0円"),
            QStringLiteral("Label20\t1,185円"),
            QStringLiteral("Label17(0)\t0円"),
            QStringLiteral("Label17(2)\t0円"),
            QStringLiteral("Label22\t1,800円"),
            QStringLiteral("Label26(1)\t") + none,
            QStringLiteral("Label26(2)\t") + none,
            QString(),
        };
        // clang-format on
        QCOMPARE(QString::fromUtf8(out.Out).split(QLatin1Char('\n')), expected);
    }

    // Options are written here as --name=value, where the test above passes name and value as
    // separate arguments, so both spellings are exercised.
    void compareViewAsJson()
    {
        TestEnv env;
        const QString history =
            env.WriteFile(QStringLiteral("history.txt"),
                          HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "22:03:04"));
        const QString hostDat =
            env.WriteFile(QStringLiteral("classes.dat"), "NIFTY                       |1\r\n");
        const ReportOutput out =
            RunReport({QStringLiteral("--year=1996"), QStringLiteral("--month=9"),
                       QStringLiteral("--host-dat=") + hostDat, QStringLiteral("--view=compare"),
                       QStringLiteral("--format=json"), history},
                      {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 0);
        // Output that is not valid JSON parses to an empty object, and the check of "view" then
        // fails.
        const QJsonObject o = QJsonDocument::fromJson(out.Out).object();
        QCOMPARE(o.value(QStringLiteral("view")).toString(), QStringLiteral("compare"));
        const QJsonArray values = o.value(QStringLiteral("values")).toArray();
        // The 17 values are the lines of the text form in the same order, so index 9 is the tenth
        // of them, Label16(0).
        QCOMPARE(values.size(), 17);
        QCOMPARE(values.at(9).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Label16(0)"));
        QCOMPARE(values.at(9).toObject().value(QStringLiteral("text")).toString(),
                 QStringLiteral("985円"));
    }
};

QTEST_GUILESS_MAIN(TestCompareReport)
#include "test_compare_report.moc"
