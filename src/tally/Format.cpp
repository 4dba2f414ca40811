// SPDX-License-Identifier: GPL-3.0-or-later
#include "Format.h"

#include <cmath>
#include <limits>

// Turns seconds, whole numbers and yen amounts into display text. Both FormatMoney overloads round
// to whole yen first and then hand over to GroupThousands, so grouping is done in one place.
// DurationText takes off the hours, then the minutes, and writes what is left: 3725 gives
// 1時間02分05秒, and a negative value stays whole in the seconds.
QString DurationText(qint64 s)
{
    const qint64 h = s >= 3600 ? s / 3600 : 0;
    s -= h * 3600;
    const qint64 m = s >= 60 ? s / 60 : 0;
    s -= m * 60;
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (h > 0)
        return QString::number(h) + QStringLiteral("時間") + two(m) + QStringLiteral("分") +
               two(s) + QStringLiteral("秒");
    if (m > 0)
        return QString::number(m) + QStringLiteral("分") + two(s) + QStringLiteral("秒");
    return QString::number(s) + QStringLiteral("秒");
}

QString GroupThousands(qint64 value)
{
    const bool negative = value < 0;
    // Work on the magnitude as unsigned so that the smallest value is safe.
    quint64 magnitude = negative ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    QString digits = QString::number(magnitude);
    // Going from the right keeps the positions still to come valid: 1234567 gets its commas at 4,
    // then at 1.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, QLatin1Char(','));
    return negative ? QLatin1Char('-') + digits : digits;
}

QString FormatMoney(Currency amount)
{
    return GroupThousands(amount.RoundedForDisplay());
}

qint64 RoundedYen(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    // round() takes an exact half away from zero, as Currency::RoundedForDisplay.
    const double r = std::round(amount);
    // The bound lies just under 2^63, because casting a double outside the qint64 range is
    // undefined.
    if (r >= 9.2e18 || r <= -9.2e18)
        return r > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

QString FormatMoney(double amount)
{
    return GroupThousands(RoundedYen(amount));
}
