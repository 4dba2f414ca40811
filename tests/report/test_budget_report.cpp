// SPDX-License-Identifier: GPL-3.0-or-later
// The month against its budget from the command: --view estimate in every form,
// and --alert's one line and exit status, its budget from --budget or the
// program's setting.
#include "TestSupport.h"
#include "core/Settings.h"
#include "report/Report.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// May 1996 under the normal tariff: 3,000 s of a 20-yen-a-minute class by the
// 10th (1,000 yen and the 200 yen fee), heading for 9,300 s and 3,300 yen.
struct Fixture
{
    // Two connections of 25 minutes make May's 3,000 s. The ROAD line lies in April under another
    // class, so it would show up in the expected figures if the month were not kept apart. The
    // saved setting is the tariff used when no --tariff is given.
    Fixture()
    {
        history = env.WriteFile(u"history.txt"_s,
                                HistoryFileLine("PCVAN", "1996/05/02", "20:00:00", "20:25:00") +
                                    HistoryFileLine("PCVAN", "1996/05/09", "20:00:00", "20:25:00") +
                                    HistoryFileLine("ROAD", "1996/04/09", "20:00:00", "20:25:00"));
        hostDat = env.WriteFile(u"classes.dat"_s, "PCVAN                       |4\r\n"
                                                  "ROAD                        |1\r\n");
        SaveSetting(*env.state, u"kakin"_s, u"1"_s);
    }
    // Puts the host file and the history after the caller's arguments. As the last --host-dat
    // wins, a test cannot name another host file through args; it sets hostDat instead, or calls
    // RunReport() itself as alertFailures() does.
    ReportOutput Run(QStringList args, QDate today = QDate(1996, 5, 10)) const
    {
        ReportEnvironment e{env.dir.path(), env.state->SettingsFile};
        // The day is handed in, not taken from the clock: the estimate depends on how many days
        // have passed, 10 of 31 by default.
        e.Today = today;
        return RunReport(args << u"--host-dat"_s << hostDat << history, e);
    }
    // Holds the folder and the settings file that Run() reads, so the fixture has to outlive its
    // runs. Tests make a new one for each row, and a budget saved for one row does not reach the
    // next.
    TestEnv env;
    QString history, hostDat;
};

} // namespace

// Runs the report in-process on the small history of Fixture and compares exit status and output.
// Most outputs are compared whole, so a change of wording, spacing or row order in the report has
// to be made here too. The figures hang together: changing a connection in Fixture or the default
// day changes the expected values throughout.
class TestBudgetReport : public QObject
{
    Q_OBJECT
private slots:
    // The status follows the mark: 0 within the budget, and also at 80 % of it, 3 when only the
    // estimate passes it, 4 when the bill already does. The figures are 3,000 s / 60 x 20 = 1,000
    // yen, or 3,100 yen at 31/10, each with the fee of 200 yen, which is not scaled.
    void alertSaysTheMonthAndExits_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QDate>("today");
        // 0 means that nothing is saved, not that a budget of 0 is.
        QTest::addColumn<qint64>("setting"); // the program's budget, 0 for none
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("line");
        const QDate may10(1996, 5, 10), june10(1996, 6, 10);
        const QStringList b3000{u"--budget"_s, u"3000"_s};
        // clang-format off
        QTest::newRow("within the budget")     << QStringList{u"--budget=5000"_s} << may10 << qint64(0) << 0 << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 5,000 yen: within the budget"_s;
        // Gives the option and its value as two arguments, where other rows join them with "=":
        // both spellings have to work.
        QTest::newRow("the estimate passes")   << b3000 << may10 << qint64(0) << 3 << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 3,000 yen: the estimate passes the budget"_s;
        // Bill and estimate both pass 1,000 yen here; the bill is the graver finding and decides
        // the line and the status.
        QTest::newRow("the bill passes")       << QStringList{u"--budget=1000"_s} << may10 << qint64(0) << 4 << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 1,000 yen: the bill so far passes the budget"_s;
        QTest::newRow("the program's budget")  << QStringList{} << may10 << qint64(3000) << 3 << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 3,000 yen: the estimate passes the budget"_s;
        // The saved 1,000 yen would end in status 4, so a 0 shows that the option wins over the
        // setting.
        QTest::newRow("--budget before it")    << QStringList{u"--budget=5000"_s} << may10 << qint64(1000) << 0 << u"1996-05: 1,200 yen so far, 3,300 yen estimated, budget 5,000 yen: within the budget"_s;
        // An ended month is its bill: 1,200 yen is 80 % of 1,500.
        QTest::newRow("80 %, an ended month")  << QStringList{u"--year=1996"_s, u"--month=5"_s, u"--budget=1500"_s} << june10 << qint64(0) << 0 << u"1996-05: 1,200 yen so far, 1,200 yen estimated, budget 1,500 yen: the bill so far has reached 80 % of the budget"_s;
        // With no day of June gone there is nothing to project from. The 200 yen is the fee alone,
        // and the budget is judged by it.
        QTest::newRow("a month not begun")     << QStringList{u"--month=6"_s, u"--budget=3000"_s} << may10 << qint64(0) << 0 << u"1996-06: 200 yen so far, no estimate (the month has not begun), budget 3,000 yen: within the budget"_s;
        // Overrides the saved tariff 1. Taking away the same 1,000 and 3,100 yen for time leaves
        // 1,800 yen in both sums, the part that does not grow with the month.
        QTest::newRow("another tariff")        << QStringList{u"--tariff=2"_s, u"--budget=3000"_s} << may10 << qint64(0) << 3 << u"1996-05: 2,800 yen so far, 4,900 yen estimated, budget 3,000 yen: the estimate passes the budget"_s;
        // clang-format on
    }
    void alertSaysTheMonthAndExits()
    {
        QFETCH(QStringList, args);
        QFETCH(QDate, today);
        QFETCH(qint64, setting);
        QFETCH(int, status);
        QFETCH(QString, line);
        Fixture f;
        // A row with 0 leaves the settings without a budget, so that its --budget is the only one.
        if (setting > 0)
            QVERIFY(SaveBudgetSetting(*f.env.state, setting));
        const ReportOutput out = f.Run(QStringList{u"--alert"_s} + args, today);
        QCOMPARE(out.ExitCode, status);
        // Compared whole, so the alert has to stay a single line with one line end.
        QCOMPARE(QString::fromUtf8(out.Out), line + u'\n');
        // Statuses 3 and 4 are findings, not failures: nothing may go to the error output.
        QCOMPARE(QString::fromUtf8(out.Err), QString());
    }

    // 1 and 2 keep their meanings.
    void alertFailures_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("err");
        // Follows the errors of usage, status 2, but not the failure to read a file, status 1.
        const QString tryHelp = u"\nTry 'kelbrin-tally --help'.\n"_s;
        // clang-format off
        QTest::newRow("no budget anywhere")  << QStringList{} << 2 << u"kelbrin-tally: no budget is set (設定 → 予算... in the window); give --budget YEN"_s + tryHelp;
        // 0 is refused rather than taken as "no budget"; the smallest one is 1 yen.
        QTest::newRow("a budget of 0")       << QStringList{u"--budget=0"_s} << 2 << u"kelbrin-tally: --budget must be a whole number of yen from 1 to 999999999"_s + tryHelp;
        QTest::newRow("a budget in words")   << QStringList{u"--budget=lots"_s} << 2 << u"kelbrin-tally: --budget must be a whole number of yen from 1 to 999999999"_s + tryHelp;
        // A valid budget is given, so the clash of options is the only thing left to complain
        // about.
        QTest::newRow("a form")              << QStringList{u"--budget=1"_s, u"--format=json"_s} << 2 << u"kelbrin-tally: --format does not go with --alert"_s + tryHelp;
        // No budget is given or saved here, yet the message is about --view: clashing options have
        // to be reported before a missing budget. The --output row relies on the same order.
        QTest::newRow("a view")              << QStringList{u"--view=daily"_s} << 2 << u"kelbrin-tally: --view does not go with --alert"_s + tryHelp;
        QTest::newRow("an output")           << QStringList{u"--output=x.txt"_s} << 2 << u"kelbrin-tally: --output does not go with --alert"_s + tryHelp;
        // The budget keeps the run from stopping earlier with status 2. The message repeats the
        // file name as it was given, not a full path.
        QTest::newRow("no such host file")   << QStringList{u"--budget=1"_s, u"--host-dat=missing.dat"_s} << 1 << u"kelbrin-tally: cannot read the host file missing.dat: no such file\n"_s;
        // clang-format on
    }
    void alertFailures()
    {
        QFETCH(QStringList, args);
        QFETCH(int, status);
        QFETCH(QString, err);
        Fixture f;
        // Set up by hand because Run() would add its own --host-dat after the row's and so hide
        // the missing file.
        ReportEnvironment e{f.env.dir.path(), f.env.state->SettingsFile};
        e.Today = QDate(1996, 5, 10);
        // The host file given last wins: a missing one is a read failure.
        const ReportOutput out =
            RunReport(QStringList{u"--alert"_s, u"--host-dat"_s, f.hostDat} + args << f.history, e);
        QCOMPARE(out.ExitCode, status);
        // A script reading the alert's line gets nothing at all when the run fails.
        QVERIFY(out.Out.isEmpty());
        QCOMPARE(QString::fromUtf8(out.Err), err);
    }

    // A budget given to a view that has no use for it is an error, not silently ignored. Only the
    // start of the error text is compared; what follows it is left open.
    void budgetGoesWithTheEstimateOnly()
    {
        Fixture f;
        const ReportOutput out = f.Run({u"--view=monthly"_s, u"--budget=3000"_s});
        QCOMPARE(out.ExitCode, 2);
        QVERIFY(out.Err.startsWith("kelbrin-tally: --budget goes with --view estimate and --alert "
                                   "only\n"));
    }

    // The padding counts a Japanese character as two columns: the class name takes 33 of them, and
    // with two spaces its time starts at column 35, right under the heading. An edit to a name or
    // figure has to keep that count. The factor stays a fraction, days in the month over days
    // gone.
    void estimateAsText()
    {
        Fixture f;
        const ReportOutput out = f.Run({u"--view=estimate"_s, u"--budget=3000"_s});
        QCOMPARE(out.ExitCode, 0);
        QCOMPARE(
            QString::fromUtf8(out.Out),
            u"1996年05月  料金体制 1  月末見込み 31/10倍（10日まで）\n"
            u"ホスト名                           通信時間           見込み時間   課金  見込み課金\n"
            u"PC-VAN(9600/14400/28800bps従量制)  50分00秒        2時間35分00秒  1,000       3,100\n"
            u"ニフティー管理費                                                    200         200\n"
            u"総額                               50分00秒        2時間35分00秒  1,200       3,300\n"
            u"見込みの倍率                                 31/10倍（10日まで）\n"
            u"予算                                                                          3,000\n"_s);
    }

    void estimateAsTsvAndCsv()
    {
        Fixture f;
        // Run without a budget on purpose: the budget row stays and says なし, so the number of rows
        // does not depend on the setting.
        const ReportOutput tsv = f.Run({u"--view=estimate"_s, u"--format=tsv"_s});
        QCOMPARE(
            QString::fromUtf8(tsv.Out),
            u"kind\tホスト名\t通信時間\t見込み時間\t課金\t見込み課金\n"
            u"class\tPC-VAN(9600/14400/28800bps従量制)\t50分00秒\t2時間35分00秒\t1,000\t3,100\n"
            u"fee\tニフティー管理費\t\t\t200\t200\n"
            u"total\t総額\t50分00秒\t2時間35分00秒\t1,200\t3,300\n"
            u"factor\t見込みの倍率\t\t31/10倍（10日まで）\t\t\n"
            u"budget\t予算\t\t\t\tなし\n"_s);
        // CSV differs from TSV in more than its separator: plain seconds and yen without thousands
        // commas, a column for the class number, the factor as 3.1 and CRLF line ends. In both,
        // the factor stands in the projected time's column and the budget in the projected
        // charge's.
        const ReportOutput csv =
            f.Run({u"--view=estimate"_s, u"--format=csv"_s, u"--budget=3000"_s});
        QCOMPARE(QString::fromUtf8(csv.Out),
                 u"kind,class,name,seconds,projectedSeconds,charge,projectedCharge\r\n"
                 u"class,4,PC-VAN(9600/14400/28800bps従量制),3000,9300,1000,3100\r\n"
                 u"fee,,ニフティー管理費,,,200,200\r\n"
                 u"total,,総額,3000,9300,1200,3300\r\n"
                 u"factor,,見込みの倍率,,3.1,,\r\n"
                 u"budget,,予算,,,,3000\r\n"_s);
    }

    // With a host bound, the telephone charges are a row of their own: the
    // rows of the classes, the fee and the telephone charges add up to the
    // whole bill's, so far and estimated (1,000 + 200 + 500 = 1,700; 3,100 +
    // 200 + 1,550 = 4,850), each row saying what it is.
    void estimateRowsAddUpToTheBill_data()
    {
        // The phone row is scaled like the time charges, 500 x 3.1 = 1,550, while the fee stays at
        // 200. It adds no time, so the total's seconds remain those of the class row.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("out");
        QTest::newRow("tsv") << u"tsv"_s
                             << u"kind\tホスト名\t通信時間\t見込み時間\t課金\t見込み課金\n"
                                u"class\tPC-VAN(9600/14400/28800bps従量制)\t50分00秒\t2時間35分"
                                u"00秒\t1,000\t3,100\n"
                                u"fee\tニフティー管理費\t\t\t200\t200\n"
                                u"phone\t電話料金\t\t\t500\t1,550\n"
                                u"total\t総額\t50分00秒\t2時間35分00秒\t1,700\t4,850\n"
                                u"factor\t見込みの倍率\t\t31/10倍（10日まで）\t\t\n"
                                u"budget\t予算\t\t\t\t3,000\n"_s;
        QTest::newRow("csv")
            << u"csv"_s
            << u"kind,class,name,seconds,projectedSeconds,charge,projectedCharge\r\n"
               u"class,4,PC-VAN(9600/14400/28800bps従量制),3000,9300,1000,3100\r\n"
               u"fee,,ニフティー管理費,,,200,200\r\n"
               u"phone,,電話料金,,,500,1550\r\n"
               u"total,,総額,3000,9300,1700,4850\r\n"
               u"factor,,見込みの倍率,,3.1,,\r\n"
               u"budget,,予算,,,,3000\r\n"_s;
    }
    void estimateRowsAddUpToTheBill()
    {
        QFETCH(QString, form);
        QFETCH(QString, out);
        Fixture f;
        // 10 yen a minute: 250 yen for each of the two connections.
        const QString phoneDat = f.env.WriteFile(
            u"bindings.dat"_s, QByteArray("PCVAN").leftJustified(28, ' ') + "|Per minute\r\n");
        QDir(f.env.dir.path()).mkdir(u"r"_s);
        // The name has to equal the text after the bar in bindings.dat, which is how the host
        // finds its rule. (10, 60) is 10 yen for every 60 s: 1,500 s make 25 units, or 250 yen.
        f.env.WriteFile(u"r/minutes.rst"_s, "name = Per minute\ndefault = (10, 60)\n");
        const ReportOutput report =
            f.Run({u"--view=estimate"_s, u"--budget=3000"_s, u"--format="_s + form,
                   u"--phone-dat"_s, phoneDat, u"--rules"_s, f.env.dir.filePath(u"r"_s)});
        QCOMPARE(report.ExitCode, 0);
        QCOMPARE(QString::fromUtf8(report.Out), out);
    }

    void estimateAsJson_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QString>("standing");
        // QJsonValue columns let a row expect either a number or null.
        QTest::addColumn<QJsonValue>("factor");
        QTest::addColumn<QJsonValue>("estimate");
        QTest::addColumn<QString>("mark");
        const QJsonValue null(QJsonValue::Null);
        // clang-format off
        QTest::newRow("running")   << QDate(1996, 5, 10) << u"running"_s  << QJsonValue(3.1) << QJsonValue(3300) << u"estimatePasses"_s;
        // Seen from June, May is complete: the factor is 1 and the estimate equals the bill.
        QTest::newRow("ended")     << QDate(1996, 6, 10) << u"ended"_s    << QJsonValue(1)   << QJsonValue(1200) << u"within"_s;
        // The estimate is null, but the May connections in the history still count, so the bill so
        // far is 1,200 yen even on a day in April, and the mark is judged by that bill.
        QTest::newRow("not begun") << QDate(1996, 4, 10) << u"notBegun"_s << null            << null             << u"within"_s;
        // clang-format on
    }
    void estimateAsJson()
    {
        QFETCH(QDate, today);
        QFETCH(QString, standing);
        QFETCH(QJsonValue, factor);
        QFETCH(QJsonValue, estimate);
        QFETCH(QString, mark);
        Fixture f;
        // Year and month are named because today lies outside May in two of the rows.
        const ReportOutput out = f.Run({u"--view=estimate"_s, u"--year=1996"_s, u"--month=5"_s,
                                        u"--budget=3000"_s, u"--format=json"_s},
                                       today);
        QCOMPARE(out.ExitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(out.Out).object();
        QCOMPARE(o[u"schema"_s], QJsonValue(1));
        QCOMPARE(o[u"view"_s], QJsonValue(u"estimate"_s));
        QCOMPARE(o[u"year"_s], QJsonValue(1996));
        QCOMPARE(o[u"month"_s], QJsonValue(5));
        QCOMPARE(o[u"today"_s], QJsonValue(today.toString(Qt::ISODate)));
        QCOMPARE(o[u"standing"_s], QJsonValue(standing));
        // A null does not equal a missing key, so for a month not begun the key has to be there
        // with null in it; the same goes for the estimate.
        QCOMPARE(o[u"factor"_s], factor);
        QCOMPARE(o[u"daysInMonth"_s], QJsonValue(31));
        QCOMPARE(o[u"billSoFar"_s], QJsonValue(1200));
        QCOMPARE(o[u"estimate"_s], estimate);
        QCOMPARE(o[u"budget"_s], QJsonValue(3000));
        QCOMPARE(o[u"budgetMark"_s], QJsonValue(mark));
        QCOMPARE(o[u"fee"_s], QJsonValue(200));
        const QJsonArray classes = o[u"classes"_s].toArray();
        // April's ROAD connection must not bring in a class of its own.
        QCOMPARE(classes.size(), 1);
        const QJsonObject c = classes[0].toObject();
        QCOMPARE(c[u"class"_s], QJsonValue(4));
        QCOMPARE(c[u"name"_s], QJsonValue(u"PC-VAN(9600/14400/28800bps従量制)"_s));
        QCOMPARE(c[u"seconds"_s], QJsonValue(3000));
        QCOMPARE(c[u"charge"_s], QJsonValue(1000));
        // Within a class the projected keys are left out when there is no estimate, unlike the
        // null at the top level.
        QCOMPARE(c[u"projectedSeconds"_s].isUndefined(), estimate.isNull());
        // Charges of the class alone, without the fee: 1,000 x 3.1 = 3,100 while the month runs,
        // and the plain 1,000 once it has ended.
        if (!estimate.isNull())
            QCOMPARE(c[u"projectedCharge"_s], QJsonValue(standing == u"running"_s ? 3100 : 1000));
    }

    // Under the high-speed tariff the classes sharing the allowance tell their
    // projected time beyond it.
    void estimateTellsTheProjectedExtension()
    {
        Fixture f;
        // Moves the host from class 4 to class 1, one of those sharing the allowance. Run() reads
        // hostDat when called, so this has to come first.
        f.hostDat = f.env.WriteFile(u"classes.dat"_s, "PCVAN                       |1\r\n");
        const ReportOutput out = f.Run({u"--view=estimate"_s, u"--tariff=2"_s, u"--format=json"_s});
        const QJsonObject c =
            QJsonDocument::fromJson(out.Out).object()[u"classes"_s].toArray()[0].toObject();
        QCOMPARE(c[u"projectedSeconds"_s], QJsonValue(9300));
        // The projected 9,300 s stay inside the allowance, so the time beyond it and the charge
        // are both 0. The key has to be present: a missing one would not equal 0.
        QCOMPARE(c[u"projectedExtensionSeconds"_s], QJsonValue(0));
        QCOMPARE(c[u"projectedCharge"_s], QJsonValue(0));
        // QJsonValue() is null, not undefined: without a budget the key is still written.
        QCOMPARE(QJsonDocument::fromJson(out.Out).object()[u"budget"_s], QJsonValue());
    }
};

QTEST_MAIN(TestBudgetReport)
#include "test_budget_report.moc"
