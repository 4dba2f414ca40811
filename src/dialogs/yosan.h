// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

// The month's budget for the whole bill, in yen; OK keeps it in the settings.
class yosan : public tk::Form
{
    Q_OBJECT
public:
    explicit yosan(AppState& state, QWidget* parent = nullptr);

    QLabel* Label1;        // names the field
    QLineEdit* Text1;      // the budget in yen; blank for none
    QLabel* Label2;        // 円
    QLabel* Label3;        // what the budget covers
    QPushButton* Command1; // OK
    QPushButton* Command2; // CANCEL

    void Command1_Click();
    void Command2_Click();

protected:
    void OnLoad() override;

private:
    AppState& state_;
};
