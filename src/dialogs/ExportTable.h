// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows hand out of a view: its texts to the clipboard, its table to
// a CSV file the user names.

#include "core/AppState.h"
#include "format/Table.h"

#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QMenu;

namespace tk {
class QtGrid;
}

// The rows (headings first) as TSV and as an HTML table, which spreadsheets paste.
void CopyRowsToClipboard(const QList<QStringList>& rows);

// Asks where to save the table as CSV (UTF-8 or the system's code page),
// suggesting fileName in the folder last saved to, and saves it; a failure is
// told, naming the file.
void SaveTableAsCsv(AppState& state, const format::Table& table, const QString& fileName);

// The grid's popup menu: at the pointer on the right button, and at the current
// cell on the Menu key or Shift+F10, where first is ready for Enter.
void OfferGridPopup(tk::QtGrid& grid, QMenu& menu, QAction* first);
