// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The options of a report of a month (or a year, or the graph), read from the
// command line against the option table.

#include "ReportTables.h"
#include "views/GraphScale.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace report {

struct ReportOptions
{
    // Without them, today's year and month.
    std::optional<int> Year;
    std::optional<int> Month;
    std::optional<qint16> Tariff;
    QString HostDat;
    const ReportView* View = nullptr; // the monthly view unless --view names another
    format::Form Format = format::Form::Text;
    std::optional<GraphPictureForm> Picture; // --format png or svg
    std::optional<GraphClassBoxes> Classes;
    int Scale = 1;
    format::Encoding Encoding = format::Encoding::Utf8;
    QString History; // "" for the program's own (its setting)
    QString Output;  // "" for standard output
    QString PhoneDat;
    QStringList RuleDirs;
    std::optional<qint64> Budget; // --budget; without it the program's setting
};

// Reads the parsed command line into o: "" when it is complete, else what is
// wrong, as a usage error says it.
QString ParseReportOptions(const Parser& p, ReportOptions& o);

} // namespace report
