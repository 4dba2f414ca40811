// SPDX-License-Identifier: GPL-3.0-or-later
#include "Currency.h"

#include <cfenv>
#include <cmath>
#include <limits>

// Converts doubles to the stored count of ten-thousandths and rounds that count to whole units.
// Both whole-unit roundings truncate first, then let the signed remainder decide whether to step
// away from zero.
Currency Currency::FromDouble(double value)
{
    if (std::isnan(value))
        return {};
    const double scaled = value * static_cast<double>(Scale);
    // Just under 2^63, so the cast below cannot overflow.
    constexpr double limit = 9.2e18;
    if (scaled >= limit)
        return FromRaw(std::numeric_limits<qint64>::max());
    if (scaled <= -limit)
        return FromRaw(std::numeric_limits<qint64>::min());
    // nearbyint follows the default rounding mode, round-to-nearest-even.
    return FromRaw(static_cast<qint64>(std::nearbyint(scaled)));
}

qint64 Currency::RoundedToEven() const
{
    qint64 q = raw_ / Scale;
    const qint64 r = raw_ % Scale; // same sign as raw_
    const qint64 half = Scale / 2;
    // Raw 25000 gives q 2 and r 5000, so the even 2 stays; 35000 gives 3 and steps to 4.
    if (r > half || (r == half && (q % 2) != 0))
        ++q;
    else if (r < -half || (r == -half && (q % 2) != 0))
        --q;
    return q;
}

qint64 Currency::RoundedForDisplay() const
{
    qint64 q = raw_ / Scale;
    const qint64 r = raw_ % Scale;
    if (r >= Scale / 2)
        ++q;
    else if (r <= -Scale / 2)
        --q;
    return q;
}
