// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The month against its budget: the bill so far and the estimate beside the
// budget, which of the budget's marks they pass, and how the window, the
// desktop notification and the report command say it.

#include "format/Table.h"
#include "tally/Estimate.h"

#include <QDate>
#include <QString>
#include <optional>

// The budget's marks, from the least: the bill so far reaches 80 % of the
// budget, the estimate passes it, the bill so far passes it.
enum class BudgetMark
{
    None,
    Reached80,
    EstimatePasses,
    BillPasses
};

struct BudgetStanding
{
    MonthKey Month;
    Currency Bill;                         // the whole bill so far
    std::optional<MonthEstimate> Estimate; // none for a month not begun
    qint64 Budget = 0;                     // whole yen; 0: none
    bool Reached80 = false;
    bool EstimatePasses = false;
    bool BillPasses = false;

    // The highest mark passed.
    BudgetMark Worst() const;
    bool Passed(BudgetMark mark) const;
};

BudgetStanding StandingOf(const TalliedMonth& month, QDate today, qint64 budget);

// The budget as typed into its dialog: whole yen, in half-width or full-width
// digits, grouped with commas or not, "円" after it or not; blank is 0, no
// budget. Nothing for anything else, or more than the largest budget.
std::optional<qint64> ParseBudgetInput(const QString& text);

// The report command's --alert line: "1996-05: 1,200 yen so far, 3,300 yen
// estimated, budget 3,000 yen: the estimate passes the budget".
QString AlertLine(const BudgetStanding& standing);

// The main window's status line: the month, the bill so far, the estimate and
// the budget.
QString BudgetStatusText(const BudgetStanding& standing);
// A mark said on the status line where no notification service answers.
QString BudgetMarkText(BudgetMark mark);
// The notification: what happened, then the month's amounts.
QString BudgetNoticeSummary(BudgetMark mark);
QString BudgetNoticeBody(const BudgetStanding& standing);
// The whole bill's window: the estimate and how it was made.
QString EstimateNoteText(const TalliedMonth& month, QDate today);

// The estimate view: per class the time and charge so far and projected, the
// fee, the telephone charges, the whole bill so far and estimated, the budget.
format::Table EstimateTable(const TalliedMonth& month, QDate today, qint64 budget);
