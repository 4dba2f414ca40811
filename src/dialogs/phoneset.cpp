// SPDX-License-Identifier: GPL-3.0-or-later
#include "phoneset.h"

#include "core/PhoneFile.h"
#include "tally/PhoneRules.h"
#include "toolkit/paint/Fonts.h"
#include "toolkit/qt/FocusMark.h"
#include "views/DialogTexts.h"
#include "views/Phone.h"

#include <QFontMetrics>

// Binds hosts to telephone rule sets on a private copy of the host table. OnLoad reloads the rule
// sets, copies the state's hosts into edited_ and selects the first row, which makes ShowHost fill
// the combo box. ChooseRules writes each choice into the copy and redraws its row. OK moves the
// bindings to the state and saves them, while CANCEL just drops the copy.
phoneset::phoneset(AppState& state, PhoneRuleSets& phone, QWidget* parent)
    : tk::Form(parent), state_(state), phone_(phone)
{
    setWindowTitle(PhoneSetCaption());
    SetFixedSizeTwips(7200, 4800);
    // The fixed 9-point Gothic of the other windows' lists.
    setFont(tk::NamedFont(tk::MsGothic(), 9));

    Label1 = new QLabel(PhoneSetHostsLabel(), this);
    List1 = new QListWidget(this);
    Label2 = new QLabel(PhoneSetRulesLabel(), this);
    Combo1 = new QComboBox(this);
    Label3 = new QLabel(PhoneSetNote(), this);
    Command1 = new QPushButton(OkText(), this);
    Command2 = new QPushButton(CancelText(), this);
    Place(Label1, 120, 120, 6960, 255);
    Place(List1, 120, 420, 6960, 2760);
    Place(Label2, 120, 3300, 2160, 315);
    Place(Combo1, 2280, 3270, 4800, 375);
    Place(Label3, 120, 3780, 6960, 255);
    Place(Command1, 2280, 4260, 1200, 375);
    Place(Command2, 3720, 4260, 1200, 375);

    // Each label names its control for a screen reader, and its key moves there.
    Label1->setBuddy(List1);
    Label2->setBuddy(Combo1);
    // Qt names a combo box by its value, a list by nothing.
    List1->setAccessibleName(PhoneSetHostsName());
    SetCancelButton(Command2);
    SetDefaultButton(Command1);

    connect(List1, &QListWidget::currentRowChanged, this, &phoneset::ShowHost);
    // The activated signal comes only from the user. With currentIndexChanged, refilling the box
    // in ShowHost would write its passing values back into the host's binding.
    connect(Combo1, &QComboBox::activated, this, &phoneset::ChooseRules);
    connect(Command1, &QPushButton::clicked, this, &phoneset::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &phoneset::Command2_Click);
}

QString phoneset::RowText(int slot) const
{
    const QString& rules = edited_[slot].Rules;
    return ShownHostName(edited_[slot].Name) + QStringLiteral("　：　") +
           (rules.isEmpty() ? PhoneNoRules() : rules);
}

void phoneset::OnLoad()
{
    CentreOnScreen();
    // The folders are read again: a rule set put there since shows at once.
    if (const QString message = ReloadPhoneRules(state_, phone_); !message.isEmpty())
        state_.Msg.Show(message, tk::MsgStyle::OkExclamation);
    // The copy must be made before the rows are built and before a row becomes current, since
    // RowText and ShowHost both read it.
    edited_ = state_.HostTable;
    // Room above and below the characters for the focus mark of the current row.
    const QFontMetrics metrics(List1->font());
    const int rowHeight = tk::RowPixelsForMark(List1->font());
    for (int slot = 0; slot < edited_.Count(); ++slot) {
        auto* item = new QListWidgetItem(RowText(slot), List1);
        item->setSizeHint(QSize(metrics.horizontalAdvance(item->text()) + 8, rowHeight));
    }
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    else
        Combo1->setEnabled(false);
    List1->setFocus();
}

// Rebuilds the box for the host in this row. The box is cleared first, so with no valid row, such
// as -1, it stays empty.
void phoneset::ShowHost(int row)
{
    Combo1->clear();
    if (!edited_.Has(row))
        return;
    const PhoneRules* known = phone_.Get();
    Combo1->addItem(PhoneNoRules(), QString());
    for (const QString& name : known ? known->Names() : QStringList())
        Combo1->addItem(name, name);
    const QString& bound = edited_[row].Rules;
    // A bound name that is not among the known sets still gets an entry, marked broken or missing,
    // with the plain name as its data. The host's present binding thus stays visible and is kept
    // unless the user picks another.
    if (!bound.isEmpty() && Combo1->findData(bound) < 0)
        Combo1->addItem(known && known->FindBroken(bound) ? PhoneBrokenRules(bound)
                                                          : PhoneMissingRules(bound),
                        bound);
    // A lookup that finds nothing gives -1, which becomes 0, the entry for no rule set.
    Combo1->setCurrentIndex(std::max(0, Combo1->findData(bound)));
}

void phoneset::ChooseRules(int index)
{
    const int row = List1->currentRow();
    if (!edited_.Has(row) || index < 0)
        return;
    edited_[row].Rules = Combo1->itemData(index).toString();
    List1->item(row)->setText(RowText(row));
}

void phoneset::Command1_Click()
{
    // SavePhoneFile is handed the state, so the choices have to be in it before the call. This
    // copy is what puts the old bindings back if saving fails.
    const HostList before = state_.HostTable;
    TakeRules(edited_);
    const QString failure = SavePhoneFile(state_);
    if (!failure.isEmpty()) {
        // Nothing changes: the choices stay here for another try or CANCEL.
        TakeRules(before);
        state_.Msg.Show(failure, tk::MsgStyle::OkExclamation);
        return;
    }
    state_.RefreshFlag = Refresh::Rebuild;
    accept();
}

// Copies the rule set names slot by slot and leaves the hosts' other fields alone. It ends with
// the shorter list: from 5 hosts into 3, only slots 0 to 2 are written.
void phoneset::TakeRules(const HostList& from)
{
    for (int slot = 0; slot < from.Count() && state_.HostTable.Has(slot); ++slot)
        state_.HostTable[slot].Rules = from[slot].Rules;
}

void phoneset::Command2_Click()
{
    reject();
}
