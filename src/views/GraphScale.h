// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/Surfaces.h"

#include <array>

// The graph has four legend places and four colour pairs, so it draws at most
// four series.
constexpr int GraphSeriesCount = 4;

// What the graph draws: the month of the last summary and the series chosen
// for it (the month's own, or the class selection's). The program's state
// gives both.
struct GraphInput
{
    GraphInput(const TalliedMonth& month, const std::array<qint16, GraphSlotCount>& slotClasses,
               const std::array<QString, GraphSlotCount>& legend)
        : Month(month), Slots(slotClasses.data()), Legend(legend.data())
    {}
    // NOLINTNEXTLINE(google-explicit-constructor): the month shown is the graph's usual input.
    GraphInput(const ShownMonth& shown)
        : GraphInput(shown.Figures, shown.GraphSlots, shown.GraphLegend)
    {}
    const TalliedMonth& Month;
    // GraphSlotCount each.
    const qint16* Slots;
    const QString* Legend;
};

// One drawn series: the slot it comes from and the tariff class it shows.
struct GraphSeries
{
    int Slot = 0;
    int Class = 0;
};

struct DrawnGraphSeries
{
    std::array<GraphSeries, GraphSeriesCount> Series{};
    int Count = 0;
};

// The first four non-empty slots, in slot order. The scale and the paint both
// use exactly these, so no drawn bar can rise above the back wall.
DrawnGraphSeries DrawnSeries(const GraphInput& graph);

// The largest day value (days 1..31) over the drawn series; 0 when none.
Currency GraphMax(const GraphInput& graph);

// "ワンブロックは<max div 11>秒です".
QString ScaleBlockText(qint64 maxSeconds);
// The maximum as 1時間1分0秒, 1時間5秒, 59秒.
QString ScaleMaxText(qint64 maxSeconds);

// Writes the graph's block text (label2) and maximum text (label3). With no time
// in the drawn series label3 is cleared and label2 keeps its text.
void SetGraphScale(const GraphInput& graph, tk::Caption& label2, tk::Caption& label3);

// The class selection's OK: checked[i] is the box of tariff class i. Five or more
// boxes give a message and change nothing (false). Otherwise the checked classes
// fill the slots in ascending class order with their legends, the scale is set,
// and the result is true.
using GraphClassBoxes = std::array<bool, RatedClasses>;
bool ApplyGraphSelection(AppState& state, ShownMonth& shown, const GraphClassBoxes& checked,
                         tk::Caption& label2, tk::Caption& label3);

// The series of the checked classes, at most four: the slots in ascending class
// order, with their legends.
struct ChosenGraphSeries
{
    std::array<qint16, GraphSlotCount> Slots{};
    std::array<QString, GraphSlotCount> Legend{};
};
ChosenGraphSeries ChooseGraphSeries(const GraphClassBoxes& checked);
