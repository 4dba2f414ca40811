// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command's options: each view and form named once, one parse of the
// command line, and the usage made from them.

#include "Report.h"
#include "format/Forms.h"
#include "picture/GraphPicture.h"
#include "views/GraphScale.h"
#include "views/Views.h"

#include <QString>
#include <QStringList>
#include <optional>

// A view by the name --view takes. The year view covers a year; the graph is
// drawn, not tabled.
struct ReportView
{
    QString Name;
    bool OneMonth; // a month (this one unless --month names another); the year view refuses it
    format::Table (*Build)(ReportSource&, int month);
    QString Meaning; // as --help says it
};

struct ReportCommand::Options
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
    QStringList CheckRules; // --check-rules: the rule set files
    bool Help = false;
    bool Version = false;
};

// Reads the arguments (without the program's name) into o: "" when they are
// complete, else what is wrong, as a usage error says it.
QString ParseReportOptions(const QStringList& args, ReportCommand::Options& o);

// The usage: the command's ways, each option as the parser knows it.
QString UsageText();
// The usage, then every option, view and form with its meaning.
QString HelpText();
