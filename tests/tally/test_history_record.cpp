// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "tally/HistoryRecord.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Checks how one fixed-column history line is taken apart: host, year and month as text, the
// numbers in its small fields, and the day, login, logout and duration. Data-driven slots take
// their rows from the function of the same name ending in _data; the others build their lines
// themselves. HistoryLine supplies a well-formed line, which the tests then lengthen or damage to
// show which values are counted from the left end and which from the right. No state passes from
// one test to the next.
class TestHistoryRecord : public QObject
{
    Q_OBJECT
private slots:
    void fields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("month");

        // The expected host keeps its padding to twenty characters, so code comparing hosts must
        // pad its own names in the same way.
        const QString full = HistoryLine(u"NIFTY"_s, u"1996/09/15"_s, u"10:00:00"_s, u"11:00:00"_s);
        // clang-format off
        QTest::newRow("well-formed") << full << u"NIFTY               "_s << u"1996"_s << u"09"_s;
        // One trailing blank shifts every right-anchored value by one column.
        QTest::newRow("62 characters") << full + u" "_s << u"NIFTY               "_s << u"996/"_s << u"9/"_s;
        // The host field is counted in characters, not in bytes or display width, so a kanji takes
        // one column just as a Latin letter does.
        QTest::newRow("kanji host")
            << HistoryLine(u"日本語ホスト"_s, u"1997/01/02"_s, u"00:00:00"_s, u"00:00:01"_s)
            << u"日本語ホスト              "_s << u"1997"_s << u"01"_s;
        // Shorter than the distance: the whole line, then its first characters.
        QTest::newRow("short line") << u"1996/09"_s << u"1996/09"_s << u"1996"_s << u"19"_s;
        QTest::newRow("empty") << QString() << QString() << QString() << QString();
        // clang-format on
    }
    void fields()
    {
        QFETCH(QString, line);
        QFETCH(QString, host);
        QFETCH(QString, year);
        QFETCH(QString, month);
        QCOMPARE(HostOf(line).toString(), host);
        QCOMPARE(YearText(line).toString(), year);
        QCOMPARE(MonthText(line).toString(), month);
    }

    void monthMatching()
    {
        const QString line = HistoryLine(u"H"_s, u"1996/09/15"_s, u"10:00:00"_s, u"11:00:00"_s);
        QVERIFY(MatchesMonth(line, u"1996", u"09"));
        // The month is compared as text, not as a number: neither "9" nor a blank-led " 9" equals
        // "09".
        QVERIFY(!MatchesMonth(line, u"1996", u"9"));
        QVERIFY(!MatchesMonth(HistoryLine(u"H"_s, u"1996/ 9/15"_s, u"10:00:00"_s, u"11:00:00"_s),
                              u"1996", u"09"));
        QVERIFY(!MatchesMonth(line + u" "_s, u"1996", u"09"));
    }

    void decimalValue_data()
    {
        // No row expects a negative number, which leaves -1 free to stand for an empty result in
        // value_or.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value"); // -1: no number
        // clang-format off
        QTest::newRow("two digits")       << u"09"_s << 9;
        QTest::newRow("leading blank")    << u" 9"_s << 9;
        QTest::newRow("one digit")        << u"7"_s  << 7;
        QTest::newRow("largest")          << u"99"_s << 99;
        QTest::newRow("blanks only")      << u"  "_s << -1;
        QTest::newRow("empty")            << u""_s   << -1;
        QTest::newRow("trailing blank")   << u"9 "_s << -1;
        QTest::newRow("sign")             << u"+1"_s << -1;
        QTest::newRow("letters")          << u"ab"_s << -1;
        // Unicode calls these characters digits too, so a parser built on QChar::isDigit would
        // accept them; just the ASCII digits count here.
        QTest::newRow("full-width digit") << u"０９"_s << -1;
        // clang-format on
    }
    void decimalValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        const auto got = DecimalValue(text);
        QCOMPARE(got.value_or(-1), value);
    }

    void times_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("login");
        QTest::addColumn<int>("logout");
        QTest::addColumn<qlonglong>("duration");
        const auto line = [](const QString& day, const QString& in, const QString& out) {
            return HistoryLine(u"H"_s, u"1996/09/"_s + day, in, out);
        };
        // clang-format off
        QTest::newRow("one hour")       << line(u"15"_s, u"10:00:00"_s, u"11:00:00"_s) << true << 15 << 36000 << 39600 << 3600LL;
        // A logout earlier than the login belongs to the next day: 600 - 85800 + 86400 gives 1200
        // seconds.
        QTest::newRow("past midnight")  << line(u"15"_s, u"23:50:00"_s, u"00:10:00"_s) << true << 15 << 85800 << 600 << 1200LL;
        // Equal times mean a duration of zero, not a full day; one second less at logout, as in
        // the next row, wraps to 86399.
        QTest::newRow("equal times")    << line(u"01"_s, u"12:00:00"_s, u"12:00:00"_s) << true << 1 << 43200 << 43200 << 0LL;
        QTest::newRow("almost a day")   << line(u"01"_s, u"10:00:00"_s, u"09:59:59"_s) << true << 1 << 36000 << 35999 << 86399LL;
        // Blank-led fields are read like zero-led ones: 9 * 3600 + 5 * 60 is 32700.
        QTest::newRow("blank-led")      << line(u" 5"_s, u" 9: 5: 0"_s, u"10:00:00"_s) << true << 5 << 32700 << 36000 << 3300LL;
        // The day is checked against 0 to 31 without regard to the month, so 0 passes and 32 does
        // not.
        QTest::newRow("day 0")          << line(u"00"_s, u"10:00:00"_s, u"11:00:00"_s) << true << 0 << 36000 << 39600 << 3600LL;
        QTest::newRow("day 31")         << line(u"31"_s, u"10:00:00"_s, u"11:00:00"_s) << true << 31 << 36000 << 39600 << 3600LL;
        // In the rows marked false the four numbers are mere fillers, since times() returns before
        // it compares them.
        QTest::newRow("day 32")         << line(u"32"_s, u"10:00:00"_s, u"11:00:00"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("day letters")    << line(u"1x"_s, u"10:00:00"_s, u"11:00:00"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("login damaged")  << line(u"15"_s, u"1a:00:00"_s, u"11:00:00"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("logout damaged") << line(u"15"_s, u"10:00:00"_s, u"11:00:-1"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("hour 24")        << line(u"15"_s, u"24:00:00"_s, u"11:00:00"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("hour 99")        << line(u"15"_s, u"99:00:00"_s, u"00:00:00"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("minute 60")      << line(u"15"_s, u"10:00:00"_s, u"10:60:00"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("second 60")      << line(u"15"_s, u"10:00:60"_s, u"11:00:00"_s) << false << 0 << 0 << 0 << 0LL;
        QTest::newRow("too short")      << u"1996/09/15 10:00:00-11:00:00"_s << false << 0 << 0 << 0 << 0LL;
        // clang-format on
    }
    void times()
    {
        QFETCH(QString, line);
        QFETCH(bool, valid);
        const auto t = ReadRecordTimes(line);
        QCOMPARE(t.has_value(), valid);
        // Reading through an empty optional is undefined, so a rejected line must leave here.
        if (!valid)
            return;
        QTEST(t->Day, "day");
        QTEST(t->LoginSeconds, "login");
        QTEST(t->LogoutSeconds, "logout");
        // QTEST needs the exact type of the column, hence the cast to the qlonglong declared in
        // times_data().
        QTEST(static_cast<qlonglong>(t->Duration), "duration");
    }

    void dayFromRight()
    {
        const QString line = HistoryLine(u"H"_s, u"1996/09/15"_s, u"10:00:00"_s, u"11:00:00"_s);
        QCOMPARE(DayFromRight(line).value_or(-1), 15);
        // Three more characters in the unread columns: the left day lands on the
        // month, the right day stays on the day.
        const QString longer = line.left(25) + u"xyz"_s + line.mid(25);
        // With the date pushed three columns to the right, the fixed left column of the day now
        // holds "09" from the month, while counting from the end still finds 15.
        QCOMPARE(ReadRecordTimes(longer)->Day, 9);
        QCOMPARE(DayFromRight(longer).value_or(-1), 15);
    }
};

QTEST_APPLESS_MAIN(TestHistoryRecord)
#include "test_history_record.moc"
