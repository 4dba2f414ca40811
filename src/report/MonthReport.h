// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report of a month (or a year, or the graph): the history loaded as the
// program loads it, its warnings, one view in one form.

#include "ReportOptions.h"
#include "ReportOutput.h"

namespace report {

ReportOutput RunMonthReport(const ReportOptions& options, const ReportEnvironment& env);
// --alert: the month of the options against the budget (--budget or the
// program's setting) in one line, with its exit status.
ReportOutput RunAlert(const ReportOptions& options, const ReportEnvironment& env);

} // namespace report
