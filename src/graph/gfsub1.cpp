// SPDX-License-Identifier: GPL-3.0-or-later
#include "gfsub1.h"

#include "LabelStyle.h"
#include "toolkit/paint/Fonts.h"
#include "views/GraphScale.h"
#include "views/GraphTexts.h"

// Lets the user tick tariff classes for the graph and passes the ticks to ApplyGraphSelection. The
// constructor makes one hidden box per class, and OnLoad shows those the month's figures contain.
// OK closes the dialog only when the selection is applied; cancel closes it without calling
// ApplyGraphSelection at all. The month and the two scale captions are held by reference, so they
// must outlive the dialog.
gfsub1::gfsub1(AppState& state, ShownMonth& shown, tk::Caption& label2, tk::Caption& label3,
               QWidget* parent)
    : tk::Form(parent), state_(state), shown_(shown), label2_(label2), label3_(label3)
{
    setObjectName(QStringLiteral("gfsub1"));
    setWindowTitle(graph::Gfsub1Caption());
    SetFixedSizeTwips(4515, 3360);

    graph::LabelLook prompt;
    prompt.Text = tk::MakeRgb(0, 0, 255);
    prompt.Back = tk::MakeRgb(255, 255, 255);
    prompt.Border = true;
    prompt.Align = Qt::AlignCenter;
    Label2 = graph::MakeLabel(this, QStringLiteral("Label2"), graph::Gfsub1Prompt(), prompt, 60,
                              240, 3435, 255);
    Label2->setFont(tk::NamedFont(tk::MsPGothic(), 9, true));

    const auto captions = graph::ClassBoxCaptions();
    for (int i = 0; i < RatedClasses; ++i) {
        Check1[i] = new QCheckBox(captions[i], this);
        Check1[i]->setObjectName(QStringLiteral("Check1(%1)").arg(i));
        // Boxes stand 300 apart, so class 2 sits at 660 + 600 = 1260. A class that stays hidden
        // leaves its gap, as the others do not move up.
        Place(Check1[i], 120, 660 + 300 * i, 3495, 255);
        Check1[i]->setVisible(false);
    }

    Command1 = new QPushButton(OkText(), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    Place(Command1, 3660, 240, 855, 315);
    Command2 = new QPushButton(CancelText(), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    Place(Command2, 3660, 660, 855, 315);
    Command1->setAutoDefault(false);
    Command2->setAutoDefault(false);
    SetCancelButton(Command2);
    SetDefaultButton(Command1);

    graph::LabelLook note;
    note.Text = tk::MakeRgb(255, 0, 0);
    note.Back = tk::PaletteColour(7);
    note.Border = true;
    note.Align = Qt::AlignCenter;
    Label1 = graph::MakeLabel(this, QStringLiteral("Label1"), graph::Gfsub1Note(), note, 120, 3000,
                              3915, 255);

    connect(Command1, &QPushButton::clicked, this, &gfsub1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &gfsub1::Command2_Click);
}

void gfsub1::OnLoad()
{
    CentreOnScreen();
    for (int i = 0; i < RatedClasses; ++i)
        if (shown_.Figures.ClassPresent[i] == 1)
            Check1[i]->setVisible(true);
}

void gfsub1::Command1_Click()
{
    // The index is the tariff class throughout: in Check1, in ClassPresent and in this array.
    GraphClassBoxes checked{};
    for (int i = 0; i < RatedClasses; ++i)
        checked[i] = Check1[i]->isChecked();
    // On false the dialog stays open with its ticks as they are, so the user can change them and
    // press OK again.
    if (ApplyGraphSelection(state_, shown_, checked, label2_, label3_))
        accept();
}

void gfsub1::Command2_Click()
{
    reject();
}
