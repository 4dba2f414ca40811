// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command: loads a history file as the program does and prints one
// view of a month as text, tab-separated values or JSON.

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <memory>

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
    int ExitCode = 0; // 0 done, 1 history not loaded, 2 usage error
    QByteArray Out;   // UTF-8, LF
    QByteArray Err;
};

// One run of the command: its arguments (without the program's name) read once.
class ReportCommand
{
public:
    explicit ReportCommand(const QStringList& arguments);
    ~ReportCommand();
    ReportCommand(const ReportCommand&) = delete;
    ReportCommand& operator=(const ReportCommand&) = delete;

    // Whether it makes a picture (--format png or svg): only then does the
    // program need a GUI application (QtGui, no widgets) for its fonts.
    bool WantsPicture() const;
    ReportOutput Run(const ReportEnvironment& env) const;

    struct Options;

private:
    std::unique_ptr<Options> options_;
    QString error_; // a usage error, or ""
};

// The command run over its arguments in one call.
ReportOutput RunReport(const QStringList& arguments, const ReportEnvironment& env);
bool ReportWantsPicture(const QStringList& arguments);

// The usage, made from the command's options, views and forms.
QString ReportUsage();
// What a usage error ends with: where the whole usage is.
QString ReportTryHelp();
