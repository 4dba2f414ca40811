// SPDX-License-Identifier: GPL-3.0-or-later
#include "yosan.h"

#include "core/Format.h"
#include "core/Settings.h"
#include "views/Budget.h"
#include "views/BudgetTexts.h"
#include "views/DialogTexts.h"

// Builds the budget dialog and carries one amount from the settings into the text field and back.
// The constructor creates, names, places and wires the controls, while OnLoad fills the field. OK
// parses the text and closes the form only once the amount is stored or found unchanged; CANCEL
// closes it without writing anything.
yosan::yosan(AppState& state, QWidget* parent) : tk::Form(parent), state_(state)
{
    setObjectName(QStringLiteral("yosan"));
    setWindowTitle(BudgetCaption());
    SetFixedSizeTwips(5460, 1860);

    Label1 = new QLabel(BudgetLabelText(), this);
    Text1 = new QLineEdit(this);
    Label2 = new QLabel(BudgetUnitText(), this);
    Label3 = new QLabel(BudgetNoteText(), this);
    Label3->setWordWrap(true);
    Command1 = new QPushButton(OkText(), this);
    Command2 = new QPushButton(CancelText(), this);
    const std::pair<QObject*, const char*> names[] = {
        {Label1, "Label1"}, {Text1, "Text1"},       {Label2, "Label2"},
        {Label3, "Label3"}, {Command1, "Command1"}, {Command2, "Command2"},
    };
    for (const auto& [object, name] : names)
        object->setObjectName(QLatin1String(name));
    Place(Label1, 120, 195, 1620, 285);
    Place(Text1, 1800, 120, 1920, 375);
    Place(Label2, 3780, 195, 480, 285);
    Place(Label3, 120, 660, 5220, 555);
    Place(Command1, 2820, 1320, 1200, 375);
    Place(Command2, 4140, 1320, 1200, 375);
    Text1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Text1->setMaxLength(20);

    // The label names the field for a screen reader, and its key moves there.
    Label1->setBuddy(Text1);
    Text1->setAccessibleName(BudgetFieldName());
    // A push button in a QDialog is otherwise autoDefault and becomes the default while it has the
    // focus, taking that role from Command1.
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    SetCancelButton(Command2);
    SetDefaultButton(Command1);

    connect(Command1, &QPushButton::clicked, this, &yosan::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &yosan::Command2_Click);
}

void yosan::OnLoad()
{
    CentreOnScreen();
    const qint64 budget = ReadBudgetSetting(state_);
    // Zero and below show as a blank field, not as "0".
    Text1->setText(budget > 0 ? GroupThousands(budget) : QString());
    // Selected, so that the first key typed replaces the old amount.
    Text1->selectAll();
    Text1->setFocus();
}

void yosan::Command1_Click()
{
    const std::optional<qint64> yen = ParseBudgetInput(Text1->text());
    if (!yen) {
        // Nothing changes: the text stays to be put right, or CANCEL.
        state_.Msg.Show(BudgetBadInputText(), tk::MsgStyle::OkExclamation);
        Text1->setFocus();
        Text1->selectAll();
        return;
    }
    // The comparison comes first, so an unchanged amount is never written and cannot fail to save.
    // When saving fails the form stays open with the text as typed.
    if (*yen != ReadBudgetSetting(state_) && !SaveBudgetSetting(state_, *yen)) {
        state_.Msg.Show(BudgetNotSavedText(), tk::MsgStyle::OkExclamation);
        return;
    }
    accept();
}

void yosan::Command2_Click()
{
    reject();
}
