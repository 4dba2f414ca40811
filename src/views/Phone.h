// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The whole bill: each host's calls priced by its telephone rule set, each rule
// set's sum, and the month's service charge, telephone charge and total.

#include "core/AppState.h"
#include "core/HostName.h"
#include "format/Table.h"

#include <QString>
#include <QVariantMap>
#include <array>

// The telephone view of a month: a row per host with a connection in the month
// and a rule set found, in slot order; a row per rule set; then the service
// charge (the monthly view's total), the telephone charge and 総額.
format::Table PhoneTable(const TalliedMonth& month, const HostList& hosts);

// The month's totals ("total" of the JSON documents), and with the telephone
// charges the telephone charge and the whole bill, service and telephone.
QVariantMap BillTotalRecord(const TalliedMonth& month, bool phone);

// Some host of the history is bound to a rule set in phone.dat.
bool AnyPhoneBinding(const AppState& state);

// The rule sets phone.dat names that were not found, as a sentence for the
// windows ("" when none is missing).
QString MissingRulesText(const TalliedMonth& month);
