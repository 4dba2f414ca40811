// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/QtSurfaces.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

// The whole bill of the month of the last summary: each host's calls priced by
// its telephone rule set, each rule set's sum, the service charge and 総額.
class phonebill : public tk::Form
{
    Q_OBJECT
public:
    phonebill(AppState& state, const ShownMonth& shown, QWidget* parent = nullptr);

    QLabel* Label1;        // the month
    tk::QtGrid* Grid1;     // the table, its headings as the fixed row
    QLabel* Label2;        // the rule sets that were not found
    QLabel* Label3;        // the month's estimate
    QPushButton* Command1; // 閉じる
    QMenu* PopMenu;
    QAction* PopCopy;
    QAction* PopCsv;

    // Writes the month's figures into the table (again, when the main window has
    // carried the month on while this window is open).
    void ShowFigures();
    // Ctrl+C and コピー: the table, or its selected cells, under its headings.
    void CopyTable();
    void PopCsv_Click();

protected:
    void OnLoad() override;

private:
    AppState& state_;
    const ShownMonth& shown_;
};
