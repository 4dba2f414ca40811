// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

// Chooses the NIFTY-SERVE tariff system.
class ryoukin : public tk::Form
{
    Q_OBJECT
public:
    explicit ryoukin(AppState& state, QWidget* parent = nullptr);

    QLabel* Label1;
    // Option2 stands for the normal system and Option3 for the high-speed one; at most one is
    // checked.
    QRadioButton* Option2;
    QRadioButton* Option3;
    QPushButton* Command2;
    QPushButton* Command1;

protected:
    void OnLoad() override;

private:
    void Command2_Click();
    void Command1_Click();

    // Held by reference, so it must outlive the window; changed only through ApplyTariffSystem on
    // OK.
    AppState& state_;
};
