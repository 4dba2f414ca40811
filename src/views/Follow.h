// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The main window following its history file: lines the terminal appends are
// brought into the month shown without moving the user's place.

#include "Monthly.h"
#include "core/AppState.h"
#include "tally/PhoneRules.h"

#include <QString>

// What a follow step did.
enum class Followed
{
    Nothing,  // no new line (or the file is gone: what is shown stays)
    Appended, // the month shown was carried on over the new lines
    Reloaded  // the file was replaced, cut or rewritten (loaded whole), or host.dat,
              // phone.dat or a rule set changed: the month was tallied again
};

// Reads what was appended to the history file and brings the view shown up to
// date: appended lines carry the month on (ContinueMonth) and the cells are
// written where they are, keeping the current cell, the selection and the
// scroll; a replaced or shortened file is loaded whole, as a new pick loads it,
// keeping the classes chosen but not registered of the hosts still there, and
// the month is tallied again in the view shown. No message appears, but the one
// of a load past 10,000 lines, once.
Followed FollowHistory(AppState& state, ShownMonth& shown, PhoneRuleSets& phone, MainSurfaces& ui);

// Brings the loaded history (and host.dat, phone.dat, the rule sets) up to the
// files as they are now, whatever the view shows: 再表示 then tallies from them.
void CatchUpHistory(AppState& state, PhoneRuleSets& phone);

// Writes the view shown anew from the month, cell by cell, where the grid has
// it; a daily view whose classes changed is laid out again.
void RefreshShownView(ShownMonth& shown, MainSurfaces& ui);
