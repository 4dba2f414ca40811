// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The graph's drawing area painted with QPainter alone: the floor, the walls
// and the bars, the swatches, the legends and the scale's texts. The graph
// window paints its drawing area with it, and the report command writes it as
// a PNG or an SVG without any widget.

#include "core/AppState.h"
#include "views/GraphPaint.h"

#include <QByteArray>
#include <QFont>
#include <QRect>
#include <QStringList>
#include <functional>

class QFontMetrics;
class QImage;
class QPainter;

// The forms the graph's picture is made in.
enum class GraphPictureForm
{
    Png,
    Svg
};

// Where the drawing area's parts lie, in twips from its top left corner. The
// window places its controls there; the picture draws them there.
namespace graphlayout {
constexpr int AreaWidth = 8892;
constexpr int AreaHeight = 4992;
constexpr int SwatchWidth = 555;
constexpr int SwatchHeight = 195;
// The swatches' and the legends' top left corners, series 1..4.
constexpr int SwatchPlace[GraphSeriesCount][2] = {
    {120, 4260}, {120, 4560}, {4380, 4260}, {4380, 4560}};
constexpr int LegendPlace[GraphSeriesCount][3] = {
    {720, 4260, 3252}, {720, 4560, 3252}, {4980, 4260, 3492}, {4980, 4560, 3492}};
constexpr int LegendHeight = 192;
// The block text (Label2) and the maximum (Label3). The maximum's label is
// 912 twips wide as designed, grown into the free space right of the wall: to
// the drawing area's edge, and a second line below.
constexpr int BlockPlace[4] = {4740, 3780, 2892, 192};
constexpr int ScaleLineTwips = 192;
constexpr int ScalePlace[4] = {7860, 540, AreaWidth - 7860, 2 * ScaleLineTwips};
} // namespace graphlayout

// A place in twips as the pixels of the drawing area.
QRect GraphPixels(int left, int top, int width, int height);
// The drawing area's size in pixels.
QSize GraphAreaPixels();

// The fonts of the legends, the block text and the maximum.
QFont GraphLegendFont();
QFont GraphBlockFont();
QFont GraphScaleFont();

// The lines in which the maximum text ("2時間25分15秒") shows within width: the
// whole text when it fits, else broken after its units (時間, 分), never cut.
QStringList ScaleTextLines(const QString& text, const QFontMetrics& metrics, int width);

// The texts of the scale as the window shows them (Label2 and Label3).
struct GraphScaleTexts
{
    QString Block;
    QString Maximum;
};

// Paints the whole drawing area, of the size given in pixels, and gives the
// four legend texts ("" where no series is drawn).
GraphLegendTexts PaintGraphPicture(QPainter& painter, const GraphInput& input,
                                   const GraphScaleTexts& scale, const QSize& pixels);

// The scale's texts as the window sets them when it opens on the state's month.
GraphScaleTexts OpeningScaleTexts(const GraphInput& input);

// The image as a PNG file's bytes; empty when it cannot be made.
QByteArray PngBytes(const QImage& image);

// A drawing of pixels size made by paint: a PNG of scale times the pixels each
// way, drawn at that resolution on white, or an SVG titled title whose shapes
// name font where paint sets none. Empty when it cannot be made.
QByteArray PaintedPictureBytes(const QSize& pixels, const QString& title, const QFont& font,
                               GraphPictureForm form, int scale,
                               const std::function<void(QPainter&)>& paint);

// The drawing area with these scale texts: a PNG of scale times the pixels each
// way, drawn at that resolution, or an SVG. Empty when it cannot be made.
QByteArray GraphPictureBytes(const GraphInput& input, const GraphScaleTexts& texts,
                             GraphPictureForm form, int scale);
// The drawing area as the window draws it when it opens on the month the state holds.
QByteArray GraphPictureBytes(const GraphInput& input, GraphPictureForm form, int scale);
