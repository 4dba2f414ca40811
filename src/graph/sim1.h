// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "toolkit/qt/Form.h"

#include <QHash>
#include <QLabel>
#include <QPushButton>

// The month's NIFTY-SERVE time priced under the old and the two new tariffs.
class sim1 : public tk::Form
{
    Q_OBJECT
public:
    sim1(AppState& state, const ShownMonth& shown, QWidget* parent = nullptr);

    // A label by its control name ("Label14(0)"); nullptr if there is none.
    QLabel* Control(const QString& name) const { return labels_.value(name); }
    QPushButton* Command1;

protected:
    void OnLoad() override;

private:
    void Command1_Click();
    // Ctrl+C: the table, headings and figures, to the clipboard.
    void CopyTable();
    // Each figure named by its place in the table and reachable with Tab.
    void SetAccessibleNames();

    AppState& state_;
    const ShownMonth& shown_;
    QHash<QString, QLabel*> labels_;
};
