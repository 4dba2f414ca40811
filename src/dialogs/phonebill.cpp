// SPDX-License-Identifier: GPL-3.0-or-later
#include "phonebill.h"

#include "ExportTable.h"
#include "format/CopyTable.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/FocusMark.h"
#include "views/Budget.h"
#include "views/DialogTexts.h"
#include "views/Monthly.h"
#include "views/Phone.h"
#include "views/ViewGrid.h"

#include <algorithm>
#include <array>

namespace {

// ホスト名, 電話料金の規則, 接続回数, 通信時間, 電話料金.
constexpr std::array<int, 5> ColumnWidths{2300, 2700, 1000, 1700, 1300};

} // namespace

phonebill::phonebill(AppState& state, const ShownMonth& shown, QWidget* parent)
    : tk::Form(parent), state_(state), shown_(shown)
{
    setWindowTitle(PhoneBillCaption());
    SetFixedSizeTwips(9480, 5640);
    // The fixed 9-point Gothic of the other windows' tables.
    setFont(tk::NamedFont(tk::MsGothic(), 9));

    Label1 = new QLabel(this);
    Grid1 = new tk::QtGrid(this);
    Label2 = new QLabel(this);
    Label2->setWordWrap(true);
    Label3 = new QLabel(this);
    Command1 = new QPushButton(PhoneBillCloseText(), this);
    Place(Label1, 120, 120, 9240, 255);
    Place(Grid1, 120, 420, 9240, 3960);
    Place(Label2, 120, 4440, 9240, 495);
    Place(Label3, 120, 5160, 7800, 255);
    Place(Command1, 8040, 5100, 1320, 375);
    Label1->setBuddy(Grid1);
    // Its only button both closes it and is what Enter means.
    SetCancelButton(Command1);
    SetDefaultButton(Command1);
    Command1->setAutoDefault(false);

    PopMenu = new QMenu(this);
    PopCopy = PopMenu->addAction(CopyMenuText());
    PopCsv = PopMenu->addAction(CsvMenuText());
    OfferGridPopup(*Grid1, *PopMenu, PopCopy);
    connect(Grid1, &tk::QtGrid::GridCopy, this, &phonebill::CopyTable);
    connect(PopCopy, &QAction::triggered, this, &phonebill::CopyTable);
    connect(PopCsv, &QAction::triggered, this, &phonebill::PopCsv_Click);
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

void phonebill::OnLoad()
{
    CentreOnScreen();
    ShowFigures();
    Grid1->setFocus();
}

void phonebill::ShowFigures()
{
    const TalliedMonth& month = shown_.Figures;
    const format::Table table = PhoneTable(month, state_.HostTable);
    const QList<QStringList> rows = format::ShownRows(table, true);
    Label1->setText(MonthName(month));
    Grid1->SetFixedCols(0);
    Grid1->SetFixedRows(1);
    Grid1->SetCols(static_cast<int>(ColumnWidths.size()));
    Grid1->SetRows(static_cast<int>(rows.size()));
    for (int c = 0; c < static_cast<int>(ColumnWidths.size()); ++c)
        Grid1->SetColWidth(c, ColumnWidths[static_cast<size_t>(c)]);
    // Room above and below the characters for the focus mark of the current cell.
    const int rowTwips = std::max(GridRowTwips, tk::ToTwips(tk::RowPixelsForMark(Grid1->font())));
    for (int r = 0; r < rows.size(); ++r)
        Grid1->SetRowHeight(r, rowTwips);
    WriteGridRows(rows, *Grid1);
    // For a screen reader: the headings head the columns, each row is named by
    // its host, or its rule set, or what its sum is.
    QStringList rowNames;
    for (const QStringList& row : rows)
        rowNames << (row.value(0).isEmpty() ? row.value(1) : row.value(0));
    rowNames[0].clear();
    Grid1->SetViewName(PhoneBillGridName() + QLatin1Char(' ') + MonthName(month));
    Grid1->SetHeaderTexts(rows.first(), rowNames);
    // Left to the label, a sentence may end with its last word alone on a line:
    // it breaks after its clause instead.
    QString note = MissingRulesText(month);
    if (Label2->fontMetrics().horizontalAdvance(note) > Label2->contentsRect().width())
        note.replace(QStringLiteral("ため、"), QStringLiteral("ため、\n"));
    Label2->setText(note);
    // Without a missing rule set there is nothing to say: no empty label for a reader.
    Label2->setVisible(!Label2->text().isEmpty());
    Label3->setText(EstimateNoteText(month, state_.Today()));
}

void phonebill::CopyTable()
{
    const format::Table table = PhoneTable(shown_.Figures, state_.HostTable);
    CopyRowsToClipboard(tk::CopiedRows(format::ShownRows(table, true), Grid1->SelectedBlock()));
}

void phonebill::PopCsv_Click()
{
    SaveTableAsCsv(state_, PhoneTable(shown_.Figures, state_.HostTable),
                   QStringLiteral("kelbrin-%1-%2-phone.csv")
                       .arg(shown_.Figures.Key.Year, 4, 10, QLatin1Char('0'))
                       .arg(shown_.Figures.Key.Month, 2, 10, QLatin1Char('0')));
}
