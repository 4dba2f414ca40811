// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "HistoryRecord.h"
#include "core/AppState.h"
#include "toolkit/MemorySurfaces.h"
#include "toolkit/Surfaces.h"

#include <functional>
#include <optional>

// A line of the selected host and month as the scan accounted it.
struct AccountedConnection
{
    int Line = 0; // index into LineStore, from 0
    int Slot = 0; // host slot
    int Class = 0;
    RecordTimes Times;
    bool Night = false;
    // Classes 1 and 2: the charge at the old tariff's rate for its window, and
    // the seconds of it beyond the high-speed allowance.
    Currency OldTariffCharge;
    Currency Extension;
};

// What the monthly summary and the daily view work on: the main window's
// controls, or in-memory ones for the tests and the report command.
struct MainSurfaces
{
    tk::Caption& Label1;   // the year
    tk::Caption& Label3;   // the month, two digits
    tk::Caption& Command3; // the view toggle
    tk::Grid& Grid1;
    tk::ProgressBar& Bar1;
    tk::EventPump& Pump;
    // Mouse pointer back to the default (may be empty).
    std::function<void()> DefaultPointer;
    // Called with true when a scan starts and false when it ends, so that the
    // window can hold back the commands that would change the tables under it.
    std::function<void(bool)> ScanRunning;
    // A line of the selected host and month whose day or time values are
    // damaged was passed over (index into LineStore, from 0).
    std::function<void(int)> DamagedLine;
    // The stored tariff system to use instead of the setting "kakin".
    std::optional<qint16> TariffSetting;
    // PerStep pumps events and sets the progress bar at every line-and-host
    // step and compares each line with every host name: the slow reference
    // that the benchmark measures against. Sliced is what the program runs.
    enum class Scan
    {
        Sliced,
        PerStep
    };
    Scan ScanMode = Scan::Sliced;
    // Told of every connection that the scan accounts, in line order (may be empty).
    std::function<void(const AccountedConnection&)> Accounted = {};
};

// The text that names a class's row in the monthly view ("" for a class without one).
QString MonthlyClassLabel(int cls);

// Tallies the month of Label1/Label3 into the shared tables and writes the
// monthly view into Grid1. Returns at once while a scan is running. When the
// pump reports that no window is left, the scan stops, the tables are still
// finished, and no surface is touched again (ScanRunning(false) still comes
// when the scan ends).
void ShowMonthly(AppState& state, MainSurfaces& ui);

// The main window's controls in memory: the report command, the tests and the
// benchmarks run the summary and the daily view over them.
struct MemoryMainWindow
{
    MemoryMainWindow() = default;
    MemoryMainWindow(const MemoryMainWindow&) = delete;
    MemoryMainWindow& operator=(const MemoryMainWindow&) = delete;

    tk::MemoryCaption Label1, Label3, Command3;
    tk::MemoryGrid Grid1;
    tk::MemoryProgressBar Bar1;
    tk::MemoryEventPump Pump;
    MainSurfaces Ui{Label1, Label3, Command3, Grid1, Bar1, Pump, {}, {}, {}, {}};
};
