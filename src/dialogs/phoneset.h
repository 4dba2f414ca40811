// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "tally/PhoneRules.h"
#include "toolkit/qt/Form.h"

#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <array>

// Which telephone rule set prices each host's calls; OK writes phone.dat.
class phoneset : public tk::Form
{
    Q_OBJECT
public:
    phoneset(AppState& state, PhoneRuleSets& phone, QWidget* parent = nullptr);

    QLabel* Label1;        // over the hosts
    QListWidget* List1;    // row k is host slot k
    QLabel* Label2;        // beside the rule sets
    QComboBox* Combo1;     // the rule set of the host chosen: （なし） and those found
    QLabel* Label3;        // where rule sets are kept
    QPushButton* Command1; // OK
    QPushButton* Command2; // CANCEL

    void Command1_Click();
    void Command2_Click();

protected:
    void OnLoad() override;

private:
    // The list's row of a host: its name and its rule set.
    QString RowText(int slot) const;
    void ShowHost(int row);
    void ChooseRules(int index);

    // Each host's rule set (as edited) into the state's hosts.
    void TakeRules(const HostList& from);

    AppState& state_;
    PhoneRuleSets& phone_;
    // The hosts with the bindings being edited: written to the state only by OK.
    HostList edited_;
};
