// SPDX-License-Identifier: GPL-3.0-or-later
// The hours view: its table in every form, the night windows its picture
// marks and how their times read, and the heat map's boxes.
#include "TestSupport.h"
#include "format/Forms.h"
#include "tally/TariffRules.h"
#include "views/HoursPaint.h"
#include "views/HoursView.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Minutes [from, to) of the weekdays given (Monday 0), to ends past midnight.
RuleSet::WeekMinutes Marked(const QList<int>& days, int from, int to,
                            RuleSet::WeekMinutes week = {})
{
    // The minute wraps within the same weekday: with `to` at 1920, day d gets 23:00 to midnight
    // and its own 0:00 to 8:00, not the next day's morning. For EveryDay the two come to the same.
    // Marks are added to those already in `week`, so nested calls build a union.
    for (const int d : days)
        for (int m = from; m < to; ++m)
            week[static_cast<size_t>(d)].set(static_cast<size_t>(m % 1440));
    return week;
}

const QList<int> EveryDay{0, 1, 2, 3, 4, 5, 6};

// A profile of September 1996 (a Sunday first) with a few connections.
HourProfile Profile()
{
    HourProfile p;
    p.Month = MonthKey::Of(1996, 9);
    // The logoff time is taken modulo the day, so a connection over midnight ends at a smaller
    // time than it began: 85800 + 1200 gives 600, which is 00:10. The full length is passed as
    // well.
    const auto add = [&p](int slot, int cls, int day, int login, int seconds) {
        AccountedConnection c;
        c.Slot = slot;
        c.Class = cls;
        c.Times = {day, login, (login + seconds) % SecondsPerDay, seconds};
        p.Add(c);
    };
    // 1 September is the Sunday, weekday index 6. The tables below expect 600 seconds in Sunday's
    // hour 23 and 600 in Monday's hour 0, but the connection itself counted once, in its login
    // hour.
    add(0, 1, 1, 23 * 3600 + 3000, 1200); // Sunday 23:50 into Monday 00:10
    add(1, 4, 3, 10 * 3600, 1800);        // Tuesday 10:00
    // Day 0 belongs to no weekday, so these 60 seconds may show up only in totals.
    add(1, 4, 0, 8 * 3600, 60);           // day 0
    return p;
}

} // namespace

// QTest runs each private slot as a test; a slot ending in _data fills the rows for the test of
// the same name, which then runs once per row.
class TestHoursView : public QObject
{
    Q_OBJECT
private slots:
    void bandTimesRead_data()
    {
        QTest::addColumn<RuleSet::WeekMinutes>("minutes");
        QTest::addColumn<QString>("text");
        // Marks minutes 1380 to 1439 and 0 to 479 of each day, two pieces that must read as one
        // span.
        const auto night = Marked(EveryDay, 1380, 1440 + 480);
        // clang-format off
        QTest::newRow("NIFTY-SERVE night")  << Marked(EveryDay, 180, 720) << u"毎日 3:00～12:00"_s;
        QTest::newRow("through midnight")   << night << u"毎日 23:00～8:00"_s;
        // An end at midnight reads 24:00, not 0:00.
        QTest::newRow("to midnight")        << Marked(EveryDay, 1380, 1440) << u"毎日 23:00～24:00"_s;
        QTest::newRow("two a day")          << Marked(EveryDay, 60, 120, Marked(EveryDay, 180, 240)) << u"毎日 1:00～2:00 3:00～4:00"_s;
        QTest::newRow("weekend")            << Marked({5, 6}, 0, 1440) << u"土・日 終日"_s;
        // Days with the same minutes form one group. Five days running read as a range, while the
        // two weekend days are listed with a dot.
        QTest::newRow("weekdays, weekend")  << Marked({5, 6}, 0, 1440, Marked({0, 1, 2, 3, 4}, 0, 480)) << u"月～金 0:00～8:00、土・日 終日"_s;
        QTest::newRow("apart")              << Marked({0, 2}, 600, 660) << u"月・水 10:00～11:00"_s;
        QTest::newRow("none")               << RuleSet::WeekMinutes{} << QString();
        // clang-format on
    }
    void bandTimesRead()
    {
        QFETCH(RuleSet::WeekMinutes, minutes);
        QTEST(BandTimesText(minutes), "text");
    }

    // The old tariff's night window where a NIFTY-SERVE host is counted, then
    // the rule sets of the counted hosts, each once.
    void bandsOfTheMonth_data()
    {
        QTest::addColumn<qint16>("tariff");
        QTest::addColumn<QStringList>("bindings"); // slot 0's rule set, slot 1's
        QTest::addColumn<QStringList>("names");
        // clang-format off
        QTest::newRow("old tariff")          << Tariff::OldSystem << QStringList{u""_s, u""_s} << QStringList{u"NIFTY-SERVE 深夜"_s};
        QTest::newRow("new tariff")          << Tariff::NormalSystem << QStringList{u""_s, u""_s} << QStringList{};
        // The tariff's own window comes before those of the rule sets; the order is compared too.
        QTest::newRow("rule set")            << Tariff::OldSystem << QStringList{u"NTT"_s, u""_s} << QStringList{u"NIFTY-SERVE 深夜"_s, u"NTT の割安な時間"_s};
        QTest::newRow("the same twice")      << Tariff::NormalSystem << QStringList{u"NTT"_s, u"NTT"_s} << QStringList{u"NTT の割安な時間"_s};
        QTest::newRow("one rate, no band")   << Tariff::NormalSystem << QStringList{u"Flat"_s, u"NTT"_s} << QStringList{u"NTT の割安な時間"_s};
        // No set named Gone is among the rules given below, and such a binding must simply yield
        // no band.
        QTest::newRow("missing, no band")    << Tariff::NormalSystem << QStringList{u"Gone"_s, u""_s} << QStringList{};
        // clang-format on
    }
    void bandsOfTheMonth()
    {
        QFETCH(qint16, tariff);
        QFETCH(QStringList, bindings);
        QFETCH(QStringList, names);
        TestEnv env;
        HostList& hosts = env.state->HostTable;
        // Slots 0 and 1 and their classes, 1 and 4, match the connections Profile() adds.
        // `bindings` has two entries only, so the third host takes a fixed name instead of reading
        // past the list.
        for (int j = 0; j < 3; ++j) {
            const int slot = hosts.Add(u"HOST%1"_s.arg(j));
            hosts[slot].Class = static_cast<qint16>(j == 0 ? 1 : 4);
            hosts[slot].Rules = j < 2 ? bindings[j] : u"Unused"_s;
        }
        // NTT's window differs from its default, (10,240) against (10,180), and so gives a band;
        // Flat has a default alone and gives none. The rule's last minute is included: 23:00..7:59
        // must read as 23:00 to 8:00.
        PhoneRules rules;
        for (const char* text :
             {"name=NTT\ndefault=(10,180)\non () between (23:00..7:59) use (10,240)\n",
              "name=Flat\ndefault=(10,180)\n",
              "name=Unused\ndefault=(10,180)\non () between (1:00..1:59) use (1,240)\n"})
            rules.Sets << *ParseRuleSet(text).Rules;
        // Slot 2 has no connection: its rule set marks nothing.
        const QList<HourBand> bands = HourBands(tariff, Profile(), hosts, &rules);
        QStringList got;
        for (const HourBand& b : bands)
            got << b.Name;
        QCOMPARE(got, names);
        // A failed QCOMPARE returns from the test, so here the bands are known to match the names,
        // and the NTT one, where expected, is the last.
        if (names.contains(u"NTT の割安な時間"_s))
            QCOMPARE(bands.back().Times, u"毎日 23:00～8:00"_s);
    }

    void tableInEveryForm()
    {
        const format::Table t = HoursTable(Profile());
        const QStringList text =
            QString::fromUtf8(format::WriteTable(t, format::Form::Text, format::Encoding::Utf8))
                .split(u'\n');
        // Title, heading, 24 hours and the total, then the empty piece that split leaves after the
        // final newline.
        QCOMPARE(text.size(), 1 + 1 + 24 + 1 + 1);
        QCOMPARE(text[0], u"1996年09月  時間帯別の接続時間"_s);
        // Skipping empty parts drops the padding, so the wording is checked but not the column
        // widths.
        QCOMPARE(text[1].split(u' ', Qt::SkipEmptyParts),
                 (QStringList{u"時"_s, u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s,
                              u"日"_s, u"計"_s, u"接続回数"_s}));
        // The ten minutes after midnight count here, yet the connections are 0 because the login
        // was at 23:50.
        QCOMPARE(text[2].split(u' ', Qt::SkipEmptyParts),
                 (QStringList{u"0時"_s, u"10分00秒"_s, u"0秒"_s, u"0秒"_s, u"0秒"_s, u"0秒"_s,
                              u"0秒"_s, u"0秒"_s, u"10分00秒"_s, u"0"_s}));
        // The weekdays add up to 50 minutes; the total of 51 includes the minute of day 0.
        QCOMPARE(text[26].split(u' ', Qt::SkipEmptyParts),
                 (QStringList{u"計"_s, u"10分00秒"_s, u"30分00秒"_s, u"0秒"_s, u"0秒"_s, u"0秒"_s,
                              u"0秒"_s, u"10分00秒"_s, u"51分00秒"_s, u"3"_s}));

        const QStringList csv =
            QString::fromUtf8(format::WriteTable(t, format::Form::Csv, format::Encoding::Utf8))
                .split(u"\r\n"_s);
        // This form has no title line, so hour h stands at index h + 1.
        QCOMPARE(csv.size(), 1 + 24 + 1 + 1);
        QCOMPARE(csv[0], u"hour,monSeconds,tueSeconds,wedSeconds,thuSeconds,friSeconds,"
                         u"satSeconds,sunSeconds,totalSeconds,monConnections,tueConnections,"
                         u"wedConnections,thuConnections,friConnections,satConnections,"
                         u"sunConnections,totalConnections"_s);
        QCOMPARE(csv[9], u"8,0,0,0,0,0,0,0,60,0,0,0,0,0,0,0,1"_s);
        QCOMPARE(csv[24], u"23,0,0,0,0,0,0,600,600,0,0,0,0,0,0,1,1"_s);
        // The total row leaves its hour field empty; 600 + 1800 + 600 + 60 makes 3060.
        QCOMPARE(csv[25], u",600,1800,0,0,0,0,600,3060,0,1,0,0,0,0,1,3"_s);
    }

    void jsonAsDocumented()
    {
        const QJsonObject doc =
            QJsonDocument::fromJson(format::WriteTable(HoursTable(Profile()), format::Form::Json,
                                                       format::Encoding::Utf8))
                .object();
        // QJsonObject returns its keys sorted, so the list is alphabetical, and an added or
        // missing key fails the test.
        QCOMPARE(doc.keys(), (QStringList{u"hours"_s, u"month"_s, u"schema"_s, u"totalSeconds"_s,
                                          u"view"_s, u"weekdays"_s, u"year"_s}));
        QCOMPARE(doc[u"schema"_s].toInt(), 1);
        QCOMPARE(doc[u"view"_s].toString(), u"hours"_s);
        QCOMPARE(doc[u"year"_s].toInt(), 1996);
        QCOMPARE(doc[u"month"_s].toInt(), 9);
        QCOMPARE(doc[u"totalSeconds"_s].toInt(), 3060);
        QCOMPARE(doc[u"weekdays"_s].toArray(),
                 QJsonArray({u"月"_s, u"火"_s, u"水"_s, u"木"_s, u"金"_s, u"土"_s, u"日"_s}));
        const QJsonArray hours = doc[u"hours"_s].toArray();
        QCOMPARE(hours.size(), 24);
        for (int h = 0; h < 24; ++h) {
            const QJsonObject hour = hours[h].toObject();
            QCOMPARE(hour.keys(), (QStringList{u"connections"_s, u"hour"_s, u"seconds"_s,
                                               u"totalConnections"_s, u"totalSeconds"_s}));
            QCOMPARE(hour[u"hour"_s].toInt(), h);
            QCOMPARE(hour[u"seconds"_s].toArray().size(), 7);
            QCOMPARE(hour[u"connections"_s].toArray().size(), 7);
        }
        QCOMPARE(hours[0][u"seconds"_s].toArray(), QJsonArray({600, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(hours[10][u"seconds"_s].toArray(), QJsonArray({0, 1800, 0, 0, 0, 0, 0}));
        QCOMPARE(hours[10][u"connections"_s].toArray(), QJsonArray({0, 1, 0, 0, 0, 0, 0}));
        // The day that is no date counts in its hour's total alone.
        QCOMPARE(hours[8][u"seconds"_s].toArray(), QJsonArray({0, 0, 0, 0, 0, 0, 0}));
        QCOMPARE(hours[8][u"totalSeconds"_s].toInt(), 60);
        QCOMPARE(hours[8][u"totalConnections"_s].toInt(), 1);
    }

    // A cell with time is filled in its heat colour, one without is not; the
    // colour darkens with the time.
    void heatMapCells()
    {
        const HourProfile p = Profile();
        tk::RecordingCanvas canvas;
        PaintHours({p, {}}, canvas);
        // Collects the colour of every filled box whose four edges match exactly. An empty list
        // means the cell was not filled, and filling it twice would fail the comparison as well.
        const auto filled = [&canvas](const TwipBox& b) {
            QList<tk::Rgb> colours;
            for (const auto& c : canvas.Calls())
                if (c.Kind == tk::RecordingCanvas::Op::FilledBox && c.X1 == b.Left &&
                    c.Y1 == b.Top && c.X2 == b.Right && c.Y2 == b.Bottom)
                    colours << c.Colour;
            return colours;
        };
        // Tuesday's 1800 seconds are the largest cell, so they set the scale for the others:
        // Sunday's hour 23 is coloured as 600 of 1800.
        QCOMPARE(filled(HourCellBox(10, 1)), QList<tk::Rgb>{HeatColour(1800, 1800)});
        QCOMPARE(filled(HourCellBox(23, 6)), QList<tk::Rgb>{HeatColour(600, 1800)});
        // Only the connection of day 0 falls in hour 8, so Monday's cell there must stay unfilled.
        QCOMPARE(filled(HourCellBox(8, 0)), QList<tk::Rgb>{});
        QCOMPARE(HeatColour(0, 1800), tk::MakeRgb(255, 255, 255));
        // Sums the three colour channels, so their order in the packed value does not matter; a
        // smaller sum is darker.
        const auto brightness = [](tk::Rgb c) {
            return (c >> 16) + ((c >> 8) & 0xff) + (c & 0xff);
        };
        // Steps of 100 from 1 to 1701 must each darken strictly; the last compares 1801, just past
        // the maximum, with 1701.
        for (qint64 s = 1; s < 1800; s += 100)
            QVERIFY(brightness(HeatColour(s + 100, 1800)) < brightness(HeatColour(s, 1800)));
    }
};

// The guiless main starts no GUI application, which suffices because the painting goes to a
// recording canvas. The moc include below is needed as the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestHoursView)
#include "test_hours_view.moc"
