// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/Format.h"
#include "tally/TariffClasses.h"

#include <QTest>

namespace {

// Checks the call-tariff arithmetic by table: a _data method supplies named rows, and the method
// of the same base name runs once for each row. Durations travel in the same Currency type as
// amounts, one whole unit per second. Charges are compared through Raw(), in ten-thousandths,
// which exposes rounding that the formatted text hides.
Currency Secs(qint64 s)
{
    return Currency::FromWhole(s);
}

} // namespace

class TestTariffRules : public QObject
{
    Q_OBJECT
private slots:
    // The stored setting counts from April 1996; an earlier month gives system 0. Setting 2 pins
    // the boundary with 0 for 1996-03 and 2 for 1996-04. From then on the value passes through,
    // even 5, and year 0 falls on the early side.
    void effectiveSystem_data()
    {
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("system");
        // clang-format off
        QTest::newRow("1995-12, setting 2") << 2 << 1995 << 12 << 0;
        QTest::newRow("1996-01, setting 1") << 1 << 1996 << 1 << 0;
        QTest::newRow("1996-03, setting 2") << 2 << 1996 << 3 << 0;
        QTest::newRow("1996-04, setting 2") << 2 << 1996 << 4 << 2;
        QTest::newRow("1996-04, setting 1") << 1 << 1996 << 4 << 1;
        QTest::newRow("1997-01, setting 0") << 0 << 1997 << 1 << 0;
        QTest::newRow("1997-01, setting 5") << 5 << 1997 << 1 << 5;
        QTest::newRow("year 0")             << 2 << 0 << 5 << 0;
        // clang-format on
    }
    void effectiveSystem()
    {
        QFETCH(int, stored);
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, system);
        QCOMPARE(EffectiveTariffSystem(static_cast<qint16>(stored), year, month), system);
    }

    // Times are seconds since midnight. The log-in must lie from 10800 to 43200, both ends
    // included, and the log-out must be no later than 43200. The two are tested separately, so
    // 39600 to 3600 counts although that call runs past noon.
    void nightWindow_data()
    {
        QTest::addColumn<int>("login");
        QTest::addColumn<int>("logout");
        QTest::addColumn<bool>("night");
        // clang-format off
        QTest::newRow("in at 02:59:59")        << 10799 << 20000 << false;
        QTest::newRow("03:00:00 to 12:00:00")  << 10800 << 43200 << true;
        QTest::newRow("in at 12:00:00")        << 43200 << 43200 << true;
        QTest::newRow("in at 12:00:01")        << 43201 << 43300 << false;
        QTest::newRow("11:50:00 to 12:00:01")  << 42600 << 43201 << false;
        // Log-out as written: past midnight it is small again.
        QTest::newRow("11:00:00 to 01:00:00")  << 39600 << 3600 << true;
        QTest::newRow("23:00:00 to 04:00:00")  << 82800 << 14400 << false;
        // clang-format on
    }
    void nightWindow()
    {
        QFETCH(int, login);
        QFETCH(int, logout);
        QTEST(IsNightConnection(login, logout), "night");
    }

    // Classes 1 and 2 share one allowance of 10800 seconds, and time beyond it is booked to the
    // class of the call that overran. In the mid-call row 10000 + 1000 is 200 over, booked to
    // class 1, and the next 600 go wholly to class 2. Using exactly 10800 does not count as
    // exceeded.
    void allowance_data()
    {
        QTest::addColumn<QList<int>>("classes");
        QTest::addColumn<QList<int>>("durations");
        QTest::addColumn<bool>("exceeded");
        QTest::addColumn<qlonglong>("extra1");
        QTest::addColumn<qlonglong>("extra2");
        QTest::addColumn<qlonglong>("remaining");
        // clang-format off
        QTest::newRow("none")               << QList<int>{} << QList<int>{} << false << 0LL << 0LL << 10800LL;
        QTest::newRow("2h then 2h")         << QList<int>{1, 2} << QList<int>{7200, 7200} << true << 0LL << 3600LL << 0LL;
        QTest::newRow("exactly used up")    << QList<int>{1, 2} << QList<int>{3600, 7200} << false << 0LL << 0LL << 0LL;
        QTest::newRow("one second over")    << QList<int>{2, 1} << QList<int>{10800, 1} << true << 1LL << 0LL << 0LL;
        QTest::newRow("crossed mid-call")   << QList<int>{1, 1, 2} << QList<int>{10000, 1000, 600} << true << 200LL << 600LL << 0LL;
        QTest::newRow("classes 3..6 ignored") << QList<int>{3, 1} << QList<int>{20000, 60} << false << 0LL << 0LL << 10740LL;
        // clang-format on
    }
    void allowance()
    {
        QFETCH(QList<int>, classes);
        QFETCH(QList<int>, durations);
        QFETCH(bool, exceeded);
        // Non-zero start values prove that the meter clears the table, since rows without extra
        // time expect 0, not 5. The meter writes its results into this same table, so the table
        // must outlive it.
        AllowanceMeter::ExtraTable extra{Secs(5), Secs(5), Secs(5)};
        AllowanceMeter meter(extra);
        meter.Start();
        for (qsizetype i = 0; i < classes.size(); ++i)
            meter.Add(classes[i], Secs(durations[i]));
        QCOMPARE(meter.Exceeded(), exceeded);
        // QTEST looks the column up with the type of its first argument, so the cast must match
        // the qlonglong given to addColumn.
        QTEST(static_cast<qlonglong>(extra[1].Whole()), "extra1");
        QTEST(static_cast<qlonglong>(extra[2].Whole()), "extra2");
        if (!exceeded)
            QTEST(static_cast<qlonglong>(meter.Remaining().Whole()), "remaining");
    }

    // Class 3 costs 2,000 up to 18000 seconds, then 10 for each full minute: 19000 leaves 1000
    // seconds, 16 full minutes, so 2,160. Class 4 runs by the second at 20 a minute, so 90 s gives
    // 30. Class 5 costs a ninth of a yen a second, so 100 s gives 11.1111.
    void classCharges_data()
    {
        QTest::addColumn<int>("cls");
        QTest::addColumn<qlonglong>("seconds");
        QTest::addColumn<qlonglong>("raw"); // ten-thousandths of a yen
        QTest::addColumn<QString>("shown");
        // clang-format off
        QTest::newRow("class 3, 18000 s")  << 3 << 18000LL << 20000000LL << QStringLiteral("2,000");
        QTest::newRow("class 3, 18059 s")  << 3 << 18059LL << 20000000LL << QStringLiteral("2,000");
        QTest::newRow("class 3, 18060 s")  << 3 << 18060LL << 20100000LL << QStringLiteral("2,010");
        QTest::newRow("class 3, 19000 s")  << 3 << 19000LL << 21600000LL << QStringLiteral("2,160");
        QTest::newRow("class 4, 1 s")      << 4 << 1LL << 3333LL << QStringLiteral("0");
        QTest::newRow("class 4, 90 s")     << 4 << 90LL << 300000LL << QStringLiteral("30");
        QTest::newRow("class 5, 100 s")    << 5 << 100LL << 111111LL << QStringLiteral("11");
        QTest::newRow("class 5, 4 s")      << 5 << 4LL << 4444LL << QStringLiteral("0");
        QTest::newRow("class 6")           << 6 << 1LL << 20000000LL << QStringLiteral("2,000");
        // clang-format on
    }
    void classCharges()
    {
        QFETCH(int, cls);
        QFETCH(qlonglong, seconds);
        QFETCH(qlonglong, raw);
        const Currency t = Secs(seconds);
        const Currency charge = ChargeUnder(cls, Tariff::OldSystem, t);
        QCOMPARE(charge.Raw(), raw);
        QTEST(FormatMoney(charge), "shown");
    }

    // For classes 1 and 2 the results imply 8 and 20 yen a minute under NormalSystem, 7 and 15
    // under HighSpeedSystem: 200 s at 7 is 1400 / 60 = 23.3333. The last compare shows rounding to
    // nearest, as 25 / 60 = 0.41666.. becomes 0.4167.
    void perMinute()
    {
        QCOMPARE(ChargeUnder(1, Tariff::NormalSystem, Secs(1)).Raw(), 1333); // 0.13333.. -> 0.1333
        QCOMPARE(ChargeUnder(2, Tariff::NormalSystem, Secs(1)).Raw(), 3333);
        QCOMPARE(ChargeUnder(1, Tariff::HighSpeedSystem, Secs(200)).Raw(), 233333);
        QCOMPARE(ChargeUnder(2, Tariff::HighSpeedSystem, Secs(3600)).Raw(), 9000000);
        QCOMPARE(PerMinuteCharge(Secs(1), 25).Raw(), 4167);
    }

    // The result is seconds * rate / 60 in whole yen, a tie going to the even neighbour: 9 * 10 /
    // 60 = 1.5 gives 2, and 15 * 10 / 60 = 2.5 gives 2 as well.
    void oldTariffYenTiesToEven_data()
    {
        QTest::addColumn<qlonglong>("seconds");
        QTest::addColumn<int>("rate");
        QTest::addColumn<qlonglong>("yen");
        // clang-format off
        QTest::newRow("0.5 -> 0")   << 3LL << 10 << 0LL;
        QTest::newRow("1.5 -> 2")   << 9LL << 10 << 2LL;
        QTest::newRow("2.5 -> 2")   << 15LL << 10 << 2LL;
        QTest::newRow("0.4 -> 0")   << 3LL << 8 << 0LL;
        QTest::newRow("0.6 -> 1")   << 9LL << 4 << 1LL;
        // More than a 16-bit sum can hold.
        QTest::newRow("64800 s")    << 64800LL << 8 << 8640LL;
        QTest::newRow("40000 s")    << 40000LL << 25 << 16667LL;
        // clang-format on
    }
    void oldTariffYenTiesToEven()
    {
        QFETCH(qlonglong, seconds);
        QFETCH(int, rate);
        QTEST(static_cast<qlonglong>(OldTariffYen(seconds, rate)), "yen");
    }

    void fees()
    {
        QCOMPARE(MonthlyFee(0), 0);
        QCOMPARE(MonthlyFee(1), 200);
        QCOMPARE(MonthlyFee(2), 1800);
        QCOMPARE(MonthlyFee(3), 0);
    }
};

QTEST_APPLESS_MAIN(TestTariffRules)
#include "test_tariff_rules.moc"
