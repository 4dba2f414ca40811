// SPDX-License-Identifier: GPL-3.0-or-later
#include "GraphPicture.h"

#include "toolkit/MemorySurfaces.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/paint/PainterCanvas.h"
#include "views/GraphScale.h"
#include "views/GraphTexts.h"

#include <QBuffer>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgGenerator>

// Each of the four values is converted by itself: the right edge is the converted left plus the
// converted width, not the conversion of their sum.
QRect GraphPixels(int left, int top, int width, int height)
{
    return {tk::ToPixels(left), tk::ToPixels(top), tk::ToPixels(width), tk::ToPixels(height)};
}

QSize GraphAreaPixels()
{
    return GraphPixels(0, 0, graphlayout::AreaWidth, graphlayout::AreaHeight).size();
}

QFont GraphLegendFont()
{
    return tk::NamedFont(tk::MsPGothic(), 8.25);
}

QFont GraphBlockFont()
{
    // The window's own font.
    return tk::NamedFont(tk::MsPGothic(), 9);
}

QFont GraphScaleFont()
{
    return tk::NamedFont(tk::MsPGothic(), 7.5);
}

// Breaks a scale text only after 時間 or 分, so a number stays with its unit. "10時間30分" is cut into
// "10時間" and "30分", which share a line if they fit together and otherwise take one each.
QStringList ScaleTextLines(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    // The units end the pieces that a line may break after.
    QStringList pieces;
    // The start of the piece not yet cut off; everything before it is already in pieces.
    qsizetype from = 0;
    // After 時間 is found the loop still visits 間, which matches neither unit, so no index has to be
    // skipped.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).mid(i);
        qsizetype end = -1;
        if (rest.startsWith(u"時間"))
            end = i + 2;
        else if (rest.startsWith(u'分'))
            end = i + 1;
        // end is the position just after the unit, or -1 where no unit starts.
        if (end > 0) {
            pieces << text.mid(from, end - from);
            from = end;
        }
    }
    // Text after the last unit becomes a piece of its own; a text without units stays whole.
    if (from < text.size())
        pieces << text.mid(from);
    QStringList lines;
    for (const QString& piece : pieces) {
        // The joined text is measured, not the sum of two widths. A piece that is too wide by
        // itself still gets a line and is not broken further.
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + piece) <= width)
            lines.back() += piece;
        else
            lines << piece;
    }
    return lines;
}

namespace {

// A label's text as a label draws it: black, left aligned, centred on its height.
void DrawLabelText(QPainter& painter, const QRect& place, const QFont& font, const QString& text)
{
    if (text.isEmpty())
        return;
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextExpandTabs, text);
}

void DrawScaleText(QPainter& painter, const QString& text)
{
    using namespace graphlayout;
    const QRect place = GraphPixels(ScalePlace[0], ScalePlace[1], ScalePlace[2], ScalePlace[3]);
    const QFont font = GraphScaleFont();
    painter.setFont(font);
    painter.setPen(Qt::black);
    const int lineHeight = tk::ToPixels(ScaleLineTwips);
    int top = place.top();
    // The metrics are those of the device being painted, so the breaks follow the widths in effect
    // there.
    for (const QString& line :
         ScaleTextLines(text, QFontMetrics(font, painter.device()), place.width())) {
        painter.drawText(QRect(place.left(), top, place.width(), lineHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, line);
        // Lines advance by the fixed step from ScaleLineTwips, whatever height the font has.
        top += lineHeight;
    }
}

} // namespace

// Paints the graph first, because the legend texts come from PaintGraph, then the swatches,
// legends and scale texts over it with the same painter. The legends are returned for callers that
// want them as text.
GraphLegendTexts PaintGraphPicture(QPainter& painter, const GraphInput& input,
                                   const GraphScaleTexts& scale, const QSize& pixels)
{
    using namespace graphlayout;
    tk::PainterCanvas canvas(painter, Qt::white, pixels);
    const GraphLegendTexts legends = PaintGraph(input, canvas);
    for (int k = 1; k <= GraphSeriesCount; ++k) {
        // Series are numbered from 1 but the places from 0: series 1 takes SwatchPlace[0], and its
        // legend is legends[0].
        const auto* at = SwatchPlace[k - 1];
        painter.fillRect(GraphPixels(at[0], at[1], SwatchWidth, SwatchHeight),
                         tk::ToQColor(SeriesLightColour(k)));
    }
    const QFont legendFont = GraphLegendFont();
    for (int i = 0; i < GraphSeriesCount; ++i) {
        const auto* at = LegendPlace[i];
        DrawLabelText(painter, GraphPixels(at[0], at[1], at[2], LegendHeight), legendFont,
                      legends[static_cast<size_t>(i)]);
    }
    DrawLabelText(painter, GraphPixels(BlockPlace[0], BlockPlace[1], BlockPlace[2], BlockPlace[3]),
                  GraphBlockFont(), scale.Block);
    DrawScaleText(painter, scale.Maximum);
    return legends;
}

// Runs the scale code on captions held in memory, so no window is needed. They start with the
// design texts, which remain wherever SetGraphScale sets nothing.
GraphScaleTexts OpeningScaleTexts(const GraphInput& input)
{
    tk::MemoryCaption block;
    tk::MemoryCaption maximum;
    block.SetText(graph::Gf3dLabel2Design());
    maximum.SetText(graph::Gf3dLabel3Design());
    SetGraphScale(input, block, maximum);
    return {block.Text(), maximum.Text()};
}

namespace {

// The generator names only the family asked for ("ＭＳ Ｐゴシック"), which other
// renderers do not have and then drop every Japanese text: each family is
// followed by the family that drew it here and by a generic one.
QByteArray WithFallbackFamilies(const QByteArray& svg)
{
    // The value may hold no apostrophe, so an attribute that already lists quoted families is left
    // as it is.
    static const QRegularExpression familyAttribute(QStringLiteral("font-family=\"([^\"']*)\""));
    const QString text = QString::fromUtf8(svg);
    QString out;
    out.reserve(text.size() + text.size() / 4);
    qsizetype from = 0;
    // Keeps the finished list of each family, so the font lookup is done once per name however
    // many shapes repeat it.
    QHash<QString, QString> lists;
    for (const QRegularExpressionMatch& m : familyAttribute.globalMatch(text)) {
        const QString family = m.captured(1);
        auto list = lists.constFind(family);
        if (list == lists.constEnd()) {
            QStringList names{family};
            const QString used = QFontInfo(QFont(family)).family();
            // The family in use is added only if it differs from the one asked for. If A is drawn
            // with B, the list is 'A', 'B', sans-serif; if A itself is used, it is 'A',
            // sans-serif. A name with an apostrophe is left out, as it would end its own quotes
            // early.
            if (!used.isEmpty() && !used.contains(QLatin1Char('\'')) && !names.contains(used))
                names << used;
            for (QString& name : names)
                name = QLatin1Char('\'') + name.toHtmlEscaped() + QLatin1Char('\'');
            // Added after the quoting loop, because in quotes it would name a font and not the
            // generic family.
            names << QStringLiteral("sans-serif");
            list = lists.insert(family, names.join(QStringLiteral(", ")));
        }
        // Copies up to the old value, so the attribute's name and opening quote stay; the closing
        // quote comes with the next stretch.
        out += QStringView(text).sliced(from, m.capturedStart(1) - from);
        out += *list;
        from = m.capturedEnd(1);
    }
    // The rest after the last match, or the whole text if nothing matched.
    out += QStringView(text).sliced(from);
    return out.toUtf8();
}

QByteArray SvgOf(const QSize& size, const QString& title, const QFont& font,
                 const std::function<void(QPainter&)>& paint)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return {};
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    // A pixel of the window a CSS pixel: shown at the window's size.
    svg.setResolution(96);
    svg.setTitle(title);
    QPainter painter;
    if (!painter.begin(&svg))
        return {};
    // The generator writes the painter's font with every shape: the picture's
    // own, not whatever the desktop's is.
    painter.setFont(font);
    paint(painter);
    // The generator writes the document out when painting ends, so the bytes are complete only
    // after this.
    painter.end();
    return WithFallbackFamilies(bytes);
}

// Paints in the window's coordinates on a finer image: a size of 400 by 300 at scale 2 gives 800
// by 600 pixels, while the painting still works in 400 by 300.
QByteArray PngOf(const QSize& size, int scale, const std::function<void(QPainter&)>& paint)
{
    // A zero size or scale gives a null image; begin() then fails and the result is empty.
    QImage image(size * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter painter;
    if (!painter.begin(&image))
        return {};
    paint(painter);
    painter.end();
    return PngBytes(image);
}

} // namespace

// An empty array is the sign of failure; anything written before a failed save is dropped.
QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return bytes;
}

// The title and the font matter only for SVG, the scale only for PNG.
QByteArray PaintedPictureBytes(const QSize& pixels, const QString& title, const QFont& font,
                               GraphPictureForm form, int scale,
                               const std::function<void(QPainter&)>& paint)
{
    return form == GraphPictureForm::Svg ? SvgOf(pixels, title, font, paint)
                                         : PngOf(pixels, scale, paint);
}

QByteArray GraphPictureBytes(const GraphInput& input, const GraphScaleTexts& texts,
                             GraphPictureForm form, int scale)
{
    const QSize size = GraphAreaPixels();
    // The lambda holds references to this function's arguments, which is sound because the
    // painting is over before the call returns.
    return PaintedPictureBytes(
        size, graph::Gf3dCaption(), GraphLegendFont(), form, scale,
        [&](QPainter& painter) { PaintGraphPicture(painter, input, texts, size); });
}

// For callers without scale texts of their own: the texts are worked out from the input.
QByteArray GraphPictureBytes(const GraphInput& input, GraphPictureForm form, int scale)
{
    return GraphPictureBytes(input, OpeningScaleTexts(input), form, scale);
}
