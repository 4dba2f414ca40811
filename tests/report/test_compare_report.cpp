// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison as the report prints it: a row per tariff and class, then
// each tariff's fee and total, in every form; its JSON keys exactly.
#include "TestSupport.h"
#include "report/Report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// 2 h 3 min 4 s of ROAD 1,2 on a September evening, and a PC-VAN connection
// that changes nothing in the comparison.
ReportOutput RunCompare(const TestEnv& env, const QString& format)
{
    // The NIFTY call lasts 2 × 3600 + 3 × 60 + 4 = 7384 seconds, the figure that every expected
    // table and the JSON build on. It ends at 22:03:04 and yields 0 night seconds in the expected
    // rows, so moving its hours can change the old tariff's night columns too.
    const QString history = env.WriteFile(
        u"history.txt"_s, HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "22:03:04") +
                              HistoryFileLine("PCVAN", "1996/09/02", "20:00:00", "21:00:00"));
    // NIFTY is bound to class 1 and so fills the ROAD 1,2 rows. PCVAN goes to class 3, which has
    // no row in the comparison, where classes 1 and 2 are listed.
    const QString hostDat = env.WriteFile(u"classes.dat"_s, "NIFTY                       |1\r\n"
                                                            "PCVAN                       |3\r\n");
    // One tariff is passed here, yet the expected output lists all three.
    return RunReport({u"--year=1996"_s, u"--month=9"_s, u"--tariff=1"_s, u"--host-dat"_s, hostDat,
                      u"--view=compare"_s, u"--format"_s, format, history},
                     {env.dir.path(), env.state->SettingsFile});
}

} // namespace

// Both tests get their output from RunCompare and build their own TestEnv, so no files or settings
// carry over between rows. Qt Test runs compareViewIsATable once for each row of its _data slot.
class TestCompareReport : public QObject
{
    Q_OBJECT
private slots:
    // The times as the monthly view writes them, the charges as the window's labels.
    void compareViewIsATable_data()
    {
        // The expected value is the output cut at every line feed. The empty string that closes
        // each list therefore stands for the line feed after the last row.
        QTest::addColumn<QString>("format");
        // An empty cell means the tariff has no such figure, while 0 means it has one that came to
        // nothing: the old tariff shows night time, the normal one plain time, the high-speed one
        // extension time. Amounts are rounded for display from unrounded values: 984.5333 shows as
        // 985円, and with the 200円 fee 1184.5333 shows as 1,185円.
        QTest::addColumn<QStringList>("expected");
        // clang-format off
        QTest::newRow("tsv") << u"tsv"_s << QStringList{
            u"kind\t料金体制\t区分\t時間\t深夜時間\t追加時間\t料金\t深夜料金"_s,
            u"class\t通常（96年3月まで)\tROAD 1,2\t2時間03分04秒\t0秒\t\t1,231円\t0円"_s,
            u"class\t通常（96年3月まで)\tROAD 3,4,5\t0秒\t0秒\t\t0円\t0円"_s,
            u"total\t通常（96年3月まで)\t合計料金\t\t\t\t1,231円\t"_s,
            u"class\t通常\tROAD 1,2\t2時間03分04秒\t\t\t985円\t"_s,
            u"class\t通常\tROAD 3,4,5\t0秒\t\t\t0円\t"_s,
            u"fee\t通常\t管理費\t\t\t\t200円\t"_s,
            u"total\t通常\t合計料金\t\t\t\t1,185円\t"_s,
            u"class\t高速対応\tROAD 1,2\t\t\t0秒\t0円\t"_s,
            u"class\t高速対応\tROAD 3,4,5\t\t\t0秒\t0円\t"_s,
            u"fee\t高速対応\t固定料金\t\t\t\t1,800円\t"_s,
            u"total\t高速対応\t合計料金\t\t\t\t1,800円\t"_s,
            QString()};
        // CSV carries keys and bare numbers where TSV has labels and units: old for the tariff
        // name, 7384 for the time, 1231 without a thousands comma. The class names contain a comma
        // and so must be quoted. Lines end in CRLF, and as the split is at the line feed, the
        // carriage return stays on each row.
        QTest::newRow("csv") << u"csv"_s << QStringList{
            u"kind,tariff,class,name,seconds,nightSeconds,extensionSeconds,charge,nightCharge\r"_s,
            u"class,old,1,\"ROAD 1,2\",7384,0,,1231,0\r"_s,
            u"class,old,2,\"ROAD 3,4,5\",0,0,,0,0\r"_s,
            u"total,old,,合計料金,,,,1231,\r"_s,
            u"class,normal,1,\"ROAD 1,2\",7384,,,985,\r"_s,
            u"class,normal,2,\"ROAD 3,4,5\",0,,,0,\r"_s,
            u"fee,normal,,管理費,,,,200,\r"_s,
            u"total,normal,,合計料金,,,,1185,\r"_s,
            u"class,highSpeed,1,\"ROAD 1,2\",,,0,0,\r"_s,
            u"class,highSpeed,2,\"ROAD 3,4,5\",,,0,0,\r"_s,
            u"fee,highSpeed,,固定料金,,,,1800,\r"_s,
            u"total,highSpeed,,合計料金,,,,1800,\r"_s,
            QString()};
        // Columns are padded by display width, with a Japanese character counting as two. The
        // longest tariff name takes 18 columns plus a gap of 2, so 通常, 4 wide, is followed by 16
        // spaces. Rows end at their last filled cell, without trailing blanks.
        QTest::newRow("text") << u"text"_s << QStringList{
            u"1996年09月  料金比較"_s,
            u"料金体制            区分                 時間  深夜時間  追加時間     料金  深夜料金"_s,
            u"通常（96年3月まで)  ROAD 1,2    2時間03分04秒       0秒            1,231円       0円"_s,
            u"通常（96年3月まで)  ROAD 3,4,5            0秒       0秒                0円       0円"_s,
            u"通常（96年3月まで)  合計料金                                       1,231円"_s,
            u"通常                ROAD 1,2    2時間03分04秒                        985円"_s,
            u"通常                ROAD 3,4,5            0秒                          0円"_s,
            u"通常                管理費                                           200円"_s,
            u"通常                合計料金                                       1,185円"_s,
            u"高速対応            ROAD 1,2                                  0秒      0円"_s,
            u"高速対応            ROAD 3,4,5                                0秒      0円"_s,
            u"高速対応            固定料金                                       1,800円"_s,
            u"高速対応            合計料金                                       1,800円"_s,
            QString()};
        // clang-format on
    }
    void compareViewIsATable()
    {
        QFETCH(QString, format);
        QFETCH(QStringList, expected);
        TestEnv env;
        const ReportOutput out = RunCompare(env, format);
        // QCOMPARE leaves the test on failure, so a run that failed is reported by its exit code
        // and not as a long list mismatch.
        QCOMPARE(out.ExitCode, 0);
        QCOMPARE(QString::fromUtf8(out.Out).split(u'\n'), expected);
    }

    // Exactly these keys: every charge and total the window's unrounded value
    // to 1/10,000 yen, each class with the times its tariff shows; the old
    // tariff, gone in September 1996, does not compete.
    void compareViewAsJson()
    {
        TestEnv env;
        const ReportOutput out = RunCompare(env, u"json"_s);
        QCOMPARE(out.ExitCode, 0);
        // Parsing the expected text makes key order and spacing irrelevant. The charges follow
        // from 7384 seconds: 1230.6667 is 10 yen a minute, 984.5333 is 8 yen a minute. The old
        // tariff has a fee of 0 here, though the tables print no fee row for it.
        const QJsonObject expected =
            QJsonDocument::fromJson(
                "{"
                "\"schema\": 1, \"view\": \"compare\", \"year\": 1996, \"month\": 9,"
                "\"tariffs\": ["
                "{\"tariff\": \"old\", \"name\": \"通常（96年3月まで)\", \"fee\": 0, \"total\": "
                "1230.6667,"
                "\"classes\": [{\"class\": 1, \"seconds\": 7384, \"nightSeconds\": 0, \"charge\": "
                "1230.6667,"
                "\"nightCharge\": 0},"
                "{\"class\": 2, \"seconds\": 0, \"nightSeconds\": 0, \"charge\": 0,"
                "\"nightCharge\": 0}]},"
                "{\"tariff\": \"normal\", \"name\": \"通常\", \"fee\": 200, \"total\": 1184.5333,"
                "\"classes\": [{\"class\": 1, \"seconds\": 7384, \"charge\": 984.5333},"
                "{\"class\": 2, \"seconds\": 0, \"charge\": 0}]},"
                "{\"tariff\": \"highSpeed\", \"name\": \"高速対応\", \"fee\": 1800, \"total\": "
                "1800,"
                "\"classes\": [{\"class\": 1, \"extensionSeconds\": 0, \"charge\": 0},"
                "{\"class\": 2, \"extensionSeconds\": 0, \"charge\": 0}]}],"
                "\"cheapest\": [\"normal\"]}")
                .object();
        // A typing error in the literal would make fromJson return a null document and so an empty
        // object, which would equal the result of unparsable output. This check rules that out.
        QVERIFY(!expected.isEmpty());
        QCOMPARE(QJsonDocument::fromJson(out.Out).object(), expected);
    }
};

// The guiless main creates a QCoreApplication, so no display is needed. The moc file has to be
// included because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCompareReport)
#include "test_compare_report.moc"
