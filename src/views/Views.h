// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The views whose tables are built from more than the month on show: the
// connections and the year, which tally as they go, and what the main window
// writes of the view it shows.

#include "core/AppState.h"
#include "format/Table.h"
#include "tally/HourProfile.h"
#include "tally/Tally.h"
#include "toolkit/MemorySurfaces.h"

#include <functional>

// What the report's views are built from: the loaded history, tallied a month
// at a time.
class ReportSource
{
public:
    ReportSource(const AppState& state, const PhoneRules* rules, int year, qint16 storedTariff,
                 std::function<void(int)> damaged)
        : state_(state), rules_(rules), year_(year), tariff_(storedTariff),
          damaged_(std::move(damaged))
    {}

    // Tallies a month of the year, which is then the source's month.
    const TalliedMonth& Tally(int month,
                              std::function<void(const AccountedConnection&)> accounted = {});
    // The month tallied last.
    const TalliedMonth& Month() const { return *month_; }
    // The twelve months of the year, tallied in one pass.
    std::vector<std::unique_ptr<TalliedMonth>> TallyYear() const;
    const AppState& State() const { return state_; }
    int Year() const { return year_; }
    qint16 StoredTariff() const { return tariff_; }
    // The rule sets read for the report (none when it read none).
    const PhoneRules* Rules() const { return rules_; }
    // The tariff classes the graph and the hours are limited to (none: as the
    // window opens, every class).
    const std::optional<ClassChoice>& Classes() const { return classes_; }
    void ChooseClasses(const std::optional<ClassChoice>& classes) { classes_ = classes; }
    // The budget the estimate is held against, in whole yen (0: none).
    qint64 Budget() const { return budget_; }
    void SetBudget(qint64 yen) { budget_ = yen; }

private:
    TallyInput Input(int month) const;

    const AppState& state_;
    const PhoneRules* rules_;
    int year_;
    qint16 tariff_;
    qint64 budget_ = 0;
    std::function<void(int)> damaged_;
    std::optional<ClassChoice> classes_;
    std::unique_ptr<TalliedMonth> month_ = MakeMonth();
    tk::MemoryProgressBar bar_;
    tk::MemoryEventPump pump_;
};

// Every connection of the month as the scan accounts it, then the classes' and
// the month's totals.
format::Table ConnectionsTable(ReportSource& source, int month);
// Each month of the year as the monthly view's totals row and the comparison's
// totals show it.
format::Table YearTable(ReportSource& source);
// The month by hour and weekday, of the source's classes; the source's month
// is then that month.
HourProfile TallyHours(ReportSource& source, int month);

// The view the main window shows (ViewMode) of the month it last tallied: the
// grid, the copy and the CSV file all come from it.
format::Table ShownViewTable(const ShownMonth& shown);
// That view as the report's --format csv of it: what the window's CSV file holds.
QByteArray ViewCsv(const ShownMonth& shown, bool cp932);
