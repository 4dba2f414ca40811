// SPDX-License-Identifier: GPL-3.0-or-later
// The report of a month: loading the history as the program does, its warnings
// as compilers print them, and one view written in one form.
#include "MonthReport.h"

#include "ReportUsage.h"

#include "core/Cp932.h"
#include "core/History.h"
#include "core/HostFile.h"
#include "core/HostName.h"
#include "core/LoadReason.h"
#include "core/Paths.h"
#include "core/PhoneFile.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "format/Forms.h"
#include "picture/GraphPicture.h"
#include "tally/PhoneRules.h"
#include "toolkit/MemorySurfaces.h"
#include "views/Budget.h"
#include "views/GraphScale.h"
#include "views/Phone.h"
#include "views/Views.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <cerrno>
#include <cstring>
#include <optional>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// A load failure in one line of the command's own words: the window's
// messages (a history that did not load reads there as if none were chosen)
// are for the window.
QString LoadFailureText(const LoadResult& load)
{
    QString reason = LoadReasonText(load.Reason);
    if (load.Reason == LoadReason::ReadFailed && !load.SystemText.isEmpty())
        reason += u" ("_s + load.SystemText + u')';
    const QString file = load.Outcome == LoadOutcome::HostFileFailed
                             ? u"the host file %1"_s.arg(ShownPath(load.File))
                             : u"the history %1"_s.arg(ShownPath(load.File));
    return u"kelbrin-tally: cannot read "_s + file + u": "_s + reason + u'\n';
}

// A file or folder named on the command line that is not there: "" when all are.
QString MissingInputText(const ReportOptions& o)
{
    if (!o.PhoneDat.isEmpty() && !QFileInfo::exists(o.PhoneDat))
        return u"kelbrin-tally: cannot read the phone file %1: %2\n"_s.arg(
            ShownPath(o.PhoneDat), LoadReasonText(LoadReason::NoSuchFile));
    for (const QString& dir : o.RuleDirs) {
        const QFileInfo info(dir);
        if (!info.isDir())
            return u"kelbrin-tally: cannot read the rule set folder %1: %2\n"_s.arg(
                ShownPath(dir), info.exists() ? u"not a folder"_s : u"no such folder"_s);
    }
    return {};
}

// The output never replaces a file the run reads or keeps: "" when it is none
// of them, else the usage error that names both.
QString OutputIsAnInput(const QString& output, const AppState& state)
{
    QList<std::pair<QString, QString>> inputs{{state.HistoryPath, u"the history file"_s},
                                              {HostFilePath(state), u"the host file"_s},
                                              {PhoneFilePath(state), u"the phone file"_s},
                                              {SettingsLocation(state), u"the settings file"_s}};
    for (const QString& folder : RuleSetFolders(state))
        for (const QString& file : RuleSetFiles(folder))
            inputs.append({file, u"the rule set"_s});
    for (const auto& [input, what] : inputs)
        if (SameFile(output, input))
            return u"kelbrin-tally: --output %1 is %2 %3; nothing written\n"_s.arg(
                output, what, QDir::toNativeSeparators(input));
    return {};
}

// Writes the report to the file: a regular file (or a new one) is replaced once
// the report is whole; what else exists there (a FIFO, a device) is written
// into, as sort -o does, never replaced. "" when done, else why not.
QString WriteOutput(const QString& path, const QByteArray& bytes)
{
    const QFileInfo info(path);
    QString why;
    if (!info.exists() || info.isFile() || info.isDir()) {
        if (SaveFileAtomically(path, bytes, WriteFully, &why))
            return {};
        return why;
    }
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) && WriteFully(file, bytes))
        return {};
    why = file.errorString();
    return why.isEmpty() ? QString::fromLocal8Bit(std::strerror(EIO)) : why;
}

// The views that print telephone charges: the whole bill, and the connections
// and the year once a host is bound.
bool ViewPricesCalls(const ReportView& view, const AppState& state)
{
    if (view.Name == u"phone"_s)
        return true;
    return view.Telephone && AnyPhoneBinding(state);
}

// The rule sets for the hosts bound to them. A host whose rule set is missing
// or does not read stops the report (its calls would be priced at 0), naming
// the rule set's file and line and the host's binding; a broken file no host
// uses is a warning. Warnings go to *warnings; the errors are returned.
QString CheckBoundRuleSets(const AppState& state, const PhoneRules& rules, const LoadResult& load,
                           QString* warnings)
{
    for (const RuleFileFault& duplicate : rules.Duplicates)
        *warnings += duplicate.Text() + u'\n';
    const QString phoneFile = ShownPath(PhoneFilePath(state));
    QString errors;
    QSet<QString> usedBroken;
    for (const Host& bound : state.HostTable) {
        const QString& host = bound.Name;
        const QString& name = bound.Rules;
        if (name.isEmpty() || rules.Find(name))
            continue;
        const QString binding = u"%1:%2: %3 is bound to the rule set \"%4\""_s.arg(
            phoneFile, QString::number(load.Phone.BindingLines.value(host)), ShownHostName(host),
            name);
        if (const BrokenRuleSet* broken = rules.FindBroken(name)) {
            if (!usedBroken.contains(broken->File)) {
                usedBroken.insert(broken->File);
                for (const RuleFileFault& fault : broken->Faults)
                    errors += fault.Text() + u'\n';
            }
            errors += binding + u", whose file %1 does not read\n"_s.arg(
                                    QDir::toNativeSeparators(broken->File));
        } else {
            errors += binding + u", and no rule set of that name was found\n"_s;
        }
    }
    for (const BrokenRuleSet& broken : rules.Broken)
        if (!usedBroken.contains(broken.File))
            for (const RuleFileFault& fault : broken.Faults)
                *warnings += fault.Text() + u"; not used\n"_s;
    return errors;
}

// The load's warnings: a blank line, phone.dat's lines, classes no tariff rates.
QString LoadWarnings(const AppState& state, const LoadResult& load, const QString& historyName)
{
    QString warnings;
    if (load.BlankLine > 0)
        warnings +=
            u"%1:%2: a blank line ends the history here; %3 lines after it are not tallied\n"_s.arg(
                historyName, QString::number(load.BlankLine),
                QString::number(load.LinesAfterBlank));
    for (const PhoneLineFault& fault : load.Phone.LineFaults)
        warnings += fault.Text(PhoneFilePath(state)) + u'\n';
    for (const UnratedHost& host : load.Unrated)
        warnings += host.Text(HostFilePath(state)) + u'\n';
    return warnings;
}

// Bytes CP932 leaves undefined load as stand-ins that write back the same;
// ten lines say so, and how many more there are.
QString UndefinedByteWarnings(const AppState& state, const QString& historyName)
{
    QString warnings;
    int undefinedLines = 0;
    for (int i = 0; i < state.History.LineCount; ++i)
        if (HasUndecodableBytes(state.History.LineStore[static_cast<size_t>(i)]) &&
            ++undefinedLines <= NamedLines)
            warnings += u"%1:%2: bytes that CP932 does not define; kept as they were\n"_s.arg(
                historyName, QString::number(i + 1));
    if (undefinedLines > NamedLines)
        warnings += u"%1: … and %2 more lines with bytes that CP932 does not define\n"_s.arg(
            historyName, QString::number(undefinedLines - NamedLines));
    return warnings;
}

// A text the report writes in CP932 with a character CP932 cannot hold, named
// where it comes from: a rule set's name by the line of phone.dat that binds
// it (the names are UTF-8 there; the history and host.dat are CP932 themselves).
QString Cp932Warning(const QString& text, const AppState& state,
                     const QHash<QString, int>& bindingLines)
{
    QStringList characters;
    for (const QString& c : CharactersWithoutCp932(text))
        characters << u'"' + c + u'"';
    const QString what = characters.join(u", "_s);
    for (const Host& host : state.HostTable)
        if (host.Rules == text && bindingLines.contains(host.Name))
            return u"%1:%2: %3 in the rule set \"%4\", bound to %5, cannot be written in CP932; "
                   u"written as ?\n"_s.arg(ShownPath(PhoneFilePath(state)),
                                           QString::number(bindingLines.value(host.Name)), what,
                                           text, ShownHostName(host.Name));
    return u"kelbrin-tally: %1 in \"%2\" cannot be written in CP932; written as ?\n"_s.arg(what,
                                                                                           text);
}

// What the window says at start-up when no tariff system has been chosen.
QString TariffNotSetText()
{
    return u"kelbrin-tally: the tariff system is not set (設定 → 料金体制 in the window, or "
           u"--tariff 0|1|2); months from April 1996 are priced under the old tariff (0)\n"_s;
}

// What the window says when asked for the alert without a budget.
QString NoBudgetText()
{
    return u"kelbrin-tally: no budget is set (設定 → 予算... in the window); give --budget YEN\n"_s +
           TryHelpText();
}

// One report of a month (or a year, or the graph): the state it loads, the
// warnings it gathers, the view it writes.
class MonthReport
{
public:
    MonthReport(const ReportOptions& o, const ReportEnvironment& env)
        : o_(o), state_(MakeAppState(messages_))
    {
        state_->ProgramDir = env.ProgramDir;
        state_->SettingsFile = env.SettingsFile;
        state_->HostFileOverride = o.HostDat;
        state_->PhoneFileOverride = o.PhoneDat;
        state_->ExtraRuleDirs = o.RuleDirs;
        state_->FixedToday = env.Today;
        // Without a file, the history the program reads.
        state_->HistoryPath = o.History.isEmpty() ? ReadHistoryFileSetting(*state_) : o.History;
    }

    ReportOutput Run();
    ReportOutput Alert();

private:
    // A usage error or a file that is not there: nothing is read.
    std::optional<ReportOutput> Refused() const;
    // Loads the files and gathers the warnings; a failure that stops the report.
    std::optional<ReportOutput> Load();
    // The loaded history to tally; its damaged lines are gathered as warnings.
    std::unique_ptr<ReportSource> Source();
    // The month asked for: without one, today's.
    int Month() const { return o_.Month.value_or(state_->Today().month()); }
    // Says how many damaged lines were not named.
    void EndWarnings();
    // The view in its form, the picture or the table; what CP932 cannot hold
    // of it is told in the warnings.
    QByteArray Render(ReportSource& source, int month);

    const ReportOptions& o_;
    tk::MemoryMessageBox messages_;
    std::unique_ptr<AppState> state_;
    // The rule sets, read only for a view that prices calls.
    std::optional<PhoneRules> rules_;
    // The line of phone.dat that binds each bound host.
    QHash<QString, int> bindingLines_;
    QString warnings_;
    int damagedLines_ = 0;
    QString unwritable_; // what CP932 cannot hold, after the tally's warnings
};

std::optional<ReportOutput> MonthReport::Refused() const
{
    if (state_->HistoryPath.isEmpty())
        return Failed(UsageError, u"kelbrin-tally: no history file given, and the program has "
                                  u"none chosen (FILE → 履歴ﾌｧｲﾙ); give HISTORY\n"_s +
                                      TryHelpText());
    if (!o_.Output.isEmpty())
        if (const QString refused = OutputIsAnInput(o_.Output, *state_); !refused.isEmpty())
            return Failed(UsageError, refused);
    if (const QString missing = MissingInputText(o_); !missing.isEmpty())
        return Failed(LoadError, missing);
    return std::nullopt;
}

std::optional<ReportOutput> MonthReport::Load()
{
    // The command only reads: a missing host.dat leaves every class unset, and
    // one named on the command line must exist (a mistyped name would report
    // every host as unset).
    const LoadResult load = LoadHistoryFiles(
        *state_, o_.HostDat.isEmpty() ? MissingHostFile::ReadAsEmpty : MissingHostFile::IsAnError);
    if (!load.Ok())
        return Failed(LoadError, LoadFailureText(load));
    // Warnings name the file and the line, as compilers do.
    warnings_ = LoadWarnings(*state_, load, QDir::toNativeSeparators(state_->HistoryPath));
    bindingLines_ = load.Phone.BindingLines;
    if (!o_.Tariff && !IsSettingStored(*state_, Setting::Tariff))
        warnings_ += TariffNotSetText();
    if (ViewPricesCalls(*o_.View, *state_)) {
        if (load.Phone.Ok())
            rules_ = LoadPhoneRules(RuleSetFolders(*state_));
        const QString errors = load.Phone.Ok()
                                   ? CheckBoundRuleSets(*state_, *rules_, load, &warnings_)
                                   : u"kelbrin-tally: cannot read the phone file %1: %2\n"_s.arg(
                                         ShownPath(PhoneFilePath(*state_)), load.Phone.Why);
        if (!errors.isEmpty())
            return Failed(LoadError, warnings_ + errors);
    } else if (o_.Picture && o_.View->MarksRuleSets && load.Phone.Ok()) {
        if (AnyPhoneBinding(*state_))
            rules_ = LoadPhoneRules(RuleSetFolders(*state_));
    } else if (!load.Phone.Ok()) {
        warnings_ +=
            u"kelbrin-tally: cannot read the phone file %1: %2; no calls are priced\n"_s.arg(
                ShownPath(PhoneFilePath(*state_)), load.Phone.Why);
    }
    warnings_ += UndefinedByteWarnings(*state_, QDir::toNativeSeparators(state_->HistoryPath));
    return std::nullopt;
}

std::unique_ptr<ReportSource> MonthReport::Source()
{
    const QString historyName = QDir::toNativeSeparators(state_->HistoryPath);
    auto source = std::make_unique<ReportSource>(
        *state_, rules_ ? &*rules_ : nullptr, o_.Year.value_or(state_->Today().year()),
        o_.Tariff ? *o_.Tariff : ReadTariffSetting(*state_), [this, historyName](int index) {
            if (++damagedLines_ <= NamedLines)
                warnings_ += u"%1:%2: damaged day or time values; line skipped\n"_s.arg(
                    historyName, QString::number(index + 1));
        });
    source->SetBudget(o_.Budget ? *o_.Budget : ReadBudgetSetting(*state_));
    return source;
}

void MonthReport::EndWarnings()
{
    if (damagedLines_ > NamedLines)
        warnings_ += u"%1: … and %2 more damaged lines\n"_s.arg(
            QDir::toNativeSeparators(state_->HistoryPath),
            QString::number(damagedLines_ - NamedLines));
}

QByteArray MonthReport::Render(ReportSource& source, int month)
{
    source.ChooseClasses(o_.Classes);
    if (!o_.Picture) {
        const format::Table table = o_.View->Build(source, month);
        if (o_.Encoding == format::Encoding::Cp932 && o_.Format != format::Form::Json)
            for (const QString& text : format::TextsWithoutCp932(table, o_.Format))
                unwritable_ += Cp932Warning(text, *state_, bindingLines_);
        return format::WriteTable(table, o_.Format, o_.Encoding);
    }
    return o_.View->Draw(source, month, *o_.Picture, o_.Scale);
}

ReportOutput MonthReport::Run()
{
    if (const std::optional<ReportOutput> refused = Refused())
        return *refused;
    if (const std::optional<ReportOutput> failed = Load())
        return *failed;
    const std::unique_ptr<ReportSource> source = Source();
    const QByteArray bytes = Render(*source, Month());
    EndWarnings();
    warnings_ += unwritable_;
    if (o_.Picture && bytes.isEmpty())
        return Failed(LoadError, warnings_ + u"kelbrin-tally: the picture could not be made\n"_s);
    ReportOutput result{0, {}, warnings_.toUtf8()};
    if (o_.Output.isEmpty()) {
        result.Out = bytes;
    } else if (const QString why = WriteOutput(o_.Output, bytes); !why.isEmpty()) {
        // A file replaced only when whole is left as it was.
        result.ExitCode = LoadError;
        result.Err += u"kelbrin-tally: cannot write %1: %2\n"_s.arg(o_.Output, why).toUtf8();
    }
    return result;
}

ReportOutput MonthReport::Alert()
{
    if (const std::optional<ReportOutput> refused = Refused())
        return *refused;
    // Without a budget there is nothing to hold the month against: said
    // before anything is read.
    if (!o_.Budget && ReadBudgetSetting(*state_) == 0)
        return Failed(UsageError, NoBudgetText());
    if (const std::optional<ReportOutput> failed = Load())
        return *failed;
    const std::unique_ptr<ReportSource> source = Source();
    const BudgetStanding standing =
        StandingOf(source->Tally(Month()), state_->Today(), source->Budget());
    EndWarnings();
    const int status = standing.BillPasses       ? BillOverBudget
                       : standing.EstimatePasses ? EstimateOverBudget
                                                 : Done;
    return {status, (AlertLine(standing) + u'\n').toUtf8(), warnings_.toUtf8()};
}

} // namespace

ReportOutput RunMonthReport(const ReportOptions& options, const ReportEnvironment& env)
{
    return MonthReport(options, env).Run();
}

ReportOutput RunAlert(const ReportOptions& options, const ReportEnvironment& env)
{
    return MonthReport(options, env).Alert();
}

} // namespace report
