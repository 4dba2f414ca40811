// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/MonthFigures.h"
#include "format/Table.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <utility>

// A yen amount rounded to whole yen (an exact half away from zero), grouped by
// three with ",", followed by "円".
QString CompareMoney(double yen);

// The comparison's time text: 2時間03分04秒, then 　　5分09秒, then 　　　9秒.
QString CompareTime(qint64 seconds);

// A value label of the comparison as a figure: yen unrounded, or whole seconds.
struct CompareFigure
{
    QString Name;
    double Yen = 0;
    std::optional<qint64> Seconds;
};
QList<CompareFigure> ComputeCompareFigures(const MonthFigures& month);

// The three totals (Label23, Label20, Label22), unrounded: the month's NIFTY-SERVE
// time under the old, the normal and the high-speed tariff, fees included.
struct CompareTotals
{
    double Old = 0;
    double Normal = 0;
    double HighSpeed = 0;
};
CompareTotals ComputeCompareTotals(const MonthFigures& month);

// The three tariffs in the comparison's column order: 0 old, 1 normal, 2 high-speed.
constexpr int CompareTariffCount = 3;
// The word a JSON document names a tariff by: "old", "normal", "highSpeed".
QString CompareTariffKey(int tariff);
// The window's heading of a tariff: "通常（96年3月まで)", "通常", "高速対応".
QString CompareTariffName(int tariff);
// The service offered the old tariff in the month: only before the new ones
// began, as EffectiveTariffSystem prices the months.
bool OldTariffOffered(int year, int month);
// The tariffs that cost least in whole yen, in column order, among those the
// service offered (the old one stays shown for comparison once it is gone).
QList<int> CheapestTariffs(const std::array<qint64, CompareTariffCount>& yen, bool oldOffered);

// The window's value labels as (control name, text), e.g. ("Label14(0)", "0円"),
// in the order of ComputeCompareFigures.
using CompareValues = QList<std::pair<QString, QString>>;
CompareValues ComputeCompareValues(const MonthFigures& month);

// The values as lines of "Name<TAB>text", in table order, each ended by LF.
QString CompareValuesText(const CompareValues& values);

// A class's figures under one tariff, as the window computes them: the times
// that tariff shows (whole seconds) and the charges, unrounded yen.
struct ComparedClass
{
    int Class = 0;
    std::optional<qint64> Seconds, NightSeconds, ExtensionSeconds;
    double Charge = 0;
    std::optional<double> NightCharge;
};
// A tariff's column of the window: classes 1 and 2, its monthly fee and its
// total, the fee included (the old tariff has no fee).
struct ComparedTariff
{
    int Tariff = 0; // as CompareTariffKey numbers them
    std::array<ComparedClass, 2> Classes;
    qint64 Fee = 0;
    double Total = 0;
};
std::array<ComparedTariff, CompareTariffCount> CompareTariffs(const MonthFigures& month);

// The comparison as the report prints it: a row per tariff and class (its
// times, its charge and, under the old tariff, the night charge), then each
// tariff's fee and total; every charge the window's unrounded value given to
// 1/10,000 yen (ExactYen), shown as the window's text. Its JSON record names
// each tariff by its word, and the cheapest of those offered in the month.
format::Table CompareTable(const MonthFigures& month);

// The comparison as its window lays it out, for a copy: the tariffs' headings,
// then per row the class's block and each tariff's heading and figure.
QList<QStringList> CompareCopyView(const MonthFigures& month);
