// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A view's table as a grid shows it.

#include "format/Table.h"
#include "toolkit/Surfaces.h"

#include <QList>
#include <QStringList>

// Writes rows into the grid's cells from its first row (a cell past the rows is
// emptied): what the grid holds besides, its current cell, its selection and
// its scroll, stays as it was.
void WriteGridRows(const QList<QStringList>& rows, tk::Grid& grid);

// The table's shown rows (without its heading row) into the grid.
void WriteShownRows(const format::Table& table, tk::Grid& grid);
