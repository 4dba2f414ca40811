// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Monthly.h"
#include "core/MonthFigures.h"
#include "format/Table.h"

#include <QList>
#include <QString>

// The daily grid: the heading row and days 1..31.
constexpr int DailyGridRows = DaysPerMonth;

// The tariff classes shown in the daily view, in column order: entry k - 1 is the
// class of grid column k. Every class the month marked present, ascending.
QList<int> DailyColumns(const TalliedMonth& month);

// The header text of a class's column in the daily view ("" for a class without one).
QString DailyHeader(int tariffClass);

// The charge part of a day cell as whole yen, and the form it is written in;
// and the same amounts to 1/10,000 yen, which round to the whole yen shown.
struct DayCharge
{
    enum class Form
    {
        None,      // no charge part
        OldTariff, // "   " yen "(" night yen ")"
        Normal,    // "   (" yen ")"
        Metered    // "  " yen
    };
    Form Shape = Form::None;
    qint64 Yen = 0;
    qint64 NightYen = 0; // the old tariff's night part
    Currency Amount;
    Currency NightAmount;
};
DayCharge DayChargeOf(const TalliedMonth& month, int tariffClass, int day);

// The text of one day cell: the day's connection time and, for the classes with
// a per-minute charge, the day's charge under the tariff system the month applied.
QString DayCellText(const TalliedMonth& month, int tariffClass, int day);

// The daily view: the grid's heading row, then days 1..31, each with its day and
// one cell per class of DailyColumns; and one CSV record per day and class.
format::Table DailyTable(const TalliedMonth& month);

// What a screen reader is told of the daily grid: its month, the heading row,
// the days.
void NameDailyGrid(const format::Table& table, const TalliedMonth& month, tk::Grid& grid);

// Lays out Grid1 as the daily view of the month that ShowMonthly last tallied.
void ShowDaily(ShownMonth& shown, MainSurfaces& ui);
