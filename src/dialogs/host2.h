// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Binds the host in CurrentHost to a tariff class.
class host2 : public tk::Form
{
    Q_OBJECT
public:
    explicit host2(AppState& state, QWidget* parent = nullptr);

    QLabel* Label1;        // "ホスト"
    QLabel* Label2;        // the host's name
    QLabel* Label3;        // "ホスト名"
    QListWidget* List1;    // the classes; an item's row is its class
    QPushButton* Command1; // OK
    QPushButton* Command2; // CANCEL

    void Command1_Click();
    void Command2_Click();
    void List1_DblClick();

protected:
    void OnLoad() override;

private:
    void TakeSelectedClass();

    AppState& state_;
};
