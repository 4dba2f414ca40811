// SPDX-License-Identifier: GPL-3.0-or-later
#include "gf3d.h"

#include "GraphPaint.h"
#include "GraphScale.h"
#include "GraphTexts.h"
#include "gfsub1.h"
#include "toolkit/Twips.h"
#include "toolkit/qt/Accessibility.h"
#include "toolkit/qt/Fonts.h"

#include <QPainter>

GraphArea::GraphArea(const AppState& state, QWidget* parent) : QWidget(parent), state_(state)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    tk::PainterCanvas canvas(painter, Qt::white, size());
    const GraphLegendTexts legends = PaintGraph(state_, canvas);
    for (int i = 0; i < GraphSeriesCount; ++i)
        if (Legends[i])
            Legends[i]->setText(legends[i]);
}

QStringList ScaleTextLines(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    // The units end the pieces that a line may break after.
    QStringList pieces;
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QStringView rest = QStringView(text).mid(i);
        qsizetype end = -1;
        if (rest.startsWith(u"時間"))
            end = i + 2;
        else if (rest.startsWith(u'分'))
            end = i + 1;
        if (end > 0) {
            pieces << text.mid(from, end - from);
            from = end;
        }
    }
    if (from < text.size())
        pieces << text.mid(from);
    QStringList lines;
    for (const QString& piece : pieces) {
        if (!lines.isEmpty() && metrics.horizontalAdvance(lines.back() + piece) <= width)
            lines.back() += piece;
        else
            lines << piece;
    }
    return lines;
}

namespace {

// The maximum text labels the top grid line from just right of the wall, where
// a long time ("2時間25分15秒") has not the room: it goes on below, on a line of
// its own, in the free space right of the wall.
class ScaleLabel : public QLabel
{
public:
    using QLabel::QLabel;
    // The height of one line: the label's height as the window was designed.
    static constexpr int ScaleLineTwips = 192;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QFontMetrics metrics = fontMetrics();
        const int lineHeight = tk::ToPixels(ScaleLineTwips);
        int top = 0;
        for (const QString& line : ScaleTextLines(text(), metrics, width())) {
            painter.drawText(QRect(0, top, width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                             line);
            top += lineHeight;
        }
    }
};

QWidget* MakeSwatch(QWidget* parent, const QString& name, tk::Rgb colour, int left, int top)
{
    auto* swatch = new QWidget(parent);
    swatch->setObjectName(name);
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::Window, tk::ToQColor(colour));
    swatch->setPalette(pal);
    swatch->setAutoFillBackground(true);
    tk::Form::Place(swatch, left, top, 555, 195);
    return swatch;
}

template <typename Label = QLabel>
QLabel* MakeTransparentLabel(QWidget* parent, const QString& name, const QString& text,
                             const QFont& font, int left, int top, int width, int height)
{
    auto* label = new Label(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    tk::Form::Place(label, left, top, width, height);
    return label;
}
} // namespace

gf3d::gf3d(AppState& state, QWidget* parent)
    : tk::Form(parent), state_(state), label2Caption_(nullptr), label3Caption_(nullptr)
{
    setObjectName(QStringLiteral("gf3d"));
    setWindowTitle(graph::Gf3dCaption());
    SetFixedSizeTwips(9060, 5715);

    Picture1 = new GraphArea(state_, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Place(Picture1, 60, 120, 8892, 4992);

    Picture2 = MakeSwatch(Picture1, QStringLiteral("Picture2"), SeriesLightColour(1), 120, 4260);
    Picture3 = MakeSwatch(Picture1, QStringLiteral("Picture3"), SeriesLightColour(2), 120, 4560);
    Picture4 = MakeSwatch(Picture1, QStringLiteral("Picture4"), SeriesLightColour(3), 4380, 4260);
    Picture5 = MakeSwatch(Picture1, QStringLiteral("Picture5"), SeriesLightColour(4), 4380, 4560);

    const QFont legendFont = tk::NamedFont(tk::MsPGothic(), 8.25);
    const int legendPlace[4][3] = {
        {720, 4260, 3252}, {720, 4560, 3252}, {4980, 4260, 3492}, {4980, 4560, 3492}};
    for (int i = 0; i < 4; ++i)
        Label1[i] = MakeTransparentLabel(Picture1, QStringLiteral("Label1(%1)").arg(i), QString(),
                                         legendFont, legendPlace[i][0], legendPlace[i][1],
                                         legendPlace[i][2], 192);
    Picture1->Legends = Label1;

    Label2 = MakeTransparentLabel(Picture1, QStringLiteral("Label2"), graph::Gf3dLabel2Design(),
                                  font(), 4740, 3780, 2892, 192);
    // 912 twips wide as designed, grown into the free space right of the wall:
    // to the drawing area's edge, and a second line below.
    Label3 = MakeTransparentLabel<ScaleLabel>(Picture1, QStringLiteral("Label3"),
                                              graph::Gf3dLabel3Design(),
                                              tk::NamedFont(tk::MsPGothic(), 7.5), 7860, 540,
                                              8892 - 7860, 2 * ScaleLabel::ScaleLineTwips);
    label2Caption_ = tk::LabelCaption(Label2);
    label3Caption_ = tk::LabelCaption(Label3);

    Command1 = new QPushButton(graph::Gf3dSelectButton(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Place(Command1, 60, 5220, 1215, 375);
    Command2 = new QPushButton(graph::Gf3dBackButton(), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Place(Command2, 7320, 5220, 1215, 375);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    // 戻る closes it; Enter keeps to the focused button (no OK here).
    SetCancelButton(Command2);

    PopMenu = new QMenu(this);
    PopMenu->setObjectName(QStringLiteral("PopMenu"));
    PopSave = PopMenu->addAction(graph::Gf3dSavePicture());
    PopCopy = PopMenu->addAction(graph::Gf3dCopyPicture());
    connect(Picture1, &GraphArea::MenuRequested, this, [this](const QPoint& at) {
        PopMenu->popup(at);
        PopMenu->setActiveAction(PopSave);
    });
    connect(PopSave, &QAction::triggered, this, &gf3d::PopSave_Click);
    connect(PopCopy, &QAction::triggered, this, &gf3d::PopCopy_Click);

    SetAccessibleNames();
    connect(Command1, &QPushButton::clicked, this, &gf3d::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &gf3d::Command2_Click);
}

void gf3d::SetAccessibleNames()
{
    Picture1->setAccessibleName(graph::GraphAreaName());
    tk::SetAccessibleRole(Picture1, QAccessible::Chart);
    // The drawing, made first, is where the focus starts: a reader hears the figures at once.
    tk::MarkFocus(Picture1);
    const auto colours = graph::SwatchColourNames();
    QWidget* const swatches[] = {Picture2, Picture3, Picture4, Picture5};
    for (size_t k = 0; k < colours.size(); ++k) {
        tk::SetAccessibleRole(swatches[k], QAccessible::Graphic);
        swatches[k]->setAccessibleDescription(colours[k]);
    }
}

void gf3d::DescribeGraph()
{
    Picture1->setAccessibleDescription(GraphReadingText(state_));
    const DrawnGraphSeries drawn = DrawnSeries(state_);
    QWidget* swatches[] = {Picture2, Picture3, Picture4, Picture5};
    for (int i = 0; i < GraphSeriesCount; ++i)
        swatches[i]->setAccessibleName(i < drawn.Count
                                           ? state_.GraphLegend[drawn.Series[i].Slot].trimmed()
                                           : graph::SwatchUnusedName());
}

void gf3d::OnLoad()
{
    CentreOnScreen();
    SetGraphScale(state_, label2Caption_, label3Caption_);
    DescribeGraph();
}

void gf3d::Command1_Click()
{
    gfsub1 dlg(state_, label2Caption_, label3Caption_, this);
    ShowModal(dlg);
    // The selection may have changed the series: draw them anew.
    Picture1->update();
    DescribeGraph();
}

void gf3d::Command2_Click()
{
    accept();
}
