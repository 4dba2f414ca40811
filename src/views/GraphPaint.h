// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "GraphScale.h"

// The bars' height scale: 2200 / max in single precision, rounded to four
// decimal places; 0 when max is 0.
Currency GraphFactor(Currency max);

// h = value x factor in four-decimal fixed point, then to the nearest twip (an
// exact half up) because the canvas draws on whole twips.
int BarHeightTwips(Currency value, Currency factor);

// The floor, the left wall and the gridded back wall.
void PaintGraphFrame(tk::Canvas& canvas);

// One three-dimensional bar of height h standing at (x, y0).
void PaintGraphBar(tk::Canvas& canvas, int x, int y0, int h, tk::Rgb light, tk::Rgb dark);

// Light (front face, swatch) and dark (side and top) colour of series k = 1..4.
tk::Rgb SeriesLightColour(int k);
tk::Rgb SeriesDarkColour(int k);

using GraphLegendTexts = std::array<QString, GraphSeriesCount>;

// Draws the whole graph from the current state and gives the four legend texts
// ("" where no series is drawn).
GraphLegendTexts PaintGraph(const GraphInput& graph, tk::Canvas& canvas);

// The drawn series as a screen reader reads them: each by its legend, then the
// time of every day 1..31 ("1日 0秒、2日 1時間02分03秒、...").
QString GraphReadingText(const GraphInput& graph);
