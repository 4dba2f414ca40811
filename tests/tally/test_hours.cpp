// SPDX-License-Identifier: GPL-3.0-or-later
// The month by hour and weekday: each connection's seconds split across the
// clock hours it spans, the connection at its log-in hour, over the lines the
// monthly summary counts; and when a rule set is cheap.
#include "TestSupport.h"
#include "core/History.h"
#include "tally/HourProfile.h"
#include "tally/RuleSet.h"
#include "tally/TariffRules.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// September 1996 begins on a Sunday.
const MonthKey September = MonthKey::Of(1996, 9);

// Hosts "HOSTc" of class c, and the month's lines "cls day in out" (a day
// "10/03" of another month).
struct Lines
{
    // The reference below binds to the state that env owns, so env has to be declared, and thereby
    // constructed, first.
    TestEnv env;
    AppState& s = *env.state;

    // Splits one line such as "3 09 08:30:00 08:31:00" into class, day, log-in and log-out. The
    // fields must be separated by single spaces, as a doubled space would make an empty field and
    // move the rest along.
    void Add(const QString& fields)
    {
        const QStringList p = fields.split(u' ');
        const QString host = u"HOST%1"_s.arg(p[0]).leftJustified(20);
        // A class's host is entered once; later lines of the class find its slot and leave the
        // table as it is.
        if (s.HostTable.SlotOf(host) < 0)
            s.HostTable[s.HostTable.Add(host)].Class = static_cast<qint16>(p[0].toInt());
        // The line goes to the first unused place, which is the old count. "03" becomes 1996/09/03
        // and "10/03" becomes 1996/10/03.
        s.History.LineStore[static_cast<size_t>(s.History.LineCount)] = HistoryLine(
            host, (p[1].contains(u'/') ? u"1996/"_s : u"1996/09/"_s) + p[1], p[2], p[3]);
        ++s.History.LineCount;
    }
    TallyInput Input() const { return {s.History, s.HostTable, September, 0, nullptr}; }
};

// The cells that hold anything, "hour weekday seconds connections" (the
// weekday "-" for the days that are no date).
QStringList Filled(const HourProfile& p)
{
    // Expected lists have to follow this order: by hour, then Monday to Sunday, then the undated
    // cell of that hour. A connection from Sunday 23:50 to Monday 00:10 therefore lists hour 0
    // before hour 23.
    QStringList out;
    for (int h = 0; h < HoursPerDay; ++h) {
        for (int d = 0; d < DaysPerWeek; ++d) {
            const HourCell& c = p.Cells[static_cast<size_t>(h)][static_cast<size_t>(d)];
            // The whole cell is compared, so a connection of 0 seconds still shows, as in "12 0 0
            // 1".
            if (c != HourCell{})
                out << u"%1 %2 %3 %4"_s.arg(h).arg(d).arg(c.Seconds).arg(c.Connections);
        }
        const HourCell& c = p.NoDate[static_cast<size_t>(h)];
        if (c != HourCell{})
            out << u"%1 - %2 %3"_s.arg(h).arg(c.Seconds).arg(c.Connections);
    }
    return out;
}

// The monthly summary's own total for the same input, reached by a separate scan, against which
// the hour cells are checked. The bar and the pump exist in memory because that scan reports to
// them.
qint64 MonthSeconds(const TallyInput& in)
{
    tk::MemoryProgressBar bar;
    tk::MemoryEventPump pump;
    ScanProgress progress{bar, pump};
    const auto month = MakeMonth();
    TallyMonth(in, *month, progress);
    return month->TotalSeconds.Whole();
}

RuleSet Read(const QByteArray& bytes)
{
    return ParseRuleSet(bytes).Rules.value_or(RuleSet());
}

// The marked minutes of each weekday as runs, "d first-last".
QStringList Runs(const RuleSet::WeekMinutes& week)
{
    QStringList out;
    for (int d = 0; d < DaysPerWeek; ++d) {
        const auto& day = week[static_cast<size_t>(d)];
        for (int m = 0; m < 1440; ++m) {
            // A run starts at a marked minute whose predecessor is unmarked; minute 0 has no
            // predecessor in its day. Each day is read by itself, so a night from 23:00 to 7:59
            // comes out as two runs, 0-479 and 1380-1439.
            if (!day.test(static_cast<size_t>(m)) ||
                (m > 0 && day.test(static_cast<size_t>(m - 1))))
                continue;
            int end = m;
            // The bound is tested before the bit, so minute 1440 is never asked for.
            while (end + 1 < 1440 && day.test(static_cast<size_t>(end + 1)))
                ++end;
            out << u"%1 %2-%3"_s.arg(d).arg(m).arg(end);
        }
    }
    return out;
}

} // namespace

class TestHours : public QObject
{
    Q_OBJECT
private slots:
    void splitsAcrossTheHours_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<int>("damaged");
        // Weekdays: 0 Monday .. 6 Sunday; 1996-09-03 is a Tuesday. From Sunday
        // the 8th at 10:00 to Monday at 09:59:59:
        QStringList wholeDay;
        // Hours 0 to 8 are full on Monday, hour 9 lacks its last second, and hours 10 to 23 are
        // full on Sunday, with the connection at hour 10. That is 23 x 3600 + 3599 = 86399
        // seconds.
        for (int h = 0; h < 24; ++h)
            wholeDay << (h < 9    ? u"%1 0 3600 0"_s.arg(h)
                         : h == 9 ? u"9 0 3599 0"_s
                                  : u"%1 6 3600 %2"_s.arg(h).arg(h == 10 ? 1 : 0));
        // clang-format off
        QTest::newRow("inside one hour")      << QStringList{u"1 03 10:05:00 10:35:00"_s} << QStringList{u"10 1 1800 1"_s} << 0;
        // 30 minutes of hour 9, the full hour 10 and 15 minutes of hour 11 make 6300 seconds; the
        // connection counts at hour 9 alone.
        QTest::newRow("three hours")          << QStringList{u"2 04 09:30:00 11:15:00"_s} << QStringList{u"9 2 1800 1"_s, u"10 2 3600 0"_s, u"11 2 900 0"_s} << 0;
        QTest::newRow("Sunday into Monday")   << QStringList{u"3 01 23:50:00 00:10:00"_s} << QStringList{u"0 0 600 0"_s, u"23 6 600 1"_s} << 0;
        QTest::newRow("a whole day and more") << QStringList{u"4 08 10:00:00 09:59:59"_s} << wholeDay << 0;
        QTest::newRow("0 seconds")            << QStringList{u"5 02 12:00:00 12:00:00"_s} << QStringList{u"12 0 0 1"_s} << 0;
        QTest::newRow("day 0")                << QStringList{u"0 00 22:30:00 23:30:00"_s} << QStringList{u"22 - 1800 1"_s, u"23 - 1800 0"_s} << 0;
        // September has 30 days, so the line has no weekday. Its minute after midnight stays among
        // the undated cells too, and the line is not reported as damaged.
        QTest::newRow("day 31 of September")  << QStringList{u"6 31 23:59:00 00:01:00"_s} << QStringList{u"0 - 60 0"_s, u"23 - 60 1"_s} << 0;
        QTest::newRow("class 7, no rate")     << QStringList{u"7 05 20:00:00 20:00:30"_s} << QStringList{u"20 3 30 1"_s} << 0;
        // The hour "1x" is no number: the line adds neither seconds nor a connection, and the scan
        // goes on to the next one.
        QTest::newRow("damaged line")         << QStringList{u"1 03 1x:00:00 10:35:00"_s, u"1 03 10:00:00 10:00:05"_s} << QStringList{u"10 1 5 1"_s} << 1;
        QTest::newRow("another month")        << QStringList{u"1 10/03 10:00:00 10:00:05"_s} << QStringList{} << 0;
        // clang-format on
    }
    void splitsAcrossTheHours()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, cells);
        QFETCH(int, damaged);
        Lines l;
        for (const QString& line : lines)
            l.Add(line);
        int told = 0;
        // The empty class choice takes in every class, which the class 7 row relies on; the
        // callback runs once for a damaged line.
        const HourProfile p = TallyHours(l.Input(), {}, {{}, [&told](int) { ++told; }});
        QCOMPARE(Filled(p), cells);
        QCOMPARE(told, damaged);
        // Every second is in a cell, and the month's are all there.
        qint64 sum = 0;
        for (int h = 0; h < HoursPerDay; ++h)
            sum += p.Hour(h).Seconds;
        QCOMPARE(sum, MonthSeconds(l.Input()));
        QCOMPARE(p.Total().Seconds, sum);
    }

    // The weekday totals hold the dated days alone; the hours' hold them all.
    void totalsAtTheEdges()
    {
        Lines l;
        // Two hours from Sunday 23:00 give an hour to Sunday and one to Monday. Hour 8 gets 600 +
        // 60 + 60 seconds, of which the 60 of day 0 belong to no weekday.
        for (const char* line : {"1 01 23:00:00 01:00:00", "2 02 08:00:00 08:10:00",
                                 "0 00 08:00:00 08:01:00", "3 09 08:30:00 08:31:00"})
            l.Add(QLatin1String(line));
        const HourProfile p = TallyHours(l.Input());
        QCOMPARE(p.Weekday(6), (HourCell{3600, 1}));
        QCOMPARE(p.Weekday(0), (HourCell{3600 + 600 + 60, 2}));
        QCOMPARE(p.Hour(8), (HourCell{600 + 60 + 60, 3}));
        QCOMPARE(p.Total(), (HourCell{7200 + 600 + 60 + 60, 4}));
        QCOMPARE(p.BusiestCell(), 3600 + 0LL);
    }

    void classesLimitIt_data()
    {
        QTest::addColumn<QList<int>>("chosen");
        QTest::addColumn<qint64>("seconds");
        QTest::newRow("1") << QList<int>{1} << qint64(60);
        QTest::newRow("1 and 4") << QList<int>{1, 4} << qint64(60 + 600);
        QTest::newRow("0") << QList<int>{0} << qint64(6000);
        // Class 7 has no box: only a profile of every class holds it.
        QTest::newRow("6") << QList<int>{6} << qint64(0);
    }
    void classesLimitIt()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(qint64, seconds);
        Lines l;
        for (const char* line : {"1 02 10:00:00 10:01:00", "4 02 10:00:00 10:10:00",
                                 "0 02 10:00:00 11:40:00", "7 02 10:00:00 10:00:07"})
            l.Add(QLatin1String(line));
        ClassChoice classes{};
        for (const int c : chosen)
            classes[static_cast<size_t>(c)] = true;
        QCOMPARE(TallyHours(l.Input(), classes).Total().Seconds, seconds);
        QCOMPARE(TallyHours(l.Input()).Total().Seconds, 60 + 600 + 6000 + 7 + 0LL);
    }

    // Over the sample data, the cells of every month hold 合計's time, and a
    // class's profile its class's time.
    void sampleMonthsAddUp_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("1995-12") << 1995 << 12;
        for (int m = 1; m <= 7; ++m)
            QTest::newRow(qPrintable(u"1996-%1"_s.arg(m, 2, 10, QLatin1Char('0')))) << 1996 << m;
    }
    void sampleMonthsAddUp()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath = QStringLiteral(KELBRIN_EXAMPLES "/history.txt");
        s.HostFileOverride = QStringLiteral(KELBRIN_EXAMPLES "/host.dat");
        QVERIFY(LoadHistoryFiles(s, MissingHostFile::IsAnError).Ok());
        for (const qint16 tariff : {Tariff::OldSystem, Tariff::HighSpeedSystem}) {
            const TallyInput in{s.History, s.HostTable, MonthKey::Of(year, month), tariff, nullptr};
            tk::MemoryProgressBar bar;
            tk::MemoryEventPump pump;
            ScanProgress progress{bar, pump};
            const auto f = MakeMonth();
            TallyMonth(in, *f, progress);
            const HourProfile all = TallyHours(in);
            // The cells are added one by one, undated ones included, so the table itself is
            // compared with the month's total, not a sum the profile makes.
            qint64 cells = 0;
            for (int h = 0; h < HoursPerDay; ++h) {
                cells += all.NoDate[static_cast<size_t>(h)].Seconds;
                for (const HourCell& c : all.Cells[static_cast<size_t>(h)])
                    cells += c.Seconds;
            }
            QCOMPARE(cells, f->TotalSeconds.Whole());
            for (int c = 0; c < RatedClasses; ++c) {
                ClassChoice one{};
                one[static_cast<size_t>(c)] = true;
                QCOMPARE(TallyHours(in, one).Total().Seconds,
                         f->ClassTime[static_cast<size_t>(c)].Whole());
            }
        }
    }

    void whenARuleSetIsCheap_data()
    {
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QStringList>("runs");
        const QByteArray head = "name=x\ndefault=(10,180)\n";
        QStringList nightly;
        for (int d = 0; d < 7; ++d)
            nightly << u"%1 0-479"_s.arg(d) << u"%1 1380-1439"_s.arg(d);
        // Raising 8:00 to 17:59 leaves the default hours as the cheaper ones: 0-479 ends at 7:59
        // and 1080 is 18:00.
        QStringList dayDearer;
        for (int d = 0; d < 7; ++d)
            dayDearer << u"%1 0-479"_s.arg(d) << u"%1 1080-1439"_s.arg(d);
        // All of both days is marked although the rate does not change within them: the comparison
        // runs across the week.
        QStringList weekend{u"5 0-1439"_s, u"6 0-1439"_s};
        // clang-format off
        QTest::newRow("night")      << head + "on () between (23:00..7:59) use (10,240)\n" << nightly;
        // 20 for 360 seconds is the same rate as 10 for 180, so no minute is cheaper.
        QTest::newRow("one rate")   << head + "on () between (23:00..7:59) use (20,360)\n" << QStringList{};
        QTest::newRow("dearer day") << head + "on () between (8:00..17:59) use (10,120)\n" << dayDearer;
        QTest::newRow("weekend")    << head + "on (saturday, sunday) between () use (10,300)\n" << weekend;
        // A rate that starts only after a call's first minutes is no cheaper start.
        QTest::newRow("after")      << head + "on () between () use (1,180,60)\n" << QStringList{};
        // clang-format on
    }
    void whenARuleSetIsCheap()
    {
        QFETCH(QByteArray, rules);
        QFETCH(QStringList, runs);
        // Index 0 has to be a Monday to match the weekday numbers; 1996-09-02 is one, and the week
        // ends on Sunday the 8th.
        std::array<QDate, 7> week{};
        for (int d = 0; d < 7; ++d)
            week[static_cast<size_t>(d)] = QDate(1996, 9, 2).addDays(d);
        QCOMPARE(Runs(Read(rules).CheaperStarts(week)), runs);
    }
};

QTEST_GUILESS_MAIN(TestHours)
#include "test_hours.moc"
