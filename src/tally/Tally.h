// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The monthly scan: one month of the loaded lines tallied into the month's
// figures (AppState::Figures) and the shared day tables.

#include "HistoryRecord.h"
#include "core/AppState.h"
#include "toolkit/Surfaces.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// A line of the selected host and month as the scan accounted it.
struct AccountedConnection
{
    int Line = 0; // index into LineStore, from 0
    int Slot = 0; // host slot
    int Class = 0;
    RecordTimes Times;
    bool Night = false;
    // NIFTY-SERVE classes: the charge at the old tariff's rate for its window,
    // and the seconds of it beyond the high-speed allowance.
    Currency OldTariffCharge;
    Currency Extension;
    // The call's telephone charge, when its host's rule set was found.
    std::optional<Currency> Phone;
};

// Which month, as the main window's labels hold it: lines match as text.
struct MonthQuery
{
    QString YearText;  // "1996"
    QString MonthText; // "09"
    qint16 StoredTariff = 0;
};

// The event pump and the progress bar that the scan reports to.
struct ScanProgress
{
    tk::ProgressBar& Bar;
    tk::EventPump& Pump;
    // PerStep pumps events and sets the progress bar at every line-and-host
    // step and compares each line with every host name: the slow reference
    // that the benchmark measures against. Sliced is what the program runs.
    enum class Mode
    {
        Sliced,
        PerStep
    };
    Mode Scan = Mode::Sliced;
};

// Told of what the scan meets, in line order (each may be empty).
struct ScanSinks
{
    std::function<void(const AccountedConnection&)> Accounted;
    // A line of the selected host and month whose day or time values are
    // damaged was passed over (index into LineStore, from 0).
    std::function<void(int)> Damaged;
};

// The month's number from a label's text ("09" is 9); a text that is none gives 0.
int LabelNumber(const QString& text);

// Zeroes the figures and the tables of the last summary.
void ResetMonth(AppState& state);

// The twelve months of a year tallied in one pass over the lines, each line to
// its month: each month's figures are those of its own TallyMonth (without a
// window: no events run). Damaged lines are told month by month.
std::vector<std::unique_ptr<TalliedMonth>>
TallyYear(const AppState& state, int year, qint16 storedTariff, const ScanSinks& sinks = {});

// Carries the month of the last tally on over the lines stored after those it
// scanned (lines appended to the history since), with the running sums it left
// (the allowance meter, the old tariff's seconds): the figures are then those
// of a tally of every line at once. False when there is no month to carry on.
bool ContinueMonth(AppState& state, const ScanSinks& sinks = {});

// Tallies the month of the query over state's LineStore, HostTable and
// HostClass into state.Figures, DayTable, HostTime, the old tariff's day
// tables and the default graph slots, which it resets first. When the pump
// reports that no window is left, the scan stops and the figures are still
// finished from what it had (Figures.Abandoned). Returns !Abandoned.
bool TallyMonth(AppState& state, const MonthQuery& query, ScanProgress& progress,
                const ScanSinks& sinks = {});
