// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A view's table as the main window's grid shows it.

#include "format/Table.h"
#include "toolkit/Surfaces.h"

// Writes the table's shown rows into the grid's cells, row by row from the
// grid's first row; empty texts are left as the grid has them.
void WriteShownRows(const format::Table& table, tk::Grid& grid);
