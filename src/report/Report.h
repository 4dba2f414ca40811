// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command: loads a history file as the program does and prints one
// view of a month as text, tab-separated values or JSON.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace tk {
class MemoryGrid;
}

struct ReportEnvironment
{
    // The program's folder: host.dat lives there unless --host-dat names one.
    QString ProgramDir;
    // The settings file; "" means the user's settings store.
    QString SettingsFile;
    // Standard output is a terminal: a picture is refused there.
    bool OutIsTerminal = false;
};

struct ReportOutput
{
    int ExitCode = 0; // 0 done, 1 history not loaded, 2 usage error
    QByteArray Out;   // UTF-8, LF
    QByteArray Err;
};

// arguments: the command line without the program's name.
ReportOutput RunReport(const QStringList& arguments, const ReportEnvironment& env);

QString ReportUsage();

// Whether the arguments ask for a picture (--format png or svg): only then does
// the program need the windows' drawing and a GUI application.
bool ReportWantsPicture(const QStringList& arguments);

// The TSV form of a grid: every row, its cells joined by TAB, each row ended by LF.
QString GridTsv(const tk::MemoryGrid& grid);
