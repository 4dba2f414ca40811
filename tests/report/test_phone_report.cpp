// SPDX-License-Identifier: GPL-3.0-or-later
// The whole bill from the command: --view phone in every form, the telephone
// columns of the connections and year views once a host is bound, rule sets
// checked with --check-rules, and what a missing or broken rule set does.
#include "TestSupport.h"
#include "core/Cp932.h"
#include "report/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Runs the report in process with hosts bound to telephone rule sets, and checks the charges in
// the phone, connections and year views as well as the checking of a single rule file. The two
// line builders and the rule text feed Fixture, which writes one set of files and adds their paths
// to the arguments of each run. Tests read the results back as JSON where they need numbers and as
// text where labels or layout matter. A test may rewrite a fixture file between two runs, since
// the next run reads it again.
QByteArray HostLine(const char* host, int cls)
{
    return QByteArray(host).leftJustified(28, ' ') + "|" + QByteArray::number(cls) + "\r\n";
}

// The text after the bar is the name given inside the rule set by its "name =" line, not a file
// name: "Per minute" is found although its file is minutes.rst.
QByteArray PhoneLine(const char* host, const QString& rules)
{
    return QByteArray(host).leftJustified(28, ' ') + "|" + rules.toUtf8() + "\r\n";
}

// 10 yen a minute, and a night rate, in a rule set of our own.
const QByteArray Minutes = "name = Per minute\n"
                           "default = (10, 60)\n"
                           "on () between (23:00..23:59) use (5, 60)\n";

// September 1996: HOSTA is priced (150 s by day: 3 units; 70 s over midnight:
// 5 yen at 23:59:30, then 10 yen at 00:00:30 on the next day), HOSTB and HOSTC
// have no rule set.
struct Fixture
{
    Fixture()
    {
        history = env.WriteFile(u"history.txt"_s,
                                HistoryFileLine("HOSTA", "1996/09/02", "10:00:00", "10:02:30") +
                                    HistoryFileLine("HOSTA", "1996/09/03", "23:59:30", "00:00:40") +
                                    HistoryFileLine("HOSTB", "1996/09/04", "10:00:00", "10:01:00") +
                                    HistoryFileLine("HOSTC", "1996/09/05", "10:00:00", "10:01:00"));
        hostDat = env.WriteFile(u"classes.dat"_s,
                                HostLine("HOSTA", 4) + HostLine("HOSTB", 5) + HostLine("HOSTC", 4));
        phoneDat = env.WriteFile(u"bindings.dat"_s, PhoneLine("HOSTA", u"Per minute"_s));
        QDir(env.dir.path()).mkdir(u"r"_s);
        rules = env.dir.filePath(u"r"_s);
        env.WriteFile(u"r/minutes.rst"_s, Minutes);
    }
    ReportOutput Run(QStringList args) const
    {
        return RunReport(args << u"--host-dat"_s << hostDat << u"--phone-dat"_s << phoneDat
                              << u"--rules"_s << rules << history,
                         {env.dir.path(), env.state->SettingsFile});
    }
    QJsonObject Json(const QStringList& args) const
    {
        return QJsonDocument::fromJson(Run(QStringList(args) << u"--format=json"_s).Out).object();
    }
    TestEnv env;
    QString history, hostDat, phoneDat, rules;
};

// Being const, this is copied with QStringList(September) before a test appends its own options.
// The tariff is fixed so that no stored setting affects the figures.
const QStringList September{u"--year=1996"_s, u"--month=9"_s, u"--tariff=1"_s};

} // namespace

class TestPhoneReport : public QObject
{
    Q_OBJECT
private slots:
    void phoneViewIsTheWholeBill()
    {
        Fixture f;
        const ReportOutput out =
            f.Run(QStringList(September) << u"--view=phone"_s << u"--format=json"_s);
        QCOMPARE(out.ExitCode, 0);
        const QJsonObject phone = QJsonDocument::fromJson(out.Out).object();
        const QJsonArray hosts = phone[u"hosts"_s].toArray();
        QCOMPARE(hosts.size(), 1);
        QCOMPARE(hosts[0][u"host"_s].toString(), u"HOSTA"_s);
        QCOMPARE(hosts[0][u"rules"_s].toString(), u"Per minute"_s);
        QCOMPARE(hosts[0][u"connections"_s].toInt(), 2);
        QCOMPARE(hosts[0][u"seconds"_s].toInt(), 220);
        QCOMPARE(hosts[0][u"phone"_s].toDouble(), 45.0);
        const QJsonArray rules = phone[u"ruleSets"_s].toArray();
        QCOMPARE(rules.size(), 1);
        QCOMPARE(rules[0][u"rules"_s].toString(), u"Per minute"_s);
        QCOMPARE(rules[0][u"phone"_s].toDouble(), 45.0);
        QCOMPARE(phone[u"total"_s][u"phone"_s].toDouble(), 45.0);
        // The service charge is the monthly view's total.
        const QJsonObject monthly = f.Json(September);
        const double service = monthly[u"total"_s][u"charge"_s].toDouble();
        QCOMPARE(phone[u"total"_s][u"charge"_s].toDouble(), service);
        QCOMPARE(phone[u"total"_s][u"bill"_s].toDouble(), service + 45);
        QVERIFY2(out.Err.isEmpty(), out.Err.constData());

        const QString text =
            QString::fromUtf8(f.Run(QStringList(September) << u"--view=phone"_s).Out);
        QVERIFY(text.contains(u"総額"_s));
        QVERIFY(text.contains(u"Per minute"_s));
        const QString csv = QString::fromUtf8(
            f.Run(QStringList(September) << u"--view=phone"_s << u"--format=csv"_s).Out);
        // Each amount in its own column, each row saying what it is: the host
        // rows of the telephone column add up to the telephone charge.
        QVERIFY(csv.startsWith(u"kind,host,rules,connections,seconds,charge,phone,bill\r\n"
                               "host,HOSTA,Per minute,2,220,,45,\r\n"
                               "rules,,Per minute,2,220,,45,\r\n"
                               "service,サービス料金,,,,%1,,\r\n"
                               "phone,電話料金,,,,,45,\r\n"
                               "total,総額,,,,,,%2\r\n"_s.arg(qRound(service))
                                   .arg(qRound(service) + 45)));
    }

    // Once a host is bound, each connection carries its telephone charge and the
    // totals theirs; without a binding the view is as it always was.
    void connectionsCarryTheirPhoneCharge()
    {
        Fixture f;
        const QJsonObject c = f.Json(QStringList(September) << u"--view=connections"_s);
        const QJsonArray rows = c[u"connections"_s].toArray();
        QCOMPARE(rows.size(), 4);
        QCOMPARE(rows[0][u"phone"_s].toDouble(), 30.0);
        QCOMPARE(rows[1][u"phone"_s].toDouble(), 15.0);
        QCOMPARE(rows[0][u"rules"_s].toString(), u"Per minute"_s);
        QVERIFY(rows[2][u"phone"_s].isNull());
        QVERIFY(rows[2][u"rules"_s].isString());
        QCOMPARE(rows[2][u"rules"_s].toString(), QString());
        QVERIFY(rows[3][u"phone"_s].isNull());
        QCOMPARE(c[u"total"_s][u"phone"_s].toDouble(), 45.0);

        f.env.WriteFile(u"bindings.dat"_s, {});
        const QJsonObject plain = f.Json(QStringList(September) << u"--view=connections"_s);
        QVERIFY(!plain[u"connections"_s].toArray()[0].toObject().contains(u"phone"_s));
    }

    // A group's sums over two hosts of its own (HOSTA's two calls, 45 yen, and
    // HOSTC's one, 10 yen): the rule set's in the phone view, the class's in the
    // connections view.
    void sumsOverEveryMemberOfAGroup_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("groups"); // the key of the groups' rows
        QTest::addColumn<QString>("name");   // the field that names a group
        QTest::addColumn<QJsonObject>("sums");
        // clang-format off
        QTest::newRow("rule set, phone view") << u"phone"_s << u"ruleSets"_s << u"rules"_s
            << QJsonObject{{u"rules"_s, u"Per minute"_s}, {u"connections"_s, 3}, {u"seconds"_s, 280}, {u"phone"_s, 55}};
        QTest::newRow("class, connections view") << u"connections"_s << u"classes"_s << u"class"_s
            << QJsonObject{{u"class"_s, 4}, {u"connections"_s, 3}, {u"seconds"_s, 280}, {u"phone"_s, 55}};
        // clang-format on
    }
    void sumsOverEveryMemberOfAGroup()
    {
        QFETCH(QString, view);
        QFETCH(QString, groups);
        QFETCH(QString, name);
        QFETCH(QJsonObject, sums);
        Fixture f;
        f.env.WriteFile(u"bindings.dat"_s,
                        PhoneLine("HOSTA", u"Per minute"_s) + PhoneLine("HOSTC", u"Per minute"_s));
        const QJsonObject out = f.Json(QStringList(September) << u"--view="_s + view);
        QJsonObject shown;
        for (const auto& group : out[groups].toArray())
            if (group[name] == sums[name])
                for (const QString& field : sums.keys())
                    shown[field] = group[field];
        QCOMPARE(shown, sums);
    }

    void yearShowsTheWholeBill()
    {
        Fixture f;
        const QJsonObject year = f.Json({u"--year=1996"_s, u"--tariff=1"_s, u"--view=year"_s});
        const QJsonObject september = year[u"months"_s].toArray()[8].toObject();
        QCOMPARE(september[u"total"_s][u"phone"_s].toDouble(), 45.0);
        QCOMPARE(september[u"total"_s][u"bill"_s].toDouble(),
                 september[u"total"_s][u"charge"_s].toDouble() + 45);
        QCOMPARE(year[u"total"_s][u"phone"_s].toInt(), 45);
        const QString text = QString::fromUtf8(f.Run({u"--year=1996"_s, u"--view=year"_s}).Out);
        QVERIFY(text.contains(u"総額"_s));
    }

    // A rule set's name (UTF-8 in phone.dat and the rule set) may hold what
    // CP932 cannot: each such character is written as "?" and said, once per
    // name, by the line of phone.dat that binds it; UTF-8 and JSON hold it.
    void cp932NamesWhatItCannotHold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("written"); // the name as the CP932 form holds it
        QTest::addColumn<QString>("said");
        // clang-format off
        QTest::newRow("euro, connections") << u"Per € minute"_s << u"connections"_s << u"csv"_s << u"Per ? minute"_s << u"\"€\""_s;
        QTest::newRow("emoji, phone")      << u"Per 😀 minute"_s << u"phone"_s << u"text"_s << u"Per ? minute"_s << u"\"😀\""_s;
        QTest::newRow("two, phone TSV")    << u"€ per 😀"_s << u"phone"_s << u"tsv"_s << u"? per ?"_s << u"\"€\", \"😀\""_s;
        QTest::newRow("CP932 holds it")    << u"分 ～ 円"_s << u"phone"_s << u"text"_s << u"分 ～ 円"_s << QString();
        // clang-format on
    }
    void cp932NamesWhatItCannotHold()
    {
        QFETCH(QString, name);
        QFETCH(QString, view);
        QFETCH(QString, form);
        QFETCH(QString, written);
        QFETCH(QString, said);
        Fixture f;
        f.env.WriteFile(u"r/minutes.rst"_s,
                        QByteArray(Minutes).replace("Per minute", name.toUtf8()));
        f.env.WriteFile(u"r/other.rst"_s, "name = Other\ndefault = (10, 60)\n");
        f.env.WriteFile(u"bindings.dat"_s,
                        PhoneLine("HOSTB", u"Other"_s) + PhoneLine("HOSTA", name));
        const QStringList args = QStringList(September) << u"--view="_s + view;
        const ReportOutput out =
            f.Run(QStringList(args) << u"--format="_s + form << u"--encoding=cp932"_s);
        QCOMPARE(out.ExitCode, 0);
        QVERIFY(DecodeCp932(out.Out).contains(written));
        const QString expected =
            said.isEmpty()
                ? QString()
                : f.phoneDat + u":2: "_s + said + u" in the rule set \""_s + name +
                      u"\", bound to HOSTA, cannot be written in CP932; written as ?\n"_s;
        QCOMPARE(QString::fromUtf8(out.Err), expected);

        // UTF-8, and JSON whatever the encoding asked, hold the name as it is.
        for (const QStringList& whole : {QStringList{u"--format="_s + form},
                                         QStringList{u"--format=json"_s, u"--encoding=cp932"_s}}) {
            const ReportOutput utf8 = f.Run(QStringList(args) << whole);
            QCOMPARE(utf8.ExitCode, 0);
            QVERIFY(QString::fromUtf8(utf8.Out).contains(name));
            QVERIFY2(utf8.Err.isEmpty(), utf8.Err.constData());
        }
    }

    void brokenBoundRuleSetStopsTheReport()
    {
        Fixture f;
        f.env.WriteFile(u"r/broken.rst"_s, "name=Broken\nfrobnicate=1\n");
        f.env.WriteFile(u"bindings.dat"_s,
                        PhoneLine("HOSTA", u"Per minute"_s) + PhoneLine("HOSTC", u"Broken"_s));
        const ReportOutput out = f.Run(QStringList(September) << u"--view=phone"_s);
        QCOMPARE(out.ExitCode, 1);
        QVERIFY(out.Out.isEmpty());
        QVERIFY2(out.Err.contains("broken.rst:2: "), out.Err.constData());
    }

    void checkRules_data()
    {
        // Each row gives the content of a rule file, the exit code expected and a piece of the
        // message; an empty piece means that nothing may be printed.
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("err");
        // clang-format off
        QTest::newRow("good")       << Minutes                                 << 0 << QByteArray();
        QTest::newRow("no default") << QByteArray("name=N\nuse=x\n")           << 1 << QByteArray(".rst:2: ");
        // A warning leaves the exit code at 0, and its message carries the file name without a
        // line number.
        QTest::newRow("warning")    << QByteArray("name=N\non()between()use(1,60)\n") << 0 << QByteArray(".rst: ");
        QTest::newRow("no name")    << QByteArray("default=(1,60)\n")          << 1 << QByteArray(".rst");
        // clang-format on
    }
    void checkRules()
    {
        QFETCH(QByteArray, content);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, err);
        TestEnv env;
        const QString file = env.WriteFile(u"x.rst"_s, content);
        // Checking needs neither a history file nor a year and month.
        const ReportOutput out =
            RunReport({u"--check-rules"_s, file}, {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, exitCode);
        QVERIFY(out.Out.isEmpty());
        // An empty piece needs its own branch, because contains() is true for an empty argument
        // and would let an unexpected message through.
        if (err.isEmpty())
            QVERIFY2(out.Err.isEmpty(), out.Err.constData());
        else
            QVERIFY2(out.Err.startsWith(file.toUtf8()) && out.Err.contains(err),
                     out.Err.constData());
    }
};

QTEST_GUILESS_MAIN(TestPhoneReport)
#include "test_phone_report.moc"
