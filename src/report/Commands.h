// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command's modes, each a command of its own over the one option
// table: a report (of a month, a year or the graph), --check-rules, --help,
// --version; and a usage error, which says what was wrong.

#include "ReportOutput.h"

#include <QStringList>
#include <memory>

namespace report {

class Command
{
public:
    Command() = default;
    virtual ~Command() = default;
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    // Whether it makes a picture (--format png or svg): only then does the
    // program need a GUI application (QtGui, no widgets) for its fonts.
    virtual bool WantsPicture() const { return false; }
    virtual ReportOutput Run(const ReportEnvironment& env) const = 0;
};

// The command the arguments (without the program's name) ask for.
std::unique_ptr<Command> ParseCommand(const QStringList& arguments);

} // namespace report
