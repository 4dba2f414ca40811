// SPDX-License-Identifier: GPL-3.0-or-later
#include "gf3d.h"

#include "gfsub1.h"
#include "toolkit/qt/Accessibility.h"
#include "toolkit/qt/FocusMark.h"
#include "views/GraphScale.h"
#include "views/GraphTexts.h"

#include <QPainter>

// Keeps a reference to the caller's month, not a copy: the month must outlive the area, and a
// change to it shows at the next paint.
GraphArea::GraphArea(const ShownMonth& shown, QWidget* parent) : DrawingArea(parent), shown_(shown)
{
    // Qt then does not clear the background before a paint, so the painting has to cover the whole
    // area itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void GraphArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The scale labels are input to the drawing and the legend labels are its output. Both arrays
    // start as null pointers and are filled after the area is made, so a missing scale label
    // counts as an empty text and a missing legend label is passed over.
    const GraphScaleTexts scale{Scale[0] ? Scale[0]->text() : QString(),
                                Scale[1] ? Scale[1]->text() : QString()};
    const GraphLegendTexts legends = PaintGraphPicture(painter, shown_, scale, size());
    for (int i = 0; i < GraphSeriesCount; ++i)
        if (Legends[i])
            Legends[i]->setText(legends[i]);
}

namespace {

// A label that the drawing area draws: it holds the text, its place and its
// name for a screen reader, and paints nothing itself, so that the window and
// the report's pictures are one drawing.
class DrawnLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    // Left empty on purpose: the area has already drawn the text beneath, and QLabel's own
    // painting would put it there a second time.
    void paintEvent(QPaintEvent*) override {}
};

// A plain child widget shows its palette's Window colour only with autoFillBackground set, so both
// steps below are needed for the swatch to have its colour.
QWidget* MakeSwatch(QWidget* parent, const QString& name, int k)
{
    auto* swatch = new QWidget(parent);
    swatch->setObjectName(name);
    QPalette pal = swatch->palette();
    pal.setColor(QPalette::Window, tk::ToQColor(SeriesLightColour(k)));
    swatch->setPalette(pal);
    swatch->setAutoFillBackground(true);
    // k counts from 1 and the table from 0: k = 1 takes SwatchPlace[0], k = 4 takes
    // SwatchPlace[3].
    const auto* at = graphlayout::SwatchPlace[k - 1];
    swatch->setGeometry(
        GraphPixels(at[0], at[1], graphlayout::SwatchWidth, graphlayout::SwatchHeight));
    return swatch;
}

QLabel* MakeDrawnLabel(QWidget* parent, const QString& name, const QString& text, const QFont& font,
                       const QRect& place)
{
    auto* label = new DrawnLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(pal);
    label->setGeometry(place);
    return label;
}
} // namespace

// Builds the controls and ties them together; the scale's texts and the spoken description wait
// for OnLoad. The two captions start as null because the labels they stand for are made further
// down.
gf3d::gf3d(AppState& state, ShownMonth& shown, QWidget* parent)
    : tk::Form(parent), state_(state), shown_(shown), label2Caption_(nullptr),
      label3Caption_(nullptr)
{
    setObjectName(QStringLiteral("gf3d"));
    setWindowTitle(graph::Gf3dCaption());
    SetFixedSizeTwips(9060, 5715);

    // The swatches and labels below are children of this area, so it has to exist before them, and
    // grabbing the area for a picture takes them along.
    Picture1 = new GraphArea(shown_, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Place(Picture1, 60, 120, graphlayout::AreaWidth, graphlayout::AreaHeight);

    Picture2 = MakeSwatch(Picture1, QStringLiteral("Picture2"), 1);
    Picture3 = MakeSwatch(Picture1, QStringLiteral("Picture3"), 2);
    Picture4 = MakeSwatch(Picture1, QStringLiteral("Picture4"), 3);
    Picture5 = MakeSwatch(Picture1, QStringLiteral("Picture5"), 4);

    // The legend texts start empty: the area's paintEvent fills them with what the drawing
    // returns.
    for (int i = 0; i < GraphSeriesCount; ++i) {
        const auto* at = graphlayout::LegendPlace[i];
        Label1[i] = MakeDrawnLabel(Picture1, QStringLiteral("Label1(%1)").arg(i), QString(),
                                   GraphLegendFont(),
                                   GraphPixels(at[0], at[1], at[2], graphlayout::LegendHeight));
    }
    // This copies the array of pointers, so it must come after the loop that makes the labels;
    // copied earlier, the area would hold null pointers and no legend text would be set.
    Picture1->Legends = Label1;

    using graphlayout::BlockPlace;
    using graphlayout::ScalePlace;
    Label2 = MakeDrawnLabel(
        Picture1, QStringLiteral("Label2"), graph::Gf3dLabel2Design(), GraphBlockFont(),
        GraphPixels(BlockPlace[0], BlockPlace[1], BlockPlace[2], BlockPlace[3]));
    Label3 = MakeDrawnLabel(
        Picture1, QStringLiteral("Label3"), graph::Gf3dLabel3Design(), GraphScaleFont(),
        GraphPixels(ScalePlace[0], ScalePlace[1], ScalePlace[2], ScalePlace[3]));
    // The area and the captions share the same two labels: SetGraphScale is given the captions,
    // and the next paint reads the labels' texts.
    Picture1->Scale = {Label2, Label3};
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
    // The first item is marked at once, so that a popup opened from the keyboard can be used with
    // Enter straight away.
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
    // The colour goes into the description, which stays the same; the accessible name is left to
    // DescribeGraph, as it changes with the series drawn. The loop indexes swatches by the number
    // of colours, so there may be no more than four.
    const auto colours = graph::SwatchColourNames();
    QWidget* const swatches[] = {Picture2, Picture3, Picture4, Picture5};
    for (size_t k = 0; k < colours.size(); ++k) {
        tk::SetAccessibleRole(swatches[k], QAccessible::Graphic);
        swatches[k]->setAccessibleDescription(colours[k]);
    }
}

// Has to run again after each change to the month's series or to the scale's texts, since it reads
// both and nothing else refreshes the names and the hiding.
void gf3d::DescribeGraph()
{
    Picture1->setAccessibleDescription(GraphReadingText(shown_));
    const DrawnGraphSeries drawn = DrawnSeries(shown_);
    QWidget* swatches[] = {Picture2, Picture3, Picture4, Picture5};
    // A swatch belongs to the place in the drawing order, not to the slot: if the first drawn
    // series has Slot 2, Picture2 gets GraphLegend[2]. With a Count of 2, Picture4 and Picture5
    // get the name for an unused swatch, and Label1(2) and Label1(3) are hidden below.
    for (int i = 0; i < GraphSeriesCount; ++i)
        swatches[i]->setAccessibleName(i < drawn.Count
                                           ? shown_.GraphLegend[drawn.Series[i].Slot].trimmed()
                                           : graph::SwatchUnusedName());
    // A legend or scale text that the drawing leaves out is no empty label to a
    // reader: hidden, which changes nothing drawn (the area draws them all).
    for (int i = 0; i < GraphSeriesCount; ++i)
        Label1[i]->setVisible(i < drawn.Count);
    // A hidden label keeps its text, so the test works again on the next call and a label whose
    // text has come back is shown again.
    Label2->setVisible(!Label2->text().isEmpty());
    Label3->setVisible(!Label3->text().isEmpty());
}

// The scale is set before the description, because DescribeGraph decides from the label texts
// whether Label2 and Label3 are hidden.
void gf3d::OnLoad()
{
    CentreOnScreen();
    SetGraphScale(shown_, label2Caption_, label3Caption_);
    DescribeGraph();
}

void gf3d::Command1_Click()
{
    // The dialog works on the window's own month and captions, not on a result handed back, so the
    // window redraws after it whichever way it was closed.
    gfsub1 dlg(state_, shown_, label2Caption_, label3Caption_, this);
    ShowModal(dlg);
    // The selection may have changed the series: draw them anew.
    Picture1->update();
    DescribeGraph();
}

void gf3d::Command2_Click()
{
    accept();
}
