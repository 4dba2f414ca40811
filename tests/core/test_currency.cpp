// SPDX-License-Identifier: GPL-3.0-or-later
// The program's currency and the texts every view writes of it: durations,
// money rounded to whole yen, digits grouped by three.
#include "core/Currency.h"
#include "core/Format.h"

#include <QTest>
#include <cmath>
#include <limits>

// Pins down how a double becomes a Currency and how amounts and durations are written as text. A
// slot with a _data partner runs once for each row of its table, fetching the columns by name, so
// names and types must agree on both sides. Currency keeps ten-thousandths of a yen, and the rows
// exist to show which rounding rule applies between that raw number, the whole yen and the text.
class TestCurrency : public QObject
{
    Q_OBJECT
private slots:
    void currencyRounding_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<qint64>("raw");
        QTest::addColumn<qint64>("even");
        QTest::addColumn<qint64>("display");
        // clang-format off
        QTest::newRow("third")        << 1.0 / 3.0 << qint64(3333)   << qint64(0)  << qint64(0);
        // 100 / 9 is 11.1111..., kept as 111111 ten-thousandths, and both ways of rounding then
        // give 11.
        QTest::newRow("ninth of 100") << 100.0 / 9 << qint64(111111) << qint64(11) << qint64(11);
        // Here the two roundings part: 25000 is exactly half, so rounding to even gives 2 and
        // rounding for display gives 3. At 3.5 both give 4.
        QTest::newRow("half even")    << 2.5       << qint64(25000)  << qint64(2)  << qint64(3);
        QTest::newRow("half odd")     << 3.5       << qint64(35000)  << qint64(4)  << qint64(4);
        // A negative half goes away from zero for display, to -3, not up to -2.
        QTest::newRow("neg half")     << -2.5      << qint64(-25000) << qint64(-2) << qint64(-3);
        // clang-format on
    }
    void currencyRounding()
    {
        QFETCH(double, value);
        QFETCH(qint64, raw);
        QFETCH(qint64, even);
        QFETCH(qint64, display);
        const Currency c = Currency::FromDouble(value);
        QCOMPARE(c.Raw(), raw);
        QCOMPARE(c.RoundedToEven(), even);
        QCOMPARE(c.RoundedForDisplay(), display);
    }

    void durationAndMoneyTexts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0秒");
        QTest::newRow("5") << qint64(5) << QStringLiteral("5秒");
        QTest::newRow("60") << qint64(60) << QStringLiteral("1分00秒");
        QTest::newRow("125") << qint64(125) << QStringLiteral("2分05秒");
        QTest::newRow("3600") << qint64(3600) << QStringLiteral("1時間00分00秒");
        // 3725 is 3600 + 2 * 60 + 5. Units below the largest one shown take two digits.
        QTest::newRow("3725") << qint64(3725) << QStringLiteral("1時間02分05秒");
        // Hours run on past 24 and are not turned into days.
        QTest::newRow("100h") << qint64(360000) << QStringLiteral("100時間00分00秒");
        QTest::newRow("59:59") << qint64(3599) << QStringLiteral("59分59秒");
        QTest::newRow("negative") << qint64(-5) << QStringLiteral("-5秒");
    }
    void durationAndMoneyTexts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(DurationText(seconds), text);
    }

    void money()
    {
        QCOMPARE(FormatMoney(Currency::FromWhole(0)), QStringLiteral("0"));
        QCOMPARE(FormatMoney(Currency::FromWhole(1800)), QStringLiteral("1,800"));
        QCOMPARE(FormatMoney(Currency::FromDouble(1234567.5)), QStringLiteral("1,234,568"));
        QCOMPARE(FormatMoney(1230.67), QStringLiteral("1,231"));
        QCOMPARE(FormatMoney(999.4999), QStringLiteral("999"));
        QCOMPARE(GroupThousands(-1234), QStringLiteral("-1,234"));
        QCOMPARE(GroupThousands(999), QStringLiteral("999"));
        QCOMPARE(GroupThousands(-100000), QStringLiteral("-100,000"));
        // The smallest qint64 has no positive counterpart, so grouping must not depend on negating
        // the number as a qint64.
        QCOMPARE(GroupThousands(std::numeric_limits<qint64>::min()),
                 QStringLiteral("-9,223,372,036,854,775,808"));
    }

    // An amount given to a ten-thousandth of a yen rounds to the whole yen its
    // text shows, also where the nearest ten-thousandth is the half itself.
    void exactYenAgreesWithItsText_data()
    {
        QTest::addColumn<double>("amount");
        QTest::addColumn<qint64>("raw");
        // clang-format off
        QTest::newRow("plain")            << 1230.67      << qint64(12306700);
        QTest::newRow("a third")          << 8403.666666  << qint64(84036667);
        // The nearest ten-thousandth would be 25000, which displays as 3, while the amount itself
        // rounds to 2. The raw value therefore has to stay at 24999.
        QTest::newRow("just under half")  << 2.49996      << qint64(24999);
        QTest::newRow("just over half")   << 2.50004      << qint64(25000);
        QTest::newRow("a half")           << 0.5          << qint64(5000);
        QTest::newRow("under a negative") << -2.49996     << qint64(-24999);
        QTest::newRow("not a number")     << std::nan("") << qint64(0);
        // clang-format on
    }
    void exactYenAgreesWithItsText()
    {
        QFETCH(double, amount);
        QFETCH(qint64, raw);
        const Currency exact = ExactYen(amount);
        QCOMPARE(exact.Raw(), raw);
        // Ties the two routes together: rounding the stored amount must give what rounding the
        // double gives.
        QCOMPARE(exact.RoundedForDisplay(), RoundedYen(amount));
    }
};

QTEST_GUILESS_MAIN(TestCurrency)
#include "test_currency.moc"
