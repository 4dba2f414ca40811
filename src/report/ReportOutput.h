// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a run of the report command starts from and what it gives back.

#include <QByteArray>
#include <QDate>
#include <QString>

struct ReportEnvironment
{
    // The program's folder: host.dat lives there unless --host-dat names one.
    QString ProgramDir;
    // The settings file; "" means the user's settings store.
    QString SettingsFile;
    // Standard output is a terminal: a picture is refused there.
    bool OutIsTerminal = false;
    // Today, whose year and month a report without --year and --month tallies;
    // invalid means the clock's.
    QDate Today{};
};

struct ReportOutput
{
    int ExitCode = 0; // 0 done, 1 history not loaded, 2 usage error, 3 and 4 over budget
    QByteArray Out;   // UTF-8, LF
    QByteArray Err;
};

namespace report {

// The exit statuses.
constexpr int Done = 0;
constexpr int LoadError = 1;
constexpr int UsageError = 2;
// --alert: the estimate passes the budget, the bill so far passes it.
constexpr int EstimateOverBudget = 3;
constexpr int BillOverBudget = 4;

// Warnings of one kind name this many lines, then how many more there are.
constexpr int NamedLines = 10;

inline ReportOutput Failed(int code, const QString& err)
{
    return {code, {}, err.toUtf8()};
}

} // namespace report
