// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Currency.h"

#include <QtGlobal>

// The working figures of the last monthly summary that no shared table keeps,
// for the report command.
struct MonthlyFigures
{
    int Year = 0;
    int Month = 0;
    qint16 StoredTariff = 0; // the setting as read; TariffSystem holds the applied one
    // Connections of classes 1 and 2 inside and outside the night window.
    qint64 NightCount1 = 0;
    qint64 OtherCount1 = 0;
    qint64 NightCount2 = 0;
    qint64 OtherCount2 = 0;
    qint64 Count3 = 0;
    qint64 Count4 = 0;
    qint64 Count5 = 0;
    qint64 Count6 = 0;
    qint64 Class3Excess = 0;
    Currency TotalSeconds;
    Currency AllowanceUsed;
    bool AllowanceExceeded = false;
    qint64 Fee = 0;
    Currency TotalCharge; // fee plus the charges of classes 1..6
    qint64 DamagedLines = 0;
    // The scan stopped because no window of the program was left.
    bool Abandoned = false;

    qint64 Connections() const
    {
        return NightCount1 + OtherCount1 + NightCount2 + OtherCount2 + Count3 + Count4 + Count5 +
               Count6;
    }
};
