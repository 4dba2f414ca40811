// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Currency.h"

#include <QString>

// The duration text: 1時間00分00秒, 2分05秒, 0秒.
QString DurationText(qint64 seconds);
inline QString DurationText(Currency seconds)
{
    return DurationText(seconds.Whole());
}

// The picture "###,##0": whole yen, an exact half away from zero, digits grouped
// by three with ",". The same rounding serves every view.
QString FormatMoney(Currency amount);
QString FormatMoney(double amount);
// The whole yen that FormatMoney writes (a value that is no number gives 0).
qint64 RoundedYen(double amount);
// The amount to the nearest ten-thousandth of a yen, on the side of a half yen
// that RoundedYen takes: it rounds for display to the same whole yen, so that a
// figure and its shown text always agree.
Currency ExactYen(double amount);

// Digits grouped by three with "," (no rounding).
QString GroupThousands(qint64 value);

// The same texts written into a buffer of at least FormattedMax characters,
// for views that write many of them; each returns the length written.
constexpr qsizetype FormattedMax = 48;
qsizetype WriteDuration(char16_t* out, qint64 seconds);
qsizetype WriteGrouped(char16_t* out, qint64 value);
