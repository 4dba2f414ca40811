// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainform.h"

#include "core/History.h"
#include "core/Paths.h"
#include "core/PhoneFile.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "dialogs/about.h"
#include "dialogs/host1.h"
#include "dialogs/phonebill.h"
#include "dialogs/phoneset.h"
#include "dialogs/telform.h"
#include "dialogs/yosan.h"
#include "graph/gf3d.h"
#include "graph/gfhours.h"
#include "graph/ryoukin.h"
#include "graph/sim1.h"
#include "tally/PhoneRules.h"
#include "tally/TariffRules.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Twips.h"
#include "views/Daily.h"
#include "views/Follow.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QUrl>

// Starts the window on today's month and decides when the files are read: in the first OnActivate
// if ReadFilesOnceShown was called, otherwise here. A diagnostic run reads them here in either
// case, so EndRequested already holds its answer when this returns.
void mainform::OnLoad()
{
    // The layout is applied now, so that the centring works with the laid-out size and not an
    // earlier one.
    layout()->activate();
    CentreOnScreen();

    const QDate today = state_.Today();
    Label1->setText(today.toString(QStringLiteral("yyyy")));
    Label3->setText(today.toString(QStringLiteral("MM")));

    // Makes the first OnActivate that gets past its early return build the month.
    state_.RefreshFlag = Refresh::Rebuild;
    for (int row = 0; row < MonthlyGridRows; ++row)
        Grid1->SetRowHeight(row, GridRowTwips);

    // A diagnostic run ends here, before the window shows.
    if (filesOnceShown_ && state_.TestMode != Diagnostics::On)
        filesPending_ = true;
    else
        ReadFiles();
}

void mainform::ReadFiles()
{
    // Months before April 1996 are priced under the old tariff whatever is chosen.
    const QDate today = state_.Today();
    // Year * 100 + month puts months in order as single numbers: December 1999 gives 199912, which
    // is below 200001 for January 2000.
    if (state_.TariffSystem == Tariff::OldSystem &&
        today.year() * 100 + today.month() >=
            Tariff::NewTariffYear * 100 + Tariff::NewTariffMonth) {
        state_.Msg.Show(QStringLiteral("ニフティーの料金体制が旧料金なっています") +
                            QStringLiteral("\r\n") + QStringLiteral("料金体制を変更してください"),
                        tk::MsgStyle::OkExclamation);
        // Returns only once the dialog is closed, so the first month is shown after the choice
        // made there.
        bryoukin_Click();
    }

    LoadHistory(state_);
    // An empty message means there is nothing to report.
    if (const QString message = ReloadPhoneRules(state_, phone_); !message.isEmpty())
        state_.Msg.Show(message, tk::MsgStyle::OkExclamation);

    if (state_.TestMode == Diagnostics::On) {
        state_.Msg.Show(EndOfDiagnosticsText(), tk::MsgStyle::Ok);
        endRequested_ = true;
    }
}

void mainform::OnActivate()
{
    // The flag is cleared before the reading, not after: an activation that arrives while
    // ReadFiles has a dialog open would otherwise start a second reading inside the first.
    if (filesPending_) {
        filesPending_ = false;
        // 料金体制, which the reading may open, activates the window as it
        // closes: the month is shown once, after the files.
        readingFiles_ = true;
        ReadFiles();
        readingFiles_ = false;
    }
    // A nested activation during the reading leaves here. The outer call has cleared readingFiles_
    // by now and goes on to show the month, unless a diagnostic run is ending.
    if (endRequested_ || readingFiles_)
        return;
    // Coming back to the window with nothing changed skips the rebuild, so the view shown stays.
    // Whoever changes something the figures depend on must set RefreshFlag to have it shown on
    // return.
    if (state_.RefreshFlag != Refresh::UpToDate) {
        ShowMonthly(state_, *shown_, *surfaces_, phone_.Get());
        state_.RefreshFlag = Refresh::UpToDate;
    }
    // Another history may have been picked; a change met meanwhile is read now.
    WatchHistory();
    if (followPending_)
        FollowNow();
    // The budget may have been set meanwhile.
    ShowBudget();
}

// Reads the setting again on each call, so after a failed save in bfollow_Click the menu's mark
// goes back to what ReadFollowSetting gives. With following off the history path passed is empty,
// and FollowNow also ignores changes while the item is unchecked.
void mainform::WatchHistory()
{
    bfollow->setChecked(ReadFollowSetting(state_));
    // host.dat, phone.dat and the rule sets are followed with the history.
    watch_.Watch(bfollow->isChecked() ? state_.HistoryPath : QString(),
                 QStringList{HostFilePath(state_), PhoneFilePath(state_)} + RuleSetPaths(state_));
}

void mainform::bfollow_Click()
{
    if (!SaveFollowSetting(state_, bfollow->isChecked()))
        state_.Msg.Show(QStringLiteral("履歴ﾌｧｲﾙの追跡の設定を保存できませんでした。"
                                       "設定ファイルに書き込めるか確かめてください。"),
                        tk::MsgStyle::OkExclamation);
    WatchHistory();
    // What was added to the history while following was off is picked up at once, without waiting
    // for the next change.
    if (bfollow->isChecked())
        FollowNow();
}

void mainform::FollowNow()
{
    if (endRequested_ || !bfollow->isChecked())
        return;
    // Not under a dialog (but the whole bill, which shows the same month), nor
    // under a scan: the window comes back to it.
    auto* bill = qobject_cast<phonebill*>(QApplication::activeModalWidget());
    // Without a dialog the first test is false. With one open, only a phonebill lets the update
    // through. A hidden window waits too.
    if ((QApplication::activeModalWidget() && !bill) ||
        state_.SummaryBusy == SummaryScan::Running || !isVisible()) {
        // Only a note is kept, however many changes arrive: OnActivate calls again, and one
        // reading then covers them all.
        followPending_ = true;
        return;
    }
    followPending_ = false;
    // The current cell, the selection and the scroll stay with their rows.
    const tk::GridPlace place = Grid1->Place();
    const Followed followed = FollowHistory(state_, *shown_, phone_, *surfaces_);
    // Done even when nothing new was found, so the place taken before the update is put back on
    // either path.
    Grid1->RestorePlace(place);
    if (followed != Followed::Nothing)
        ShowBudget();
    // The open bill shows the same month, so its figures are redone after the main view's, with
    // its own place kept in the same way.
    if (bill && followed != Followed::Nothing) {
        const tk::GridPlace billPlace = bill->Grid1->Place();
        bill->ShowFigures();
        bill->Grid1->RestorePlace(billPlace);
    }
}

void mainform::Command1_Click()
{
    close();
}

void mainform::bend_Click()
{
    close();
}

// The dialog is a local variable with this window as its parent: it is destroyed when the handler
// ends, before the parent could delete it. The other dialog handlers below rely on the same order.
void mainform::Command2_Click()
{
    gf3d dlg(state_, *shown_, this);
    ShowModal(dlg);
}

// The daily view needs neither the state nor the rule sets: it is drawn from the month already
// held in shown_. Going back to the monthly view prices the month again, so the status line is
// redone with it.
void mainform::Command3_Click()
{
    if (shown_->ViewMode == MainView::Monthly) {
        ShowDaily(*shown_, *surfaces_);
    } else {
        ShowMonthly(state_, *shown_, *surfaces_, phone_.Get());
        ShowBudget();
    }
}

// Changes only the label; the grid keeps its month until ShowMonthly next runs. December wraps to
// January without moving the year: 12 + 1 gives 13, which becomes "01".
void mainform::Command4_Click()
{
    int month = Label3->text().toInt() + 1;
    if (month == 13)
        month = 1;
    Label3->setText(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
}

// The same wrap downwards: "01" gives 0, which becomes "12", and the year stays.
void mainform::Command5_Click()
{
    int month = Label3->text().toInt() - 1;
    if (month == 0)
        month = 12;
    Label3->setText(QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
}

void mainform::Command6_Click()
{
    // The figures are never older than the files: what changed is read first.
    CatchUpHistory(state_, phone_);
    ShowMonthly(state_, *shown_, *surfaces_, phone_.Get());
    ShowBudget();
}

// Past 9999 the year starts again at 0, while Command8_Click stops at 0 and does not wrap back to
// 9999.
void mainform::Command7_Click()
{
    int year = Label1->text().toInt() + 1;
    if (year > 9999)
        year = 0;
    Label1->setText(QString::number(year));
}

void mainform::Command8_Click()
{
    int year = Label1->text().toInt() - 1;
    if (year < 0)
        year = 0;
    Label1->setText(QString::number(year));
}

// x and y arrive in twips within the grid's cells, so they are turned into pixels and then into
// screen coordinates, which popup() takes.
void mainform::Grid1_MouseUp(int button, int, int x, int y)
{
    if (button != tk::RightButton)
        return;
    QMenu* menu = shown_->ViewMode == MainView::Monthly ? popmenu : popmenu2;
    menu->popup(Grid1->viewport()->mapToGlobal(QPoint(tk::ToPixels(x), tk::ToPixels(y))));
}

void mainform::Grid1_MenuKey(int x, int y)
{
    // popup() returns at once with the menu open, which is why its first item can be made active
    // afterwards.
    Grid1_MouseUp(tk::RightButton, 0, x, y);
    // Opened from the keyboard, the first item is ready for Enter.
    QMenu* menu = shown_->ViewMode == MainView::Monthly ? popmenu : popmenu2;
    // constFirst() must not be called on an empty list.
    if (!menu->actions().isEmpty())
        menu->setActiveAction(menu->actions().constFirst());
}

void mainform::rfile_Click()
{
    telform dialog(state_, this);
    ShowModal(dialog);
}

void mainform::bhost_Click()
{
    host1 dialog(state_, this);
    ShowModal(dialog);
}

void mainform::pophostcg_Click()
{
    bhost_Click();
}

void mainform::pophostset_Click()
{
    bhost_Click();
}

// Also called from ReadFiles, so this dialog can open before the history is loaded.
void mainform::bryoukin_Click()
{
    ryoukin dlg(state_, this);
    ShowModal(dlg);
}

void mainform::bhikaku_Click()
{
    sim1 dlg(state_, *shown_, this);
    ShowModal(dlg);
}

void mainform::bhours_Click()
{
    gfhours dlg(state_, *shown_, phone_.Get(), this);
    ShowModal(dlg);
}

// Gets phone_ itself, where the dialog by hour gets only what phone_.Get() gives as it opens.
void mainform::bphone_Click()
{
    phoneset dlg(state_, phone_, this);
    ShowModal(dlg);
}

// FollowNow recognises this dialog by its type while it is open and refreshes its figures.
void mainform::bbill_Click()
{
    phonebill dlg(state_, *shown_, this);
    ShowModal(dlg);
}

void mainform::bbudget_Click()
{
    yosan dlg(state_, this);
    ShowModal(dlg);
}

void mainform::babout_Click()
{
    about dialog(state_, this);
    ShowModal(dialog);
}

void mainform::bhelpopen_Click()
{
    // An empty path means that no help file was found; the message then lists each place tried, in
    // the platform's own path style.
    const QString path = FindHelpFile(state_);
    if (path.isEmpty()) {
        QStringList looked;
        const QStringList candidates = HelpCandidates(state_);
        for (const QString& candidate : candidates)
            looked << QDir::toNativeSeparators(candidate);
        state_.Msg.Show(QStringLiteral("ヘルプファイルが見つかりません。\r\n") +
                            looked.join(QStringLiteral("\r\n")),
                        tk::MsgStyle::OkExclamation);
        return;
    }
    // The desktop's handler shows it: a browser for the manual, whatever the
    // desktop has for a .HLP file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path)))
        state_.Msg.Show(QStringLiteral("ヘルプファイルを開けません。\r\n") +
                            QDir::toNativeSeparators(path),
                        tk::MsgStyle::OkExclamation);
}

// Unlike the toggle, this does not look at ViewMode: its item belongs to the popup offered for the
// monthly view.
void mainform::popday_Click()
{
    ShowDaily(*shown_, *surfaces_);
}

void mainform::popret_Click()
{
    ShowMonthly(state_, *shown_, *surfaces_, phone_.Get());
    ShowBudget();
}
