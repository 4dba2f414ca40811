// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command: loads a history file as the program does and prints one
// view of a month as text, tab-separated values, CSV, JSON or a picture; or
// checks rule sets.

#include "ReportOutput.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace report {
class Command;
}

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

private:
    std::unique_ptr<report::Command> command_;
};

// The command run over its arguments in one call.
ReportOutput RunReport(const QStringList& arguments, const ReportEnvironment& env);
bool ReportWantsPicture(const QStringList& arguments);

// The usage, made from the command's options, views and forms.
QString ReportUsage();
// What a usage error ends with: where the whole usage is.
QString ReportTryHelp();
