// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report's views: each builds a table from the tallied figures.

#include "core/AppState.h"
#include "format/Table.h"
#include "tally/Tally.h"
#include "toolkit/MemorySurfaces.h"

#include <functional>

namespace views {

using format::Table;

// What the views are built from: the loaded history, tallied a month at a time.
class ReportSource
{
public:
    ReportSource(AppState& state, int year, qint16 storedTariff, std::function<void(int)> damaged)
        : state_(state), year_(year), tariff_(storedTariff), damaged_(std::move(damaged))
    {}

    // Tallies a month of the year; state.Figures and the day tables then hold it.
    const MonthFigures& Tally(int month,
                              std::function<void(const AccountedConnection&)> accounted = {});
    const AppState& State() const { return state_; }
    int Year() const { return year_; }
    qint16 StoredTariff() const { return tariff_; }

private:
    AppState& state_;
    int year_;
    qint16 tariff_;
    std::function<void(int)> damaged_;
    tk::MemoryProgressBar bar_;
    tk::MemoryEventPump pump_;
};

// "1996年09月  料金体制 2": the month and the tariff system applied.
QString MonthTitle(const MonthFigures& f);

// The monthly view of figures already tallied (the year view reads it too).
Table MonthlyTableOf(const MonthFigures& f);
// The daily view of the month that state.Figures and the day tables hold.
Table DailyTableOf(const AppState& state);

Table MonthlyTable(ReportSource& source, int month);
Table DailyTable(ReportSource& source, int month);
Table CompareTable(ReportSource& source, int month);
Table ConnectionsTable(ReportSource& source, int month);
Table YearTable(ReportSource& source);

// The view the main window shows (state.ViewMode) of the month it last tallied,
// as the report's --format csv of that view: what the window's CSV file holds.
QByteArray ViewCsv(const AppState& state, bool cp932);

} // namespace views
