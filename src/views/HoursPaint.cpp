// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoursPaint.h"

#include "HoursTexts.h"
#include "core/Format.h"

#include <algorithm>

using namespace hourslayout;

namespace {

// Draws the hours picture as boxes and lines on a canvas and words its main facts for a screen
// reader. PaintHours clears the canvas, goes through the weekdays painting cells and then band
// strips, adds the totals and the legends, and finally marks the current cell so that nothing
// drawn later covers the mark. Places come from the twip constants of hourslayout, and cell shades
// are relative to the busiest cell. No state is kept between calls.
constexpr tk::Rgb Black = tk::MakeRgb(0, 0, 0);
constexpr tk::Rgb CellLine = tk::MakeRgb(0xC0, 0xC0, 0xC0);
constexpr tk::Rgb TotalBar = tk::MakeRgb(0x6B, 0xAE, 0xD6);
constexpr int MinutesPerHour = 60;
constexpr int DayMinutes = 1440;

// Part 0 gives from, and part equal to whole gives to. The product is taken in qint64, so large
// counts of seconds do not overflow an int. The caller must see that whole is not 0.
int Mix(int from, int to, qint64 part, qint64 whole)
{
    return from + static_cast<int>((to - from) * part / whole);
}

tk::Rgb MixColour(tk::Rgb from, tk::Rgb to, qint64 part, qint64 whole)
{
    const auto channel = [](tk::Rgb c, int shift) { return static_cast<int>((c >> shift) & 0xff); };
    return tk::MakeRgb(Mix(channel(from, 16), channel(to, 16), part, whole),
                       Mix(channel(from, 8), channel(to, 8), part, whole),
                       Mix(channel(from, 0), channel(to, 0), part, whole));
}

// The minutes of a day from this one on that the band marks, as runs.
void PaintStrips(const std::bitset<DayMinutes>& day, int top, tk::Rgb colour, tk::Canvas& canvas)
{
    // A minute is 5.25 twips wide, so the multiplication comes before the division: minute 1380
    // (23:00) gives 540 + 7245 = 7785, exactly the left edge of the last cell.
    const auto x = [](int minute) { return GridLeft + minute * CellWidth / MinutesPerHour; };
    for (int m = 0; m < DayMinutes;) {
        if (!day.test(static_cast<size_t>(m))) {
            ++m;
            continue;
        }
        int end = m;
        // Stops at the first unmarked minute or at the day's end. As end is exclusive, the box is
        // drawn to one twip before it, and a window over midnight shows as separate runs in two
        // weekdays' rows.
        while (end < DayMinutes && day.test(static_cast<size_t>(end)))
            ++end;
        canvas.FilledBox(x(m), top, x(end) - 1, top + StripHeight - StripGap, colour);
        m = end;
    }
}

void PaintTotals(const HourProfile& p, tk::Canvas& canvas)
{
    qint64 weekdayMost = 0;
    qint64 hourMost = 0;
    for (int d = 0; d < DaysPerWeek; ++d)
        weekdayMost = std::max(weekdayMost, p.Weekday(d).Seconds);
    for (int h = 0; h < HoursPerDay; ++h)
        hourMost = std::max(hourMost, p.Hour(h).Seconds);
    // The test on weekdayMost stands in the loop condition so that an empty month draws no bars
    // and never divides by 0. Weekdays and hours each have their own maximum, so the two sets of
    // bars are not to one scale.
    for (int d = 0; weekdayMost > 0 && d < DaysPerWeek; ++d) {
        // The longest weekday fills all 900 twips and one with half its seconds gets 450. A share
        // too small for one twip comes out as 0 and is left out.
        const int length = static_cast<int>(p.Weekday(d).Seconds * WeekdayBarLength / weekdayMost);
        const int top = WeekdayRowTop(d);
        if (length > 0)
            canvas.FilledBox(WeekdayBarLeft, top + 30, WeekdayBarLeft + length,
                             top + CellHeight - 30, TotalBar);
    }
    for (int h = 0; hourMost > 0 && h < HoursPerDay; ++h) {
        const int height = static_cast<int>(p.Hour(h).Seconds * HourBarHeight / hourMost);
        const int left = GridLeft + h * CellWidth;
        if (height > 0)
            canvas.FilledBox(left + 45, HourBarBottom - height, left + CellWidth - 45,
                             HourBarBottom, TotalBar);
    }
    canvas.Line(GridLeft, HourBarBottom, GridRight, HourBarBottom, Black);
    // This axis ends at the foot of Sunday's cells (3270), above the strips that GridBottom still
    // takes in.
    canvas.Line(WeekdayBarLeft, GridTop, WeekdayBarLeft, GridBottom - RowPitch + CellHeight, Black);
}

void PaintLegends(const HoursInput& input, qint64 most, tk::Canvas& canvas)
{
    // Each box shows the colour at its upper end: with 3600 seconds as the most, the five stand
    // for 720, 1440, 2160, 2880 and 3600.
    for (int k = 1; k <= ScaleBoxes; ++k) {
        const int left = ScaleBoxLeft + (k - 1) * ScaleBoxWidth;
        canvas.FilledBox(
            left, ScaleTop + 30, left + ScaleBoxWidth, ScaleTop + TextHeight - 30,
            HeatColour(std::max<qint64>(most, 1) * k / ScaleBoxes, std::max<qint64>(most, 1)));
    }
    canvas.Box(ScaleBoxLeft, ScaleTop + 30, ScaleBoxLeft + ScaleBoxes * ScaleBoxWidth,
               ScaleTop + TextHeight - 30, CellLine);
    for (int i = 0; i < input.Bands.size(); ++i) {
        // Centres the swatch on its line of text, 105 - 22 = 83 twips below the line's top.
        const int top = BandLegendTop + i * LegendPitch + TextHeight / 2 - StripHeight / 2;
        canvas.FilledBox(DayLabelLeft, top, LegendLeft - 90, top + StripHeight, BandColour(i));
    }
}

} // namespace

TwipBox HourCellBox(int hour, int weekday)
{
    const int left = GridLeft + hour * CellWidth;
    const int top = WeekdayRowTop(weekday);
    return {left, top, left + CellWidth, top + CellHeight};
}

int WeekdayRowTop(int weekday)
{
    return GridTop + weekday * RowPitch;
}

tk::Rgb HeatColour(qint64 seconds, qint64 most)
{
    constexpr tk::Rgb light = tk::MakeRgb(0xDE, 0xEB, 0xF7);
    constexpr tk::Rgb mid = tk::MakeRgb(0x6B, 0xAE, 0xD6);
    constexpr tk::Rgb dark = tk::MakeRgb(0x08, 0x30, 0x6B);
    if (seconds <= 0 || most <= 0)
        return tk::MakeRgb(0xFF, 0xFF, 0xFF);
    // Doubling the seconds puts the middle colour at half of most without a fraction. With most
    // 3600, 900 seconds give part 1800, halfway from light to mid; 2700 give 5400, less 3600,
    // halfway from mid to dark.
    const qint64 part = std::min(seconds, most) * 2;
    return part <= most ? MixColour(light, mid, part, most)
                        : MixColour(mid, dark, part - most, most);
}

tk::Rgb BandColour(int index)
{
    // Told apart also by those who see red and green alike.
    constexpr tk::Rgb colours[MaxHourBands] = {tk::MakeRgb(0xE6, 0x9F, 0x00),
                                               tk::MakeRgb(0x00, 0x9E, 0x73),
                                               tk::MakeRgb(0xCC, 0x79, 0xA7)};
    // An index past the last colour takes the last one instead of reading outside the array.
    return colours[std::clamp(index, 0, MaxHourBands - 1)];
}

void PaintHours(const HoursInput& input, tk::Canvas& canvas)
{
    const HourProfile& p = input.Profile;
    const qint64 most = p.BusiestCell();
    canvas.Clear();
    for (int d = 0; d < DaysPerWeek; ++d) {
        for (int h = 0; h < HoursPerDay; ++h) {
            const TwipBox b = HourCellBox(h, d);
            const qint64 s = p.Cells[static_cast<size_t>(h)][static_cast<size_t>(d)].Seconds;
            if (s > 0)
                canvas.FilledBox(b.Left, b.Top, b.Right, b.Bottom, HeatColour(s, most));
            // The outline follows the fill so that the fill cannot cover it; a cell without time
            // gets the outline alone.
            canvas.Box(b.Left, b.Top, b.Right, b.Bottom, CellLine);
        }
        for (int i = 0; i < input.Bands.size(); ++i)
            PaintStrips(input.Bands[i].Minutes[static_cast<size_t>(d)],
                        WeekdayRowTop(d) + CellHeight + StripGap + i * StripHeight, BandColour(i),
                        canvas);
    }
    PaintTotals(p, canvas);
    PaintLegends(input, most, canvas);
    if (input.Marked) {
        const TwipBox b = HourCellBox(input.Marked->first, input.Marked->second);
        canvas.Box(b.Left - 15, b.Top - 15, b.Right + 15, b.Bottom + 15, Black);
        canvas.Box(b.Left, b.Top, b.Right, b.Bottom, Black);
    }
}

QString HoursReadingText(const HoursInput& input)
{
    const HourProfile& p = input.Profile;
    QStringList parts;
    const qint64 most = p.BusiestCell();
    const auto names = hours::WeekdayNames();
    // Cells that tie for the most are each read out, Monday's first. Without the test on most, an
    // empty month would match every cell at 0 seconds.
    for (int d = 0; most > 0 && d < DaysPerWeek; ++d)
        for (int h = 0; h < HoursPerDay; ++h)
            if (p.Cells[static_cast<size_t>(h)][static_cast<size_t>(d)].Seconds == most)
                parts << hours::BusiestReading(names[static_cast<size_t>(d)], h,
                                               DurationText(most));
    for (const HourBand& band : input.Bands)
        parts << band.Name + QStringLiteral("： ") + band.Times;
    return parts.join(QStringLiteral("。")) + (parts.isEmpty() ? QString() : QStringLiteral("。"));
}
