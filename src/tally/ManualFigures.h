// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures that the help manual quotes (rates, fees, the night window, the
// allowance, the months of the old tariff), written from the tariff rules so
// that the manual cannot drift from what the program charges.

#include <QMap>
#include <QString>

// Each figure by the name that the manual's pages use as {{Name}}.
QMap<QString, QString> ManualFigures();

// Replaces every {{Name}} in page by its figure. False when a name has no
// figure or a {{ is not closed; error then names it and page is unchanged.
bool FillManualPage(QString& page, const QMap<QString, QString>& figures, QString& error);
