// SPDX-License-Identifier: GPL-3.0-or-later
// The report command: loading the history as the program does, and one view
// written in one form; or rule sets checked.
#include "Report.h"

#include "ReportOptions.h"

#include "core/Cp932.h"
#include "core/History.h"
#include "core/Paths.h"
#include "core/PhoneFile.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "format/Forms.h"
#include "picture/GraphPicture.h"
#include "tally/PhoneRules.h"
#include "toolkit/MemorySurfaces.h"
#include "views/GraphScale.h"
#include "views/Phone.h"
#include "views/Views.h"

#include <QDir>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 2;
constexpr int LoadError = 1;

// --check-rules: every fault and warning of the files, as compilers print them;
// exit 1 when any file has a fault.
ReportOutput CheckRuleFiles(const QStringList& files)
{
    ReportOutput result;
    for (const QString& file : files) {
        const RuleSetReading read = ReadRuleSetFile(file);
        if (!read.Faults.isEmpty())
            result.ExitCode = LoadError;
        for (const QList<RuleSetFault>* faults : {&read.Faults, &read.Warnings})
            for (const RuleSetFault& f : *faults)
                result.Err += (RuleFileFault{file, f.Line, f.What}.Text() + u'\n').toUtf8();
    }
    return result;
}

// The system's message, then a line that names the file and the reason. The
// window carries on after a host.dat failure and says so; the report stops,
// so it says only what failed.
QString LoadFailureText(const LoadResult& load)
{
    const QString message = load.Outcome == LoadOutcome::HostFileFailed
                                ? HostFileFailureText(load.Reason, load.File)
                                : load.Message;
    QString reason = LoadReasonText(load.Reason);
    if (load.Reason == LoadReason::ReadFailed && !load.SystemText.isEmpty())
        reason += u" ("_s + load.SystemText + u')';
    // Said in the command's own words too: the window's message for a history
    // that did not load reads as if none had been chosen.
    const QString file = load.Outcome == LoadOutcome::HostFileFailed
                             ? u"the host file %1"_s.arg(load.File)
                             : u"the history %1"_s.arg(load.File);
    return message + u"\nkelbrin-tally: cannot read "_s + file + u": "_s + reason + u'\n';
}

} // namespace

QString ReportUsage()
{
    return UsageText();
}

QString ReportTryHelp()
{
    return u"Try 'kelbrin-tally --help'.\n"_s;
}

ReportCommand::ReportCommand(const QStringList& arguments) : options_(std::make_unique<Options>())
{
    error_ = ParseReportOptions(arguments, *options_);
}

ReportCommand::~ReportCommand() = default;

bool ReportCommand::WantsPicture() const
{
    return error_.isEmpty() && !options_->Help && options_->Picture.has_value();
}

bool ReportWantsPicture(const QStringList& arguments)
{
    return ReportCommand(arguments).WantsPicture();
}

ReportOutput RunReport(const QStringList& arguments, const ReportEnvironment& env)
{
    return ReportCommand(arguments).Run(env);
}

ReportOutput ReportCommand::Run(const ReportEnvironment& env) const
{
    const Options& o = *options_;
    ReportOutput result;
    if (!error_.isEmpty()) {
        result.ExitCode = UsageError;
        result.Err = (u"kelbrin-tally: "_s + error_ + u'\n' + ReportTryHelp()).toUtf8();
        return result;
    }
    if (o.Help) {
        result.Out = HelpText().toUtf8();
        return result;
    }
    if (o.Version) {
        result.Out = "kelbrin-tally " KELBRIN_VERSION "\n";
        return result;
    }
    if (!o.CheckRules.isEmpty())
        return CheckRuleFiles(o.CheckRules);
    if (o.Picture && o.Output.isEmpty() && env.OutIsTerminal) {
        result.ExitCode = UsageError;
        result.Err = "kelbrin-tally: a picture is not written to a terminal; give --output FILE\n";
        return result;
    }

    tk::MemoryMessageBox messages;
    const auto state = MakeAppState(messages);
    state->ProgramDir = env.ProgramDir;
    state->SettingsFile = env.SettingsFile;
    state->HostFileOverride = o.HostDat;
    state->PhoneFileOverride = o.PhoneDat;
    state->ExtraRuleDirs = o.RuleDirs;
    // Without a file, the history the program reads; without a month, today's.
    state->HistoryPath = o.History.isEmpty() ? ReadHistoryFileSetting(*state) : o.History;
    if (state->HistoryPath.isEmpty()) {
        result.ExitCode = UsageError;
        result.Err = (u"kelbrin-tally: no history file given, and the program has none chosen "
                      u"(FILE → 履歴ﾌｧｲﾙ); give HISTORY\n"_s +
                      ReportTryHelp())
                         .toUtf8();
        return result;
    }
    // The output never replaces a file the report reads.
    if (!o.Output.isEmpty()) {
        const std::pair<QString, QString> inputs[] = {{state->HistoryPath, u"the history file"_s},
                                                      {HostFilePath(*state), u"the host file"_s},
                                                      {PhoneFilePath(*state), u"the phone file"_s}};
        for (const auto& [input, what] : inputs)
            if (SameFile(o.Output, input)) {
                result.ExitCode = UsageError;
                result.Err = u"kelbrin-tally: --output %1 is %2 %3; nothing written\n"_s
                                 .arg(o.Output, what, input)
                                 .toUtf8();
                return result;
            }
    }
    const QDate today = env.Today.isValid() ? env.Today : QDate::currentDate();
    const int year = o.Year.value_or(today.year());
    const int month = o.Month.value_or(today.month());
    // A host file named on the command line must exist: creating an empty one
    // for a mistyped name would report every host as unset.
    const LoadResult load = LoadHistoryFiles(
        *state, o.HostDat.isEmpty() ? MissingHostFile::CreateEmpty : MissingHostFile::IsAnError);
    if (!load.Ok()) {
        result.ExitCode = LoadError;
        result.Err = LoadFailureText(load).toUtf8();
        return result;
    }

    // Warnings name the file and the line, as compilers do.
    const QString historyName = QDir::toNativeSeparators(state->HistoryPath);
    QString damaged;
    if (load.BlankLine > 0)
        damaged +=
            u"%1:%2: a blank line ends the history here; %3 lines after it are not tallied\n"_s
                .arg(historyName)
                .arg(load.BlankLine)
                .arg(load.LinesAfterBlank);
    if (!load.PhoneMessage.isEmpty())
        damaged += u"kelbrin-tally: "_s + load.PhoneMessage + u'\n';
    // The telephone side, when a host is bound or asked for: a rule set that
    // does not read stops the report, as a history that does not load does.
    if (AnyPhoneBinding(*state) || o.View->Name == u"phone"_s) {
        auto rules = std::make_shared<PhoneRules>(LoadPhoneRules(RuleSetFolders(*state)));
        if (!rules->Faults.isEmpty()) {
            result.ExitCode = LoadError;
            for (const RuleFileFault& fault : rules->Faults)
                result.Err += (fault.Text() + u'\n').toUtf8();
            return result;
        }
        state->Phone = std::move(rules);
    }
    // Bytes CP932 leaves undefined load as stand-ins that write back the same;
    // ten lines say so, and how many more there are.
    constexpr int NamedUndefinedLines = 10;
    int undefinedLines = 0;
    for (int i = 0; i < state->LineCount; ++i)
        if (HasUndecodableBytes(state->LineStore[static_cast<size_t>(i)]) &&
            ++undefinedLines <= NamedUndefinedLines)
            damaged += u"%1:%2: bytes that CP932 does not define; kept as they were\n"_s.arg(
                historyName, QString::number(i + 1));
    if (undefinedLines > NamedUndefinedLines)
        damaged += u"%1: … and %2 more lines with bytes that CP932 does not define\n"_s.arg(
            historyName, QString::number(undefinedLines - NamedUndefinedLines));
    ReportSource source(*state, year, o.Tariff ? *o.Tariff : ReadTariffSetting(*state),
                        [&damaged, &historyName](int index) {
                            damaged += u"%1:%2: damaged day or time values; line skipped\n"_s.arg(
                                historyName, QString::number(index + 1));
                        });
    QByteArray bytes;
    if (o.Picture) {
        source.Tally(month);
        if (o.Classes) {
            tk::MemoryCaption label2;
            tk::MemoryCaption label3;
            ApplyGraphSelection(*state, *o.Classes, label2, label3);
        }
        bytes = GraphPictureBytes(*state, *o.Picture, o.Scale);
        if (bytes.isEmpty()) {
            result.ExitCode = LoadError;
            result.Err = (damaged + u"kelbrin-tally: the picture could not be made\n"_s).toUtf8();
            return result;
        }
    } else {
        const format::Table table = o.View->Build(source, month);
        bytes = format::WriteTable(table, o.Format, o.Encoding);
    }
    for (const QString& name : state->Figures.MissingRules)
        damaged += u"kelbrin-tally: %1: no rule set \"%2\" was found; the calls of its hosts are "
                   u"not priced\n"_s.arg(QDir::toNativeSeparators(PhoneFilePath(*state)), name);
    result.Err = damaged.toUtf8();
    if (o.Output.isEmpty()) {
        result.Out = bytes;
    } else if (QString why; !SaveFileAtomically(o.Output, bytes, WriteFully, &why)) {
        // The old file, if any, is left as it was.
        result.ExitCode = LoadError;
        result.Err += u"kelbrin-tally: cannot write %1: %2\n"_s.arg(o.Output, why).toUtf8();
    }
    return result;
}
