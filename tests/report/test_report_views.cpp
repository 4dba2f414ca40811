// SPDX-License-Identifier: GPL-3.0-or-later
// The year and connections views, the CSV form and the CP932 encoding, held
// against the monthly view and the comparison that they are built on.
#include "TestSupport.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "format/Forms.h"
#include "report/Report.h"
#include "tally/TariffClasses.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// A history line of a host whose name is given in the system's code page.
QByteArray Line(const QByteArray& host, const char* date, const char* in, const char* out)
{
    return EncodeCp932(
        HistoryLine(DecodeCp932(host), QLatin1String(date), QLatin1String(in), QLatin1String(out)) +
        u"\r\n"_s);
}

QByteArray HostLine(const QByteArray& host, int cls)
{
    return host.leftJustified(28, ' ') + "|" + QByteArray::number(cls) + "\r\n";
}

const QByteArray Road12 = "NIFTY 1,2";
const QStringList TariffWords{u"old"_s, u"normal"_s, u"highSpeed"_s}; // as JSON and CSV name them
const QByteArray Road345 = "NIFTY 3,4,5";
// A name that a CSV field has to quote, and one in the system's code page.
const QByteArray Quoted = "KO,\"Q\" NET";
const QByteArray Kanji = QByteArray("\x82\xcb\x82\xb1 BBS"); // ねこ BBS in CP932

// September 1996 crosses the high-speed allowance in the middle of its third
// connection (2 h + 40 min + 30 min of 3 h); both ROAD classes, night and day,
// every PC-VAN class, an unset host, a damaged line; August has one connection.
struct Fixture
{
    Fixture()
    {
        history = env.WriteFile(u"history.txt"_s,
                                Line(Road12, "1996/09/01", "04:00:00", "06:00:00") +
                                    Line(Road345, "1996/09/01", "20:00:00", "20:40:00") +
                                    Line(Road345, "1996/09/02", "20:00:00", "20:30:00") +
                                    Line(Road12, "1996/09/03", "23:50:00", "00:20:07") +
                                    Line("PCVAN4", "1996/09/03", "10:00:00", "10:00:01") +
                                    Line("PCVAN4", "1996/09/04", "10:00:00", "10:00:02") +
                                    Line("PCVAN5", "1996/09/04", "10:00:00", "10:01:40") +
                                    Line("PCVAN5", "1996/09/05", "10:00:00", "10:00:04") +
                                    Line("PCVAN3", "1996/09/05", "10:00:00", "15:10:00") +
                                    Line("PCVAN6", "1996/09/06", "10:00:00", "10:00:00") +
                                    Line(Quoted, "1996/09/06", "11:00:00", "11:05:00") +
                                    Line(Kanji, "1996/09/07", "11:00:00", "11:01:00") +
                                    Line(Road12, "1996/09/xx", "11:00:00", "11:01:00") +
                                    Line(Road12, "1996/08/31", "11:00:00", "11:01:00") +
                                    Line(Road12, "1996/09/30", "03:00:00", "12:00:00"));
        hostDat = env.WriteFile(u"classes.dat"_s,
                                HostLine(Road12, 1) + HostLine(Road345, 2) + HostLine("PCVAN3", 3) +
                                    HostLine("PCVAN4", 4) + HostLine("PCVAN5", 5) +
                                    HostLine("PCVAN6", 6) + HostLine(Quoted, 1));
    }
    ReportOutput Run(QStringList args) const
    {
        return RunReport(args << u"--host-dat"_s << hostDat << history,
                         {env.dir.path(), env.state->SettingsFile});
    }
    QJsonObject Json(const QStringList& args) const
    {
        const ReportOutput out = Run(QStringList(args) << u"--format=json"_s);
        return QJsonDocument::fromJson(out.Out).object();
    }
    TestEnv env;
    QString history, hostDat;
};

// The sample data of examples/: seven months from December 1995 (or another
// history of the sample's hosts).
ReportOutput RunOnSample(const QStringList& args, const TestEnv& env, QString history = {})
{
    const QString dir = QStringLiteral(KELBRIN_EXAMPLES);
    if (history.isEmpty())
        history = dir + u"/history.txt"_s;
    return RunReport(args + QStringList{u"--host-dat"_s, dir + u"/host.dat"_s, history},
                     {env.dir.path(), env.state->SettingsFile});
}

QJsonObject SampleJson(const QStringList& args, const TestEnv& env, const QString& history = {})
{
    const ReportOutput out = RunOnSample(QStringList(args) << u"--format=json"_s, env, history);
    if (out.ExitCode != 0)
        qWarning("%s", out.Err.constData());
    return QJsonDocument::fromJson(out.Out).object();
}

// Every class of the connections view against the monthly view: seconds and
// connections equal; the charges equal where they are priced connection by
// connection, within the yen that the old tariff's month rounding can make.
void CheckConnectionTotals(const QJsonObject& monthly, const QJsonObject& connections)
{
    QCOMPARE(connections[u"tariffSystem"_s], monthly[u"tariffSystem"_s]);
    QCOMPARE(connections[u"total"_s][u"seconds"_s], monthly[u"total"_s][u"seconds"_s]);
    QCOMPARE(connections[u"total"_s][u"connections"_s], monthly[u"total"_s][u"connections"_s]);
    const bool old = monthly[u"tariffSystem"_s].toInt() == 0;
    QMap<int, QJsonObject> byClass;
    for (const auto& c : connections[u"classes"_s].toArray())
        byClass[c[u"class"_s].toInt()] = c.toObject();
    QMap<int, QJsonObject> rows;
    for (const auto& c : monthly[u"classes"_s].toArray()) {
        const int cls = c[u"class"_s].toInt();
        const QJsonObject mine = byClass.value(cls);
        QCOMPARE(mine[u"seconds"_s], c[u"seconds"_s]);
        QCOMPARE(mine[u"connections"_s], c[u"connections"_s]);
        if (cls == 1 || cls == 2 || cls == 4 || cls == 5) {
            const double sum = mine[u"charge"_s].toDouble();
            const double month = c[u"charge"_s].toDouble();
            if (old && cls <= 2)
                QVERIFY2(std::abs(std::round(sum) - std::round(month)) <= 1,
                         qPrintable(u"class %1: %2 against %3"_s.arg(cls).arg(sum).arg(month)));
            else
                QCOMPARE(sum, month);
        } else {
            QVERIFY(!mine.contains(u"charge"_s));
        }
    }
}

// Parses CSV with Python's csv module and gives the records back as JSON.
QJsonArray ReadCsv(const QByteArray& csv)
{
    const QString python = QStandardPaths::findExecutable(u"python3"_s);
    if (python.isEmpty())
        return {};
    QProcess p;
    p.start(python, {u"-c"_s, u"import csv, io, json, sys\n"
                              "text = io.TextIOWrapper(sys.stdin.buffer, encoding='utf-8', "
                              "newline='')\n"
                              "json.dump(list(csv.reader(text, strict=True)), sys.stdout)\n"_s});
    p.write(csv);
    p.closeWriteChannel();
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QJsonDocument::fromJson(p.readAllStandardOutput()).array();
}

} // namespace

class TestReportViews : public QObject
{
    Q_OBJECT
private slots:
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        // clang-format off
        QTest::newRow("year with a month")     << QStringList{u"--view=year"_s, u"--year=1996"_s, u"--month=9"_s, u"h.txt"_s};
        QTest::newRow("unknown encoding")      << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--encoding=latin1"_s, u"h.txt"_s};
        // clang-format on
    }
    void usageErrors()
    {
        QFETCH(QStringList, args);
        TestEnv env;
        const ReportOutput out = RunReport(args, {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 2);
        QVERIFY(out.Out.isEmpty());
        // Its one line, then where the whole usage is.
        QCOMPARE(out.Err.count('\n'), 2);
        QVERIFY(out.Err.endsWith("\nTry 'kelbrin-tally --help'.\n"));
    }

    // Every month of the year is the monthly view of that month plus the
    // comparison's three totals; the year adds them up.
    void yearIsTwelveMonthsAndComparisons_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("tariff");
        QTest::addColumn<int>("blankAfter"); // a blank line after this line of the sample; 0: none
        QTest::newRow("1995 old") << u"1995"_s << u"0"_s << 0;
        QTest::newRow("1996 normal") << u"1996"_s << u"1"_s << 0;
        QTest::newRow("1996 high-speed") << u"1996"_s << u"2"_s << 0;
        // The history ends in the middle of May: none of its lines after counts.
        QTest::newRow("1996 normal, a blank line in May") << u"1996"_s << u"1"_s << 160;
    }
    void yearIsTwelveMonthsAndComparisons()
    {
        QFETCH(QString, year);
        QFETCH(QString, tariff);
        QFETCH(int, blankAfter);
        TestEnv env;
        QString history;
        if (blankAfter > 0) {
            QFile sample(QStringLiteral(KELBRIN_EXAMPLES) + u"/history.txt"_s);
            QVERIFY(sample.open(QIODevice::ReadOnly));
            QByteArray bytes = sample.readAll();
            qsizetype at = 0;
            for (int i = 0; i < blankAfter; ++i)
                at = bytes.indexOf("\r\n", at) + 2;
            history = env.WriteFile(u"blank.txt"_s, bytes.insert(at, "\r\n"));
        }
        const QStringList common{u"--year"_s, year, u"--tariff"_s, tariff};
        const QJsonObject y = SampleJson(QStringList(common) << u"--view=year"_s, env, history);
        const QJsonArray months = y[u"months"_s].toArray();
        QCOMPARE(months.size(), 12);
        qint64 seconds = 0, connections = 0, charge = 0;
        std::array<qint64, 3> costs{};
        for (int m = 1; m <= 12; ++m) {
            const QStringList month = QStringList(common) << u"--month"_s << QString::number(m);
            QJsonObject monthly = SampleJson(month, env, history);
            monthly.remove(u"view"_s);
            monthly.remove(u"schema"_s);
            QJsonObject mine = months[m - 1].toObject();
            const QJsonArray tariffs = mine.take(u"tariffs"_s).toArray();
            const QJsonArray chosen = mine.take(u"cheapest"_s).toArray();
            QCOMPARE(mine, monthly);

            const QJsonArray compared =
                SampleJson(QStringList(month) << u"--view=compare"_s, env, history)[u"tariffs"_s]
                    .toArray();
            std::array<qint64, 3> yen{};
            QCOMPARE(tariffs.size(), 3);
            for (int t = 0; t < 3; ++t) {
                QCOMPARE(tariffs[t][u"tariff"_s].toString(), TariffWords[t]);
                QCOMPARE(tariffs[t][u"total"_s], compared[t][u"total"_s]);
                yen[static_cast<size_t>(t)] = std::llround(compared[t][u"total"_s].toDouble());
            }
            // The old tariff competes only while it was offered, up to March 1996.
            const int first = year.toInt() * 100 + m < 199604 ? 0 : 1;
            const qint64 least = *std::min_element(yen.begin() + first, yen.end());
            QJsonArray cheapest;
            for (int t = 0; t < 3; ++t) {
                if (t >= first && yen[static_cast<size_t>(t)] == least)
                    cheapest.append(TariffWords[t]);
                costs[static_cast<size_t>(t)] += yen[static_cast<size_t>(t)];
            }
            QCOMPARE(chosen, cheapest);

            const QJsonObject total = monthly[u"total"_s].toObject();
            seconds += total[u"seconds"_s].toInteger();
            connections += total[u"connections"_s].toInteger();
            charge += std::llround(total[u"charge"_s].toDouble());
        }
        const QJsonObject total = y[u"total"_s].toObject();
        QCOMPARE(total[u"seconds"_s].toInteger(), seconds);
        QCOMPARE(total[u"connections"_s].toInteger(), connections);
        QCOMPARE(total[u"charge"_s].toInteger(), charge);
        for (int t = 0; t < 3; ++t)
            QCOMPARE(y[u"tariffs"_s][t][u"total"_s].toInteger(), costs[static_cast<size_t>(t)]);
    }

    // The text rows show each month as the monthly view's totals row shows it.
    void yearRowsShowTheMonthlyTotalsRow()
    {
        TestEnv env;
        const ReportOutput out = RunOnSample(
            {u"--view=year"_s, u"--year=1996"_s, u"--tariff=1"_s, u"--format=tsv"_s}, env);
        QCOMPARE(out.ExitCode, 0);
        const QStringList lines = QString::fromUtf8(out.Out).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 14);
        QCOMPARE(lines[0], u"kind\t月\t料金体制\t通信時間\t課金\t接続回数\t通常（96年3月まで)\t"
                           "通常\t高速対応\t最安"_s);
        for (int m = 1; m <= 12; ++m) {
            const ReportOutput monthly = RunOnSample(
                {u"--year=1996"_s, u"--tariff=1"_s, u"--format=tsv"_s, u"--month=%1"_s.arg(m)},
                env);
            QStringList totals{u"0秒"_s, u"0"_s, u"0"_s};
            for (const QString& row : QString::fromUtf8(monthly.Out).split(u'\n'))
                if (row.startsWith(u"total\t合計\t"_s))
                    totals = row.split(u'\t').mid(2);
            const QStringList cells = lines[m].split(u'\t');
            QCOMPARE(cells[0], u"month"_s);
            QCOMPARE(cells[1], u"%1月"_s.arg(m, 2, 10, QLatin1Char('0')));
            QCOMPARE(cells.mid(3, 3), totals);
        }
        // Months up to March 1996 know only the old tariff; after it the fee
        // is due also in a month without a connection.
        QCOMPARE(lines[3].split(u'\t')[2], u"0"_s);
        QCOMPARE(lines[12].split(u'\t').mid(2, 4),
                 (QStringList{u"1"_s, u"0秒"_s, u"200"_s, u"0"_s}));
        QVERIFY(lines[13].startsWith(u"total\t合計\t\t"_s));
    }

    // Two tariffs that cost the same yen both cost least, in every month and over
    // the year: every form names both. The old tariff, offered until March 1996,
    // competes only in the months it was offered.
    void yearNamesEveryCheapestTariff_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("logout"); // of one ROAD 1,2 connection from 13:00 a month
        QTest::addColumn<QList<int>>("cheapest");
        // 100 minutes: 1,000 yen at 10 yen a minute; 800 yen at 8 and the 200-yen fee.
        QTest::newRow("old and normal") << u"1995"_s << u"14:40:00"_s << QList<int>{0, 1};
        QTest::newRow("old no longer offered") << u"1997"_s << u"14:40:00"_s << QList<int>{1};
        // 340 minutes: 2,720 + 200 yen; 1,800 yen and 160 minutes beyond the allowance at 7.
        QTest::newRow("normal and high-speed") << u"1997"_s << u"18:40:00"_s << QList<int>{1, 2};
    }
    void yearNamesEveryCheapestTariff()
    {
        QFETCH(QString, year);
        QFETCH(QString, logout);
        QFETCH(QList<int>, cheapest);
        TestEnv env;
        QByteArray history;
        for (int m = 1; m <= 12; ++m)
            history +=
                Line(Road12, qPrintable(u"%1/%2/10"_s.arg(year).arg(m, 2, 10, QLatin1Char('0'))),
                     "13:00:00", qPrintable(logout));
        const QStringList args{u"--view=year"_s,
                               u"--year="_s + year,
                               u"--tariff=0"_s,
                               u"--host-dat"_s,
                               env.WriteFile(u"classes.dat"_s, HostLine(Road12, 1)),
                               env.WriteFile(u"history.txt"_s, history)};
        const auto run = [&](const QString& form) {
            const ReportOutput out = RunReport(QStringList(args) << u"--format"_s << form,
                                               {env.dir.path(), env.state->SettingsFile});
            [&] { QCOMPARE(out.ExitCode, 0); }();
            return out.Out;
        };
        const QStringList names{u"通常（96年3月まで)"_s, u"通常"_s, u"高速対応"_s};
        QStringList named, words;
        QJsonArray expected;
        for (const int t : cheapest) {
            named << names[t];
            words << TariffWords[t];
            expected.append(TariffWords[t]);
        }
        const QString both = named.join(u'・');

        const QJsonObject json = QJsonDocument::fromJson(run(u"json"_s)).object();
        for (const auto& month : json[u"months"_s].toArray())
            QCOMPARE(month[u"cheapest"_s].toArray(), expected);
        QCOMPARE(json[u"cheapest"_s].toArray(), expected);

        // Twelve months and the year, each record's last field.
        const auto lastFields = [](const QByteArray& out, const QString& end, QChar separator,
                                   int skip) {
            QStringList fields;
            for (const QString& record :
                 QString::fromUtf8(out).split(end, Qt::SkipEmptyParts).mid(skip))
                fields << record.section(separator, -1);
            return fields;
        };
        const QStringList all(13, both);
        QCOMPARE(lastFields(run(u"csv"_s), u"\r\n"_s, u',', 1), QStringList(13, words.join(u' ')));
        QCOMPARE(lastFields(run(u"tsv"_s), u"\n"_s, u'\t', 1), all);
        // The text form's last column is right-aligned: a line ends with its text.
        QCOMPARE(lastFields(run(u"text"_s), u"\n"_s, u' ', 2), all);
    }

    void connectionsTotalsEqualTheMonthlyView_data()
    {
        QTest::addColumn<QString>("tariff");
        QTest::newRow("old") << u"0"_s;
        QTest::newRow("normal") << u"1"_s;
        QTest::newRow("high-speed") << u"2"_s;
    }
    void connectionsTotalsEqualTheMonthlyView()
    {
        QFETCH(QString, tariff);
        Fixture f;
        const QStringList args{u"--year=1996"_s, u"--month=9"_s, u"--tariff"_s, tariff};
        CheckConnectionTotals(f.Json(args), f.Json(QStringList(args) << u"--view=connections"_s));

        TestEnv env;
        for (int m : {12, 1, 2, 3, 4, 5, 6}) {
            const QStringList month{m == 12 ? u"--year=1995"_s : u"--year=1996"_s,
                                    u"--month=%1"_s.arg(m), u"--tariff"_s, tariff};
            CheckConnectionTotals(SampleJson(month, env),
                                  SampleJson(QStringList(month) << u"--view=connections"_s, env));
        }
    }

    // A stored setting outside 0..2 (only an edited settings file holds one)
    // prices classes 1 and 2 by the high-speed rule, with no fee and no
    // extension time shown, in the monthly figures and the connections alike.
    void storedTariffOutsideTheSystems_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("-1") << u"-1"_s;
        QTest::newRow("3") << u"3"_s;
        QTest::newRow("7") << u"7"_s;
    }
    void storedTariffOutsideTheSystems()
    {
        QFETCH(QString, stored);
        Fixture f;
        QVERIFY(SaveSetting(*f.env.state, u"kakin"_s, stored));
        const QStringList args{u"--year=1996"_s, u"--month=9"_s};
        const QJsonObject monthly = f.Json(args);
        QCOMPARE(monthly[u"tariffSystem"_s].toInt(), stored.toInt());
        QVERIFY(monthly[u"fee"_s].isDouble());
        QCOMPARE(monthly[u"fee"_s].toInteger(), 0);
        QVERIFY(monthly[u"allowance"_s].isNull());
        // The allowance of 3 h ends in the third connection: 40 + 30 min of ROAD 3,4,5
        // and 2 h 30 min 7 s of ROAD 1,2 leave 10 min 7 s and 9 h beyond it.
        QMap<int, QJsonObject> classes;
        for (const auto& c : monthly[u"classes"_s].toArray())
            classes[c[u"class"_s].toInt()] = c.toObject();
        QCOMPARE(classes[1][u"charge"_s].toDouble(),
                 ChargeUnder(1, Tariff::HighSpeedSystem,
                             Currency::FromWhole(classes[1][u"extensionSeconds"_s].toInteger()))
                     .ToDouble());
        QVERIFY(classes[1][u"extensionSeconds"_s].toInteger() > 0);
        for (const auto& row : monthly[u"rows"_s].toArray()) {
            const QJsonArray cells = row.toArray();
            QVERIFY2(!cells[1].toString().contains(u'('), qPrintable(cells[1].toString()));
            QVERIFY(!cells[0].toString().startsWith(u"ニフティー"_s));
        }
        CheckConnectionTotals(monthly, f.Json(QStringList(args) << u"--view=connections"_s));
        const QString text = QString::fromUtf8(f.Run(QStringList(args) << u"--format=csv"_s).Out);
        QVERIFY(!text.contains(u"ニフティー"_s));
    }

    void connectionRows()
    {
        Fixture f;
        const ReportOutput out =
            f.Run({u"--year=1996"_s, u"--month=9"_s, u"--tariff=2"_s, u"--view=connections"_s});
        QCOMPARE(out.ExitCode, 0);
        // The damaged line has no row and is named as in the monthly view.
        QVERIFY2(out.Err.endsWith(":13: damaged day or time values; line skipped\n") &&
                     out.Err.count('\n') == 1,
                 out.Err.constData());
        const QJsonArray rows = f.Json({u"--year=1996"_s, u"--month=9"_s, u"--tariff=2"_s,
                                        u"--view=connections"_s})[u"connections"_s]
                                    .toArray();
        QList<int> lines;
        for (const auto& r : rows)
            lines << r[u"line"_s].toInt();
        QCOMPARE(lines, (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 15}));

        const QJsonObject first = rows[0].toObject();
        QCOMPARE(first[u"host"_s].toString(), u"NIFTY 1,2"_s);
        QCOMPARE(first[u"day"_s].toInt(), 1);
        QCOMPARE(first[u"login"_s].toString(), u"04:00:00"_s);
        QCOMPARE(first[u"night"_s].toBool(), true);
        QCOMPARE(first[u"charge"_s].toDouble(), 0.0);
        // 2 h + 40 min + 30 min: the allowance runs out 20 minutes into the third
        // connection, whose last 10 minutes cost 15 yen a minute.
        QCOMPARE(rows[2][u"charge"_s].toDouble(), 150.0);
        // After midnight: 30 min 7 s, all beyond the allowance, at 7 yen a minute.
        QCOMPARE(rows[3][u"seconds"_s].toInt(), 1807);
        QCOMPARE(rows[3][u"logout"_s].toString(), u"00:20:07"_s);
        QCOMPARE(rows[3][u"night"_s].toBool(), false);
        QCOMPARE(rows[3][u"charge"_s].toDouble(), 210.8167);
        // Classes 3 and 6 are charged by the month, class 0 not at all.
        QVERIFY(rows[8][u"charge"_s].isNull());
        QVERIFY(rows[9][u"charge"_s].isNull());
        QCOMPARE(rows[11][u"class"_s].toInt(), 0);
        QVERIFY(rows[11][u"charge"_s].isNull());

        // Under the old tariff each connection has its window's rate.
        const QJsonArray old = f.Json({u"--year=1996"_s, u"--month=9"_s, u"--tariff=0"_s,
                                       u"--view=connections"_s})[u"connections"_s]
                                   .toArray();
        QCOMPARE(old[0][u"charge"_s].toDouble(), 960.0);  // 2 h at 8 yen
        QCOMPARE(old[1][u"charge"_s].toDouble(), 1000.0); // 40 min at 25 yen
    }

    void connectionsText()
    {
        Fixture f;
        const ReportOutput out =
            f.Run({u"--year=1996"_s, u"--month=9"_s, u"--tariff=1"_s, u"--view=connections"_s});
        const QStringList lines = QString::fromUtf8(out.Out).split(u'\n');
        QCOMPARE(lines[0], u"1996年09月  料金体制 1"_s);
        QVERIFY(lines[1].startsWith(u"行  日  ホスト名"_s));
        QVERIFY(lines[2].startsWith(u" 1   1  NIFTY 1,2 "_s));
        QVERIFY(lines[2].endsWith(u"2時間00分00秒  深夜    960"_s));
        QVERIFY(lines[13].contains(u"ねこ BBS"_s));
    }

    // A standard reader gets back every field, names with commas and quotes
    // included, from every view; records end with CR LF.
    void csvParses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("records");
        // clang-format off
        QTest::newRow("monthly")     << QStringList{u"--month=9"_s} << 1 + 6 + 1 + 1;
        QTest::newRow("daily")       << QStringList{u"--month=9"_s, u"--view=daily"_s} << 1 + 31 * 6;
        QTest::newRow("compare")     << QStringList{u"--month=9"_s, u"--view=compare"_s} << 1 + 3 * 2 + 2 + 3;
        QTest::newRow("year")        << QStringList{u"--view=year"_s} << 1 + 12 + 1;
        QTest::newRow("connections") << QStringList{u"--month=9"_s, u"--view=connections"_s} << 1 + 13 + 7 + 1;
        // clang-format on
    }
    void csvParses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, records);
        Fixture f;
        const ReportOutput out =
            f.Run(args << u"--year=1996"_s << u"--tariff=2"_s << u"--format=csv"_s);
        QCOMPARE(out.ExitCode, 0);
        QCOMPARE(out.Out.count("\r\n"), records);
        QCOMPARE(out.Out.count('\n'), records);
        QVERIFY(out.Out.endsWith("\r\n"));
        const QJsonArray rows = ReadCsv(out.Out);
        QVERIFY2(!rows.isEmpty(), "python3's csv module did not read the output");
        QCOMPARE(rows.size(), records);
        for (const auto& row : rows)
            QCOMPARE(row.toArray().size(), rows[0].toArray().size());

        const QString view = args.filter(u"--view="_s).value(0);
        if (view == u"--view=connections"_s) {
            QCOMPARE(rows[0].toArray()[3].toString(), u"host"_s);
            QCOMPARE(rows[11][3].toString(), u"KO,\"Q\" NET"_s);
            QCOMPARE(rows[11][5].toString(), u"NIfty-serve ROAD 1,2"_s);
            QCOMPARE(rows[12][3].toString(), u"ねこ BBS"_s);
            QCOMPARE(rows[3][8].toString(), u"1800"_s); // seconds
            QCOMPARE(rows[3][10].toString(), u"150"_s); // yen
        } else if (view.isEmpty()) {
            QCOMPARE(rows[2][2].toString(), u"NIfty-serve ROAD 1,2"_s);
            QCOMPARE(rows[6][2].toString(), u"PC-VAN(300～2400bps 従量制) "_s);
            // A spreadsheet's rows: what each is, and the totals' name without padding.
            QCOMPARE(rows[8][0].toString(), u"total"_s);
            QCOMPARE(rows[8][2].toString(), u"合計"_s);
        }
    }

    // A field that starts or ends with a blank is quoted: some readers drop
    // unquoted blanks (Python's keeps them, so the bytes themselves are checked).
    void csvQuotesEdgeBlanks_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("field");
        const QString pcvan5 = u"PC-VAN(300～2400bps 従量制) "_s;
        // clang-format off
        QTest::newRow("monthly name")      << QStringList{}                         << pcvan5;
        QTest::newRow("connections class") << QStringList{u"--view=connections"_s} << pcvan5;
        QTest::newRow("connections host")  << QStringList{u"--view=connections"_s} << u" LEAD NET"_s;
        // clang-format on
    }
    void csvQuotesEdgeBlanks()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, field);
        TestEnv env;
        const QByteArray lead = " LEAD NET";
        args << u"--year=1996"_s << u"--month=9"_s << u"--format=csv"_s << u"--host-dat"_s
             << env.WriteFile(u"classes.dat"_s, HostLine(lead, 5))
             << env.WriteFile(u"history.txt"_s, Line(lead, "1996/09/03", "10:00:00", "10:01:40"));
        const ReportOutput out = RunReport(args, {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 0);
        const QByteArray quoted = (u",\""_s + field + u"\","_s).toUtf8();
        QVERIFY2(out.Out.contains(quoted), out.Out.constData());
        QVERIFY(!out.Out.contains((u',' + field + u',').toUtf8()));
    }

    // cp932 is the same output in the system's code page; JSON stays UTF-8.
    void cp932DecodesToTheUtf8Output_data()
    {
        QTest::addColumn<QStringList>("args");
        const QStringList views{u"--month=9"_s, u"--month=9 --view=daily"_s,
                                u"--month=9 --view=compare"_s, u"--view=year"_s,
                                u"--month=9 --view=connections"_s};
        for (const QString& view : views)
            for (const QString& form : {u"text"_s, u"tsv"_s, u"csv"_s})
                QTest::newRow(qPrintable(view + u' ' + form))
                    << (view.split(u' ') << u"--format"_s << form);
    }
    void cp932DecodesToTheUtf8Output()
    {
        QFETCH(QStringList, args);
        Fixture f;
        args << u"--year=1996"_s << u"--tariff=2"_s;
        const ReportOutput utf8 = f.Run(args);
        const ReportOutput cp932 = f.Run(QStringList(args) << u"--encoding=cp932"_s);
        QCOMPARE(cp932.ExitCode, 0);
        const bool japanese =
            std::any_of(utf8.Out.begin(), utf8.Out.end(), [](char c) { return (c & 0x80) != 0; });
        QCOMPARE(cp932.Out != utf8.Out, japanese);
        QCOMPARE(DecodeCp932(cp932.Out), QString::fromUtf8(utf8.Out));
        QCOMPARE(EncodeCp932(QString::fromUtf8(utf8.Out)), cp932.Out);
    }

    // A line that held bytes CP932 leaves undefined is named on standard error,
    // before the damaged lines, and its host is written back as the same bytes.
    void undefinedBytesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("host");
        QTest::addColumn<bool>("named");
        // clang-format off
        QTest::newRow("0x80")              << QByteArray("X\x80 NET")     << true;
        QTest::newRow("0xA0")              << QByteArray("X\xa0 NET")     << true;
        QTest::newRow("0xFD")              << QByteArray("X\xfd NET")     << true;
        QTest::newRow("0xFF")              << QByteArray("X\xff")         << true;
        QTest::newRow("lead, then blank")  << QByteArray("X\x81 NET")     << true;
        QTest::newRow("undefined pair")    << QByteArray("X\x85\x40 NET") << true;
        QTest::newRow("defined pair")      << QByteArray("X\x82\xcb NET") << false;
        QTest::newRow("half-width kana")   << QByteArray("X\xb1 NET")     << false;
        // clang-format on
    }
    void undefinedBytesAreNamed()
    {
        QFETCH(QByteArray, host);
        QFETCH(bool, named);
        TestEnv env;
        const QStringList args{
            u"--view=connections"_s,
            u"--year=1996"_s,
            u"--month=9"_s,
            u"--tariff=0"_s,
            u"--format=csv"_s,
            u"--encoding=cp932"_s,
            u"--host-dat"_s,
            env.WriteFile(u"classes.dat"_s, HostLine(host, 5)),
            env.WriteFile(u"history.txt"_s,
                          Line(Road12, "1996/09/01", "10:00:00", "10:01:00") +
                              Line(host, "1996/09/02", "10:00:00", "10:01:40") +
                              Line(Road12, "1996/09/xx", "10:00:00", "10:01:00"))};
        const QByteArray history = QFile::encodeName(args.last());
        const ReportOutput out = RunReport(args, {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 0);
        const QByteArray undefined =
            named ? history + ":2: bytes that CP932 does not define; kept as they were\n" : "";
        QCOMPARE(out.Err, undefined + history + ":3: damaged day or time values; line skipped\n");
        // Its own class, from the host.dat line with the same bytes.
        QVERIFY2(out.Out.contains("," + host + ",5,"), out.Out.constData());
    }

    // A TAB in a host name is one blank in the TSV and text forms, which keep
    // their columns; CSV quotes the field as it is.
    void tabInAHostName_data()
    {
        QTest::addColumn<QString>("view");
        for (const QString& view : {u"connections"_s, u"monthly"_s, u"daily"_s, u"year"_s})
            QTest::newRow(qPrintable(view)) << view;
    }
    void tabInAHostName()
    {
        QFETCH(QString, view);
        TestEnv env;
        const QByteArray tab = "TAB\tNET";
        QStringList args{u"--view"_s,
                         view,
                         u"--year=1996"_s,
                         u"--host-dat"_s,
                         env.WriteFile(u"classes.dat"_s, HostLine(tab, 5) + HostLine(Road12, 1)),
                         env.WriteFile(u"history.txt"_s,
                                       Line(tab, "1996/09/02", "10:00:00", "10:01:40") +
                                           Line(Road12, "1996/09/03", "20:00:00", "21:00:00"))};
        if (view != u"year"_s)
            args << u"--month=9"_s;
        const auto run = [&](const QString& form) {
            const ReportOutput out = RunReport(QStringList(args) << u"--format"_s << form,
                                               {env.dir.path(), env.state->SettingsFile});
            return QString::fromUtf8(out.Out);
        };
        QStringList tsv = run(u"tsv"_s).split(u'\n');
        QCOMPARE(tsv.takeLast(), QString());
        for (const QString& line : tsv)
            QCOMPARE(line.count(u'\t'), tsv[0].count(u'\t'));
        const QString text = run(u"text"_s);
        QVERIFY(!text.contains(u'\t'));
        const QString csv = run(u"csv"_s);
        if (view == u"connections"_s) {
            QVERIFY(tsv.join(u'\n').contains(u"\tTAB NET\t"_s));
            QVERIFY(text.contains(u"  TAB NET  "_s));
            QVERIFY(csv.contains(u",\"TAB\tNET\","_s));
        }
        QVERIFY(!csv.contains(u"TAB NET"_s));
    }

    // The writers themselves, with every character that would end a line or a
    // field (a history line holds no CR or LF, a table may).
    void writersKeepOneLinePerRow_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("TAB") << u"A\tB"_s << u"A B"_s;
        QTest::newRow("CR") << u"A\rB"_s << u"A B"_s;
        QTest::newRow("LF") << u"A\nB"_s << u"A B"_s;
        QTest::newRow("CR LF") << u"A\r\nB"_s << u"A  B"_s;
        QTest::newRow("at the ends") << u"\tAB\n"_s << u" AB "_s;
    }
    void writersKeepOneLinePerRow()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        format::Table t;
        t.Title = u"T"_s;
        t.Columns = {format::Column{u"名前"_s, u"name"_s, format::Everywhere, true},
                     format::Column{u"回数"_s, u"count"_s}};
        t.Rows << format::Row{{format::Cell(name), format::Cell::Count(1234)}};
        t.Rows << format::Row{{format::Cell(u"Z"_s), format::Cell::Count(5)}};
        QCOMPARE(format::TsvForm(t), u"名前\t回数\n"_s + shown + u"\t1,234\nZ\t5\n"_s);
        // Columns as wide as "名前" (4) or the name, and "1,234" (5).
        const qsizetype width = qMax<qsizetype>(4, shown.size());
        const QString text = format::TextForm(t);
        QCOMPARE(text, u"T\n"_s + u"名前"_s + QString(width - 4, u' ') + u"   回数\n"_s +
                           shown.leftJustified(width) + u"  1,234\n"_s +
                           u"Z"_s.leftJustified(width) + u"      5\n"_s);
        QCOMPARE(format::CsvForm(t), u"name,count\r\n\""_s + name + u"\",1234\r\nZ,5\r\n"_s);
        // JSON keeps the text as it is.
        t.RowsKey = u"rows"_s;
        const QJsonObject json = QJsonDocument::fromJson(format::JsonForm(t).toUtf8()).object();
        QCOMPARE(json[u"rows"_s][0][u"name"_s].toString(), name);
    }

    void jsonIsAlwaysUtf8()
    {
        Fixture f;
        const QStringList args{u"--year=1996"_s, u"--month=9"_s, u"--format=json"_s};
        QCOMPARE(f.Run(QStringList(args) << u"--encoding=cp932"_s).Out, f.Run(args).Out);
    }
};

QTEST_GUILESS_MAIN(TestReportViews)
#include "test_report_views.moc"
