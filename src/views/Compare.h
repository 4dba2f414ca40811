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

// The comparison: its value labels in their table order, each by its control
// name ("Label14(0)"), shown as its text ("0円") and as its figure (whole yen
// or seconds). Computed in double precision from the month's NIFTY-SERVE totals.
format::Table CompareTable(const MonthFigures& month);

// The value labels of the table as (control name, text), e.g. ("Label14(0)", "0円").
using CompareValues = QList<std::pair<QString, QString>>;
CompareValues ComputeCompareValues(const MonthFigures& month);

// The values as lines of "Name<TAB>text", in table order, each ended by LF.
QString CompareValuesText(const CompareValues& values);

// The comparison as its window lays it out, for a copy: the tariffs' headings,
// then per row the class's block and each tariff's heading and figure.
QList<QStringList> CompareCopyView(const MonthFigures& month);
