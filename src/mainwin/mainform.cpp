// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainform.h"

#include "toolkit/MessageBox.h"
#include "toolkit/Twips.h"
#include "toolkit/dbus/DBusNotifier.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/Accessibility.h"
#include "toolkit/qt/ColumnHeading.h"
#include "views/BudgetTexts.h"
#include "views/DialogTexts.h"
#include "views/HoursTexts.h"

#include <QApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Builds the main window: the year and month steppers, the grid with its heading, the buttons, the
// status line and the menus. The constructor makes the controls first, then wraps them in the
// captions and surfaces through which a scan reaches the window, and only then names and connects
// them. A scan reports its start and end through ScanRunning, which leads to HoldCommands. The
// budget text comes last, as it needs both the status label and a notifier.
constexpr int ClientWidth = 6540;
// The size of the client area alone, in twips. The menu bar and the status line add their own
// heights to the window.
constexpr int ClientHeight = 3675;

// Changes the label it is given and returns it, so a call can wrap a new expression. It takes any
// QLabel, which lets the ColumnHeading share the look of the plain labels.
QLabel* StyleLabel(QLabel* label, const QFont& font, bool border)
{
    label->setFont(font);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // A framed QLabel indents its text by default; the year needs the room.
    label->setIndent(0);
    if (border)
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QLabel* MakeLabel(QWidget* parent, const QString& caption, const QFont& font, bool border)
{
    return StyleLabel(new QLabel(caption, parent), font, border);
}

// Works on a copy of the widget's palette, so the other colours stay. Without autoFillBackground a
// plain QLabel does not paint its Window colour, and the background would not show.
void Fill(QWidget* widget, const QColor& background, const QColor& text)
{
    QPalette p = widget->palette();
    p.setColor(QPalette::Window, background);
    p.setColor(QPalette::WindowText, text);
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

// Turns off both of Qt's default-button flags, so that no button here is marked as the one Enter
// presses.
QPushButton* MakeButton(QWidget* parent, const QString& caption, const QFont& font)
{
    auto* button = new QPushButton(caption, parent);
    button->setFont(font);
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

} // namespace

// The steps depend on one another. The captions need the labels and the button, ConnectEvents
// needs the menus as well as the controls, and ShowBudget needs budget_ and Label6.
mainform::mainform(AppState& state, QWidget* parent) : Form(parent), state_(state)
{
    setObjectName(QStringLiteral("mainform"));
    setWindowTitle(tk::AppTitle());
    // The main window alone can be minimised; like every window it cannot be maximised.
    SetMainWindow();
    setFont(tk::NamedFont(tk::MsGothic(), 8.25));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // Holds the window at the size its contents ask for. The user cannot drag it larger, but it
    // grows by itself when WidenForGrid widens Client.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    MenuBar = new QMenuBar(this);
    // Menus in the desktop's own font, as the system draws them.
    tk::KeepDesktopFont(MenuBar);
    layout->setMenuBar(MenuBar);
    Client = new QWidget(this);
    Client->setFixedSize(tk::ToPixels(ClientWidth), tk::ToPixels(ClientHeight));
    layout->addWidget(Client);

    BuildControls();
    BuildStatusLine(layout);
    BuildMenus();

    // These wrap pointers that BuildControls has set, and surfaces_ is built from them next, so
    // neither step can move ahead of the one before it.
    label1Caption_ = std::make_unique<tk::LabelCaption>(Label1);
    label3Caption_ = std::make_unique<tk::LabelCaption>(Label3);
    command3Caption_ = std::make_unique<tk::ButtonCaption>(Command3);
    // ScanRunning is how a scan locks the window: true disables the commands, false enables them
    // again. DamagedLine and TariffSetting are left empty here.
    surfaces_.reset(new MainSurfaces{
        .Label1 = *label1Caption_,
        .Label3 = *label3Caption_,
        .Command3 = *command3Caption_,
        .Grid1 = *Grid1,
        .Bar1 = *Bar1,
        .Pump = pump_,
        .DefaultPointer = [this] { unsetCursor(); },
        .ScanRunning = [this](bool scanning) { HoldCommands(scanning); },
        .DamagedLine = {},
        .TariffSetting = {},
    });

    NameControls();
    SetAccessibleNames();
    ConnectEvents();

    // A notifier supplied in state_ takes precedence, and the window makes one of its own only
    // when there is none. The same test decides below which of the two is dereferenced, so the
    // null one is not touched.
    if (!state_.Notices)
        ownNotices_ = std::make_unique<tk::DBusNotifier>(
            tk::AppTitle(), QStringLiteral("io.github.kelbrin.Kelbrin32Tally"));
    budget_ =
        std::make_unique<BudgetWatch>(state_, state_.Notices ? *state_.Notices : *ownNotices_);
    // The status text can change without a call to ShowBudget, so the label is refreshed from here
    // as well.
    budget_->OnChanged([this] { Label6->setText(budget_->StatusText()); });
    ShowBudget();
}

mainform::~mainform() = default;

void mainform::BuildControls()
{
    // In the order the Tab key goes through them.
    BuildMonthControls();
    BuildGrid();
    BuildButtons();
}

// Year and month are built alike: an up and a down button to the left of a framed field, with the
// unit in a label after it. The up arrow goes to the next year or month, the down arrow to the
// previous one. Both fields start empty and are written through the caption wrappers.
void mainform::BuildMonthControls()
{
    const QFont gothic12 = tk::NamedFont(tk::MsGothic(), 12);
    const QFont pgothic12 = tk::NamedFont(tk::MsPGothic(), 12);
    const QFont form = font();

    Command7 = MakeButton(Client, QStringLiteral("▲"), form);
    Place(Command7, 300, 60, 330, 255);
    Command8 = MakeButton(Client, QStringLiteral("▼"), form);
    Place(Command8, 300, 300, 330, 255);

    Label1 = MakeLabel(Client, QString(), pgothic12, true);
    Fill(Label1, Qt::white, Qt::black);
    Place(Label1, 660, 120, 615, 375);
    Label2 = MakeLabel(Client, QStringLiteral("年"), gothic12, false);
    Place(Label2, 1320, 180, 315, 315);

    Command4 = MakeButton(Client, QStringLiteral("▲"), form);
    Place(Command4, 1620, 60, 330, 255);
    Command5 = MakeButton(Client, QStringLiteral("▼"), form);
    Place(Command5, 1620, 300, 330, 255);

    Label3 = MakeLabel(Client, QString(), pgothic12, true);
    Fill(Label3, Qt::white, Qt::black);
    Place(Label3, 1980, 120, 375, 375);
    Label4 = MakeLabel(Client, QStringLiteral("月"), gothic12, false);
    Place(Label4, 2340, 180, 375, 315);

    Command6 = MakeButton(Client, QStringLiteral("再表示"), tk::NamedFont(tk::MsGothic(), 9.75));
    Place(Command6, 2700, 180, 795, 315);

    Bar1 = new tk::QtProgressBar(Client);
    Place(Bar1, 3600, 240, 2535, 255);
    Bar1->hide();
}

// The heading and the grid are separate widgets tied together here. The heading asks the grid
// where its columns are, and is repainted when a column is resized or the grid is scrolled
// sideways.
void mainform::BuildGrid()
{
    // StyleLabel returns a plain QLabel pointer, so later code casts Label5 back to ColumnHeading.
    // Those casts are unchecked: another kind of label here would make them invalid.
    Label5 = StyleLabel(
        new tk::ColumnHeading(
            QStringLiteral(
                "ホスト名　  　         　      　　 通信時間           課金　   　接続回数"),
            Client),
        tk::NamedFont(tk::MsPGothic(), 9, true), true);
    Fill(Label5, tk::ToQColor(0x808080), tk::ToQColor(0x00FFFF));
    Place(Label5, 120, 660, 6084, 312);

    Grid1 = new tk::QtGrid(Client);
    Place(Grid1, 108, 1020, 6312, 1956);
    // No fixed row or column, as the headings stand in Label5 above the grid. SetAccessibleNames
    // gives the grid their texts for screen readers.
    Grid1->SetFixedRows(0);
    Grid1->SetFixedCols(0);
    Grid1->SetCols(4);
    Grid1->SetRows(10);
    // The monthly heading's words stand over their columns, wherever the
    // columns are (the font's blanks would place them elsewhere).
    static_cast<tk::ColumnHeading*>(Label5)->SetColumnEdges([this] {
        // Worked out afresh at each call from the current view and columns. Outside the monthly
        // view the list goes back empty, since these edges are for the monthly words only.
        QList<int> lefts;
        if (shown_->ViewMode != MainView::Monthly)
            return lefts;
        // Qt's item views start a cell's text this far inside the cell. With a style margin of 2,
        // a column at 100 has its word placed at 103, in line with the text below it.
        const int margin =
            Grid1->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Grid1) + 1;
        for (int c = 0; c < Grid1->columnCount(); ++c) {
            // The position already allows for sideways scrolling and can be negative. It is
            // relative to the grid's viewport, so it goes through global coordinates to reach the
            // heading's.
            const QPoint edge(Grid1->columnViewportPosition(c) + margin, 0);
            lefts << Label5->mapFromGlobal(Grid1->viewport()->mapToGlobal(edge)).x();
        }
        return lefts;
    });
    connect(Grid1->horizontalHeader(), &QHeaderView::sectionResized, Label5,
            [this] { Label5->update(); });
    // A column made wider may no longer fit, so the window is measured again on each resize.
    connect(Grid1->horizontalHeader(), &QHeaderView::sectionResized, this, &mainform::WidenForGrid);
    connect(Grid1->horizontalScrollBar(), &QScrollBar::valueChanged, Label5,
            [this] { Label5->update(); });
}

// Command3 gets no text here; its caption is written through command3Caption_.
void mainform::BuildButtons()
{
    const QFont gothic9 = tk::NamedFont(tk::MsGothic(), 9);
    Command3 = MakeButton(Client, QString(), gothic9);
    Place(Command3, 2580, 3180, 1032, 312);
    Command2 = MakeButton(Client, QStringLiteral("グラフ"), gothic9);
    Place(Command2, 5145, 3120, 1212, 240);
    Command1 = MakeButton(Client, QStringLiteral("終了"), gothic9);
    Place(Command1, 5145, 3360, 1212, 240);

    // Every button but the view toggle on the window's own colour.
    for (QPushButton* b : {Command1, Command2, Command4, Command5, Command6, Command7, Command8}) {
        // Only the Button role changes, taken from the button's own Window colour; its text and
        // disabled looks come from the palette as before.
        QPalette p = b->palette();
        p.setColor(QPalette::Button, p.color(QPalette::Window));
        b->setPalette(p);
    }

    Line1 = new QFrame(Client);
    Line1->setFrameShape(QFrame::HLine);
    Line1->setFrameShadow(QFrame::Sunken);
    // Wider than the client area on purpose of layout: 10140 against 6540. A child is clipped to
    // its parent, so the line still reaches the right edge after WidenForGrid has widened the
    // window, up to a client width of 10200.
    Place(Line1, 60, 0, 10200 - 60, 30);
}

void mainform::BuildStatusLine(QLayout* layout)
{
    // Below the client area, whose controls stay where they are: the window
    // grows by its height. Two lines: the figures, and a mark said here when no
    // notification service takes it.
    Label6 = StyleLabel(new QLabel(this), tk::NamedFont(tk::MsPGothic(), 9), true);
    Label6->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label6->setIndent(tk::ToPixels(60));
    const QFontMetrics metrics(Label6->font());
    // Two text lines, the frame above and below, and 4 pixels to spare: a line spacing of 12 and a
    // frame of 1 give 24 + 2 + 4 = 30. The height is fixed, so the window does not jump when a
    // second line appears or goes.
    Label6->setFixedHeight(2 * metrics.lineSpacing() + 2 * Label6->frameWidth() + 4);
    // As wide as the window, never wider for a long text.
    Label6->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(Label6);
}

// Hands the shown month to the budget watch and displays its answer. A call made during a scan is
// dropped and not queued, so it has to be made again once the scan is over.
void mainform::ShowBudget()
{
    // A scan's half-made month is said when the scan has ended.
    if (state_.SummaryBusy == SummaryScan::Running)
        return;
    budget_->Update(shown_->Figures);
    Label6->setText(budget_->StatusText());
}

// Finds how many pixels the monthly columns or their heading lack and widens the window by that
// amount. It never narrows. The need is measured against the grid's present width, so a second
// call with the same columns finds nothing more to add.
void mainform::WidenForGrid()
{
    if (shown_->ViewMode != MainView::Monthly)
        return;
    const int frame = 2 * Grid1->frameWidth();
    int columns = 0;
    for (int c = 0; c < Grid1->columnCount(); ++c)
        columns += Grid1->columnWidth(c);
    int rows = 0;
    for (int r = 0; r < Grid1->rowCount(); ++r)
        rows += Grid1->rowHeight(r);
    // Rows taller than the room inside the frame bring up a vertical scroll bar, which takes its
    // width from the columns, so that width is added.
    const int bar = rows > Grid1->height() - frame
                        ? Grid1->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, Grid1)
                        : 0;
    // Columns of 400, a frame of 2 and a bar of 16 in a grid 410 wide lack 400 + 2 + 16 - 410 = 8
    // pixels. A negative result means there is room to spare.
    int wider = columns + frame + bar - Grid1->width();
    // The heading's last word stands over the last column, and may be wider.
    const QList<QRect> words = static_cast<tk::ColumnHeading*>(Label5)->WordPlaces();
    // Both numbers are a lack of width, each measured in its own widget. The larger one decides,
    // because heading and grid grow by the same amount.
    if (!words.isEmpty())
        wider = std::max(wider, words.last().right() - Label5->contentsRect().right());
    // Limits the growth to what the screen has left beside the window with its frame. This can
    // turn the number negative, so the test for zero must come after it.
    if (const QScreen* screen = this->screen())
        wider = std::min(wider, screen->availableGeometry().width() - frameGeometry().width());
    if (wider <= 0)
        return;
    // The layout widened by the same amount: the grid, its heading and the
    // client area, the buttons at its right edge moved along.
    Client->setFixedWidth(Client->width() + wider);
    Grid1->resize(Grid1->width() + wider, Grid1->height());
    Label5->resize(Label5->width() + wider, Label5->height());
    for (QPushButton* b : {Command1, Command2})
        b->move(b->x() + wider, b->y());
}

// A command offered in several menus has a separate action in each, such as bcsv, popcsv and
// popcsv2. ConnectEvents joins them to one slot, and HoldCommands has to list every one of them,
// or a copy would stay usable during a scan.
void mainform::BuildMenus()
{
    BFILE = MenuBar->addMenu(QStringLiteral("FILE(&F)"));
    rfile = BFILE->addAction(QStringLiteral("履歴ﾌｧｲﾙ"));
    bcsv = BFILE->addAction(QStringLiteral("CSVで保存..."));
    bfollow = BFILE->addAction(QStringLiteral("履歴ﾌｧｲﾙの追跡"));
    // Qt flips the tick before it emits triggered, so the slot already finds the new state.
    bfollow->setCheckable(true);
    bdumy1 = BFILE->addSeparator();
    bend = BFILE->addAction(QStringLiteral("終了(&E)"));

    bset = MenuBar->addMenu(QStringLiteral("設定(&S)"));
    bhost = bset->addAction(QStringLiteral("Hostﾌﾟﾛﾊﾟﾃｨ"));
    bryoukin = bset->addAction(QStringLiteral("料金体制"));
    bhikaku = bset->addAction(QStringLiteral("料金比較"));
    bhours = bset->addAction(hours::MenuText());
    bphone = bset->addAction(PhoneMenuText());
    bbill = bset->addAction(PhoneBillMenuText());
    bbudget = bset->addAction(BudgetMenuText());

    bhelp = MenuBar->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    bhelpopen = bhelp->addAction(QStringLiteral("目次"));
    bdumy2 = bhelp->addSeparator();
    babout = bhelp->addAction(QStringLiteral("about"));

    // The popup menus belong to no menu bar; they open over the grid.
    popmenu = new QMenu(QStringLiteral("ポップアップメニュー"), this);
    popday = popmenu->addAction(QStringLiteral("日毎の表示(&G)"));
    pophostcg = popmenu->addAction(QStringLiteral("ﾎｽﾄ設定変更"));
    popcopy = popmenu->addAction(QStringLiteral("コピー"));
    popcsv = popmenu->addAction(QStringLiteral("CSVで保存..."));
    popbill = popmenu->addAction(PhoneBillMenuText());

    popmenu2 = new QMenu(QStringLiteral("popmenu2"), this);
    popret = popmenu2->addAction(QStringLiteral("戻る"));
    pophostset = popmenu2->addAction(QStringLiteral("ﾎｽﾄ設定変更"));
    popcopy2 = popmenu2->addAction(QStringLiteral("コピー"));
    popcsv2 = popmenu2->addAction(QStringLiteral("CSVで保存..."));
    popbill2 = popmenu2->addAction(PhoneBillMenuText());
}

// Sets each object's name to that of its member, by which Qt can look it up as a child of the
// window. A new control gets no name until it is entered here.
void mainform::NameControls()
{
    const std::pair<QObject*, const char*> names[] = {
        {Command1, "Command1"},     {Command2, "Command2"},   {Command3, "Command3"},
        {Command4, "Command4"},     {Command5, "Command5"},   {Command6, "Command6"},
        {Command7, "Command7"},     {Command8, "Command8"},   {Label1, "Label1"},
        {Label2, "Label2"},         {Label3, "Label3"},       {Label4, "Label4"},
        {Label5, "Label5"},         {Grid1, "Grid1"},         {Bar1, "Bar1"},
        {Line1, "Line1"},           {BFILE, "BFILE"},         {rfile, "rfile"},
        {bdumy1, "bdumy1"},         {bend, "bend"},           {bset, "bset"},
        {bhost, "bhost"},           {bryoukin, "bryoukin"},   {bhikaku, "bhikaku"},
        {bhelp, "bhelp"},           {bhelpopen, "bhelpopen"}, {bdumy2, "bdumy2"},
        {babout, "babout"},         {popmenu, "popmenu"},     {popday, "popday"},
        {pophostcg, "pophostcg"},   {popmenu2, "popmenu2"},   {popret, "popret"},
        {pophostset, "pophostset"}, {bcsv, "bcsv"},           {popcopy, "popcopy"},
        {popcsv, "popcsv"},         {popcopy2, "popcopy2"},   {popcsv2, "popcsv2"},
        {bphone, "bphone"},         {bbill, "bbill"},         {popbill, "popbill"},
        {popbill2, "popbill2"},     {bfollow, "bfollow"},     {bhours, "bhours"},
        {Label6, "Label6"},         {bbudget, "bbudget"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));
}

void mainform::SetAccessibleNames()
{
    // The step buttons all show a bare arrow.
    Command7->setAccessibleName(QStringLiteral("次の年へ"));
    Command8->setAccessibleName(QStringLiteral("前の年へ"));
    Command4->setAccessibleName(QStringLiteral("次の月へ"));
    Command5->setAccessibleName(QStringLiteral("前の月へ"));
    // The units are drawn by Label2 and Label4, apart from the figures, so a reader that lands on
    // a figure has to be told its unit.
    tk::SetAccessibleUnit(Label1, QStringLiteral("年"));
    tk::SetAccessibleUnit(Label3, QStringLiteral("月"));
    Bar1->setAccessibleName(QStringLiteral("集計の進み具合"));
    Grid1->SetViewName(MonthlyViewName());
    Grid1->SetHeaderTexts(MonthlyHeadings(), {});
    // Makes the heading the grid's label for assistive tools as well as for the eye.
    Label5->setBuddy(Grid1);
    tk::SetAccessibleRole(Line1, QAccessible::Separator);
}

// Must run just once, after all the controls and menus exist. A second run would double the
// connections, and one click would call its slot twice.
void mainform::ConnectEvents()
{
    connect(Command1, &QPushButton::clicked, this, &mainform::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &mainform::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &mainform::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &mainform::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &mainform::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &mainform::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &mainform::Command7_Click);
    connect(Command8, &QPushButton::clicked, this, &mainform::Command8_Click);
    connect(Grid1, &tk::QtGrid::GridMouseUp, this, &mainform::Grid1_MouseUp);
    connect(Grid1, &tk::QtGrid::GridMenuKey, this, &mainform::Grid1_MenuKey);
    connect(rfile, &QAction::triggered, this, &mainform::rfile_Click);
    connect(bend, &QAction::triggered, this, &mainform::bend_Click);
    connect(bhost, &QAction::triggered, this, &mainform::bhost_Click);
    connect(bryoukin, &QAction::triggered, this, &mainform::bryoukin_Click);
    connect(bhikaku, &QAction::triggered, this, &mainform::bhikaku_Click);
    connect(bhours, &QAction::triggered, this, &mainform::bhours_Click);
    connect(bphone, &QAction::triggered, this, &mainform::bphone_Click);
    connect(bfollow, &QAction::triggered, this, &mainform::bfollow_Click);
    connect(bbudget, &QAction::triggered, this, &mainform::bbudget_Click);
    // A change can be reported while a scan is running. HoldCommands calls FollowNow again at the
    // end of the scan if followPending_ is set.
    connect(&watch_, &HistoryWatch::Changed, this, &mainform::FollowNow);
    for (QAction* bill : {bbill, popbill, popbill2})
        connect(bill, &QAction::triggered, this, &mainform::bbill_Click);
    connect(bhelpopen, &QAction::triggered, this, &mainform::bhelpopen_Click);
    connect(babout, &QAction::triggered, this, &mainform::babout_Click);
    connect(popday, &QAction::triggered, this, &mainform::popday_Click);
    connect(pophostcg, &QAction::triggered, this, &mainform::pophostcg_Click);
    connect(popret, &QAction::triggered, this, &mainform::popret_Click);
    connect(pophostset, &QAction::triggered, this, &mainform::pophostset_Click);
    connect(Grid1, &tk::QtGrid::GridCopy, this, &mainform::CopyView);
    for (QAction* copy : {popcopy, popcopy2})
        connect(copy, &QAction::triggered, this, &mainform::CopyView);
    for (QAction* csv : {bcsv, popcsv, popcsv2})
        connect(csv, &QAction::triggered, this, &mainform::bcsv_Click);
}

// Locks the commands for a scan and releases them after it. The year and month steppers, the graph
// and exit buttons and the menu entries not listed here stay enabled, so their slots can be called
// while a scan is running.
void mainform::HoldCommands(bool scanning)
{
    // Disabling the focused button moves the focus on; it comes back after the scan.
    if (scanning)
        focusBeforeScan_ = focusWidget();
    const bool available = !scanning;
    for (QPushButton* b : {Command3, Command6})
        b->setEnabled(available);
    // The copy and the CSV read the figures that the scan is rewriting.
    for (QAction* a : {rfile, bhost, bryoukin, popday, pophostcg, popret, pophostset, bcsv, popcopy,
                       popcsv, popcopy2, popcsv2, bphone, bbill, popbill, popbill2, bhours})
        a->setEnabled(available);
    // This has to follow the enabling above: a remembered Command6 would otherwise still be
    // disabled and fail the test. If nothing had the focus, or the widget has been hidden
    // meanwhile, the focus stays where it is.
    if (!scanning && focusBeforeScan_ && focusBeforeScan_->isEnabled() &&
        focusBeforeScan_->isVisibleTo(this))
        focusBeforeScan_->setFocus(Qt::OtherFocusReason);
    // A change of the history file met during the scan is read after it.
    if (!scanning && followPending_)
        QTimer::singleShot(0, this, &mainform::FollowNow);
}
