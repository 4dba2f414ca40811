// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Settings.h"
#include "views/Monthly.h"

#include <QTest>
#include <tuple>

using namespace Qt::StringLiterals;

namespace {

// Remembers every value given, to compare the scan's progress.
class RecordingBar : public tk::MemoryProgressBar
{
public:
    void SetValue(int value) override
    {
        values.append(value);
        MemoryProgressBar::SetValue(value);
    }
    QList<int> values;
};

// A program state and the in-memory surfaces ShowMonthly writes to. A test adds lines, calls Run,
// then reads the grid through Rows or the tables through shown->Figures. The captions hold the
// year and the month that Run will show, so setting label3 between runs changes the month.
struct Fixture
{
    Fixture(const QString& year = u"1996"_s, const QString& month = u"09"_s)
        : s(*env.state), label1(year), label3(month)
    {}

    // Host "HOSTc" bound to class c, made on first use.
    QString Host(int cls)
    {
        const QString name = u"HOST%1"_s.arg(cls).leftJustified(20);
        if (s.HostTable.SlotOf(name) >= 0)
            return name;
        if (const int slot = s.HostTable.Add(name); slot >= 0)
            s.HostTable[slot].Class = static_cast<qint16>(cls);
        return name;
    }
    // Stores the line as given, so blank, foreign and damaged lines can go in; no host is
    // registered for it. The count follows the fixture's own counter, which has to stay equal to
    // the number of lines stored.
    void Add(const QString& line)
    {
        s.History.LineStore[static_cast<size_t>(lines)] = line;
        s.History.LineCount = static_cast<qint16>(++lines);
    }
    // "cls day in out", e.g. "1 15 03:00:00 03:03:00", in the fixture's month.
    void AddConnection(const QString& fields)
    {
        const QStringList p = fields.split(QLatin1Char(' '));
        // Year and month are read from the captions now: lines added before label3 changes stay in
        // the old month.
        Add(HistoryLine(Host(p[0].toInt()), label1.Text() + u"/"_s + label3.Text() + u"/"_s + p[1],
                        p[2], p[3]));
    }
    // An empty tariff makes the run take the stored setting; a number is used in its place.
    void Run(std::optional<qint16> tariff = 0)
    {
        ui.TariffSetting = tariff;
        ShowMonthly(s, *shown, ui);
    }
    QStringList Rows() const
    {
        QStringList out;
        for (const QStringList& r : grid.Rows_())
            out << r.join(QLatin1Char('|'));
        return out;
    }
    // The rows given, then empty rows up to ten.
    static QStringList Expected(QStringList rows)
    {
        while (rows.size() < 10)
            rows << u"|||"_s;
        return rows;
    }

    // Members are constructed in this order whatever the constructor lists: env before the
    // reference to its state, and the captions, grid, bar and pump before ui, which refers to
    // them.
    TestEnv env;
    AppState& s;
    // The month the summary shows.
    std::unique_ptr<ShownMonth> shown = MakeShownMonth();
    int lines = 0;
    tk::MemoryCaption label1, label3, command3;
    tk::MemoryGrid grid;
    RecordingBar bar;
    tk::MemoryEventPump pump;
    MainSurfaces ui{label1, label3, command3, grid, bar, pump, {}, {}, {}, {}};
};

const QString Totals = u"            合計"_s;

// The month's seconds of every host slot.
std::array<Currency, HostSlots> HostTimes(const TalliedMonth& month)
{
    std::array<Currency, HostSlots> times{};
    for (size_t j = 0; j < times.size(); ++j)
        times[j] = month.Hosts[j].Time;
    return times;
}

} // namespace

class TestMonthly : public QObject
{
    Q_OBJECT
private slots:
    // A row reads label|time|charge|connections. For classes 1 and 2 the brackets hold the night
    // share of charge and connections under system 0, and the time beyond the allowance under
    // system 2. For class 3 the bracketed charge is the part above the base. The last column is
    // the system in force after the run, which can differ from the one asked for.
    void grid_data()
    {
        QTest::addColumn<int>("tariff");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");
        QTest::addColumn<QStringList>("connections");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<int>("system");

        const QString y = u"1996"_s, m = u"09"_s;
        // With no fee to show, an empty month gives a message alone; systems 1 and 2 still list
        // their fee and a total.
        QTest::newRow("no data, system 0")
            << 0 << y << m << QStringList{} << QStringList{u"   該当データがありません|||"_s} << 0;
        QTest::newRow("no data, system 1")
            << 1 << y << m << QStringList{}
            << QStringList{u"ニフティー管理費||200|"_s, Totals + u"|0秒|200|0"_s} << 1;
        QTest::newRow("no data, system 2")
            << 2 << y << m << QStringList{}
            << QStringList{u"ニフティー高速対応(残り）|3時間00分00秒|1,800|"_s,
                           Totals + u"|0秒|1,800|0"_s}
            << 2;
        // An unassigned host's hour appears in its row and in the total time, but has no charge,
        // is not counted as a connection and uses none of the 3 hours.
        QTest::newRow("class 0 only, system 2")
            << 2 << y << m << QStringList{u"0 03 10:00:00 11:00:00"_s}
            << QStringList{u"（未設定）|1時間00分00秒||"_s,
                           u"ニフティー高速対応(残り）|3時間00分00秒|1,800|"_s,
                           Totals + u"|1時間00分00秒|1,800|0"_s}
            << 2;
        // Class 1 takes 2 of the 3 hours and class 2 the last one, so one hour of class 2 is over:
        // 60 minutes at 15 yen are 900, and 1,800 + 900 = 2,700.
        QTest::newRow("allowance crossed by class 2")
            << 2 << y << m << QStringList{u"1 01 13:00:00 15:00:00"_s, u"2 02 13:00:00 15:00:00"_s}
            << QStringList{u"NIfty-serve ROAD 1,2|2時間00分00秒(0秒)|0|1"_s,
                           u"NIfty-serve ROAD 3,4,5|2時間00分00秒(1時間00分00秒)|900|1"_s,
                           u"ニフティー高速対応(延長）|1時間00分00秒|1,800|"_s,
                           Totals + u"|4時間00分00秒|2,700|2"_s}
            << 2;
        // At exactly 3 hours the fee row still speaks of time remaining, now 0 seconds, and not of
        // an extension.
        QTest::newRow("allowance exactly used up")
            << 2 << y << m << QStringList{u"1 01 13:00:00 14:00:00"_s, u"2 02 13:00:00 15:00:00"_s}
            << QStringList{u"NIfty-serve ROAD 1,2|1時間00分00秒(0秒)|0|1"_s,
                           u"NIfty-serve ROAD 3,4,5|2時間00分00秒(0秒)|0|1"_s,
                           u"ニフティー高速対応(残り）|0秒|1,800|"_s,
                           Totals + u"|3時間00分00秒|1,800|2"_s}
            << 2;
        // 200 s beyond the allowance at 7 yen a minute: 23.3333 yen, then 600 s at 15.
        QTest::newRow("allowance crossed mid-connection")
            << 2 << y << m
            << QStringList{u"1 01 13:00:00 15:46:40"_s, u"1 02 13:00:00 13:16:40"_s,
                           u"2 03 13:00:00 13:10:00"_s}
            << QStringList{u"NIfty-serve ROAD 1,2|3時間03分20秒(3分20秒)|23|2"_s,
                           u"NIfty-serve ROAD 3,4,5|10分00秒(10分00秒)|150|1"_s,
                           u"ニフティー高速対応(延長）|13分20秒|1,800|"_s,
                           Totals + u"|3時間13分20秒|1,973|3"_s}
            << 2;
        // Five night calls of 180 s are 15 minutes at 8 yen, 120. Six calls of 257 s and one of
        // 258 s are 1800 s, 30 minutes at 10 yen, 300. The seconds are summed before they are
        // charged; no call is rounded up to a full minute.
        QTest::newRow("class 1, system 0, night and other")
            << 0 << y << m << QStringList{u"1 01 03:00:00 03:03:00"_s, u"1 02 03:00:00 03:03:00"_s,
                                          u"1 03 03:00:00 03:03:00"_s, u"1 04 03:00:00 03:03:00"_s,
                                          u"1 05 03:00:00 03:03:00"_s, u"1 06 20:00:00 20:04:17"_s,
                                          u"1 07 20:00:00 20:04:17"_s, u"1 08 20:00:00 20:04:17"_s,
                                          u"1 09 20:00:00 20:04:17"_s, u"1 10 20:00:00 20:04:17"_s,
                                          u"1 11 20:00:00 20:04:17"_s, u"1 12 20:00:00 20:04:18"_s}
            << QStringList{u"NIfty-serve ROAD 1,2|45分00秒|420(120)|12(5)"_s,
                           Totals + u"|45分00秒|420|12"_s}
            << 0;
        QTest::newRow("class 1, system 1")
            << 1 << y << m << QStringList{u"1 01 03:00:00 03:03:00"_s, u"1 02 20:00:00 20:00:01"_s}
            << QStringList{u"NIfty-serve ROAD 1,2|3分01秒|24|2"_s, u"ニフティー管理費||200|"_s,
                           Totals + u"|3分01秒|224|2"_s}
            << 1;
        QTest::newRow("class 3 at 18000 s")
            << 0 << y << m << QStringList{u"3 01 00:00:00 05:00:00"_s}
            << QStringList{u"PC-VAN(高速対応)|5時間00分00秒|2,000(0)|1"_s,
                           Totals + u"|5時間00分00秒|2,000|1"_s}
            << 0;
        // 59 s beyond the 5 included hours are not yet a full minute and cost nothing; the next
        // row reaches the minute, at 10 yen.
        QTest::newRow("class 3 at 18059 s")
            << 0 << y << m << QStringList{u"3 01 00:00:00 05:00:59"_s}
            << QStringList{u"PC-VAN(高速対応)|5時間00分59秒|2,000(0)|1"_s,
                           Totals + u"|5時間00分59秒|2,000|1"_s}
            << 0;
        // Neither call alone passes 5 hours: the included time is measured against the month's
        // sum.
        QTest::newRow("class 3 at 18060 s")
            << 0 << y << m << QStringList{u"3 01 00:00:00 04:00:00"_s, u"3 02 00:00:00 01:01:00"_s}
            << QStringList{u"PC-VAN(高速対応)|5時間01分00秒|2,010(10)|2"_s,
                           Totals + u"|5時間01分00秒|2,010|2"_s}
            << 0;
        // Each charge is a fraction of a yen and shows as 0; for class 5 it is 4 s at 20 yen per
        // 180 s, 0.44. The total adds the unrounded charges and comes to 1.
        QTest::newRow("fractions add up in the totals")
            << 0 << y << m << QStringList{u"4 01 10:00:00 10:00:01"_s, u"5 01 10:00:00 10:00:04"_s}
            << QStringList{u"PC-VAN(9600/14400/28800bps従量制)|1秒|0|1"_s,
                           u"PC-VAN(300～2400bps 従量制) |4秒|0|1"_s, Totals + u"|5秒|1|2"_s}
            << 0;
        QTest::newRow("class 6 and 3600 s")
            << 0 << y << m << QStringList{u"6 01 23:30:00 00:30:00"_s}
            << QStringList{u"PC-VAN(月額固定制)|1時間00分00秒|2,000|1"_s,
                           Totals + u"|1時間00分00秒|2,000|1"_s}
            << 0;
        // A line exists, but with no seconds in any class the month is shown as one without data.
        QTest::newRow("only zero-length connections")
            << 0 << y << m << QStringList{u"4 01 10:00:00 10:00:00"_s}
            << QStringList{u"   該当データがありません|||"_s} << 0;
        // Class 4 gets no row for 0 seconds, yet its connection is in the total's 2.
        QTest::newRow("zero-length connection counted in totals")
            << 0 << y << m << QStringList{u"4 01 10:00:00 10:00:00"_s, u"6 01 10:00:00 10:00:01"_s}
            << QStringList{u"PC-VAN(月額固定制)|1秒|2,000|1"_s, Totals + u"|1秒|2,000|2"_s} << 0;
        QTest::newRow("class 7 time without row")
            << 0 << y << m << QStringList{u"7 01 10:00:00 11:00:00"_s, u"6 01 10:00:00 10:00:01"_s}
            << QStringList{u"PC-VAN(月額固定制)|1秒|2,000|1"_s,
                           Totals + u"|1時間00分01秒|2,000|1"_s}
            << 0;
        // The high-speed system is not applied to March 1996: the run falls back to system 0,
        // where one minute outside the night costs 10 yen and no 1,800 fee appears.
        QTest::newRow("before April 1996 with setting 2")
            << 2 << u"1996"_s << u"03"_s << QStringList{u"1 01 20:00:00 20:01:00"_s}
            << QStringList{u"NIfty-serve ROAD 1,2|1分00秒|10(0)|1(0)"_s,
                           Totals + u"|1分00秒|10|1"_s}
            << 0;
        // Two nine-hour night connections: 64,800 s in one window passes 32,767.
        QTest::newRow("heavy month")
            << 0 << y << m << QStringList{u"1 01 03:00:00 12:00:00"_s, u"1 02 03:00:00 12:00:00"_s}
            << QStringList{u"NIfty-serve ROAD 1,2|18時間00分00秒|8,640(8,640)|2(2)"_s,
                           Totals + u"|18時間00分00秒|8,640|2"_s}
            << 0;
        // A system number of 5 is kept as it is. The 900 equal one hour at 15 yen, that is 4 hours
        // less the 3 of the allowance, but neither a fee row nor a bracketed excess is shown.
        QTest::newRow("unknown stored system")
            << 5 << y << m << QStringList{u"2 01 10:00:00 14:00:00"_s}
            << QStringList{u"NIfty-serve ROAD 3,4,5|4時間00分00秒|900|1"_s,
                           Totals + u"|4時間00分00秒|900|1"_s}
            << 5;
    }
    void grid()
    {
        QFETCH(int, tariff);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QFETCH(QStringList, connections);
        QFETCH(QStringList, rows);
        Fixture f(year, month);
        for (const QString& c : connections)
            f.AddConnection(c);
        f.Run(static_cast<qint16>(tariff));
        QCOMPARE(f.Rows(), Fixture::Expected(rows));
        QTEST(static_cast<int>(f.s.TariffSystem), "system");
        // The checks from here on are the state after a finished run: monthly view, fixed grid
        // sizes, progress bar hidden again, busy flag back at 0 and no message shown.
        QCOMPARE(f.shown->ViewMode, 0);
        QCOMPARE(f.command3.Text(), u"日毎"_s);
        QCOMPARE(f.grid.Cols(), 4);
        QCOMPARE(f.grid.Rows(), 10);
        QCOMPARE(f.grid.ColWidth(0), 2400);
        QCOMPARE(f.grid.ColWidth(3), 600);
        QCOMPARE(f.grid.RowHeight(9), 200);
        QCOMPARE(f.bar.IsVisible(), false);
        QCOMPARE(f.s.SummaryBusy, 0);
        QCOMPARE(f.env.msg.Messages().size(), 0);
    }

    // What a screen reader is told of the grid comes from the same rows: the
    // view and its month, the headings, each row by its first cell.
    void gridNamesForAScreenReader()
    {
        Fixture f;
        f.AddConnection(u"4 15 10:00:00 10:01:30"_s);
        f.Run(1);
        QCOMPARE(f.grid.ViewName(), u"月の集計 1996年09月"_s);
        QCOMPARE(f.grid.ColumnHeaders(), MonthlyHeadings());
        const QStringList rows = f.grid.RowHeaders();
        QCOMPARE(rows.size(), MonthlyGridRows);
        QCOMPARE(rows.mid(0, 3),
                 QStringList({MonthlyClassLabel(4).trimmed(), u"ニフティー管理費"_s, u"合計"_s}));
        QCOMPARE(rows[3], QString());
    }

    // The stored tariff system is read again at every run.
    void settingReadAtEveryRun()
    {
        Fixture f;
        f.AddConnection(u"1 01 20:00:00 20:01:00"_s);
        QVERIFY(SaveSetting(f.s, u"kakin"_s, u"1"_s));
        // No tariff is passed, so system 1 can only have come from the saved setting, and the
        // later change to 2 has to be read without a new fixture.
        f.Run(std::nullopt);
        QCOMPARE(f.s.TariffSystem, 1);
        QCOMPARE(f.Rows()[1], u"ニフティー管理費||200|"_s);
        QVERIFY(SaveSetting(f.s, u"kakin"_s, u"2"_s));
        f.Run(std::nullopt);
        QCOMPARE(f.s.TariffSystem, 2);
        QCOMPARE(f.Rows()[0], u"NIfty-serve ROAD 1,2|1分00秒(0秒)|0|1"_s);
    }

    void sharedTables()
    {
        Fixture f;
        f.AddConnection(u"1 05 03:00:00 04:00:00"_s); // night, 3600 s
        f.AddConnection(u"1 05 20:00:00 20:30:00"_s); // other, 1800 s
        // The log-in time alone sorts a call into night or other: from 11:00 to 01:00 all 50400 s
        // are night, while the next call, starting at 02:59:59, one second before the night
        // begins, is wholly other.
        f.AddConnection(u"2 06 11:00:00 01:00:00"_s); // night, 50400 s
        f.AddConnection(u"2 07 02:59:59 03:59:59"_s); // other
        f.AddConnection(u"0 08 10:00:00 10:00:10"_s);
        f.AddConnection(u"3 09 10:00:00 10:00:10"_s);
        f.AddConnection(u"4 10 10:00:00 10:00:10"_s);
        f.AddConnection(u"5 11 10:00:00 10:00:10"_s);
        f.AddConnection(u"6 12 10:00:00 10:00:10"_s);
        f.AddConnection(u"4 11 10:00:00 10:00:10"_s);
        // Another month and an unknown host are passed over.
        f.Add(HistoryLine(f.Host(1), u"1996/10/05"_s, u"10:00:00"_s, u"11:00:00"_s));
        f.Add(HistoryLine(u"NOBODY"_s, u"1996/09/05"_s, u"10:00:00"_s, u"11:00:00"_s));
        f.shown->GraphSlots.fill(3);
        f.Run(2);

        const ShownMonth& s = *f.shown;
        QCOMPARE(s.Figures.DayTable[1][5], Currency::FromWhole(5400));
        QCOMPARE(s.Figures.DayTable[2][6], Currency::FromWhole(50400));
        QCOMPARE(s.Figures.DayTable[0][8], Currency::FromWhole(10));
        QCOMPARE(s.Figures.DayTable[4][11], Currency::FromWhole(10));
        QCOMPARE(s.Figures.NightTime[1], Currency::FromWhole(3600));
        QCOMPARE(s.Figures.NightTime[2], Currency::FromWhole(50400));
        QCOMPARE(s.Figures.ClassTime[2], Currency::FromWhole(54000));
        QCOMPARE(s.Figures.ExtraTime[1], Currency());
        // Class 1's 5400 s come off the 10800 of the allowance first, which leaves 5400 for class
        // 2; 48600 of its 54000 s are therefore extra and class 1 has none.
        QCOMPARE(s.Figures.ExtraTime[2], Currency::FromWhole(54000 + 5400 - 10800));
        // The old tariff is worked out even though the run uses system 2: 60 minutes at 8 yen are
        // 480, 30 at 10 are 300, 840 at 20 are 16800 and 60 at 25 are 1500.
        QCOMPARE(s.Figures.DayNightCharge[1][5], Currency::FromWhole(480));
        QCOMPARE(s.Figures.DayOtherCharge[1][5], Currency::FromWhole(300));
        QCOMPARE(s.Figures.DayNightCharge[2][6], Currency::FromWhole(16800));
        QCOMPARE(s.Figures.DayOtherCharge[2][7], Currency::FromWhole(1500));
        // The old-tariff sums are whole yen after the run, under every system.
        QCOMPARE(s.Figures.NightCharge[1], 480);
        QCOMPARE(s.Figures.OtherCharge[1], 300);
        QCOMPARE(s.Figures.NightCharge[2], 16800);
        QCOMPARE(s.Figures.OtherCharge[2], 1500);
        // There are five slots, for classes 0 to 4; classes 5 and 6 have time in the month but no
        // slot. After the next run 99 marks a class without data.
        QCOMPARE(s.GraphSlots, (std::array<qint16, 5>{0, 1, 2, 3, 4}));
        QCOMPARE(s.GraphLegend[1], u"NIfty-serve ROAD 1,2　　　　       "_s);
        QCOMPARE(s.GraphLegend[4], u"PC-VAN (9600/14400/28800bp従量制)　　"_s);
        QCOMPARE(s.GraphLegend[0], u"（未設定）"_s);
        QCOMPARE(s.GraphLegend[3], u"PC-VAN (高速対応)"_s);
        QCOMPARE(s.GraphLegend[2], u"NIfty-serve ROAD 3,4,5"_s);
        for (int c : {0, 1, 2, 3, 4, 5, 6})
            QCOMPARE(s.Figures.ClassPresent[static_cast<size_t>(c)], 1);
        QCOMPARE(s.Figures.ClassPresent[7], 0);
        // Ten lines match the month and a known host; the one of class 0 is not counted.
        QCOMPARE(s.Figures.TotalConnections, 9);
        QCOMPARE(s.Figures.NightConnections[2], 1);

        // A second run of another month leaves nothing of the first behind.
        f.label3.SetText(u"10"_s);
        // Only the October line of HOST1 is left to tally: 10:00 to 11:00 is night, 60 minutes at
        // 8 yen, 480.
        f.Run(0);
        QCOMPARE(s.Figures.DayTable[2][6], Currency());
        QCOMPARE(s.Figures.DayTable[1][5], Currency::FromWhole(3600));
        QCOMPARE(s.GraphSlots, (std::array<qint16, 5>{99, 1, 99, 99, 99}));
        QCOMPARE(s.GraphLegend[0], QString());
        QCOMPARE(s.Figures.ExtraTime[2], Currency());
        QCOMPARE(f.Rows()[0], u"NIfty-serve ROAD 1,2|1時間00分00秒|480(480)|1(1)"_s);
    }

    // A class that host.dat cannot give (set here directly, as no window does)
    // still gets its day row, and the next month's run zeroes it.
    void dayRowsOfEveryClassAreZeroed()
    {
        Fixture f;
        f.AddConnection(u"1 05 10:00:00 10:01:00"_s);
        f.s.HostTable[0].Class = 700;
        f.Run();
        QCOMPARE(f.shown->Figures.DayTable[700][5], Currency::FromWhole(60));
        // One more than the highest class number tallied. The next run needs just 2 rows, yet it
        // has to clear up to the old 701 or class 700's minute would stay.
        QCOMPARE(f.shown->Figures.DayRowsUsed, 701);

        f.s.HostTable[0].Class = 1;
        f.Run();
        QCOMPARE(f.shown->Figures.DayTable[700][5], Currency());
        QCOMPARE(f.shown->Figures.DayTable[1][5], Currency::FromWhole(60));
        QCOMPARE(f.shown->Figures.DayRowsUsed, 2);
    }

    void blankLineEndsTheScan()
    {
        Fixture f;
        f.AddConnection(u"6 01 10:00:00 10:00:01"_s);
        // The blank line stands before the hour of class 4, so a scan that went on would add a
        // class 4 row and an hour to the total.
        f.Add(QString());
        f.AddConnection(u"4 01 10:00:00 11:00:00"_s);
        f.Run(0);
        QCOMPARE(f.Rows(), Fixture::Expected(
                               {u"PC-VAN(月額固定制)|1秒|2,000|1"_s, Totals + u"|1秒|2,000|1"_s}));
    }

    // A line of the selected host and month with damaged values adds nothing.
    void damagedLines_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<QString>("line");
        const auto line = [](const QString& day, const QString& in, const QString& out) {
            return HistoryLine(u"HOST%1"_s, u"1996/09/"_s + day, in, out);
        };
        // Three more characters in the unread columns: the left day lands on the
        // month ("09"), the right-anchored day (read only for class 2 outside the
        // night window) on letters.
        const QString shifted = line(u"ab"_s, u"20:00:00"_s, u"21:00:00"_s);
        // clang-format off
        QTest::newRow("day letters")      << 1 << line(u"x1"_s, u"20:00:00"_s, u"21:00:00"_s);
        // Day 32 is past the highest day a month can have. A day 31 in September is another case:
        // it is tallied.
        QTest::newRow("day 32")           << 1 << line(u"32"_s, u"20:00:00"_s, u"21:00:00"_s);
        QTest::newRow("day 99, class 7")  << 7 << line(u"99"_s, u"20:00:00"_s, u"21:00:00"_s);
        QTest::newRow("day negative")     << 4 << line(u"-1"_s, u"20:00:00"_s, u"21:00:00"_s);
        QTest::newRow("login letters")    << 2 << line(u"15"_s, u"2O:00:00"_s, u"21:00:00"_s);
        QTest::newRow("login hour 99")    << 1 << line(u"15"_s, u"99:00:00"_s, u"00:00:00"_s);
        QTest::newRow("logout blank")     << 3 << line(u"15"_s, u"20:00:00"_s, u"21:  :00"_s);
        QTest::newRow("right day, class 2") << 2 << shifted.left(25) + u"xyz"_s + shifted.mid(25);
        // clang-format on
    }
    void damagedLines()
    {
        QFETCH(int, cls);
        QFETCH(QString, line);
        Fixture f;
        // The good line comes first, so the damaged one has index 1, and the rows below show that
        // the scan keeps what it had.
        f.AddConnection(u"6 01 10:00:00 10:00:01"_s);
        f.Host(cls);
        f.Add(line.arg(cls));
        QList<int> reported;
        f.ui.DamagedLine = [&](int index) { reported << index; };
        f.Run(0);
        QCOMPARE(reported, QList<int>{1});
        QCOMPARE(f.shown->Figures.DamagedLines, 1);
        QCOMPARE(f.Rows(), Fixture::Expected(
                               {u"PC-VAN(月額固定制)|1秒|2,000|1"_s, Totals + u"|1秒|2,000|1"_s}));
        // Every day of each row has to be zero except in row 6, the good line's; the row is told
        // by its address, as the loop has no index.
        for (const auto& row : f.shown->Figures.DayTable)
            for (int d = 0; d < DaysPerMonth; ++d)
                QVERIFY(row[static_cast<size_t>(d)] == Currency() ||
                        &row == &f.shown->Figures.DayTable[6]);
        QCOMPARE(f.shown->Figures.DayOtherCharge[2], (std::array<Currency, DaysPerMonth>{}));
        QCOMPARE(f.env.msg.Messages().size(), 0);
    }

    // The right-anchored day serves class 2 outside the night window only.
    void rightAnchoredDay()
    {
        Fixture f;
        const QString good = HistoryLine(f.Host(2), u"1996/09/15"_s, u"20:00:00"_s, u"21:00:00"_s);
        const QString shifted = good.left(25) + u"xyz"_s + good.mid(25); // left day reads "09"
        f.Add(shifted);
        f.Host(1);
        f.Add(HistoryLine(f.Host(1), u"1996/09/15"_s, u"20:00:00"_s, u"21:00:00"_s).left(25) +
              u"xyz"_s +
              HistoryLine(f.Host(1), u"1996/09/15"_s, u"20:00:00"_s, u"21:00:00"_s).mid(25));
        f.Run(0);
        // The class 2 hour is split between two days: its seconds on day 9 from the left, its
        // charge, 60 minutes at 25 yen, on day 15 from the right. Class 1 puts its 600 yen on day
        // 9, by the left day.
        QCOMPARE(f.shown->Figures.DayTable[2][9], Currency::FromWhole(3600));
        QCOMPARE(f.shown->Figures.DayOtherCharge[2][15], Currency::FromWhole(1500));
        QCOMPARE(f.shown->Figures.DayOtherCharge[2][9], Currency());
        QCOMPARE(f.shown->Figures.DayOtherCharge[1][9], Currency::FromWhole(600));
    }

    // Inside the night window class 2 reads the left day only: a broken
    // right-anchored day leaves the connection tallied as on the left day.
    void nightClassTwoIgnoresTheRightDay()
    {
        // Month and day are both "09", so the shifted line still reads day 9 on the left, and its
        // result can be compared whole with that of the unshifted line. Each call has its own
        // fixture, which keeps the two runs apart.
        const auto tally = [](bool shifted) {
            Fixture f;
            const QString good =
                HistoryLine(f.Host(2), u"1996/09/09"_s, u"04:00:00"_s, u"05:00:00"_s);
            f.Add(shifted ? good.left(25) + u"xyz"_s + good.mid(25) : good);
            f.Run(0);
            return std::make_tuple(f.Rows(), f.shown->Figures.DamagedLines,
                                   f.shown->Figures.DayTable[2][9]);
        };
        const auto [rows, damaged, time] = tally(true);
        QCOMPARE(damaged, 0);
        QCOMPARE(time, Currency::FromWhole(3600));
        QCOMPARE(rows, std::get<0>(tally(false)));
    }

    void allHundredHostSlots()
    {
        Fixture f;
        for (int j = 0; j < HostSlots; ++j) {
            QCOMPARE(f.s.HostTable.Add(u"H%1"_s.arg(j).leftJustified(20)), j);
            f.s.HostTable[j].Class = j == 99 ? 6 : 0;
        }
        f.Add(HistoryLine(u"H99"_s, u"1996/09/01"_s, u"10:00:00"_s, u"10:00:02"_s));
        f.Add(HistoryLine(u"H0"_s, u"1996/09/01"_s, u"10:00:00"_s, u"10:00:03"_s));
        f.ui.ScanMode = ScanProgress::Mode::PerStep;
        f.Run(0);
        // Step by step, each of the 2 lines is tried against the 100 host slots, with one pump
        // call per step.
        QCOMPARE(f.pump.Calls(), 200);
        QCOMPARE(f.shown->Figures.Hosts[99].Time, Currency::FromWhole(2));
        QCOMPARE(f.shown->Figures.Hosts[0].Time, Currency::FromWhole(3));
        QCOMPARE(f.Rows().mid(0, 3),
                 (QStringList{u"（未設定）|3秒||"_s, u"PC-VAN(月額固定制)|2秒|2,000|1"_s,
                              Totals + u"|5秒|2,000|1"_s}));
    }

    // The program's scan and the step-by-step reference agree on every table,
    // every cell and every distinct progress value.
    void slicedScanMatchesPerStep()
    {
        const auto fill = [](Fixture& f) {
            // The 700 lines spread over the 8 classes, 31 days and 24 log-in hours. Where the
            // log-out hour is the smaller one the call passes midnight: i = 7 gives 07:10:00 to
            // 01:20:30.
            for (int i = 0; i < 700; ++i)
                f.AddConnection(u"%1 %2 %3:10:00 %4:20:30"_s.arg(i % 8)
                                    .arg(i % 31 + 1, 2, 10, QLatin1Char('0'))
                                    .arg(i % 24, 2, 10, QLatin1Char('0'))
                                    .arg((i * 7) % 24, 2, 10, QLatin1Char('0')));
            f.Add(HistoryLine(f.Host(3), u"1996/08/01"_s, u"10:00:00"_s, u"11:00:00"_s));
        };
        Fixture sliced, literal;
        fill(sliced);
        fill(literal);
        literal.ui.ScanMode = ScanProgress::Mode::PerStep;
        sliced.Run(2);
        literal.Run(2);
        QCOMPARE(sliced.Rows(), literal.Rows());
        QCOMPARE(sliced.shown->Figures.DayTable, literal.shown->Figures.DayTable);
        QCOMPARE(HostTimes(sliced.shown->Figures), HostTimes(literal.shown->Figures));
        QCOMPARE(sliced.shown->Figures.ExtraTime, literal.shown->Figures.ExtraTime);
        QCOMPARE(sliced.shown->Figures.DayOtherCharge[2], literal.shown->Figures.DayOtherCharge[2]);
        QCOMPARE(sliced.shown->Figures.NightCharge[1], literal.shown->Figures.NightCharge[1]);
        QList<int> distinct;
        for (int v : literal.bar.values)
            if (distinct.isEmpty() || distinct.last() != v)
                distinct << v;
        QCOMPARE(sliced.bar.values, distinct);
        // 701 lines times 8 hosts, one for each class: a step sets the bar and pumps once.
        QCOMPARE(literal.bar.values.size(), 701 * 8);
        QVERIFY(sliced.pump.Calls() >= 1);
        QCOMPARE(literal.pump.Calls(), 701 * 8);
    }

    void reentryDuringScan()
    {
        Fixture f;
        f.AddConnection(u"6 01 10:00:00 10:00:01"_s);
        f.AddConnection(u"1 02 20:00:00 20:01:00"_s);
        QList<bool> running;
        f.ui.ScanRunning = [&](bool on) { running << on; };
        int inner = 0;
        qint16 busyInside = 0;
        QString captionAfter;
        bool rowsKept = false;
        // Pumping events is where a click could start a second summary. The first call tries just
        // that, with the month changed; the counter keeps the later calls, and any the inner run
        // might make, from trying again. Returning 1 says a window is still open.
        f.pump.OnPump = [&]() -> int {
            if (inner++ == 0) {
                busyInside = f.s.SummaryBusy;
                const QStringList before = f.Rows();
                f.command3.SetText(u"X"_s);
                f.label3.SetText(u"10"_s);
                ShowMonthly(f.s, *f.shown, f.ui);
                // A second run that went ahead would have replaced the X with its own caption,
                // cleared the grid or lowered the busy flag.
                captionAfter = f.command3.Text();
                rowsKept = f.Rows() == before && f.s.SummaryBusy == 1;
            }
            return 1;
        };
        f.Run(0);
        QVERIFY(inner >= 1);
        QCOMPARE(busyInside, 1);
        QCOMPARE(captionAfter, u"X"_s);
        QVERIFY(rowsKept);
        QCOMPARE(running, (QList<bool>{true, false}));
        // The running scan goes on with the month it started with.
        QCOMPARE(f.Rows()[0], u"NIfty-serve ROAD 1,2|1分00秒|10(0)|1(0)"_s);
        QCOMPARE(f.Rows()[2], Totals + u"|1分01秒|2,010|2"_s);
    }

    // The main window closed during the scan: the scan stops, the tables are
    // finished and no surface is touched again.
    void windowClosedDuringScan()
    {
        Fixture f;
        f.AddConnection(u"1 01 20:00:00 20:01:00"_s);
        f.AddConnection(u"6 01 10:00:00 10:00:01"_s);
        f.ui.ScanMode = ScanProgress::Mode::PerStep;
        long long pumps = 0;
        f.pump.OnPump = [&] { return ++pumps <= 2 ? 1 : 0; }; // gone during line 1
        int pointer = 0;
        QList<bool> running;
        f.ui.DefaultPointer = [&] { ++pointer; };
        f.ui.ScanRunning = [&](bool on) { running << on; };
        f.Run(0);
        QCOMPARE(pumps, 3);
        // The flag has to be cleared on this way out too, or later runs would be refused.
        QCOMPARE(f.s.SummaryBusy, 0);
        QVERIFY(f.shown->Figures.Abandoned);
        QCOMPARE(f.shown->Figures.ClassTime[1], Currency::FromWhole(60));
        QCOMPARE(f.shown->Figures.ClassTime[6], Currency());
        QCOMPARE(f.shown->Figures.ClassCharge[1], Currency::FromWhole(10));
        QCOMPARE(f.shown->Figures.OtherCharge[1], 10);
        QCOMPARE(f.Rows(), Fixture::Expected({})); // cleared before the scan, never written
        // Hiding the bar or restoring the pointer would touch surfaces that are gone, so both are
        // left undone; ScanRunning still gets its false.
        QVERIFY(f.bar.IsVisible());
        QCOMPARE(pointer, 0);
        QCOMPARE(running, (QList<bool>{true, false}));

        Fixture g;
        g.AddConnection(u"1 01 10:00:00 10:01:00"_s);
        // With no window from the start, the first pump ends the scan before the line's minute is
        // added.
        g.pump.SetWindowsOpen(0);
        g.Run(0);
        QCOMPARE(g.pump.Calls(), 1);
        QCOMPARE(g.shown->Figures.ClassTime[1], Currency());
    }

    void progressOfTheScan()
    {
        Fixture f;
        for (int i = 0; i < 3; ++i)
            f.AddConnection(u"6 01 10:00:00 10:00:01"_s);
        // A value left from earlier, cleared from the record: the scan has to begin with 0 of its
        // own accord.
        f.bar.SetValue(77);
        f.bar.values.clear();
        f.ui.ScanMode = ScanProgress::Mode::PerStep;
        f.Run(0);
        // 100 / 3 kept to four places is 33.3333; times the line and 0.9999.
        QCOMPARE(f.bar.values, (QList<int>{0, 33, 66}));
        QVERIFY(!f.bar.IsVisible());

        Fixture g;
        for (int i = 0; i < 3; ++i)
            g.AddConnection(u"6 01 10:00:00 10:00:01"_s);
        g.Run(0);
        QCOMPARE(g.bar.values, (QList<int>{0, 33, 66}));
    }
};

QTEST_APPLESS_MAIN(TestMonthly)
#include "test_monthly.moc"
