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

// Digits grouped by three with "," (no rounding).
QString GroupThousands(qint64 value);
