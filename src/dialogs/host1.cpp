// SPDX-License-Identifier: GPL-3.0-or-later
#include "host1.h"

#include "core/History.h"
#include "host2.h"
#include "toolkit/Twips.h"
#include "toolkit/paint/Fonts.h"
#include "views/DialogTexts.h"
#include "views/HostRows.h"

#include <QCloseEvent>
#include <QFontMetrics>
#include <QKeyEvent>

host1::host1(AppState& state, QWidget* parent) : tk::Form(parent), state_(state)
{
    setWindowTitle(Host1Caption());
    SetFixedSizeTwips(7200, 4800);

    const QFont fixed = tk::NamedFont(tk::FixedSys(), 9);
    Label1 = new QLabel(HostHeaderText(), this);
    Label2 = new QLabel(HostNameHeaderText(), this);
    List1 = new QListWidget(this);
    Command1 = new QPushButton(Host1OkText(), this);
    Command2 = new QPushButton(RegisterText(), this);
    Command3 = new QPushButton(CancelText(), this);
    for (QWidget* w : {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Label2),
                       static_cast<QWidget*>(List1)})
        w->setFont(fixed);
    // The class part of a row starts 15 half-width columns in.
    const int column = tk::ToTwips(QFontMetrics(fixed).horizontalAdvance(QLatin1Char('0')));
    Place(Label1, 180, 120, 15 * column, 255);
    Place(Label2, 180 + 15 * column, 120, 30 * column, 255);
    Place(List1, 120, 420, 6960, 3600);
    Place(Command1, 1560, 4260, 1200, 375);
    Place(Command2, 3000, 4260, 1200, 375);
    Place(Command3, 4440, 4260, 1200, 375);

    // The header labels over the list name its parts, not the list.
    List1->setAccessibleName(HostListName());
    Label1->setBuddy(List1);
    // Escape is CANCEL, warning included; Enter on a host row opens its class.
    SetCancelButton(Command3);
    SetDefaultButton(Command1);

    connect(List1, &QListWidget::itemDoubleClicked, this, &host1::List1_DblClick);
    List1->installEventFilter(this);
    connect(Command1, &QPushButton::clicked, this, &host1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &host1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &host1::Command3_Click);
}

void host1::OnLoad()
{
    CentreOnScreen();
}

void host1::OnActivate()
{
    CentreOnScreen();
    const int row = List1->currentRow();
    List1->clear();
    state_.HostTable.SaveClasses();
    for (const Host& host : state_.HostTable) {
        List1->addItem(HostListRow(host.Name, host.Class));
        // Read as the name and the class, not as the row's run-together columns.
        List1->item(List1->count() - 1)
            ->setData(Qt::AccessibleTextRole,
                      HostRowReading(host.Name.trimmed(), Host1ClassName(host.Class).trimmed()));
    }
    // Back from host2 the keyboard carries on at the host it was on.
    if (row >= 0 && row < List1->count())
        List1->setCurrentRow(row);
}

bool host1::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == List1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Only on a row; elsewhere Enter keeps pressing the default button.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && List1->currentItem()) {
            List1_DblClick();
            return true;
        }
    }
    return tk::Form::eventFilter(watched, event);
}

void host1::closeEvent(QCloseEvent* event)
{
    // CANCEL closes the dialog itself when the user agrees; else it stays open.
    event->ignore();
    Command3_Click();
}

void host1::List1_DblClick()
{
    // No row, no host to edit.
    const int row = List1->currentRow();
    if (!state_.HostTable.Has(row))
        return;
    state_.RefreshFlag = Refresh::Rebuild;
    state_.CurrentHost = static_cast<qint16>(row);
    host2 dialog(state_, this);
    ShowModal(dialog);
}

void host1::Command2_Click()
{
    const QString failure = SaveHostFile(state_);
    if (!failure.isEmpty()) {
        state_.Msg.Show(failure, tk::MsgStyle::OkExclamation);
        return;
    }
    state_.RefreshFlag = Refresh::Rebuild;
}

void host1::CloseWarning(qint16 warnFlag)
{
    if (state_.RefreshFlag == warnFlag) {
        if (state_.Msg.Show(UnsavedWarningText(), tk::MsgStyle::OkCancelQuestion) !=
            tk::MsgAnswer::Ok)
            return;
        state_.HostTable.RestoreClasses();
    }
    accept();
}

void host1::Command1_Click()
{
    CloseWarning(Refresh::RebuildUnsaved);
}

void host1::Command3_Click()
{
    CloseWarning(Refresh::Rebuild);
}
