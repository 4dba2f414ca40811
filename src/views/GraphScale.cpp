// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphScale.h"

#include "GraphTexts.h"

// Picks the tariff classes the graph draws and turns their largest day into the scale texts. A
// confirmed selection goes through ChooseGraphSeries into the shown month's slots, which
// SetGraphScale reads back by way of GraphMax and DrawnSeries. The slots must therefore be stored
// before the scale is set.
DrawnGraphSeries DrawnSeries(const GraphInput& graph)
{
    DrawnGraphSeries drawn;
    for (int s = 0; s < GraphSlotCount && drawn.Count < GraphSeriesCount; ++s) {
        const int cls = graph.Slots[s];
        // Anything but a class the day table holds is an empty slot.
        if (cls == EmptyGraphSlot || cls < 0 || cls >= DayClasses)
            continue;
        // The slot is kept because skipped slots make the indexes differ: with slot 0 empty, slot
        // 1 becomes series 0.
        drawn.Series[drawn.Count++] = {s, cls};
    }
    return drawn;
}

Currency GraphMax(const GraphInput& graph)
{
    Currency max;
    const DrawnGraphSeries drawn = DrawnSeries(graph);
    for (int i = 0; i < drawn.Count; ++i) {
        const auto& days = graph.Month.DayTable[drawn.Series[i].Class];
        for (int d = 1; d < DaysPerMonth; ++d)
            if (days[d] > max)
                max = days[d];
    }
    return max;
}

QString ScaleBlockText(qint64 maxSeconds)
{
    // Whole-number division drops the rest: 3661 seconds give blocks of 332.
    return graph::BlockTextHead() + QString::number(maxSeconds / 11) + graph::BlockTextTail();
}

QString ScaleMaxText(qint64 maxSeconds)
{
    const qint64 h = maxSeconds / 3600;
    const qint64 m = maxSeconds % 3600 / 60;
    const qint64 s = maxSeconds % 60;
    QString text;
    if (h >= 1)
        text += QString::number(h) + graph::HoursWord();
    if (m >= 1)
        text += QString::number(m) + graph::MinutesWord();
    // Seconds are written even when 0, so the text is never empty.
    return text + QString::number(s) + graph::SecondsWord();
}

void SetGraphScale(const GraphInput& graph, tk::Caption& label2, tk::Caption& label3)
{
    const qint64 max = GraphMax(graph).Whole();
    label3.SetText(QString());
    if (max <= 0)
        return;
    label2.SetText(ScaleBlockText(max));
    label3.SetText(ScaleMaxText(max));
}

bool ApplyGraphSelection(AppState& state, ShownMonth& shown, const GraphClassBoxes& checked,
                         tk::Caption& label2, tk::Caption& label3)
{
    int count = 0;
    for (bool c : checked)
        count += c ? 1 : 0;
    // Tested before choosing, since ChooseGraphSeries would silently drop the fifth class.
    if (count >= 5) {
        state.Msg.Show(graph::TooManySelected(), tk::MsgStyle::Ok);
        return false;
    }
    const ChosenGraphSeries chosen = ChooseGraphSeries(checked);
    shown.GraphSlots = chosen.Slots;
    shown.GraphLegend = chosen.Legend;
    SetGraphScale(shown, label2, label3);
    return true;
}

ChosenGraphSeries ChooseGraphSeries(const GraphClassBoxes& checked)
{
    ChosenGraphSeries chosen;
    chosen.Slots.fill(EmptyGraphSlot);
    const auto legends = graph::SelectionLegends();
    size_t n = 0;
    // Unchecked boxes leave no gap: boxes 1 and 4 fill slots 0 and 1, and the other slots stay
    // empty.
    for (size_t i = 0; i < RatedClasses && n < GraphSeriesCount; ++i) {
        if (!checked[i])
            continue;
        chosen.Slots[n] = static_cast<qint16>(i);
        chosen.Legend[n] = legends[i];
        ++n;
    }
    return chosen;
}
