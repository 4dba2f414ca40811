// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"

#include <QString>

// Appends one line (text, CR LF, CP932) to test.txt, opening and closing the
// file each time. False when it could not be written.
bool AppendTrace(const AppState& state, const QString& text);
// A number line: one space, the digits, one space (" 1 "); a negative
// number puts its "-" in place of the first space ("-1 ").
bool AppendTraceNumber(const AppState& state, qint64 value);
