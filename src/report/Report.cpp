// SPDX-License-Identifier: GPL-3.0-or-later
#include "Report.h"

#include "Commands.h"
#include "ReportUsage.h"

// ParseCommand picks the command from the arguments here, once, so WantsPicture and Run answer
// from the same reading.
ReportCommand::ReportCommand(const QStringList& arguments)
    : command_(report::ParseCommand(arguments))
{}

// Defined here, where Commands.h is included: the header only forward-declares report::Command,
// and unique_ptr needs the whole type to delete it.
ReportCommand::~ReportCommand() = default;

bool ReportCommand::WantsPicture() const
{
    return command_->WantsPicture();
}

ReportOutput ReportCommand::Run(const ReportEnvironment& env) const
{
    return command_->Run(env);
}

ReportOutput RunReport(const QStringList& arguments, const ReportEnvironment& env)
{
    return ReportCommand(arguments).Run(env);
}

bool ReportWantsPicture(const QStringList& arguments)
{
    return ReportCommand(arguments).WantsPicture();
}

QString ReportUsage()
{
    return report::UsageText();
}

QString ReportTryHelp()
{
    return report::TryHelpText();
}
