// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"

// The tariff-system dialog's OK with option `choice` selected
// (Tariff::NormalSystem, Tariff::HighSpeedSystem, or Tariff::OldSystem for none). None selected:
// nothing happens (false). Otherwise "kakin" is saved; only once it is saved are TariffSystem and
// RefreshFlag set (true). A failed save is told to the user and changes nothing (false), since the
// next summary would read the old stored value anyway.
bool ApplyTariffSystem(AppState& state, int choice);

// The message shown when "kakin" cannot be saved.
QString TariffSaveFailedText();
