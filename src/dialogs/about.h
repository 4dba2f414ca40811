// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

// The program's name and version; OK is the only way out.
class about : public tk::Form
{
    Q_OBJECT
public:
    explicit about(AppState& state, QWidget* parent = nullptr);

    QLabel* Image1;        // the program's icon
    QLabel* Label1;        // "Kelbrin32 Tally"
    QLabel* Label2;        // "Ver " and AppVersion
    QPushButton* Command1; // OK
    QFrame* Line1;         // the rule below them
    QLabel* Label3;        // where host.dat, test.txt and the settings live

    void Command1_Click();

protected:
    void OnLoad() override;
    void closeEvent(QCloseEvent* event) override;

private:
    AppState& state_;
    bool closing_ = false;
};
