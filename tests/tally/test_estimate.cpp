// SPDX-License-Identifier: GPL-3.0-or-later
// The month's estimate over the sample host.dat: the use so far grown by the
// month's days over today's day and priced with the month's own rules.
#include "TestSupport.h"
#include "core/Cp932.h"
#include "core/History.h"
#include "tally/Estimate.h"
#include "tally/PhoneRules.h"
#include "tally/Tally.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The sample history's hosts and the classes the sample host.dat gives them.
const QString Road1 = u"NIFTY 東京 ROAD1"_s;   // class 1
const QString Road4 = u"NIFTY 東京 ROAD4"_s;   // class 2
const QString Hs64k = u"PC-VAN 東京 HS64K"_s;  // class 3, five hours included
const QString V28800 = u"PC-VAN 大阪 28800"_s; // class 4, 20 yen a minute
const QString Flat = u"PC-VAN 福岡 FLAT"_s;    // class 6, flat

// "host|yyyy/mm/dd|in|out", one connection each.
QString Line(const QString& host, const QString& date, const QString& in, const QString& out)
{
    return host + u'|' + date + u'|' + in + u'|' + out;
}

struct Tallied
{
    TestEnv env;
    std::unique_ptr<TalliedMonth> month = MakeMonth();
};

// The connections tallied for the month over the sample host.dat; with phone,
// the PC-VAN host's calls are priced at 10 yen a started minute.
std::unique_ptr<Tallied> Tally(const QStringList& connections, int year, int month, qint16 tariff,
                               bool phone)
{
    auto t = std::make_unique<Tallied>();
    AppState& s = *t->env.state;
    QByteArray history;
    for (const QString& c : connections) {
        const QStringList f = c.split(u'|');
        history += EncodeCp932(HistoryLine(f[0], f[1], f[2], f[3])) + "\r\n";
    }
    s.HistoryPath = t->env.WriteFile(u"history.txt"_s, history);
    s.HostFileOverride = QStringLiteral(KELBRIN_EXAMPLES) + u"/host.dat"_s;
    std::optional<PhoneRules> rules;
    if (phone) {
        QDir(t->env.dir.path()).mkdir(u"rules"_s);
        t->env.WriteFile(u"rules/minutes.rst"_s, "name=Per minute\ndefault=(10,60)\n");
        // phone.dat is UTF-8.
        s.PhoneFileOverride =
            t->env.WriteFile(u"phone.dat"_s, V28800.toUtf8() + " |Per minute\r\n");
        s.ExtraRuleDirs = {t->env.dir.filePath(u"rules"_s)};
    }
    if (!LoadHistoryFiles(s, MissingHostFile::IsAnError).Ok())
        return nullptr;
    if (phone)
        rules = LoadPhoneRules(RuleSetFolders(s));
    tk::MemoryProgressBar bar;
    tk::MemoryEventPump pump;
    ScanProgress progress{bar, pump};
    const TallyInput in{s.History, s.HostTable, MonthKey::Of(year, month), tariff,
                        rules ? &*rules : nullptr};
    TallyMonth(in, *t->month, progress);
    return t;
}

} // namespace

class TestEstimate : public QObject
{
    Q_OBJECT
private slots:
    void estimate_data()
    {
        QTest::addColumn<QStringList>("connections");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("tariff");
        QTest::addColumn<bool>("phone");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<double>("bill");
        QTest::addColumn<int>("days"); // the factor: days / day; 0 for no estimate
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("cls"); // the class whose projection is checked
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("extension");
        QTest::addColumn<double>("charge");
        QTest::addColumn<double>("estimate");

        // 3,000 s of class 4 by May 10th; 7,200 s of ROAD 1 by June 10th.
        const QStringList may{Line(V28800, u"1996/05/02"_s, u"20:00:00"_s, u"20:25:00"_s),
                              Line(V28800, u"1996/05/09"_s, u"20:00:00"_s, u"20:25:00"_s)};
        const QStringList june{Line(Road1, u"1996/06/03"_s, u"20:00:00"_s, u"21:00:00"_s),
                               Line(Road1, u"1996/06/07"_s, u"20:00:00"_s, u"21:00:00"_s)};
        const QStringList shared{Line(Road4, u"1996/06/03"_s, u"20:00:00"_s, u"21:00:00"_s),
                                 Line(Road1, u"1996/06/05"_s, u"20:00:00"_s, u"21:00:00"_s)};
        const QStringList lastDay{Line(Road4, u"1996/06/03"_s, u"20:00:00"_s, u"22:00:00"_s),
                                  Line(Road1, u"1996/06/05"_s, u"20:00:00"_s, u"22:00:00"_s)};
        const QStringList hs{Line(Hs64k, u"1996/05/02"_s, u"20:00:00"_s, u"22:00:00"_s)};
        const QStringList flat{Line(Flat, u"1996/05/02"_s, u"20:00:00"_s, u"21:00:00"_s)};
        const QStringList old{Line(Road1, u"1996/03/02"_s, u"04:00:00"_s, u"05:00:00"_s),
                              Line(Road1, u"1996/03/03"_s, u"20:00:00"_s, u"21:00:00"_s)};
        const QDate may10(1996, 5, 10), june10(1996, 6, 10);
        // clang-format off
        // 1,000 + 200 so far; 9,300 s, 3,100 yen projected; 3,300 with the fee.
        QTest::newRow("May, 20 yen a minute, on the 10th")       << may << 5 << 1 << false << may10 << 1200.0 << 31 << 10 << 4 << qint64(9300) << qint64(0) << 3100.0 << 3300.0;
        // 21,600 s projected, 10,800 beyond the three hours at 7 yen: 1,260 + 1,800.
        QTest::newRow("June, high-speed, beyond the allowance")  << june << 6 << 2 << false << june10 << 1800.0 << 30 << 10 << 1 << qint64(21600) << qint64(10800) << 1260.0 << 3060.0;
        QTest::newRow("a month that has ended: the bill itself") << may << 5 << 1 << false << june10 << 1200.0 << 31 << 31 << 4 << qint64(3000) << qint64(0) << 1000.0 << 1200.0;
        QTest::newRow("a month not begun: none")                 << may << 5 << 1 << false << QDate(1996, 4, 20) << 1200.0 << 0 << 0 << 4 << qint64(0) << qint64(0) << 0.0 << 0.0;
        // 10,800 s each projected: ROAD 1 takes the three hours, ROAD 3,4,5 pays 15 yen a minute.
        QTest::newRow("the allowance goes to class 1 first")     << shared << 6 << 2 << false << june10 << 1800.0 << 30 << 10 << 2 << qint64(10800) << qint64(10800) << 2700.0 << 4500.0;
        // On the last day the meter's own order stands: ROAD 3,4,5 came first.
        QTest::newRow("the month's last day: the bill itself")   << lastDay << 6 << 2 << false << QDate(1996, 6, 30) << 2220.0 << 30 << 30 << 1 << qint64(7200) << qint64(3600) << 420.0 << 2220.0;
        // 22,320 s projected: 72 whole minutes beyond five hours at 10 yen.
        QTest::newRow("PC-VAN 高速対応 beyond its five hours")   << hs << 5 << 1 << false << may10 << 2200.0 << 31 << 10 << 3 << qint64(22320) << qint64(0) << 2720.0 << 2920.0;
        QTest::newRow("a flat rate stays")                       << flat << 5 << 1 << false << may10 << 2200.0 << 31 << 10 << 6 << qint64(11160) << qint64(0) << 2000.0 << 2200.0;
        // 11,160 s in each window: 1,488 at 8 yen, 1,860 at 10 yen.
        QTest::newRow("the old tariff, window by window")        << old << 3 << 1 << false << QDate(1996, 3, 10) << 1080.0 << 31 << 10 << 1 << qint64(22320) << qint64(0) << 3348.0 << 3348.0;
        // 500 yen of calls so far (two of 25 started minutes) grow to 1,550.
        QTest::newRow("the telephone charges grow")              << may << 5 << 1 << true << may10 << 1700.0 << 31 << 10 << 4 << qint64(9300) << qint64(0) << 3100.0 << 4850.0;
        // clang-format on
    }

    void estimate()
    {
        QFETCH(QStringList, connections);
        QFETCH(int, month);
        QFETCH(int, tariff);
        QFETCH(bool, phone);
        QFETCH(QDate, today);
        QFETCH(double, bill);
        QFETCH(int, days);
        QFETCH(int, day);
        QFETCH(int, cls);
        QFETCH(qint64, seconds);
        QFETCH(qint64, extension);
        QFETCH(double, charge);
        QFETCH(double, estimate);
        const std::unique_ptr<Tallied> t =
            Tally(connections, 1996, month, static_cast<qint16>(tariff), phone);
        QVERIFY(t);
        const TalliedMonth& m = *t->month;
        QCOMPARE(m.TotalConnections, qint64(connections.size()));
        QCOMPARE(BillSoFar(m).ToDouble(), bill);
        const std::optional<MonthEstimate> e = EstimateMonth(m, today);
        QCOMPARE(e.has_value(), days != 0);
        if (!e)
            return;
        QCOMPARE(e->Factor.Days, days);
        QCOMPARE(e->Factor.Day, day);
        const auto k = static_cast<size_t>(cls);
        QCOMPARE(e->Seconds[k].ToDouble(), double(seconds));
        QCOMPARE(e->ExtensionSeconds[k].ToDouble(), double(extension));
        QCOMPARE(e->Charge[k].ToDouble(), charge);
        QCOMPARE(e->Total.ToDouble(), estimate);
        QCOMPARE(e->Total, e->Service + e->Phone);
        // The connections and the fee: grown, and as they are.
        QCOMPARE(e->Connections[k].ToDouble(),
                 double(m.Connections[k]) * e->Factor.Days / e->Factor.Day);
        QCOMPARE(e->Fee, m.Fee);
    }

    void standingFollowsToday_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("standing");
        QTest::newRow("the month before") << QDate(1996, 4, 30) << int(MonthStanding::NotBegun);
        QTest::newRow("its first day") << QDate(1996, 5, 1) << int(MonthStanding::Running);
        QTest::newRow("its last day") << QDate(1996, 5, 31) << int(MonthStanding::Running);
        QTest::newRow("the month after") << QDate(1996, 6, 1) << int(MonthStanding::Ended);
        QTest::newRow("a year later") << QDate(1997, 5, 10) << int(MonthStanding::Ended);
    }
    void standingFollowsToday()
    {
        QFETCH(QDate, today);
        QFETCH(int, standing);
        QCOMPARE(int(StandingOn(MonthKey::Of(1996, 5), today)), standing);
    }

    void daysOfFebruary()
    {
        QCOMPARE(DaysInMonth(1996, 2), 29);
        QCOMPARE(DaysInMonth(1900, 2), 28);
        QCOMPARE(DaysInMonth(2000, 2), 29);
        QCOMPARE(DaysInMonth(1997, 2), 28);
    }
};

QTEST_MAIN(TestEstimate)
#include "test_estimate.moc"
