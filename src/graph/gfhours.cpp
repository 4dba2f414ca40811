// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfhours.h"

#include "dialogs/ExportTable.h"
#include "format/CopyTable.h"
#include "picture/HoursPicture.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/Accessibility.h"
#include "toolkit/qt/FocusMark.h"
#include "views/GraphTexts.h"
#include "views/HoursPaint.h"
#include "views/HoursTexts.h"
#include "views/Monthly.h"
#include "views/ViewGrid.h"

#include <QPainter>
#include <algorithm>

namespace {

// Places and sizes are in twips. The panel beside the grid starts at 60 + 6600 + 120 = 6780, and
// its width is what the picture's width leaves, so PanelLeft + PanelWidth comes to 60 + AreaWidth:
// the panel and the picture end at the same right edge.
constexpr int PictureTop = 60;
constexpr int GridTop = PictureTop + hourslayout::AreaHeight + 60;
constexpr int GridWidth = 6600;
constexpr int GridHeight = 2700;
constexpr int PanelLeft = 60 + GridWidth + 120;
constexpr int PanelWidth = hourslayout::AreaWidth - GridWidth - 120;
constexpr int BoxPitch = 270;
// 時, 月 .. 日, 計, 接続回数; a column widens to its texts.
constexpr int HourColumnWidth = 600;
constexpr int TimeColumnWidth = 1300;
constexpr int CountColumnWidth = 900;

} // namespace

HoursArea::HoursArea(const HourProfile& profile, QWidget* parent)
    : DrawingArea(parent), profile_(profile)
{
    // Qt leaves the old pixels in place before a paint, so PaintHoursPicture must cover the whole
    // area.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void HoursArea::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Refigure makes the spoken description from the same Input(), so what is drawn and what is
    // read out have one source.
    PaintHoursPicture(painter, Input(), size());
}

// Makes the controls without figures: profile_ is tallied for the first time when OnLoad calls
// Refigure, and until then the grid has no rows written to it.
gfhours::gfhours(AppState& state, const ShownMonth& shown, const PhoneRules* rules, QWidget* parent)
    : tk::Form(parent), state_(state), shown_(shown), rules_(rules)
{
    setObjectName(QStringLiteral("gfhours"));
    setWindowTitle(hours::Caption());
    // The 540 below the grid hold a gap of 60, the button's 375 and 105 of margin under it.
    SetFixedSizeTwips(60 + hourslayout::AreaWidth + 60, GridTop + GridHeight + 540);
    setFont(tk::NamedFont(tk::MsPGothic(), 9));

    // In the order Tab goes through them: the picture (where the focus starts: a
    // reader hears what it shows at once), the grid, the classes, 閉じる.
    Picture1 = new HoursArea(profile_, this);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Place(Picture1, 60, PictureTop, hourslayout::AreaWidth, hourslayout::AreaHeight);
    Picture1->setAccessibleName(hours::PictureName());
    tk::SetAccessibleRole(Picture1, QAccessible::Chart);
    tk::MarkFocus(Picture1);

    Grid1 = new tk::QtGrid(this);
    Grid1->setObjectName(QStringLiteral("Grid1"));
    // The fixed 9-point Gothic of the other windows' tables.
    Grid1->setFont(tk::NamedFont(tk::MsGothic(), 9));
    Place(Grid1, 60, GridTop, GridWidth, GridHeight);

    BuildClassBoxes();

    Command1 = new QPushButton(hours::CloseText(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    // The button's left edge is its own width of 1320 back from the panel's right edge, so it ends
    // in line with the picture.
    Place(Command1, PanelLeft + PanelWidth - 1320, GridTop + GridHeight + 60, 1320, 375);
    Command1->setAutoDefault(false);
    // Its only button both closes it and is what Enter means.
    SetCancelButton(Command1);
    SetDefaultButton(Command1);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);

    // The menus connect to Grid1 and Picture1, so both must have been made by now.
    BuildMenus();
    connect(Grid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int col) { CellChanged(row, col); });
}

void gfhours::BuildClassBoxes()
{
    Label1 = new QLabel(hours::ClassPrompt(), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setWordWrap(true);
    Place(Label1, PanelLeft, GridTop, PanelWidth, 255);
    const auto captions = graph::ClassBoxCaptions();
    // Box i stands at GridTop + 300 + 270 * i and is 255 high, which leaves 15 between boxes.
    // Label2 takes the place after the last one, so another class moves it down by itself.
    for (int i = 0; i < RatedClasses; ++i) {
        Check1[i] = new QCheckBox(captions[static_cast<size_t>(i)].trimmed(), this);
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        Place(Check1[i], PanelLeft + 60, GridTop + 300 + BoxPitch * i, PanelWidth - 60, 255);
        connect(Check1[i], &QCheckBox::toggled, this, &gfhours::ClassToggled);
    }
    Label2 = new QLabel(hours::ClassNote(), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Place(Label2, PanelLeft, GridTop + 300 + BoxPitch * RatedClasses, PanelWidth, 255);
}

// The grid's popup, its copy key signal and the picture's popup share their slots: both save items
// lead to SavePicture, and a copy from the grid gives the table while one from the picture gives
// the image.
void gfhours::BuildMenus()
{
    PopMenu = new QMenu(this);
    PopMenu->setObjectName(QStringLiteral("PopMenu"));
    PopCopy = PopMenu->addAction(CopyMenuText());
    PopCsv = PopMenu->addAction(CsvMenuText());
    PopSave = PopMenu->addAction(graph::Gf3dSavePicture());
    OfferGridPopup(*Grid1, *PopMenu, PopCopy);
    connect(Grid1, &tk::QtGrid::GridCopy, this, &gfhours::CopyTable);
    connect(PopCopy, &QAction::triggered, this, &gfhours::CopyTable);
    connect(PopCsv, &QAction::triggered, this, &gfhours::SaveCsv);
    connect(PopSave, &QAction::triggered, this, &gfhours::SavePicture);

    PicMenu = new QMenu(this);
    PicMenu->setObjectName(QStringLiteral("PicMenu"));
    PicSave = PicMenu->addAction(graph::Gf3dSavePicture());
    PicCopy = PicMenu->addAction(graph::Gf3dCopyPicture());
    connect(Picture1, &HoursArea::MenuRequested, this, [this](const QPoint& at) {
        PicMenu->popup(at);
        PicMenu->setActiveAction(PicSave);
    });
    connect(Picture1, &HoursArea::CopyRequested, this, &gfhours::CopyPicture);
    connect(PicSave, &QAction::triggered, this, &gfhours::SavePicture);
    connect(PicCopy, &QAction::triggered, this, &gfhours::CopyPicture);
}

// Hiding the boxes comes before the first tally, and a hidden box stays unchecked as it was made,
// so ChosenClasses does not pick a class without time.
void gfhours::OnLoad()
{
    CentreOnScreen();
    // Only the classes with time in the month can be chosen, as for the graph.
    for (int i = 0; i < RatedClasses; ++i)
        Check1[i]->setVisible(shown_.Figures.ClassPresent[static_cast<size_t>(i)] == 1);
    Refigure();
}

// No box checked gives nullopt, not a choice with each class false, so that TallyHours can tell
// "nothing chosen" from a choice.
std::optional<ClassChoice> gfhours::ChosenClasses() const
{
    ClassChoice chosen{};
    bool any = false;
    for (int i = 0; i < RatedClasses; ++i) {
        chosen[static_cast<size_t>(i)] = Check1[i]->isChecked();
        any = any || chosen[static_cast<size_t>(i)];
    }
    return any ? std::optional<ClassChoice>(chosen) : std::nullopt;
}

void gfhours::ClassToggled()
{
    // No more than the graph shows: a fifth box cannot be checked.
    const auto checked = std::count_if(Check1.cbegin(), Check1.cend(),
                                       [](const QCheckBox* box) { return box->isChecked(); });
    // With four checked, the unchecked boxes are disabled while the checked ones stay enabled, so
    // that one can be cleared; the count is then 3 and each box is enabled again.
    for (QCheckBox* box : Check1)
        box->setEnabled(box->isChecked() || checked < 4);
    // Before the window is loaded a toggle sets just the enabled states; OnLoad does the first
    // tally itself.
    if (IsLoaded())
        Refigure();
}

// Tallies the month anew and brings picture, description and grid into line with it. The order
// matters: the bands, the description and the grid's rows are all made from profile_, so it is
// assigned first, and the bands are set before Input() is read.
void gfhours::Refigure()
{
    const TalliedMonth& month = shown_.Figures;
    const TallyInput in{state_.History, state_.HostTable, month.Key, month.StoredTariff, nullptr};
    profile_ = TallyHours(in, ChosenClasses());
    Picture1->Bands = HourBands(month.TariffSystem, profile_, state_.HostTable, rules_);
    Picture1->setAccessibleDescription(HoursReadingText(Picture1->Input()));
    // Taken before WriteGrid sets the rows and columns anew and put back after it, so that the
    // user's place in the table survives a change of classes.
    const tk::GridPlace place = Grid1->Place();
    WriteGrid();
    Grid1->RestorePlace(place);
    // Called directly because currentCellChanged is not sent when the current cell ends up where
    // it was. Its update() is also what repaints the picture with the new figures.
    CellChanged(Grid1->currentRow(), Grid1->currentColumn());
}

// The first row holds the headings: it gives the number of columns and later the header texts, so
// the list must not be empty.
void gfhours::WriteGrid()
{
    const QList<QStringList> rows = format::ShownRows(HoursTable(profile_), true);
    const int cols = static_cast<int>(rows.first().size());
    Grid1->SetFixedRows(1);
    Grid1->SetFixedCols(1);
    Grid1->SetCols(cols);
    Grid1->SetRows(static_cast<int>(rows.size()));
    Grid1->SetColWidth(0, HourColumnWidth);
    // The last column holds the counts and the ones between hold times: with cols at 10, columns 1
    // to 8 get 1300 and column 9 gets 900.
    for (int c = 1; c < cols; ++c)
        Grid1->SetColWidth(c, c == cols - 1 ? CountColumnWidth : TimeColumnWidth);
    // Room above and below the characters for the focus mark of the current cell.
    const int rowTwips = std::max(GridRowTwips, tk::ToTwips(tk::RowPixelsForMark(Grid1->font())));
    for (int r = 0; r < rows.size(); ++r)
        Grid1->SetRowHeight(r, rowTwips);
    WriteGridRows(rows, *Grid1);
    // For a screen reader: the weekdays head the columns, the hours the rows.
    QStringList rowNames;
    for (const QStringList& row : rows)
        rowNames << row.value(0);
    // The name in the heading row is the corner cell's own heading, which names no hour.
    rowNames[0].clear();
    Grid1->SetViewName(hours::GridName() + QLatin1Char(' ') + HoursMonthName(profile_));
    Grid1->SetHeaderTexts(rows.first(), rowNames);
}

// Turns the grid's current cell into the picture's mark. The total row and the columns after the
// weekdays are outside the ranges, as is the -1 that Qt gives when there is no current cell; each
// of these clears the mark.
void gfhours::CellChanged(int row, int col)
{
    // Row 0 is the headings, column 0 the hours.
    const bool cell = row >= 1 && row <= HoursPerDay && col >= 1 && col <= DaysPerWeek;
    // The mark counts from 0 without the headings: grid cell (1, 1) becomes (0, 0), and (10, 3)
    // becomes (9, 2).
    Picture1->Marked = cell ? std::optional<std::pair<int, int>>({row - 1, col - 1}) : std::nullopt;
    Picture1->update();
}
