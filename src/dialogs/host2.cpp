// SPDX-License-Identifier: GPL-3.0-or-later
#include "host2.h"

#include "views/DialogTexts.h"
#include "views/HostRows.h"

// Gives one host, the one whose slot is in CurrentHost, a different class. host1 sets that slot
// before it shows this dialog, and OnLoad fills the name and the class list from it. OK and a
// double-click both end in TakeSelectedClass, which changes the host table in memory only; CANCEL
// leaves the table as it was.
host2::host2(AppState& state, QWidget* parent) : tk::Form(parent), state_(state)
{
    setWindowTitle(Host2Caption());
    SetFixedSizeTwips(4800, 3720);

    Label1 = new QLabel(HostHeaderText(), this);
    Label2 = new QLabel(this);
    Label3 = new QLabel(HostNameHeaderText(), this);
    List1 = new QListWidget(this);
    Command1 = new QPushButton(OkText(), this);
    Command2 = new QPushButton(CancelText(), this);
    Place(Label1, 120, 120, 2400, 255);
    Place(Label2, 120, 420, 4560, 255);
    Place(Label3, 120, 780, 2400, 255);
    Place(List1, 120, 1080, 4560, 1920);
    Place(Command1, 1080, 3180, 1200, 375);
    Place(Command2, 2520, 3180, 1200, 375);
    Command1->setDefault(true);
    List1->setAccessibleName(ClassListName());
    Label3->setBuddy(List1);
    SetCancelButton(Command2);
    SetDefaultButton(Command1);

    connect(Command1, &QPushButton::clicked, this, &host2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &host2::Command2_Click);
    connect(List1, &QListWidget::itemDoubleClicked, this, &host2::List1_DblClick);
}

void host2::OnLoad()
{
    CentreOnScreen();
    const int slot = state_.CurrentHost;
    const bool valid = state_.HostTable.Has(slot);
    Label2->setText(valid ? state_.HostTable[slot].Name : QString());
    // A reader in the list hears whose class it chooses.
    List1->setAccessibleDescription(Label2->text());
    List1->clear();
    List1->addItems(Host2ClassItems());
    // A class without an item (hand-edited host.dat) opens with none selected.
    const int item = valid ? Host2ItemOf(state_.HostTable[slot].Class) : -1;
    List1->setCurrentRow(item);
    if (item < 0)
        List1->clearSelection();
}

void host2::TakeSelectedClass()
{
    const int slot = state_.CurrentHost;
    // Qt keeps the current row apart from the selected one, so both are checked. The test for a
    // negative row must come before currentItem(), which is null then.
    const int item = List1->currentRow();
    // With no item selected there is no class to take: the host keeps its own.
    if (!state_.HostTable.Has(slot) || item < 0 || !List1->currentItem()->isSelected()) {
        reject();
        return;
    }
    // While this flag stands, host1 asks before its OK closes: the new class is not yet in a file.
    state_.RefreshFlag = Refresh::RebuildUnsaved;
    // The row number is itself the class: row 2 stores class 2.
    state_.HostTable[slot].Class = static_cast<qint16>(item);
    accept();
}

void host2::Command1_Click()
{
    TakeSelectedClass();
}

void host2::List1_DblClick()
{
    TakeSelectedClass();
}

void host2::Command2_Click()
{
    reject();
}
