// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphPaint.h"

#include "GraphTexts.h"
#include "core/Format.h"

#include <QStringList>

namespace {
// Draws the month's day times as rows of three-dimensional bars, in twips, and gives the same
// figures as text for a screen reader. PaintGraph scales by the largest day of the drawn series,
// paints the frame, then the bars over it from the back row to the front. Painting and reading
// both take their series from DrawnSeries, so they agree on what is shown.
constexpr tk::Rgb Black = tk::MakeRgb(0, 0, 0);
}

Currency GraphFactor(Currency max)
{
    if (max.Raw() <= 0)
        return {};
    // 2200 twips is the height of the back wall. A maximum of 3600 seconds gives 0.6111, and its
    // own bar 2199.96, drawn as 2200.
    const float factor = static_cast<float>(2200.0 / max.ToDouble());
    return Currency::FromDouble(static_cast<double>(factor));
}

int BarHeightTwips(Currency value, Currency factor)
{
    // value holds whole seconds, so the product is exact in four decimals.
    const Currency h = Currency::FromRaw(value.Whole() * factor.Raw());
    return static_cast<int>(h.RoundedForDisplay());
}

void PaintGraphFrame(tk::Canvas& canvas)
{
    // The left wall slants from the back wall's edge at x 1020 down to x 60; its upright lines
    // step 165 twips up for 200 across to follow that slant.
    for (int v = 0; v <= 11; ++v)
        canvas.Line(1020, 600 + 200 * v, 60, 1380 + 200 * v, Black);
    for (int v = 0; v <= 4; ++v)
        canvas.Line(60 + 200 * v, 1380 - 165 * v, 60 + 200 * v, 3600 - 165 * v, Black);
    canvas.Line(1020, 600, 1020, 2800, Black);
    canvas.Line(1020, 600, 7830, 600, Black);
    // Eleven blocks of 200 twips fill the wall's 2200, so one block stands for an eleventh of the
    // maximum, the figure ScaleBlockText gives.
    for (int v = 1; v <= 11; ++v)
        canvas.Line(1020, 600 + 200 * v, 7830, 600 + 200 * v, Black);
    for (int v = 1; v <= 34; ++v)
        canvas.Line(1020 + 200 * v, 600, 1020 + 200 * v, 2800, Black);
    canvas.Line(60, 3580, 6890, 3580, Black);
    canvas.Line(6890, 3580, 7850, 2800, Black);
}

void PaintGraphBar(tk::Canvas& canvas, int x, int y0, int h, tk::Rgb light, tk::Rgb dark)
{
    const int top = y0 - h;
    // The canvas fills only upright boxes, so the slanted bottom of the side and the top face are
    // pieced together from smaller ones. With h = 0 the outlines still leave a flat slab on the
    // floor.
    canvas.FilledBox(x, top, x + 100, y0, light);
    canvas.FilledBox(x + 100, top - 50, x + 200, y0 - 50, dark);
    canvas.FilledBox(x + 100, y0 - 50, x + 150, y0 - 25, dark);
    canvas.FilledBox(x + 100, y0 - 25, x + 150, y0 - 12, dark);
    canvas.FilledBox(x + 150, y0 - 50, x + 175, y0 - 37, dark);
    canvas.Box(x, top, x + 100, y0, Black);
    canvas.Line(x, top, x + 100, top - 50, Black);
    canvas.Line(x + 100, top, x + 200, top - 50, Black);
    canvas.Line(x + 100, top - 50, x + 200, top - 50, Black);
    canvas.Line(x + 100, y0, x + 200, y0 - 50, Black);
    canvas.Line(x + 200, top - 50, x + 200, y0 - 50, Black);
    canvas.FilledBox(x + 50, top - 50, x + 100, top, dark);
    canvas.FilledBox(x + 25, top - 25, x + 50, top, dark);
}

tk::Rgb SeriesLightColour(int k)
{
    return tk::PaletteColour(k + 8);
}

tk::Rgb SeriesDarkColour(int k)
{
    return tk::PaletteColour(k);
}

GraphLegendTexts PaintGraph(const GraphInput& graph, tk::Canvas& canvas)
{
    canvas.Clear();
    GraphLegendTexts legends{};
    const Currency max = GraphMax(graph);
    const Currency factor = GraphFactor(max);
    PaintGraphFrame(canvas);

    const DrawnGraphSeries drawn = DrawnSeries(graph);
    int y0 = 2900;
    int x = 800;
    for (int i = 0; i < drawn.Count; ++i) {
        const int k = i + 1;
        const GraphSeries& series = drawn.Series[i];
        // Legends go by drawing place, not by slot: with slots 0 and 2 filled, the legend of slot
        // 2 lands in place 1.
        legends[i] = graph.Legend[series.Slot];
        const auto& days = graph.Month.DayTable[series.Class];
        for (int d = 1; d < DaysPerMonth; ++d) {
            x += 200;
            // With no time at all only the frame is drawn, but the legends are still given.
            if (!max.IsZero())
                PaintGraphBar(canvas, x, y0, BarHeightTwips(days[d], factor), SeriesLightColour(k),
                              SeriesDarkColour(k));
        }
        // Each further series stands 200 twips lower and 250 further left, so it covers the one
        // behind: the first bars stand at x 1000, 750, 500 and 250.
        y0 += 200;
        x = 800 - 250 * k;
    }
    return legends;
}

QString GraphReadingText(const GraphInput& graph)
{
    const DrawnGraphSeries drawn = DrawnSeries(graph);
    if (drawn.Count == 0)
        return graph::GraphNoSeriesReading();
    QStringList series;
    for (int i = 0; i < drawn.Count; ++i) {
        const GraphSeries& s = drawn.Series[i];
        const auto& days = graph.Month.DayTable[static_cast<size_t>(s.Class)];
        QStringList texts;
        for (int d = 1; d < DaysPerMonth; ++d)
            texts << graph::GraphDayReading(d, DurationText(days[static_cast<size_t>(d)]));
        // The selection's legends are padded with spaces, which are not to be read out.
        series << graph::GraphSeriesReading(graph.Legend[s.Slot].trimmed(), texts);
    }
    return series.join(QLatin1Char('\n'));
}
