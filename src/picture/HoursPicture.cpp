// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoursPicture.h"

#include "core/Format.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/paint/PainterCanvas.h"
#include "views/HoursTexts.h"

#include <QPainter>

using namespace hourslayout;

namespace {

// Draws the hours picture in two layers: PaintHours paints through a canvas over the QPainter,
// then three helpers write the headings, totals and legends on top. The helpers pass places in
// twips to one text routine, which turns them into pixels. The window's image and the exported
// bytes both go through the same painting function, so they share one layout. The export differs
// in that it drops the marked cell first.
QFont TitleFont()
{
    return tk::NamedFont(tk::MsPGothic(), 9, true);
}

QFont LabelFont()
{
    return tk::NamedFont(tk::MsPGothic(), 8.25);
}

QFont SmallFont()
{
    return tk::NamedFont(tk::MsPGothic(), 7.5);
}

// Takes twips and centres the text vertically in a box TextHeight high; align sets only the
// horizontal side. The font and pen stay set on the painter afterwards, so each call sets both
// again.
void DrawText(QPainter& painter, int left, int top, int width, const QFont& font,
              const QString& text, Qt::Alignment align = Qt::AlignLeft)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(GraphPixels(left, top, width, TextHeight),
                     static_cast<int>((align | Qt::AlignVCenter).toInt()), text);
}

// The title, the hours over the cells and the weekdays beside them.
void DrawHeadings(QPainter& painter, const HourProfile& p)
{
    DrawText(painter, TitlePlace[0], TitlePlace[1], TitlePlace[2], TitleFont(),
             hours::PictureTitle(HoursMonthName(p)));
    DrawText(painter, ClassesPlace[0], ClassesPlace[1], ClassesPlace[2], LabelFont(),
             HoursClassesText(p.Classes), Qt::AlignRight);
    const QFont small = SmallFont();
    DrawText(painter, DayLabelLeft, HourLabelTop, DayLabelWidth, small, hours::HourHeading());
    for (int h = 0; h < HoursPerDay; ++h)
        DrawText(painter, GridLeft + h * CellWidth, HourLabelTop, CellWidth, small,
                 QString::number(h), Qt::AlignHCenter);
    const auto names = hours::WeekdayNames();
    // Half the height left over in a cell goes above the label, which centres it on its row.
    // DrawTotals uses the same offset, so the durations line up with the weekdays.
    for (int d = 0; d < DaysPerWeek; ++d)
        DrawText(painter, DayLabelLeft, WeekdayRowTop(d) + (CellHeight - TextHeight) / 2,
                 DayLabelWidth, LabelFont(), names[static_cast<size_t>(d)]);
}

// The totals' figures at the edges.
void DrawTotals(QPainter& painter, const HourProfile& p)
{
    const QFont small = SmallFont();
    const int width = AreaWidth - WeekdayTextLeft - 60;
    DrawText(painter, WeekdayBarLeft, HourLabelTop, AreaWidth - WeekdayBarLeft - 60, small,
             hours::WeekdayTotals());
    for (int d = 0; d < DaysPerWeek; ++d)
        DrawText(painter, WeekdayTextLeft, WeekdayRowTop(d) + (CellHeight - TextHeight) / 2, width,
                 small, DurationText(p.Weekday(d).Seconds));
    // Starting at 0 gives a profile without any time a busiest hour of 0 seconds.
    qint64 hourMost = 0;
    for (int h = 0; h < HoursPerDay; ++h)
        hourMost = std::max(hourMost, p.Hour(h).Seconds);
    DrawText(painter, WeekdayBarLeft, HourBarTop, AreaWidth - WeekdayBarLeft - 60, small,
             hours::HourTotals());
    DrawText(painter, WeekdayBarLeft, HourBarTop + TextHeight, AreaWidth - WeekdayBarLeft - 60,
             small, hours::Busiest(DurationText(hourMost)));
}

// The heat scale, the bands and the note on the days that are no date.
void DrawLegends(QPainter& painter, const HoursInput& input)
{
    const HourProfile& p = input.Profile;
    const QFont label = LabelFont();
    DrawText(painter, DayLabelLeft, ScaleTop, ScaleBoxLeft - DayLabelLeft, SmallFont(),
             DurationText(0));
    // The text starts 60 twips right of the last scale box, and its width leaves another 60 free
    // at the picture's edge.
    const int after = ScaleBoxLeft + ScaleBoxes * ScaleBoxWidth + 60;
    DrawText(painter, after, ScaleTop, AreaWidth - after - 60, SmallFont(),
             hours::Busiest(DurationText(p.BusiestCell())));
    for (int i = 0; i < input.Bands.size(); ++i)
        DrawText(painter, LegendLeft, BandLegendTop + i * LegendPitch, AreaWidth - LegendLeft - 60,
                 label, input.Bands[i].Name + QStringLiteral("  ") + input.Bands[i].Times);
    HourCell noDate;
    for (const HourCell& cell : p.NoDate)
        noDate += cell;
    // Connections count too, so a connection of 0 seconds still brings up the note, though the
    // note states only the duration.
    if (noDate.Seconds > 0 || noDate.Connections > 0)
        DrawText(painter, DayLabelLeft, NoteTop, AreaWidth - DayLabelLeft - 60, label,
                 hours::NoDateNote(DurationText(noDate.Seconds)));
}

} // namespace

QSize HoursAreaPixels()
{
    return GraphPixels(0, 0, AreaWidth, AreaHeight).size();
}

void PaintHoursPicture(QPainter& painter, const HoursInput& input, const QSize& pixels)
{
    tk::PainterCanvas canvas(painter, Qt::white, pixels);
    // The shapes come first, as anything painted later would cover the texts.
    PaintHours(input, canvas);
    DrawHeadings(painter, input.Profile);
    DrawTotals(painter, input.Profile);
    DrawLegends(painter, input);
}

QImage HoursPictureImage(const HoursInput& input, int scale)
{
    const QSize size = HoursAreaPixels();
    QImage image(size * scale, QImage::Format_RGB32);
    // The painter then works in unscaled pixels: at scale 2 the image has twice the pixels each
    // way, while the layout keeps its coordinates. A scale of 0 would give a null image, which
    // cannot be painted on.
    image.setDevicePixelRatio(scale);
    // A new QImage holds uninitialised pixels.
    image.fill(Qt::white);
    QPainter painter(&image);
    PaintHoursPicture(painter, input, size);
    return image;
}

QByteArray HoursPictureBytes(const HoursInput& input, GraphPictureForm form, int scale)
{
    const QSize size = HoursAreaPixels();
    // The input is const, so the mark is cleared on a copy and the caller's stays.
    HoursInput unmarked = input;
    unmarked.Marked.reset();
    // The lambda refers to locals, so it must not be called after this function returns.
    return PaintedPictureBytes(
        size, hours::Caption(), LabelFont(), form, scale,
        [&](QPainter& painter) { PaintHoursPicture(painter, unmarked, size); });
}
