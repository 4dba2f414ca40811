#pragma once

#include "core/AppState.h"
#include "toolkit/Surfaces.h"

#include <functional>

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
};

// Tallies the month of Label1/Label3 into the shared tables and writes the
// monthly view into Grid1.
void ShowMonthly(AppState& state, MainSurfaces& ui);
