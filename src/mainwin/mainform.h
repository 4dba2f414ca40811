// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window: the year and month, the grid with the monthly summary or the
// daily view, the view toggle, the menus and the grid's popup menus.

#include "core/AppState.h"
#include "core/HistoryWatch.h"
#include "tally/PhoneRules.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/QtSurfaces.h"
#include "views/BudgetWatch.h"
#include "views/Monthly.h"

#include <QPointer>
#include <QUrl>
#include <functional>
#include <memory>

class QAction;
class QFrame;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

class mainform : public tk::Form
{
    Q_OBJECT
public:
    explicit mainform(AppState& state, QWidget* parent = nullptr);
    ~mainform() override;

    // The load step ended a diagnostic run: the window must not be shown.
    bool EndRequested() const { return endRequested_; }
    // For the program's start, before the load step: the load step lays out
    // and places the window, and its first activation, once it is on the
    // screen, reads the files (ReadFiles) before the month is first shown.
    // Otherwise, and always in a diagnostic run, the load step reads them.
    void ReadFilesOnceShown() { filesOnceShown_ = true; }

    // The surfaces that ShowMonthly and ShowDaily write to: this window's controls.
    MainSurfaces& Surfaces() { return *surfaces_; }
    // The month the window shows, and the rule sets that price its calls.
    ShownMonth& Shown() { return *shown_; }
    PhoneRuleSets& Phone() { return phone_; }

    // The window is the menu bar over a client area whose controls are placed
    // in twips from the client's top-left corner.
    QMenuBar* MenuBar;
    QWidget* Client;

    QPushButton* Command1; // 終了
    QPushButton* Command2; // グラフ
    QPushButton* Command3; // view toggle
    QPushButton* Command4; // month up
    QPushButton* Command5; // month down
    QPushButton* Command6; // 再表示
    QPushButton* Command7; // year up
    QPushButton* Command8; // year down
    QLabel* Label1;        // the year
    QLabel* Label2;
    QLabel* Label3; // the month
    QLabel* Label4;
    QLabel* Label5; // the column heading
    tk::QtGrid* Grid1;
    tk::QtProgressBar* Bar1;
    QFrame* Line1;
    // The status line below the controls: the month shown's bill so far, its
    // estimate and the budget, and a budget's mark no notification service took.
    QLabel* Label6;

    QMenu* BFILE;
    QAction* rfile;
    QAction* bcsv;    // CSVで保存...
    QAction* bfollow; // 履歴ﾌｧｲﾙの追跡: the window follows the file as it grows
    QAction* bdumy1;
    QAction* bend;
    QMenu* bset;
    QAction* bhost;
    QAction* bryoukin;
    QAction* bhikaku;
    QAction* bhours;  // 時間帯...: the month by hour and weekday
    QAction* bphone;  // 電話料金...: each host's telephone rule set
    QAction* bbill;   // the whole bill, telephone charges included
    QAction* bbudget; // 予算...: the month's budget
    QMenu* bhelp;
    QAction* bhelpopen;
    QAction* bdumy2;
    QAction* babout;
    QMenu* popmenu;
    QAction* popday;
    QAction* pophostcg;
    QAction* popcopy;
    QAction* popcsv;
    QMenu* popmenu2;
    QAction* popret;
    QAction* pophostset;
    QAction* popcopy2;
    QAction* popcsv2;
    QAction* popbill;
    QAction* popbill2;

    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command8_Click();
    void Grid1_MouseUp(int button, int shift, int x, int y);
    // The Menu key or Shift+F10 on the grid: the popup of the view at (x, y), in
    // twips within the grid's cells (the current cell's corner).
    void Grid1_MenuKey(int x, int y);
    void rfile_Click();
    void bend_Click();
    void bhost_Click();
    void bryoukin_Click();
    void bhikaku_Click();
    void bhours_Click();
    void bphone_Click();
    void bbill_Click();
    void bbudget_Click();
    void bhelpopen_Click();
    void babout_Click();
    void popday_Click();
    void pophostcg_Click();
    void popret_Click();
    void pophostset_Click();
    // The view shown, or its selected cells, to the clipboard under its headings.
    void CopyView();
    // The view shown as the report's CSV, to a file the user names.
    void bcsv_Click();
    void bfollow_Click();
    // The history file changed: its new lines into the view shown, now or, while
    // a dialog is open or a scan runs, when the window is back.
    void FollowNow();

protected:
    void OnLoad() override;
    void OnActivate() override;

private:
    // The tariff system's check (料金体制 while the old one is chosen), the
    // history with host.dat and phone.dat, the rule sets, each with its
    // messages; a diagnostic run's end.
    void ReadFiles();
    void BuildControls();
    // The year and month with their steps, 再表示 and the progress bar.
    void BuildMonthControls();
    // The column heading and the grid.
    void BuildGrid();
    // The view toggle, グラフ, 終了 and the line under the menu.
    void BuildButtons();
    void BuildMenus();
    void NameControls();
    // What a screen reader reads: the controls' accessible names and the labels
    // linked to them. Changes nothing that is drawn.
    void SetAccessibleNames();
    // The controls' signals to their handlers, and the follower's to FollowNow.
    void ConnectEvents();
    // Holds back, while a scan runs, every command that would rebuild the grid
    // or change the tables under the scan.
    void HoldCommands(bool scanning);
    // The status line under the client area.
    void BuildStatusLine(QLayout* layout);
    // The status line for the month shown, and the budget's alert.
    void ShowBudget();
    // The monthly view's columns widen to their texts: the window widens with
    // them, so that every column shows at once (within the screen; it never
    // narrows again).
    void WidenForGrid();

    AppState& state_;
    std::unique_ptr<ShownMonth> shown_ = MakeShownMonth();
    // The desktop's notifications, unless the state names others.
    std::unique_ptr<tk::Notifier> ownNotices_;
    std::unique_ptr<BudgetWatch> budget_;
    PhoneRuleSets phone_;
    bool endRequested_ = false;
    bool filesOnceShown_ = false;
    // The files wait for the first activation, or are being read there.
    bool filesPending_ = false;
    bool readingFiles_ = false;
    QPointer<QWidget> focusBeforeScan_;
    std::unique_ptr<tk::LabelCaption> label1Caption_;
    std::unique_ptr<tk::LabelCaption> label3Caption_;
    std::unique_ptr<tk::ButtonCaption> command3Caption_;
    tk::QtEventPump pump_;
    std::unique_ptr<MainSurfaces> surfaces_;
    HistoryWatch watch_;
    bool followPending_ = false;
    // Watches the history loaded (and host.dat, phone.dat, the rule sets), when
    // following is on.
    void WatchHistory();
};
