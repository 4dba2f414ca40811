// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"
#include "format/Table.h"
#include "tally/Tally.h"
#include "toolkit/MemorySurfaces.h"
#include "toolkit/Surfaces.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

// What the monthly summary and the daily view work on: the main window's
// controls, or in-memory ones for the tests and the benchmarks.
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
    ScanProgress::Mode ScanMode = ScanProgress::Mode::Sliced;
};

// The monthly view's grid: 4 columns and 10 rows, each row 200 twips high.
constexpr int MonthlyGridCols = 4;
constexpr int MonthlyGridRows = 10;
constexpr int GridRowTwips = 200;

// The words of the heading label over the monthly view, one per column.
QStringList MonthlyHeadings();
// What a screen reader calls the grid in the monthly view, without the month.
QString MonthlyViewName();
// "1996年09月": the month of figures, as the grid's name ends.
QString MonthName(const MonthFigures& f);

// The text that names a class's row in the monthly view ("" for a class without one).
QString MonthlyClassLabel(int cls);

// "1996年09月  料金体制 2": the month and the tariff system applied.
QString MonthTitle(const MonthFigures& f);

// The monthly view: the grid's rows (the class rows, the fee row and the
// totals row, or the one no-data row, then empty rows to the grid's 10) under
// its four shown columns, and per row its figures for CSV and JSON.
format::Table MonthlyTable(const MonthFigures& f);

// The month's totals as every JSON document holds them ("total"): seconds,
// connections and the service's charge, fees included.
QVariantMap MonthTotalRecord(const MonthFigures& f);

// What a screen reader is told of the monthly grid: its view and month, its
// headings, each row by its first cell.
void NameMonthlyGrid(const format::Table& table, const MonthFigures& month, tk::Grid& grid);

// Tallies the month of Label1/Label3 into the month shown, its calls priced by
// rules, and writes the monthly view into Grid1. Returns at once while a scan
// is running. When the pump reports that no window is left, the scan stops, the
// month is still finished, and no surface is touched again (ScanRunning(false)
// still comes when the scan ends).
void ShowMonthly(AppState& state, ShownMonth& shown, MainSurfaces& ui,
                 const PhoneRules* rules = nullptr);
// The same for the month of key, whatever the labels show (the follower
// tallies the month shown again).
void ShowMonth(AppState& state, ShownMonth& shown, const MonthKey& key, MainSurfaces& ui,
               const PhoneRules* rules);

// The main window's controls in memory: the tests and the benchmarks run the
// summary and the daily view over them.
struct MemoryMainWindow
{
    MemoryMainWindow() = default;
    MemoryMainWindow(const MemoryMainWindow&) = delete;
    MemoryMainWindow& operator=(const MemoryMainWindow&) = delete;

    // The month the window shows.
    std::unique_ptr<ShownMonth> Shown = MakeShownMonth();
    tk::MemoryCaption Label1, Label3, Command3;
    tk::MemoryGrid Grid1;
    tk::MemoryProgressBar Bar1;
    tk::MemoryEventPump Pump;
    MainSurfaces Ui{Label1, Label3, Command3, Grid1, Bar1, Pump, {}, {}, {}, {}};
};
