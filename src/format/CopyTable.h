// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a copy from a window carries: a view's texts with its headings as the
// first row, as tab-separated text and as an HTML table, which spreadsheets
// paste into cells. The windows hand it texts made from their figures, never
// texts read back from a control.

#include "toolkit/Surfaces.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace tk {

// The copy of a view: the heading row cut to the range's columns, then the
// range's rows; without a range the whole view less its trailing empty rows.
QList<QStringList> CopiedRows(const QList<QStringList>& view,
                              const std::optional<CellRange>& range = std::nullopt);

// Cells joined by TAB, rows ended by LF; a TAB, CR or LF inside a cell becomes
// a blank, so that every cell stays in its place.
QString CopiedTsv(const QList<QStringList>& rows);
// One HTML table, the first row as headings; the texts escaped, their blanks kept.
QString CopiedHtml(const QList<QStringList>& rows);

} // namespace tk
