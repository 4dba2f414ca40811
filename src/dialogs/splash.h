// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QLabel>
#include <QTimer>

// The start-up picture: no border, not in the task bar, gone after five seconds.
class splash : public tk::Form
{
    Q_OBJECT
public:
    explicit splash(AppState& state, QWidget* parent = nullptr);

    QLabel* Picture1; // the start-up picture at the top-left corner
    QTimer* Timer1;   // 5000 ms, single shot, started by the load step

    void Timer1_Timer();

protected:
    void OnLoad() override;
    // A message box or dialog that comes up while the picture is shown (the
    // start-up's warnings) would open under it: the picture goes at once.
    bool eventFilter(QObject* watched, QEvent* event) override;
};
