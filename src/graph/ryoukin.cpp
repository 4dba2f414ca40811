// SPDX-License-Identifier: GPL-3.0-or-later
#include "ryoukin.h"

#include "LabelStyle.h"
#include "tally/TariffRules.h"
#include "tally/TariffSetting.h"
#include "views/GraphTexts.h"

// Asks which of two tariff systems to use. OnLoad checks the button of the system in force, and OK
// turns the checked button into a system number for ApplyTariffSystem, closing only if that was
// saved. The state is changed there and nowhere in this class, so CANCEL leaves it as it was.
ryoukin::ryoukin(AppState& state, QWidget* parent) : tk::Form(parent), state_(state)
{
    setObjectName(QStringLiteral("ryoukin"));
    setWindowTitle(graph::RyoukinCaption());
    SetFixedSizeTwips(3645, 1905);

    graph::LabelLook prompt;
    prompt.Text = tk::MakeRgb(0, 0, 255);
    prompt.Back = tk::MakeRgb(0, 255, 255);
    prompt.Border = true;
    Label1 = graph::MakeLabel(this, QStringLiteral("Label1"), graph::RyoukinPrompt(), prompt, 60,
                              120, 3552, 432);
    Label1->setWordWrap(true);

    // Both buttons are children of the window, so they form one exclusive group.
    Option2 = new QRadioButton(graph::RyoukinNormal(), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Place(Option2, 120, 720, 3372, 312);
    Option3 = new QRadioButton(graph::RyoukinHighSpeed(), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Place(Option3, 120, 1080, 3372, 312);

    // Command2 is OK and Command1 is the cancel button, the reverse of gfsub1. OK is made first,
    // so it also comes first in the Tab order.
    Command2 = new QPushButton(OkText(), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Place(Command2, 1860, 1560, 852, 252);
    Command1 = new QPushButton(graph::CancelMixed(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Place(Command1, 2700, 1560, 792, 252);
    Command2->setAutoDefault(false);
    Command1->setAutoDefault(false);
    SetCancelButton(Command1);
    SetDefaultButton(Command2);

    connect(Command2, &QPushButton::clicked, this, &ryoukin::Command2_Click);
    connect(Command1, &QPushButton::clicked, this, &ryoukin::Command1_Click);
}

void ryoukin::OnLoad()
{
    CentreOnScreen();
    // With any other system in force neither button is checked, and the window opens without a
    // choice.
    if (state_.TariffSystem == Tariff::NormalSystem)
        Option2->setChecked(true);
    else if (state_.TariffSystem == Tariff::HighSpeedSystem)
        Option3->setChecked(true);
}

void ryoukin::Command2_Click()
{
    // An exclusive group can't be cleared by clicking, so OldSystem results only if the window
    // opened with neither button checked and none was picked.
    const int choice = Option2->isChecked()   ? Tariff::NormalSystem
                       : Option3->isChecked() ? Tariff::HighSpeedSystem
                                              : Tariff::OldSystem;
    // A refused choice or a failed save keeps the window open.
    if (ApplyTariffSystem(state_, choice))
        accept();
}

void ryoukin::Command1_Click()
{
    reject();
}
