// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// A host is named by the first 20 characters of its history lines (fewer when
// the line is shorter); host.dat and the tally compare names of this length.
constexpr qsizetype HostNameLength = 20;
