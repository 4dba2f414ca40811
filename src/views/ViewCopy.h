// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the main window takes out of the view it shows: the copy's texts and the
// CSV file's name, from the month's figures.

#include "core/AppState.h"
#include "format/CopyTable.h"

#include <QList>
#include <QStringList>
#include <optional>

// The view shown (state.ViewMode) as texts, its heading row first: the monthly
// view under MonthlyHeadings(), the daily view with its own heading row.
QList<QStringList> ShownViewRows(const ShownMonth& shown);

// A block of the grid's cells as a block of ShownViewRows: the monthly grid has
// its headings outside, above its first row.
tk::CellRange GridToView(const ShownMonth& shown, const tk::CellRange& grid);

// "kelbrin-1996-09.csv", the daily view "kelbrin-1996-09-daily.csv".
QString CsvFileName(const ShownMonth& shown);
