// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window's word on the budget: its status line for the month shown,
// and the alert when the month that holds today passes one of the budget's
// marks. Each mark is said once per month and budget, and what was said is kept
// in the settings, so that a restart does not say it again.

#include "Budget.h"
#include "core/AppState.h"
#include "toolkit/Notifier.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// The settings' record of the marks said ("1996-05/3000:80,estimate"), read
// and written: the marks it holds for this month and budget (none when it is
// of another, or damaged), and the record of these.
QList<BudgetMark> SaidMarks(const QString& record, const MonthKey& month, qint64 budget);
QString SaidRecord(const MonthKey& month, qint64 budget, const QList<BudgetMark>& marks);

class BudgetWatch
{
public:
    BudgetWatch(AppState& state, tk::Notifier& notifier) : state_(state), notifier_(notifier) {}
    BudgetWatch(const BudgetWatch&) = delete;
    BudgetWatch& operator=(const BudgetWatch&) = delete;

    // The month shown was tallied or carried on, or the budget may have
    // changed: the status line anew, and the alert of a mark newly passed.
    void Update(const TalliedMonth& month);
    // The figures, and on a second line a mark that no notification service took.
    QString StatusText() const;
    // Told when the status line changes on its own: a notice went unanswered.
    void OnChanged(std::function<void()> changed) { changed_ = std::move(changed); }

private:
    void Alert(const BudgetStanding& standing, BudgetMark mark);

    AppState& state_;
    tk::Notifier& notifier_;
    QString figures_;
    // The mark shown instead of a notification, for its month and budget.
    QString mark_;
    MonthKey markMonth_;
    qint64 markBudget_ = 0;
    // What this run has said, should the settings not keep it.
    QString said_;
    std::function<void()> changed_;
    // An answer that comes after the watch has gone finds it gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};
