// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>

class QWindow;

// The start-up picture: no border, not in the task bar, gone after five seconds.
class splash : public tk::Form
{
    Q_OBJECT
public:
    explicit splash(AppState& state, QWidget* parent = nullptr);

    QLabel* Picture1; // the start-up picture at the top-left corner
    QTimer* Timer1;   // 5000 ms, single shot, started by the load step

    void Timer1_Timer();

    // Shows the picture over window once window is on the screen (first
    // exposed; window has been shown), unless a message box or dialog has
    // come up by then: the picture never keeps the window from mapping.
    void ShowOnceExposed(QWidget& window);

protected:
    void OnLoad() override;
    // A message box or dialog that comes up while the picture is shown (the
    // start-up's warnings) would open under it: the picture goes at once.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowUnlessModal();
    // The window whose first exposure ShowOnceExposed waits for.
    QPointer<QWindow> awaited_;
};
