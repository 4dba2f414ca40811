// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The hours picture's boxes over a canvas: the heat map of the 24 x 7 cells,
// the night windows as bands under each weekday, the totals as bars at the
// edges, the legends' swatches. Its texts are drawn by picture/HoursPicture.

#include "HoursView.h"
#include "toolkit/Surfaces.h"

// Where the picture's parts lie, in twips from its top left corner.
namespace hourslayout {
constexpr int AreaWidth = 10560;
constexpr int AreaHeight = 5520;
constexpr int TextHeight = 210;
constexpr int TitlePlace[4] = {120, 60, 6960, 240};
constexpr int ClassesPlace[4] = {7200, 60, 3240, 240};
constexpr int HourLabelTop = 450;
constexpr int DayLabelLeft = 120;
constexpr int DayLabelWidth = 360;
constexpr int GridLeft = 540;
constexpr int GridTop = 690;
constexpr int CellWidth = 315;
constexpr int CellHeight = 240;
// Under each weekday's cells, one strip per band.
constexpr int StripGap = 15;
constexpr int StripHeight = 45;
constexpr int RowPitch = CellHeight + MaxHourBands * StripHeight + StripGap;
constexpr int GridRight = GridLeft + HoursPerDay * CellWidth;
constexpr int GridBottom = GridTop + DaysPerWeek * RowPitch;
// The weekdays' totals right of the cells, the hours' below them.
constexpr int WeekdayBarLeft = GridRight + 120;
constexpr int WeekdayBarLength = 900;
constexpr int WeekdayTextLeft = WeekdayBarLeft + WeekdayBarLength + 60;
constexpr int HourBarTop = GridBottom + 120;
constexpr int HourBarHeight = 600;
constexpr int HourBarBottom = HourBarTop + HourBarHeight;
// The legends: the heat scale, then a line per band, then the note on the
// days that are no date.
constexpr int ScaleTop = HourBarBottom + 120;
constexpr int ScaleBoxLeft = 540;
constexpr int ScaleBoxWidth = 300;
constexpr int ScaleBoxes = 5;
constexpr int LegendLeft = 600;
constexpr int BandLegendTop = ScaleTop + 240;
constexpr int LegendPitch = 240;
constexpr int NoteTop = BandLegendTop + MaxHourBands * LegendPitch;
} // namespace hourslayout

struct TwipBox
{
    int Left, Top, Right, Bottom;
};

// The cell of an hour and a weekday (Monday 0).
TwipBox HourCellBox(int hour, int weekday);
// The top of a weekday's row.
int WeekdayRowTop(int weekday);

// The colour of a cell of these seconds where the busiest holds most: white
// for none, then light to dark blue.
tk::Rgb HeatColour(qint64 seconds, qint64 most);
// The colour of the band at this place in the list.
tk::Rgb BandColour(int index);

// Draws every box of the picture.
void PaintHours(const HoursInput& input, tk::Canvas& canvas);

// What a screen reader reads for the picture: the busiest cell and the bands.
// The grid beside it holds every figure.
QString HoursReadingText(const HoursInput& input);
