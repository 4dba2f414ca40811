// SPDX-License-Identifier: GPL-3.0-or-later
// Telephone tariff rule sets: what is read from a file, what is refused with
// which line, and what a connection costs by hand-worked reckoning.
#include "TestSupport.h"
#include "tally/PhoneRules.h"
#include "tally/RuleSet.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTime>
#include <algorithm>
#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// "line: what" of every fault, in order.
QStringList Described(const QList<RuleSetFault>& faults)
{
    // A Line of 0 belongs to the whole file and not to one of its lines, as in "0: the file has no
    // name= line"; the first line of a file is 1.
    QStringList out;
    for (const RuleSetFault& f : faults)
        out << QString::number(f.Line) + u": "_s + f.What;
    return out;
}

// Gives the rules of a text that is meant to be faultless. If it is refused after all, the faults
// go to the log and a default-made RuleSet comes back, so the caller has no empty optional to look
// into and its comparisons fail with the reason printed above them.
RuleSet Read(const QByteArray& bytes)
{
    const RuleSetReading r = ParseRuleSet(bytes);
    if (!r.Faults.isEmpty())
        qWarning() << Described(r.Faults);
    return r.Rules.value_or(RuleSet());
}

// Puts a blank and a tab after every character of every line but the name's.
QByteArray Spread(const QByteArray& text)
{
    // Blanks inside a name belong to the name, so that line is copied as it is. Elsewhere even
    // words are torn apart: "on" becomes "o", blank, tab, "n", blank, tab, which reads as "on"
    // only if the parser drops blanks before it looks for words.
    QByteArray out;
    // The text ends in a line feed, so split() yields one last empty piece, and the result ends in
    // one more empty line than the text had.
    for (const QByteArray& line : text.split('\n')) {
        if (line.startsWith("name=")) {
            out += line + '\n';
            continue;
        }
        // This goes byte by byte, which keeps characters whole only while the text outside the
        // name is ASCII, as the probe's is.
        for (const char c : line)
            out += QByteArray(1, c) + " \t";
        out += '\n';
    }
    return out;
}

// Exercises every part of a rule set: calls on a weekend, over Christmas and
// the new year, on Easter Monday, at night and past midnight, on a day that is
// no date.
const QByteArray Probe = "name=Probe\n"
                         "per_connection=0.5\n"
                         "default=(10,60)\n"
                         "on (saturday, sunday) between () use (5,60)\n"
                         "on (12/25..1/1) between () use (3,60)\n"
                         "on (easter+1) between () use (2,60)\n"
                         "on () between (23:00..5:59) use (1,90)\n"
                         "on () between (12:00..12:59) use (0.25,60,120)\n"
                         "on () between (23:59..23:59) use (4,60)\n";

// One connection to price: the day it begins on, the time of its login and its length in seconds.
// An empty Day is a day that is no date, on which rules for named days do not apply.
struct Call
{
    std::optional<QDate> Day;
    QTime Login;
    qint64 Seconds;
};

// The first call is on a Saturday at 12:00. Its units at 0 and 60 s cost 5 by the weekend rule;
// from 120 s on the 12:00..12:59 rule, which stands later, takes over with 8 units at 0.25. With
// 0.5 per connection that makes 10 + 2 + 0.5 = 12.5 yen. A change to a call must keep its price
// unlike those of the others, which probeCallsDiffer checks.
const QList<Call> ProbeCalls{
    {QDate(2024, 5, 4), QTime(12, 0), 600},         {QDate(2024, 5, 6), QTime(23, 50), 1200},
    {QDate(2024, 4, 1), QTime(8, 0), 100},          {std::nullopt, QTime(10, 0), 3600},
    {QDate(2024, 12, 31), QTime(23, 59, 30), 7200}, {QDate(2024, 12, 24), QTime(22, 0), 0},
    {QDate(2024, 5, 7), QTime(11, 58), 400},
};

// Price() takes the login as whole seconds since midnight, 0 to 86399, which fits an int with
// ease; 23:59:30 gives 86370.
int Seconds(QTime t)
{
    return t.msecsSinceStartOfDay() / 1000;
}

} // namespace

// Qt Test runs each private slot as a test, and a slot named like another with _data added fills
// that one's table beforehand, one run per row. The tests share only the constants above and no
// members, so they can run alone or in another order.
class TestRuleSet : public QObject
{
    Q_OBJECT
private slots:
    // Each set shows one feature; the costs are reckoned by hand in the comments.
    void price_data()
    {
        // price() fetches these columns by name and type, so a column renamed or retyped here has
        // to change there too. The values of a row follow the order of the columns.
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<QDate>("day"); // an invalid date: a day that is no date
        QTest::addColumn<QTime>("login");
        QTest::addColumn<qlonglong>("seconds");
        QTest::addColumn<qlonglong>("raw"); // ten-thousandths of a yen

        // The last minute of a range belongs to it: 22:59 is charged by day up to 22:59:59, and
        // night begins at 23:00. A range whose end is earlier than its start runs over midnight.
        const QByteArray dayNight = "name=Day and night\ndefault=(10,180)\n"
                                    "on () between (8:00..22:59) use (10,180)\n"
                                    "on () between (23:00..7:59) use (10,240)\n";
        // With 20 places after the point, 240 scaled to a whole number is 240 x 10^20, far past
        // the 9.2 x 10^18 that a signed 64-bit number holds. The value is still 240, so the price
        // must be the one dayNight gives.
        const QByteArray dayNightLong =
            "name=Day and night\ndefault=(10,180)\n"
            "on () between (8:00..22:59) use (10.00000000000000000000,180)\n"
            "on () between (23:00..7:59) use (10,240.00000000000000000000)\n";
        const QByteArray sunday = "name=Sunday\ndefault=(10,60)\n"
                                  "on (sunday) between () use (5,60)\n";
        // Both ways of writing a date are used: 12/31 is month first, 1.1 is day first. The range
        // 12/24..1/6 runs over the end of the year and holds for one hour of each of its days
        // only.
        const QByteArray newYear = "name=New year\ndefault=(10,60)\n"
                                   "on (12/31) between () use (20,60)\n"
                                   "on (1.1) between () use (1,60)\n"
                                   "on (12/24..1/6) between (8:00..8:59) use (7,60)\n"
                                   "on (2/29) between () use (6,60)\n";
        const QByteArray easter = "name=Easter\ndefault=(10,60)\n"
                                  "on (easter) between () use (2,60)\n"
                                  "on (easter+1) between () use (3,60)\n"
                                  "on (easter-2) between () use (4,60)\n";
        const QByteArray mondayNight = "name=Monday night\ndefault=(10,60)\n"
                                       "on (monday) between (23:00..7:59) use (2,60)\n";
        // Three rules overlap here, from the widest to the narrowest. The range friday..monday
        // runs over the end of the week, so it takes in Saturday and Sunday.
        const QByteArray lastWins = "name=Last wins\ndefault=(10,60)\n"
                                    "on () between () use (5,60)\n"
                                    "on (friday..monday) between () use (1,60)\n"
                                    "on (sunday) between (0:00..0:59) use (5,60)\n";
        // The third value of use is the number of seconds into the call from which the rule
        // counts. Before that moment the rules above it, or the default, set the price.
        const QByteArray after = "name=After\ndefault=(1,60)\n"
                                 "on () between () use (0.5,60,3600)\n"
                                 "on () between (9:00..9:59) use (0.25,60,90)\n";
        // A flat start buys the first 180 s for 0.74, and the units of 72 s are counted from its
        // end, not from the login.
        const QByteArray flat = "name=Flat\nflat_init_costs=(0.74,180)\ndefault=(0.1,72)\n";
        const QByteArray flatNone = "name=Flat none\nflat_init_costs=(0.5,0)\ndefault=(1,60)\n";
        // The fee per connection counts towards the minimum: one unit makes 1 + 2 = 3, raised to
        // 5. Were the minimum applied to the units alone, the same call would cost 5 + 2 = 7.
        const QByteArray minimum = "name=Minimum\nper_connection=2\nminimum_costs=5\n"
                                   "default=(1,60)\n";
        const QByteArray fraction = "name=Fraction\ndefault=(0.936,158.4)\n";
        // Units begin at 0, 59.5 and 119 s. From a login at 10:00 the third falls at 10:01:59,
        // where the rule at 100 applies.
        const QByteArray inSecond = "name=In a second\ndefault=(1,59.5)\n"
                                    "on () between (10:01..10:59) use (100,1)\n";
        // Rounding is done once, on the sum: three units are 1.5 ten-thousandths and give 2.
        // Rounded one by one, each half would go to 0 and the sum would stay 0.
        const QByteArray halves = "name=Halves\ndefault=(0.00005,1)\n";
        // The 1 in the sixteenth place is what lifts the amount above the half, so the price is
        // right only if no digit is lost before the rounding.
        const QByteArray justOver = "name=Just over\ndefault=(0.0000500000000001,1)\n";
        // A unit price rounded to 0.0002 before the multiplication would bring a day to 17.28 yen
        // in place of 13.536.
        const QByteArray sixteen = "name=Sixteen\ndefault=(0.0001566666666667,1)\n";
        const QByteArray seconds = "name=Seconds\ndefault=(0.0001,1)\n"
                                   "on () between (8:00..18:59) use (0.0002,1)\n";
        // A unit of no length does not move the clock on, so it can't be stepped through or
        // divided by; it is allowed only because it costs nothing. What remains to pay is the 0.1
        // per connection.
        const QByteArray free = "name=Free\ndefault=(0,0)\nper_connection=0.1\n";
        // The call begins in 7:59, a minute that no rule covers, and goes on into 8:00, where the
        // first paid unit begins.
        const QByteArray noDefault = "name=No default\non () between (8:00..8:59) use (1,60)\n";
        // Both amounts stand exactly at their limits: 1,000,000 yen for a single amount and 10,000
        // yen a second for a unit. The faults table holds the values just past them.
        const QByteArray dearest = "name=Dearest\nper_connection=1000000\ndefault=(10000,1)\n";
        // 1 s holds ceil(10^30 / 3) units, a count beyond 64 bits.
        const QByteArray tiny = "name=Tiny\ndefault=(0.000000000000000000000000000002,"
                                "0.000000000000000000000000000003)\n";
        // A flat start past 4.6 * 10^18 s: 128 bits give up on the moment, exact numbers price it.
        const QByteArray longFlat = "name=Long flat\nflat_init_costs=(1,5000000000000000000)\n"
                                    "default=(2,60)\n";
        const QDate wednesday(2024, 5, 1);
        const QDate saturday(2024, 5, 4);
        const QDate sundayDate(2024, 5, 5);
        const QDate mondayDate(2024, 5, 6);
        // A null QDate is not valid, and price() turns it into an empty optional.
        const QDate none;
        // The raw column counts ten-thousandths, so 10 * Yen is ten yen.
        constexpr qlonglong Yen = 10000;

        // clang-format off
        // The first unit is paid when it begins, even at 0 seconds.
        QTest::newRow("0 s, one unit")            << dayNight << wednesday << QTime(10, 0) << 0LL << 10 * Yen;
        // The second unit would begin at 180 s, just as the call ends. Apart from the first, a
        // unit is paid only if the call lasts beyond the moment it begins; the next row is one
        // second longer and pays it.
        QTest::newRow("180 s, one unit")          << dayNight << wednesday << QTime(10, 0) << 180LL << 10 * Yen;
        QTest::newRow("181 s, two units")         << dayNight << wednesday << QTime(10, 0) << 181LL << 20 * Yen;
        // 22:58 (180 s), 23:01 (240 s), 23:05: 30 yen.
        QTest::newRow("switch during a call")     << dayNight << wednesday << QTime(22, 58) << 421LL << 30 * Yen;
        // The same figures written with more places than 64 bits can scale.
        QTest::newRow("switch, beyond 64 bits")   << dayNightLong << wednesday << QTime(22, 58) << 421LL << 30 * Yen;
        QTest::newRow("night unit, 240 s")        << dayNight << wednesday << QTime(23, 30) << 240LL << 10 * Yen;
        // Units begin at 23:59, 0:03 and 0:07; the last one, at 480 s, is reached by a single
        // second.
        QTest::newRow("night over midnight")      << dayNight << wednesday << QTime(23, 59) << 481LL << 30 * Yen;
        // Saturday 23:58 and 23:59 at 10, Sunday 0:00, 0:01, 0:02 at 5.
        QTest::newRow("into a Sunday")            << sunday << saturday << QTime(23, 58) << 300LL << 35 * Yen;
        // The same call as in the row above, without a date: midnight leads to no Sunday, and all
        // five units cost 10.
        QTest::newRow("no date: days not named")  << sunday << none << QTime(23, 58) << 300LL << 50 * Yen;
        // 12/31 23:59 at 20, then 1/1 0:00 at 1: into the next month and year.
        QTest::newRow("date, into the new year")  << newYear << QDate(2023, 12, 31) << QTime(23, 59) << 120LL << 21 * Yen;
        // January 6 is the last day of the range and 8:59 its last minute: one unit at 7, then one
        // at 10 from 9:00.
        QTest::newRow("date range over new year") << newYear << QDate(2024, 1, 6) << QTime(8, 59) << 120LL << 17 * Yen;
        QTest::newRow("after the date range")     << newYear << QDate(2024, 1, 7) << QTime(8, 0) << 60LL << 10 * Yen;
        QTest::newRow("date, February 29")        << newYear << QDate(2024, 2, 29) << QTime(8, 0) << 60LL << 6 * Yen;
        // Easter Sunday 2024 is 3/31, 2025 is 4/20.
        QTest::newRow("Easter Sunday")            << easter << QDate(2024, 3, 31) << QTime(9, 0) << 60LL << 2 * Yen;
        QTest::newRow("Easter Monday")            << easter << QDate(2025, 4, 21) << QTime(9, 0) << 60LL << 3 * Yen;
        QTest::newRow("Good Friday")              << easter << QDate(2024, 3, 29) << QTime(9, 0) << 60LL << 4 * Yen;
        // April 20 is Easter in 2025, so a date worked out once and kept for other years would
        // show here as a price of 2.
        QTest::newRow("another year's Easter")    << easter << QDate(2024, 4, 20) << QTime(9, 0) << 60LL << 10 * Yen;
        QTest::newRow("Easter into its Monday")   << easter << QDate(2024, 3, 31) << QTime(23, 59) << 120LL << 5 * Yen;
        // March 22 is the earliest day on which Easter can fall.
        QTest::newRow("the earliest Easter")      << easter << QDate(2285, 3, 22) << QTime(9, 0) << 60LL << 2 * Yen;
        // 23:00..7:59 on Monday is Monday 0:00-7:59 and 23:00-23:59.
        QTest::newRow("Monday night, Monday")     << mondayNight << mondayDate << QTime(23, 59) << 180LL << 22 * Yen;
        // Sunday 23:59 is outside the rule and costs 10. The two units after midnight lie in
        // Monday's early hours and cost 2 each.
        QTest::newRow("Monday night, Sunday")     << mondayNight << sundayDate << QTime(23, 59) << 180LL << 14 * Yen;
        QTest::newRow("last rule, Tuesday")       << lastWins << QDate(2024, 5, 7) << QTime(9, 0) << 60LL << 5 * Yen;
        QTest::newRow("last rule, Sunday")        << lastWins << sundayDate << QTime(9, 0) << 60LL << 1 * Yen;
        QTest::newRow("last rule, Sunday 0:30")   << lastWins << sundayDate << QTime(0, 30) << 60LL << 5 * Yen;
        // 60 units at 1, then from 3600 s at 0.5.
        QTest::newRow("AFTER, exactly reached")   << after << wednesday << QTime(13, 0) << 3600LL << 60 * Yen;
        // The unit that begins at exactly 3600 s already has the lower price: 60 at 1 and 60 at
        // 0.5. In the row above the call ends at that moment, so the lower price is not met.
        QTest::newRow("AFTER, passed")            << after << wednesday << QTime(13, 0) << 7200LL << 90 * Yen;
        // Units at 0 and 60 s (before 90 s) at 1, at 120 s at 0.25: the unit is not cut.
        QTest::newRow("AFTER inside a unit")      << after << wednesday << QTime(9, 0) << 150LL << 2 * Yen + 2500;
        QTest::newRow("flat longer than the call") << flat << wednesday << QTime(9, 0) << 100LL << 7400LL;
        // While the flat start lasts no unit begins, not even the first one that a call of 0
        // seconds pays elsewhere.
        QTest::newRow("flat, 0 s")                << flat << wednesday << QTime(9, 0) << 0LL << 7400LL;
        QTest::newRow("flat, exactly")            << flat << wednesday << QTime(9, 0) << 180LL << 7400LL;
        QTest::newRow("flat, then a unit")        << flat << wednesday << QTime(9, 0) << 181LL << 8400LL;
        // Past the 180 s, units begin at 180 and 252 s; a third would begin at 324 s, when the
        // call ends. That makes 0.74 + 0.1 + 0.1.
        QTest::newRow("flat, then units")         << flat << wednesday << QTime(9, 0) << 324LL << 9400LL;
        // A flat start of no length holds back no unit: its 0.5 is paid and the first unit begins
        // at 0 s as usual, 1.5 yen in all.
        QTest::newRow("flat of 0 s, 0 s")         << flatNone << wednesday << QTime(9, 0) << 0LL << 15000LL;
        QTest::newRow("flat of 0 s, 61 s")        << flatNone << wednesday << QTime(9, 0) << 61LL << 25000LL;
        QTest::newRow("minimum")                  << minimum << wednesday << QTime(9, 0) << 60LL << 5 * Yen;
        QTest::newRow("per connection")           << minimum << wednesday << QTime(9, 0) << 240LL << 6 * Yen;
        // Units at 0 and 158.4; the third would begin at 316.8.
        QTest::newRow("158.4 s, two units")       << fraction << wednesday << QTime(9, 0) << 316LL << 18720LL;
        QTest::newRow("158.4 s, three units")     << fraction << wednesday << QTime(9, 0) << 317LL << 28080LL;
        // The unit at 59.5 s begins in 10:00:59, so in minute 10:00.
        QTest::newRow("a moment in a second")     << inSecond << wednesday << QTime(10, 0) << 60LL << 2 * Yen;
        // Two units at 1 and the one at 119 s at 100.
        QTest::newRow("the next minute's rule")   << inSecond << wednesday << QTime(10, 0) << 120LL << 102 * Yen;
        // 0.00005 is half a ten-thousandth: to even.
        QTest::newRow("half, down to even")       << halves << wednesday << QTime(9, 0) << 1LL << 0LL;
        QTest::newRow("half, up to even")         << halves << wednesday << QTime(9, 0) << 3LL << 2LL;
        QTest::newRow("just over half")           << justOver << wednesday << QTime(9, 0) << 1LL << 1LL;
        // 86400 x 0.0001566666666667 = 13.53600000000288.
        QTest::newRow("16 places, a day")         << sixteen << wednesday << QTime(0, 0) << 86400LL << 135360LL;
        // 11 hours at 0.0002 and 13 at 0.0001.
        QTest::newRow("24 hours of 1 s units")    << seconds << wednesday << QTime(0, 0) << 86400LL << 126000LL;
        // The year has 365 days with the same hours, so the price is 365 times that of the row
        // above, from 31,536,000 units.
        QTest::newRow("a year of 1 s units")      << seconds << QDate(2023, 1, 1) << QTime(0, 0) << 31536000LL << 365 * 126000LL;
        QTest::newRow("(0, 0) is free")           << free << wednesday << QTime(9, 0) << 86400LL << 1000LL;
        QTest::newRow("no default costs 0")       << noDefault << wednesday << QTime(7, 59) << 120LL << Yen;
        // Rounded up, 10^30 / 3 units at 2 x 10^-30 yen come to a little over 0.66666 yen, which
        // is 6667 ten-thousandths.
        QTest::newRow("units beyond 64 bits")     << tiny << wednesday << QTime(9, 0) << 1LL << 6667LL;
        // One yen for the flat start and one unit of 2 for the 60 s after it. The length itself
        // still fits a signed 64-bit number.
        QTest::newRow("128 bits give up")         << longFlat << wednesday << QTime(9, 0) << 5'000'000'000'000'000'060LL << 3 * Yen;
        // 86,399 units at 10,000 yen and the 1,000,000 per connection make 864,990,000 yen, times
        // 10,000 for the raw value.
        QTest::newRow("the dearest rule set")     << dearest << wednesday << QTime(9, 0) << 86399LL << 8'649'900'000'000LL;
        // clang-format on
    }
    void price()
    {
        QFETCH(QByteArray, rules);
        QFETCH(QDate, day);
        QFETCH(QTime, login);
        QFETCH(qlonglong, seconds);
        const RuleSetReading r = ParseRuleSet(rules);
        // The texts are compared and not their number, so a failure prints which fault came up. A
        // failed check leaves the function, so Rules is looked into only when it holds a value.
        // Warnings are not checked here, since the set without a default has one.
        QCOMPARE(Described(r.Faults), QStringList());
        QVERIFY(r.Rules);
        const std::optional<QDate> d = day.isValid() ? std::optional<QDate>(day) : std::nullopt;
        // The cast gives the value the type of the raw column, which QTEST needs for its
        // comparison.
        QTEST(static_cast<qlonglong>(r.Rules->Price(d, Seconds(login), seconds).Raw()), "raw");
    }

    void faults_data()
    {
        // Each text is refused. The expected list is complete and in order, so a second fault that
        // follows from the first would fail the row too.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("faults");
        // The third line has a fault of its own, to show that reading goes on after a line that is
        // far too long and that the count of lines stays right.
        const QByteArray longLine = "name=x\n" + QByteArray(1 << 20, 'a') + "\ndefault=(1,0)\n";
        // clang-format off
        QTest::newRow("unknown key")       << QByteArray("name=x\nfoo = 1\n") << QStringList{u"2: unknown key \"foo\""_s};
        QTest::newRow("word without =")    << QByteArray("name=x\nmax(150)\n") << QStringList{u"2: unknown key \"max\""_s};
        // Unlike max in the row above, default is a known key, so the missing sign is the fault
        // and not the word.
        QTest::newRow("key without =")     << QByteArray("name=x\ndefault(1,60)\n") << QStringList{u"2: expected \"=\" after \"default\""_s};
        QTest::newRow("no key before =")   << QByteArray("name=x\n=5\n") << QStringList{u"2: no key before \"=\""_s};
        QTest::newRow("no name")           << QByteArray("default=(1,60)\n") << QStringList{u"0: the file has no name= line"_s};
        // The comment and the blanks are taken off before the name is judged, so nothing is left
        // of it.
        QTest::newRow("empty name")        << QByteArray("name = \t# none\n") << QStringList{u"1: an empty name"_s};
        QTest::newRow("signed amount")     << QByteArray("name=x\nper_connection=-5\n") << QStringList{u"2: a signed amount \"-5\""_s};
        QTest::newRow("exponent")          << QByteArray("name=x\nminimum_costs=1e5\n") << QStringList{u"2: a malformed amount \"1e5\""_s};
        QTest::newRow("two points")        << QByteArray("name=x\ndefault=(1.2.3,60)\n") << QStringList{u"2: a malformed amount \"1.2.3\""_s};
        // Digits an input method types full-width are no digits here.
        QTest::newRow("full-width amount") << QByteArray("name=x\ndefault=(１０,60)\n") << QStringList{u"2: a malformed amount \"１０\""_s};
        QTest::newRow("full-width time")   << QByteArray("name=x\non () between (８:00..9:00) use (1,60)\n") << QStringList{u"2: a malformed time \"８:00\" (times are H:MM)"_s};
        // A point may stand at either end of a number, as in ".5" and "5.", but there must be a
        // digit.
        QTest::newRow("a point alone")     << QByteArray("name=x\ndefault=(1,.)\n") << QStringList{u"2: a malformed length of time \".\""_s};
        QTest::newRow("missing amount")    << QByteArray("name=x\nper_connection=\n") << QStringList{u"2: a missing amount"_s};
        QTest::newRow("signed AFTER")      << QByteArray("name=x\non()between()use(1,60,-1)\n") << QStringList{u"2: a signed AFTER \"-1\""_s};
        QTest::newRow("bad third value")   << QByteArray("name=x\nflat_init_costs=(1,60,x)\n") << QStringList{u"2: a malformed third value \"x\""_s};
        QTest::newRow("default, one value") << QByteArray("name=x\ndefault=(1)\n") << QStringList{u"2: default takes (AMOUNT, SECONDS), not \"(1)\""_s};
        QTest::newRow("use, four values")  << QByteArray("name=x\non()between()use(1,2,3,4)\n") << QStringList{u"2: use takes (AMOUNT, SECONDS[, AFTER]), not \"1,2,3,4\""_s};
        // Twenty nines are more than 64 bits hold, so the limit has to be tested without the
        // number wrapping round to a small one.
        QTest::newRow("amount past a bill") << QByteArray("name=x\ndefault=(99999999999999999999, 1)\n") << QStringList{u"2: an amount over 1,000,000 yen \"99999999999999999999\""_s};
        QTest::newRow("amount just past")  << QByteArray("name=x\nper_connection=1000000.0001\n") << QStringList{u"2: an amount over 1,000,000 yen \"1000000.0001\""_s};
        QTest::newRow("flat start past")   << QByteArray("name=x\nflat_init_costs=(2000000,60)\n") << QStringList{u"2: an amount over 1,000,000 yen \"2000000\""_s};
        // The limit is on price by time: 1 yen for 0.00001 s is 100,000 yen a second, though the
        // amount alone is small.
        QTest::newRow("unit too dear")     << QByteArray("name=x\non () between () use (1, 0.00001)\n") << QStringList{u"2: a unit dearer than 10,000 yen a second (1, 0.00001)"_s};
        QTest::newRow("0 s unit, default") << QByteArray("name=x\ndefault=(5,0)\n") << QStringList{u"2: a unit of 0 seconds costs 5"_s};
        // The length counts by its value and not its spelling: 0.0 is as much a unit of no length
        // as 0.
        QTest::newRow("0 s unit, use")     << QByteArray("name=x\non () between () use (0.5, 0.0)\n") << QStringList{u"2: a unit of 0 seconds costs 0.5"_s};
        QTest::newRow("25:00")             << QByteArray("name=x\non () between (25:00..7:00) use (1,60)\n") << QStringList{u"2: a time past 24:00: \"25:00\""_s};
        // 24:00 itself is accepted, as sameRules shows; one minute more is not.
        QTest::newRow("24:01")             << QByteArray("name=x\non () between (7:00..24:01) use (1,60)\n") << QStringList{u"2: a time past 24:00: \"24:01\""_s};
        QTest::newRow("8:60")              << QByteArray("name=x\non () between (8:60..9:00) use (1,60)\n") << QStringList{u"2: minutes past 59 in \"8:60\""_s};
        QTest::newRow("a time alone")      << QByteArray("name=x\non () between (8:00) use (1,60)\n") << QStringList{u"2: a malformed range of times \"8:00\" (H:MM..H:MM)"_s};
        QTest::newRow("hours only")        << QByteArray("name=x\non () between (8..9) use (1,60)\n") << QStringList{u"2: a malformed time \"8\" (times are H:MM)"_s};
        // The test is whether some year has the date, so 2/29 is accepted, as the new year set
        // shows, and 2/30 is not.
        QTest::newRow("2/30")              << QByteArray("name=x\non (2/30) between () use (1,60)\n") << QStringList{u"2: no year has the date \"2/30\""_s};
        QTest::newRow("31.4")              << QByteArray("name=x\non (31.4) between () use (1,60)\n") << QStringList{u"2: no year has the date \"31.4\""_s};
        // The sign between the numbers settles their order: with a slash the month comes first, so
        // 25 is taken as a month and the pair is not turned round.
        QTest::newRow("25/12")             << QByteArray("name=x\non (25/12) between () use (1,60)\n") << QStringList{u"2: no month 25 in \"25/12\" (dates are MM/DD or DD.MM)"_s};
        QTest::newRow("a year in a date")  << QByteArray("name=x\non (12/25/2024) between () use (1,60)\n") << QStringList{u"2: a malformed date \"12/25/2024\" (dates are MM/DD or DD.MM)"_s};
        QTest::newRow("unknown day")       << QByteArray("name=x\non (mon) between () use (1,60)\n") << QStringList{u"2: an unknown day \"mon\""_s};
        QTest::newRow("easter times 2")    << QByteArray("name=x\non (easter*2) between () use (1,60)\n") << QStringList{u"2: a malformed day \"easter*2\" (Easter is easter, easter+N or easter-N)"_s};
        QTest::newRow("range without end") << QByteArray("name=x\non (monday..) between () use (1,60)\n") << QStringList{u"2: a range of days \"monday..\" without its first or last day"_s};
        QTest::newRow("weekday to date")   << QByteArray("name=x\non (monday..12/25) between () use (1,60)\n") << QStringList{u"2: a range of days \"monday..12/25\" that is not from a weekday to a weekday or from a date to a date"_s};
        QTest::newRow("no between")        << QByteArray("name=x\non () use (1,60)\n") << QStringList{u"2: expected \"between (...)\" after \"on (...)\""_s};
        // Blanks are gone by the time the key is read, so the word runs on to the end of the line
        // and is quoted as "onmonday".
        QTest::newRow("no parenthesis")    << QByteArray("name=x\non monday\n") << QStringList{u"2: unknown key \"onmonday\""_s};
        QTest::newRow("unclosed use")      << QByteArray("name=x\non () between () use (1,60\n") << QStringList{u"2: missing \")\" after \"use (\""_s};
        QTest::newRow("max after use")     << QByteArray("name=x\non () between () use (1, 60) max (150)\n") << QStringList{u"2: unexpected \"max(150)\" after \"use (...)\""_s};
        // The length is given because the text holds a zero byte, at which a plain C string would
        // end: 7 bytes for the first line and 17 for the second. Only the first control character
        // of the line is named.
        QTest::newRow("binary junk")       << QByteArray("name=x\nde\0fault\x01=(1,60)\n", 24) << QStringList{u"2: binary data: the control character U+0000 (is this a text file?)"_s};
        QTest::newRow("a 1 MB line")       << longLine << QStringList{u"2: a line longer than 4096 characters"_s, u"3: a unit of 0 seconds costs 1"_s};
        // Empty lines and lines ending in CR LF count like others, hence 4 and 5 for the last two
        // faults.
        QTest::newRow("every bad line")    << QByteArray("foo=1\nname=x\n\non (x) between () use (1,60)\r\nper_connection=+1\n") << QStringList{u"1: unknown key \"foo\""_s, u"4: an unknown day \"x\""_s, u"5: a signed amount \"+1\""_s};
        // What a fault quotes is cut after 40 characters and ends in an ellipsis, so a line of
        // junk can't swell the message.
        QTest::newRow("a long word, cut")  << QByteArray("name=x\n" + QByteArray(50, 'k') + "=1\n") << QStringList{u"2: unknown key \""_s + QString(40, u'k') + u"…\""_s};
        // clang-format on
    }
    void faults()
    {
        QFETCH(QByteArray, text);
        const RuleSetReading r = ParseRuleSet(text);
        QTEST(Described(r.Faults), "faults");
        // One fault is enough to withhold the whole set; there are no rules made from the good
        // lines alone.
        QVERIFY(!r.Rules);
    }

    void warnings()
    {
        // A missing default is only warned of: the set is still given out, and HasDefault() tells
        // the caller.
        const RuleSetReading without = ParseRuleSet("name=x\non () between () use (1,60)\n");
        QVERIFY(without.Rules);
        QVERIFY(!without.Rules->HasDefault());
        QCOMPARE(Described(without.Warnings),
                 QStringList{u"0: no default=; a moment that no rule covers costs 0"_s});
        const RuleSetReading with = ParseRuleSet("name=x\ndefault=(1,60)\n");
        QVERIFY(with.Rules && with.Rules->HasDefault());
        QCOMPARE(Described(with.Warnings), QStringList());
    }

    // Ways of writing the probe's rules that read as the same rules.
    void sameRules_data()
    {
        QTest::addColumn<QByteArray>("text");
        // replace() changes the array it is called on, so each form works on a copy of its own and
        // the constant stays as it is.
        QByteArray crlf = Probe;
        QByteArray dayForms = Probe;
        QByteArray numberForms = Probe;
        QByteArray ignored = Probe;
        // clang-format off
        QTest::newRow("byte-order mark")     << QByteArray("\xEF\xBB\xBF" + Probe);
        QTest::newRow("CR LF")               << crlf.replace("\n", "\r\n");
        // Only prices are compared, so it does not matter that the name is now PROBE.
        QTest::newRow("capitals")            << Probe.toUpper();
        QTest::newRow("blanks and tabs")     << Spread(Probe);
        // Each line, the name's too, gets a comment at its end and is followed by a comment line
        // and an empty one. If the default=(1,1) in the comments were read, the price of the plain
        // units would change.
        QTest::newRow("comments")            << QByteArray(Probe).replace("\n", " # use (0,0)\n# default=(1,1)\n\n");
        // The later per_connection replaces the 9 and is not added to it, and the same holds for
        // name and default.
        QTest::newRow("later keys replace")  << QByteArray("name=Old\ndefault=(1,1)\nper_connection=9\n" + Probe);
        // Empty places between commas are skipped, a range of two days equals their list, and a
        // leading zero in a date does no harm.
        QTest::newRow("day forms")           << dayForms.replace("saturday, sunday", ",saturday..sunday,,").replace("12/25..1/1", "25.12..01.1");
        // An AFTER of 0 means from the start of the call, the same as leaving it out.
        QTest::newRow("number forms")        << numberForms.replace("0.5", ".5").replace("(5,60)", "(5.,60.0)").replace("(1,90)", "(1.000,90,0)");
        QTest::newRow("ignored keys")        << ignored.replace("default=(10,60)", "currency_symbol=¥\ncurrency_position=left\ncurrency_digits=0\ndefault=(10,60,99.5)");
        // A flat start of no length adds its amount once and leaves the units where they were,
        // just as a fee per connection does.
        QTest::newRow("flat of 0 seconds")   << QByteArray(Probe).replace("per_connection=0.5", "flat_init_costs=(0.5,0)");
        // As the end of the day, 24:00 is taken for its last minute. The calls at 23:50 and
        // 23:59:30 pass through that minute and would show a difference.
        QTest::newRow("24:00")               << QByteArray(Probe).replace("(23:59..23:59)", "(24:00..24:00)");
        // clang-format on
    }
    void sameRules()
    {
        QFETCH(QByteArray, text);
        const RuleSetReading r = ParseRuleSet(text);
        QCOMPARE(Described(r.Faults), QStringList());
        QVERIFY(r.Rules);
        const RuleSet reference = Read(Probe);
        // Two rule sets count as the same if they price these calls alike, so a part of the syntax
        // that no call touches is not checked here.
        for (const Call& c : ProbeCalls) {
            const Currency expected = reference.Price(c.Day, Seconds(c.Login), c.Seconds);
            QCOMPARE(r.Rules->Price(c.Day, Seconds(c.Login), c.Seconds).Raw(), expected.Raw());
        }
    }

    // The probe's calls are all priced differently, so that sameRules sees a change.
    void probeCallsDiffer()
    {
        const RuleSet probe = Read(Probe);
        QList<qint64> prices;
        for (const Call& c : ProbeCalls)
            prices << probe.Price(c.Day, Seconds(c.Login), c.Seconds).Raw();
        // unique() drops only equal neighbours, so the copy is sorted first. In yen, the prices
        // are 12.5, 17.5, 4.5, 600.5, 84.5, 10.5 and 21.75.
        QList<qint64> distinct = prices;
        std::sort(distinct.begin(), distinct.end());
        distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
        QCOMPARE(distinct.size(), prices.size());
    }

    void names_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("name");
        // clang-format off
        QTest::newRow("inner blanks kept") << QByteArray(" Name =  Tokyo  night\t# local\n") << u"Tokyo  night"_s;
        // Keys are read without regard to case, and the second name replaces the first.
        QTest::newRow("later name")        << QByteArray("name=a\nNAME=b\n") << u"b"_s;
        QTest::newRow("UTF-8")             << QByteArray("name=Z\xC3\xBCrich \xE6\x9D\xB1\xE4\xBA\xAC\n") << u"Zürich 東京"_s;
        // A lone FC byte is not valid UTF-8, so the bytes are read as Latin-1, in which it is the
        // ü.
        QTest::newRow("Latin-1")           << QByteArray("name=Z\xFCrich\n") << u"Zürich"_s;
        QTest::newRow("UTF-8 BOM")         << QByteArray("\xEF\xBB\xBFname=Z\xC3\xBCrich\n") << u"Zürich"_s;
        // Invalid UTF-8 anywhere makes the whole file Latin-1.
        QTest::newRow("Latin-1 further on") << QByteArray("name=Z\xC3\xBCrich\n# \xE9t\xE9\n") << u"ZÃ¼rich"_s;
        // The file ends two bytes into a character of three. That counts as invalid too, so the
        // name's C3 BC is read as two characters.
        QTest::newRow("cut UTF-8 at the end") << QByteArray("name=Z\xC3\xBCrich\n#\xE6\x9D") << u"ZÃ¼rich"_s;
        // The key ends at the first "="; a later one belongs to the value.
        QTest::newRow("= in the name")     << QByteArray("name=a=b\n") << u"a=b"_s;
        // clang-format on
    }
    void names()
    {
        QFETCH(QByteArray, text);
        const RuleSetReading r = ParseRuleSet(text);
        QCOMPARE(Described(r.Faults), QStringList());
        QVERIFY(r.Rules);
        QTEST(r.Rules->Name(), "name");
    }

    void files_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("faults");
        // The reason is the system's own text for the error, which can vary with platform and
        // language, so it is built here and not spelled out.
        const QString cannot = u"0: cannot read the file: "_s;
        // clang-format off
        QTest::newRow("a rule set")       << u"good"_s << QStringList();
        QTest::newRow("at the limit")     << u"limit"_s << QStringList();
        QTest::newRow("past the limit")   << u"large"_s << QStringList{u"0: larger than 256 KiB, which no rule set is"_s};
        QTest::newRow("a folder")         << u"folder"_s << QStringList{u"0: a folder, not a rule set file"_s};
        // Opening a FIFO to read normally waits for a writer, and here there is none: the kind of
        // file has to be known before such an open, or the test would hang.
        QTest::newRow("a FIFO")           << u"fifo"_s << QStringList{u"0: not a regular file (a pipe, a device or a socket)"_s};
        QTest::newRow("missing")          << u"missing"_s << QStringList{cannot + qt_error_string(ENOENT)};
        QTest::newRow("under a file")     << u"under"_s << QStringList{cannot + qt_error_string(ENOTDIR)};
        QTest::newRow("no permission")    << u"unreadable"_s << QStringList{cannot + qt_error_string(EACCES)};
        // clang-format on
    }
    void files()
    {
        QFETCH(QString, kind);
        // Each row has a folder of its own, removed with everything in it when dir goes out of
        // scope. A kind that no branch below names, which is "missing", leaves the path without a
        // file.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QString path = dir.filePath(u"rules.rst"_s);
        const QByteArray good = "name=x\ndefault=(1,60)\n";
        // The file is closed when f goes out of scope, so the bytes are on their way to the system
        // before the path is read. The path is captured by reference: a call writes to whatever it
        // holds at that time.
        const auto write = [&](const QByteArray& bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(bytes), bytes.size());
        };
        if (kind == u"good"_s)
            write(good);
        if (kind == u"limit"_s || kind == u"large"_s) {
            // Short comment lines fill the file: a long line is a fault of its own.
            const QByteArray bytes =
                good + QByteArray("#\n").repeated((MaxRuleSetFile - good.size()) / 2);
            // The good text has 22 bytes, so lines of two bytes fill an even limit exactly, and
            // one more line feed is one byte too many. With an odd length the division would round
            // down and both rows would miss their mark.
            write(kind == u"large"_s ? bytes + '\n' : bytes);
        }
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkdir(path));
        if (kind == u"fifo"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == u"under"_s) {
            // The file has to be written before the path is lengthened, because write() uses the
            // path as it stands. The lookup then goes through a regular file as if it were a
            // folder, which is ENOTDIR.
            write(good);
            path += u"/inner.rst"_s;
        }
        if (kind == u"unreadable"_s) {
            write(good);
            // The owner keeps only the right to write, so opening to read is refused. For root
            // such rights do not count, hence the skip.
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
            if (::geteuid() == 0)
                QSKIP("root reads every file");
        }
        QTEST(Described(ReadRuleSetFile(path).Faults), "faults");
    }

    // A name held in several folders is taken from the first searched: each
    // --rules folder in the order given, then rules/ beside host.dat, then the
    // one installed with the program. Each folder's file costs its own price.
    void firstFolderWins_data()
    {
        // The order within a row's holders has no effect: firstFolderWins() walks its own list of
        // folders and only asks whether each one is among them.
        QTest::addColumn<QStringList>("holders"); // the folders that hold "Same"
        QTest::addColumn<QString>("used");
        const QString first = u"first"_s, second = u"second"_s; // --rules first second
        const QString program = u"rules"_s, installed = u"share/kelbrin32/rules"_s;
        // clang-format off
        QTest::newRow("--rules, then the program's") << QStringList{program, first}      << first;
        QTest::newRow("--rules, then the installed") << QStringList{installed, second}   << second;
        QTest::newRow("the program's, the installed") << QStringList{installed, program} << program;
        QTest::newRow("--rules in the order given")  << QStringList{second, first}       << first;
        QTest::newRow("all four")                    << QStringList{installed, program, second, first} << first;
        // clang-format on
    }
    void firstFolderWins()
    {
        QFETCH(QStringList, holders);
        QFETCH(QString, used);
        TestEnv env;
        AppState& s = *env.state;
        // The order of this list is the order of the search, so "first" goes before "second".
        s.ExtraRuleDirs = {env.dir.filePath(u"first"_s), env.dir.filePath(u"second"_s)};
        // The installed folder is found from the program's own, bin/.
        QCOMPARE(QDir::cleanPath(s.ExecutableDir + u"/.."_s), env.dir.path());
        const QStringList folders{u"first"_s, u"second"_s, u"rules"_s, u"share/kelbrin32/rules"_s};
        // A folder's place sets its price: first costs 1 yen a unit, second 2, rules 3 and the
        // installed one 4. All four folders are made, so those that hold nothing are there but
        // empty.
        for (qsizetype i = 0; i < folders.size(); ++i) {
            QVERIFY(QDir(env.dir.path()).mkpath(folders[i]));
            if (holders.contains(folders[i]))
                env.WriteFile(folders[i] + u"/same.rst"_s,
                              "name=Same\ndefault=(" + QByteArray::number(i + 1) + ",60)\n");
        }
        const PhoneRules rules = LoadPhoneRules(RuleSetFolders(s));
        // This also guards the next line: if the name were missing, the test would end here and
        // the result of Find() would not be used.
        QCOMPARE(rules.Names(), QStringList{u"Same"_s});
        // One call of 60 s is one unit, so the price is the place of the folder used, plus one.
        const Currency price = rules.Find(u"Same"_s)->Price(QDate(2024, 5, 1), 0, 60);
        QCOMPARE(price.Raw(), Currency::FromWhole(folders.indexOf(used) + 1).Raw());
        // Each file passed over for an earlier one is recorded: with all four folders holding the
        // name there are three.
        QCOMPARE(rules.Duplicates.size(), holders.size() - 1);
    }

    // Reads every rule set under the folder that KELBRIN_RULE_SETS names (the
    // Rules folder of KDE's kppp, say) and prices a call by each.
    void publishedRuleSets()
    {
        const QString folder = qEnvironmentVariable("KELBRIN_RULE_SETS");
        // Without the variable there is nothing to read, and the test is skipped, not failed.
        if (folder.isEmpty())
            QSKIP("KELBRIN_RULE_SETS names no folder of rule sets");
        int read = 0;
        QStringList refused;
        QDirIterator it(folder, {u"*.rst"_s}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const RuleSetReading r = ReadRuleSetFile(path);
            // A refused file is listed with its faults and does not fail the test; a price below 0
            // does, and so does a folder from which no set could be read.
            if (!r.Rules) {
                refused << QDir(folder).relativeFilePath(path) + u": "_s +
                               Described(r.Faults).join(u"; "_s);
                continue;
            }
            ++read;
            for (const Call& c : ProbeCalls)
                QVERIFY(r.Rules->Price(c.Day, Seconds(c.Login), c.Seconds).Raw() >= 0);
        }
        // The iterator gives files in no set order, so sorting keeps the lists of two runs
        // comparable.
        refused.sort();
        qInfo("%d rule sets read; %lld refused", read, static_cast<long long>(refused.size()));
        for (const QString& r : refused)
            qInfo("%s", qPrintable(r));
        QVERIFY(read > 0);
    }
};

// Runs the tests without an application object. The moc file is included after it because a class
// with Q_OBJECT that is declared in a .cpp file needs its generated code in the same file.
QTEST_APPLESS_MAIN(TestRuleSet)
#include "test_rule_set.moc"
