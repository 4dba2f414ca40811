// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// The known hosts with their tariff classes; writes host.dat.
class host1 : public tk::Form
{
    Q_OBJECT
public:
    explicit host1(AppState& state, QWidget* parent = nullptr);

    QLabel* Label1;        // "ホスト", over the names
    QLabel* Label2;        // "ホスト名", over the classes
    QListWidget* List1;    // row k is host slot k
    QPushButton* Command1; // ＯＫ
    QPushButton* Command2; // 登録
    QPushButton* Command3; // CANCEL

    void List1_DblClick();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void OnLoad() override;
    void OnActivate() override;
    // The title bar's close and Alt+F4 act as CANCEL, warning included.
    void closeEvent(QCloseEvent* event) override;
    // Enter on a host row opens its class, as a double-click does.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Closes after the warning when RefreshFlag holds warnFlag.
    void CloseWarning(qint16 warnFlag);

    AppState& state_;
};
