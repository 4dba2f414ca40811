// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The monthly scan: one month of the loaded lines tallied into a month's
// figures and day tables.

#include "HistoryRecord.h"
#include "core/Hosts.h"
#include "core/LoadedHistory.h"
#include "core/MonthFigures.h"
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

struct PhoneRules;

// What a tally reads: the loaded lines and their hosts, the month, the stored
// tariff system and the rule sets that price the hosts' calls (none: no call
// is priced).
struct TallyInput
{
    const LoadedHistory& History;
    const HostList& Hosts;
    MonthKey Month;
    qint16 StoredTariff = 0;
    const PhoneRules* Rules = nullptr;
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

// Zeroes a month's figures and tables.
void ResetMonth(TalliedMonth& month);

// Tallies the month of the input into month, which it resets first. When the
// pump reports that no window is left, the scan stops and the figures are
// still finished from what it had (Abandoned). Returns !Abandoned.
bool TallyMonth(const TallyInput& in, TalliedMonth& month, ScanProgress& progress,
                const ScanSinks& sinks = {});

// Carries a month tallied before on over the lines stored after those it
// scanned (lines appended to the history since), with the running sums it left
// (the allowance meter, the old tariff's seconds): the figures are then those
// of a tally of every line at once. False when the month is not the input's or
// there is none to carry on.
bool ContinueMonth(const TallyInput& in, TalliedMonth& month, const ScanSinks& sinks = {});

// The twelve months of the input's year tallied in one pass over the lines,
// each line to its month: each month's figures are those of its own TallyMonth
// (without a window: no events run). Damaged lines are told month by month.
std::vector<std::unique_ptr<TalliedMonth>> TallyYear(const TallyInput& in,
                                                     const ScanSinks& sinks = {});
