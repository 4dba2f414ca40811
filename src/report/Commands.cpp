// SPDX-License-Identifier: GPL-3.0-or-later
#include "Commands.h"

#include "MonthReport.h"
#include "ReportOptions.h"
#include "ReportTables.h"
#include "ReportUsage.h"

#include "tally/PhoneRules.h"
#include "tally/RuleSet.h"

using namespace Qt::StringLiterals;

namespace report {

namespace {

class UsageErrorCommand : public Command
{
public:
    explicit UsageErrorCommand(QString error) : error_(std::move(error)) {}
    ReportOutput Run(const ReportEnvironment&) const override
    {
        return Failed(UsageError, u"kelbrin-tally: "_s + error_ + u'\n' + TryHelpText());
    }

private:
    QString error_;
};

class HelpCommand : public Command
{
public:
    ReportOutput Run(const ReportEnvironment&) const override
    {
        return {Done, HelpText().toUtf8(), {}};
    }
};

class VersionCommand : public Command
{
public:
    ReportOutput Run(const ReportEnvironment&) const override
    {
        return {Done, "kelbrin-tally " KELBRIN_VERSION "\n", {}};
    }
};

// --check-rules: every fault and warning of the files, as compilers print them;
// exit 1 when any file has a fault.
class CheckRulesCommand : public Command
{
public:
    explicit CheckRulesCommand(QStringList files) : files_(std::move(files)) {}
    ReportOutput Run(const ReportEnvironment&) const override
    {
        ReportOutput result;
        for (const QString& file : files_) {
            const RuleSetReading read = ReadRuleSetFile(file);
            if (!read.Faults.isEmpty())
                result.ExitCode = LoadError;
            for (const QList<RuleSetFault>* faults : {&read.Faults, &read.Warnings})
                for (const RuleSetFault& f : *faults)
                    result.Err += (RuleFileFault{file, f.Line, f.What}.Text() + u'\n').toUtf8();
        }
        return result;
    }

private:
    QStringList files_;
};

class MonthReportCommand : public Command
{
public:
    explicit MonthReportCommand(ReportOptions options) : options_(std::move(options)) {}
    bool WantsPicture() const override { return options_.Picture.has_value(); }
    ReportOutput Run(const ReportEnvironment& env) const override
    {
        if (options_.Picture && options_.Output.isEmpty() && env.OutIsTerminal)
            return Failed(
                UsageError,
                u"kelbrin-tally: a picture is not written to a terminal; give --output FILE\n"_s);
        return RunMonthReport(options_, env);
    }

private:
    ReportOptions options_;
};

// --alert: the month against its budget in one line; exit 3 when the estimate
// passes it, 4 when the bill so far does.
class AlertCommand : public Command
{
public:
    explicit AlertCommand(ReportOptions options) : options_(std::move(options)) {}
    ReportOutput Run(const ReportEnvironment& env) const override
    {
        return RunAlert(options_, env);
    }

private:
    ReportOptions options_;
};

std::unique_ptr<Command> Refused(const QString& error)
{
    return std::make_unique<UsageErrorCommand>(error);
}

// --alert takes the month, how it is priced and the budget; what would shape a
// report does not go with its one line.
std::unique_ptr<Command> Alert(const Parser& p)
{
    for (const Opt other : {Opt::View, Opt::Format, Opt::Encoding, Opt::Output, Opt::Classes,
                            Opt::Scale, Opt::CheckRules})
        if (p.Cli.isSet(p[other]))
            return Refused(u"--%1 does not go with --alert"_s.arg(p[other].names().constLast()));
    ReportOptions options;
    if (const QString error = ParseReportOptions(p, options); !error.isEmpty())
        return Refused(error);
    // The estimate's own loading: the telephone charges are part of the bill.
    options.View = FindView(u"estimate"_s);
    return std::make_unique<AlertCommand>(std::move(options));
}

// --check-rules reads only the files given: an option for a report would be ignored.
std::unique_ptr<Command> CheckRules(const Parser& p)
{
    for (const QCommandLineOption& other : p.Options)
        if (Parser::TakesValue(other) && p.Cli.isSet(other))
            return Refused(u"--%1 does not go with --check-rules"_s.arg(other.names().constLast()));
    const QStringList files = p.Cli.positionalArguments();
    if (files.isEmpty())
        return Refused(u"--check-rules needs the rule set files"_s);
    return std::make_unique<CheckRulesCommand>(files);
}

} // namespace

std::unique_ptr<Command> ParseCommand(const QStringList& arguments)
{
    Parser p;
    const bool parsed = p.Cli.parse(QStringList{u"kelbrin-tally"_s} + arguments);
    if (const QString unknown = p.UnknownWord(arguments); !unknown.isEmpty())
        return Refused(u"unknown option %1"_s.arg(unknown));
    // The one other failure: the last option wants a value.
    if (!parsed)
        return Refused(u"%1 needs a value"_s.arg(arguments.last().section(u'=', 0, 0)));
    if (p.Cli.isSet(p[Opt::Help]))
        return std::make_unique<HelpCommand>();
    if (p.Cli.isSet(p[Opt::Version]))
        return std::make_unique<VersionCommand>();
    if (p.Cli.isSet(p[Opt::Alert]))
        return Alert(p);
    if (p.Cli.isSet(p[Opt::CheckRules]))
        return CheckRules(p);
    ReportOptions options;
    if (const QString error = ParseReportOptions(p, options); !error.isEmpty())
        return Refused(error);
    return std::make_unique<MonthReportCommand>(std::move(options));
}

} // namespace report
