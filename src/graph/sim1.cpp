// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim1.h"

#include "LabelStyle.h"
#include "dialogs/ExportTable.h"
#include "format/CopyTable.h"
#include "toolkit/qt/Accessibility.h"
#include "toolkit/qt/FocusMark.h"
#include "views/Compare.h"
#include "views/GraphTexts.h"

#include <QShortcut>
#include <vector>

namespace {
// Lays out a comparison of one month's charges and times under three tariffs and fills it when the
// window loads. TableRows describes the cells, the constructor makes each into a label filed in
// labels_ under its name, and OnLoad finds the labels again by name to write the computed texts.
// SetAccessibleNames runs after that, because it reads the finished texts back from the labels.
// The names are the link between layout, values and spoken readings, so a name changed in one
// place must be changed in all of them.
enum class Look
{
    Title,
    Header,
    Block,
    ChargeHeading,
    TimeHeading,
    Value,
    EmptyHeading,
    EmptyValue,
    Note
};

// Turns a cell's kind into colours, weight, border and alignment. What a case does not set keeps
// LabelLook's own default: Block sets no text colour, and Title neither bold nor border.
graph::LabelLook LookOf(Look look)
{
    graph::LabelLook l;
    switch (look) {
    case Look::Title:
        l.Text = tk::MakeRgb(0, 0, 255);
        l.Back = tk::MakeRgb(255, 255, 255);
        l.Align = Qt::AlignCenter;
        break;
    case Look::Header:
        l.Text = tk::MakeRgb(0, 255, 255);
        l.Back = tk::PaletteColour(7);
        l.Bold = true;
        l.Align = Qt::AlignCenter;
        break;
    case Look::Block:
        l.Back = tk::PaletteColour(7);
        l.Bold = true;
        l.Border = true;
        l.Align = Qt::AlignCenter;
        break;
    case Look::ChargeHeading:
        l.Text = tk::MakeRgb(255, 0, 0);
        l.Back = tk::MakeRgb(0, 255, 255);
        l.Bold = true;
        l.Border = true;
        l.Align = Qt::AlignCenter;
        break;
    case Look::TimeHeading:
        l.Text = tk::MakeRgb(0, 255, 0);
        l.Back = tk::MakeRgb(0, 0, 255);
        l.Bold = true;
        l.Border = true;
        l.Align = Qt::AlignCenter;
        break;
    // An empty value box is drawn just like a filled one, so the grid runs on unbroken. It is a
    // separate kind so that the constructor can tell it apart and mark it decorative.
    case Look::Value:
    case Look::EmptyValue:
        l.Back = tk::MakeRgb(255, 255, 255);
        l.Border = true;
        l.Align = Qt::AlignRight | Qt::AlignVCenter;
        break;
    // Neither text colour nor alignment is set, as the table gives these cells no text.
    case Look::EmptyHeading:
        l.Back = tk::PaletteColour(7);
        l.Border = true;
        break;
    case Look::Note:
        l.Text = tk::MakeRgb(0, 0, 255);
        l.Back = tk::MakeRgb(255, 255, 192);
        break;
    }
    return l;
}

// One label still to be made. A null Name means no label, but the constructor tests this for
// heading cells only, so a value cell must always have a name.
struct Cell
{
    const char16_t* Name;
    Look Kind;
    QString Text;
};

// One table row: a heading cell and a value cell for each tariff.
struct Row
{
    // Cells alternate heading and value, tariff by tariff: tariff t has its heading at 2t and its
    // value at 2t + 1, so the third tariff uses cells 4 and 5.
    int Top;
    Cell Cells[6];
};

// Left edges and widths by tariff: old, normal, high. A value starts 45 after its heading ends:
// 1140 + 555 = 1695 and then 1740 in the first column, 3600 + 1035 = 4635 and then 4680 in the
// second. A changed width has to be carried through to the next left edge.
constexpr int HeadingLeft[3] = {1140, 3600, 6360};
constexpr int HeadingWidth[3] = {555, 1035, 1035};
constexpr int ValueLeft[3] = {1740, 4680, 7440};
constexpr int ValueWidth[3] = {1815, 1635, 1635};
// Rows start 360 apart, so a height of 315 leaves the same gap of 45 between rows as there is
// between cells.
constexpr int RowHeight = 315;
// The table's rows, top to bottom, each with its labels' names, looks and texts.
std::vector<Row> TableRows()
{
    // A value cell with an empty text below is either a figure that OnLoad fills by name or a
    // blank box. The fixed charge and the management fee carry their texts from the start.
    const QString charge = graph::Sim1Charge();
    const QString night = graph::Sim1Night();
    const QString time = graph::Sim1Time();
    const QString extra = graph::Sim1ExtraTime();
    const QString total = graph::Sim1Total();
    // clang-format off
    return {
        {780,  {{u"Label3(0)", Look::ChargeHeading, charge}, {u"Label4", Look::Value, {}},
                {u"Label3(2)", Look::ChargeHeading, charge}, {u"Label16(0)", Look::Value, {}},
                {u"Label25", Look::ChargeHeading, graph::Sim1FixedCharge()},
                {u"Label24", Look::Value, graph::Sim1FixedFee()}}},
        {1140, {{u"Label13(0)", Look::ChargeHeading, night}, {u"Label14(0)", Look::Value, {}},
                {u"Label21", Look::ChargeHeading, graph::Sim1Management()},
                {u"Label16(1)", Look::Value, graph::Sim1ManagementFee()},
                {u"Label3(3)", Look::ChargeHeading, charge}, {u"Label17(0)", Look::Value, {}}}},
        {1500, {{u"Label9(0)", Look::TimeHeading, time}, {u"Label10(1)", Look::Value, {}},
                {u"Label28(0)", Look::EmptyHeading, {}}, {u"Label29(0)", Look::EmptyValue, {}},
                {u"Label28(5)", Look::EmptyHeading, {}}, {u"Label29(5)", Look::EmptyValue, {}}}},
        {1860, {{u"Label12(0)", Look::TimeHeading, night}, {u"Label11(1)", Look::Value, {}},
                {u"Label28(1)", Look::EmptyHeading, {}}, {u"Label29(1)", Look::EmptyValue, {}},
                {u"Label9(2)", Look::TimeHeading, extra}, {u"Label26(1)", Look::Value, {}}}},
        {2220, {{u"Label3(1)", Look::ChargeHeading, charge}, {u"Label6", Look::Value, {}},
                {u"Label3(5)", Look::ChargeHeading, charge}, {u"Label16(2)", Look::Value, {}},
                {u"Label3(4)", Look::ChargeHeading, charge}, {u"Label17(2)", Look::Value, {}}}},
        {2580, {{u"Label13(1)", Look::ChargeHeading, night}, {u"Label14(1)", Look::Value, {}},
                {u"Label28(2)", Look::EmptyHeading, {}}, {u"Label29(2)", Look::EmptyValue, {}},
                {u"Label28(6)", Look::EmptyHeading, {}}, {u"Label29(6)", Look::EmptyValue, {}}}},
        {2940, {{u"Label9(1)", Look::TimeHeading, time}, {u"Label10(2)", Look::Value, {}},
                {u"Label28(3)", Look::EmptyHeading, {}}, {u"Label29(3)", Look::EmptyValue, {}},
                {u"Label28(7)", Look::EmptyHeading, {}}, {u"Label29(7)", Look::EmptyValue, {}}}},
        {3300, {{u"Label12(1)", Look::TimeHeading, night}, {u"Label11(2)", Look::Value, {}},
                {u"Label28(4)", Look::EmptyHeading, {}}, {u"Label29(4)", Look::EmptyValue, {}},
                {u"Label9(3)", Look::TimeHeading, extra}, {u"Label26(2)", Look::Value, {}}}},
        // Label18 on the left stands over the old tariff's heading place.
        {3660, {{nullptr, Look::ChargeHeading, {}}, {u"Label23", Look::Value, {}},
                {u"Label27(0)", Look::ChargeHeading, total}, {u"Label20", Look::Value, {}},
                {u"Label27(1)", Look::ChargeHeading, total}, {u"Label22", Look::Value, {}}}},
    };
    // clang-format on
}

} // namespace

sim1::sim1(AppState& state, const ShownMonth& shown, QWidget* parent)
    : tk::Form(parent), state_(state), shown_(shown)
{
    setObjectName(QStringLiteral("sim1"));
    setWindowTitle(graph::Sim1Caption());
    SetFixedSizeTwips(9210, 4890);

    // Makes one label and files it under its name. A second label with the same name would take
    // the first one's place in labels_, and OnLoad could no longer reach the first. The label is
    // returned so that a caller can go on to set its word wrap.
    const auto add = [this](const QString& name, const QString& text, Look look, int left, int top,
                            int width, int height) {
        QLabel* label = graph::MakeLabel(this, name, text, LookOf(look), left, top, width, height);
        labels_.insert(name, label);
        // The empty boxes only fill the table's grid: nothing for a reader.
        if (look == Look::EmptyHeading || look == Look::EmptyValue)
            tk::SetDecorative(label);
        return label;
    };

    add(QStringLiteral("Label1"), graph::Sim1Title(), Look::Title, 120, 120, 8955, 255);
    // A tariff's header spans its heading and value columns with the gap between them: 555 + 45 +
    // 1815 = 2415 for the old tariff, 1035 + 45 + 1635 = 2715 for the other two.
    add(QStringLiteral("Label2"), graph::Sim1OldHeader(), Look::Header, 1140, 480, 2415, 255);
    add(QStringLiteral("Label19"), graph::Sim1NormalHeader(), Look::Header, 3600, 480, 2715, 255);
    add(QStringLiteral("Label15"), graph::Sim1HighHeader(), Look::Header, 6360, 480, 2715, 255);
    // A block is as tall as the four rows beside it with their gaps: 4 * 315 + 3 * 45 = 1395.
    add(QStringLiteral("Label8"), graph::Sim1Road12(), Look::Block, 120, 780, 975, 1395);
    // "ROAD 3,4,5" is wider than its block by a few pixels: it goes on two lines
    // inside the tall block rather than lose its edges.
    add(QStringLiteral("Label7"), graph::Sim1Road345(), Look::Block, 120, 2220, 975, 1395)
        ->setWordWrap(true);
    // Runs from 120 to 1695, where the old tariff's heading column ends.
    add(QStringLiteral("Label18"), graph::Sim1Total(), Look::Block, 120, 3660, 1575, 315);

    // The order of these loops is also the order of the Tab key, since Qt by default follows the
    // order in which widgets are made. Swapping the loops would send the focus down the columns
    // instead of along the rows.
    const std::vector<Row> rows = TableRows();
    for (const Row& row : rows) {
        for (int t = 0; t < 3; ++t) {
            const Cell& heading = row.Cells[2 * t];
            const Cell& value = row.Cells[2 * t + 1];
            if (heading.Name)
                add(QString::fromUtf16(heading.Name), heading.Text, heading.Kind, HeadingLeft[t],
                    row.Top, HeadingWidth[t], RowHeight);
            add(QString::fromUtf16(value.Name), value.Text, value.Kind, ValueLeft[t], row.Top,
                ValueWidth[t], RowHeight);
        }
    }

    add(QStringLiteral("Label5"), graph::Sim1Note(), Look::Note, 120, 4080, 3495, 735)
        ->setWordWrap(true);

    Command1 = new QPushButton(CancelText(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Place(Command1, 7920, 4260, 1155, 555);
    Command1->setAutoDefault(false);
    // Its only button both closes it and is what Enter means.
    SetCancelButton(Command1);
    SetDefaultButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &sim1::Command1_Click);
    // The shortcut belongs to the window and not to a label, so it works whichever figure has the
    // focus.
    connect(new QShortcut(QKeySequence::Copy, this), &QShortcut::activated, this, &sim1::CopyTable);
}

// Builds the copy from the month's figures and not from the labels, so a change to the labels'
// texts does not reach the clipboard.
void sim1::CopyTable()
{
    CopyRowsToClipboard(tk::CopiedRows(CompareCopyView(shown_.Figures)));
}

// The values must be written before SetAccessibleNames runs, or the spoken names would be made
// from empty texts.
void sim1::OnLoad()
{
    CentreOnScreen();
    const CompareValues values = ComputeCompareValues(shown_.Figures);
    // A computed name that no label bears is passed over silently, so a misspelt name shows up as
    // an empty box and not as an error.
    for (const auto& [name, text] : values)
        if (QLabel* label = labels_.value(name))
            label->setText(text);
    SetAccessibleNames();
}

// Tells a screen reader what a sighted user sees from a figure's position: the tariff, the block
// of rows and the kind of figure, joined with the figure itself.
void sim1::SetAccessibleNames()
{
    // Used as the index into tariffs below, so the two must keep the same order.
    enum Tariff
    {
        Old,
        Normal,
        High
    };
    // The first two values index blocks below. NoBlock has no entry there, so it must be tested
    // for before the lookup.
    enum Block
    {
        Road12,
        Road345,
        NoBlock // the totals, and the fees that belong to no class
    };
    // One figure and its place in the table. Name must be a key of labels_, spelt as in TableRows.
    struct Figure
    {
        const char16_t* Name;
        Tariff Column;
        Block Rows;
        QString What;
    };
    const QString tariffs[] = {graph::Sim1OldHeader(), graph::Sim1NormalHeader(),
                               graph::Sim1HighHeader()};
    const QString blocks[] = {graph::Sim1Road12(), graph::Sim1Road345()};
    const QString charge = graph::Sim1Charge();
    const QString time = graph::Sim1Time();
    const QString total = graph::Sim1Total();
    // In table order: row by row, left to right.
    // clang-format off
    const Figure figures[] = {
        {u"Label4",     Old,    Road12,  charge},
        {u"Label16(0)", Normal, Road12,  charge},
        {u"Label24",    High,   NoBlock, graph::Sim1FixedCharge()},
        {u"Label14(0)", Old,    Road12,  graph::Sim1NightCharge()},
        {u"Label16(1)", Normal, NoBlock, graph::Sim1Management()},
        {u"Label17(0)", High,   Road12,  graph::Sim1ExtraCharge()},
        {u"Label10(1)", Old,    Road12,  time},
        {u"Label11(1)", Old,    Road12,  graph::Sim1NightTime()},
        {u"Label26(1)", High,   Road12,  graph::Sim1ExtraTime()},
        {u"Label6",     Old,    Road345, charge},
        {u"Label16(2)", Normal, Road345, charge},
        {u"Label17(2)", High,   Road345, graph::Sim1ExtraCharge()},
        {u"Label14(1)", Old,    Road345, graph::Sim1NightCharge()},
        {u"Label10(2)", Old,    Road345, time},
        {u"Label11(2)", Old,    Road345, graph::Sim1NightTime()},
        {u"Label26(2)", High,   Road345, graph::Sim1ExtraTime()},
        {u"Label23",    Old,    NoBlock, total},
        {u"Label20",    Normal, NoBlock, total},
        {u"Label22",    High,   NoBlock, total},
    };
    // clang-format on
    // The figures, made in table order before CANCEL, take the focus in that
    // order: the window opens on the first, and Tab ends on CANCEL.
    for (const Figure& figure : figures) {
        // A name without a label gives nullptr here, and the figure is left out of the readings
        // and the Tab order.
        QLabel* label = labels_.value(QString::fromUtf16(figure.Name));
        if (!label)
            continue;
        // The parts go from general to particular. Label14(0) gets the old tariff's header, the
        // Road12 text and the night charge; Label23 has no block and gets just the header and the
        // total.
        QStringList place{tariffs[figure.Column]};
        if (figure.Rows != NoBlock)
            place << blocks[figure.Rows];
        place << figure.What;
        // The text is copied into the name at this moment. A label changed later would still be
        // read out with its old figure until this method runs again.
        label->setAccessibleName(graph::Sim1FigureReading(place, label->text()));
        tk::MarkFocus(label);
    }
}

// Nothing in the window can be edited, so closing it has no result to hand back and reject serves
// for every way out by this button.
void sim1::Command1_Click()
{
    reject();
}
