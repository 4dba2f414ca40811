// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/Surfaces.h"
#include "toolkit/qt/Form.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <array>

// Chooses up to four tariff classes for the graph. label2 and label3 are the
// graph's scale texts, which OK sets.
class gfsub1 : public tk::Form
{
    Q_OBJECT
public:
    gfsub1(AppState& state, ShownMonth& shown, tk::Caption& label2, tk::Caption& label3,
           QWidget* parent = nullptr);

    QLabel* Label2;
    std::array<QCheckBox*, RatedClasses> Check1{};
    QPushButton* Command1;
    QPushButton* Command2;
    QLabel* Label1;

protected:
    void OnLoad() override;

private:
    void Command1_Click();
    void Command2_Click();

    AppState& state_;
    ShownMonth& shown_;
    tk::Caption& label2_;
    tk::Caption& label3_;
};
