// SPDX-License-Identifier: GPL-3.0-or-later
// The report command: its options, loading the history as the program does,
// and one view written in one form.
#include "Report.h"

#include "core/Cp932.h"
#include "core/History.h"
#include "core/Settings.h"
#include "core/TextFile.h"
#include "format/Forms.h"
#include "picture/GraphPicture.h"
#include "toolkit/MemorySurfaces.h"
#include "views/GraphScale.h"
#include "views/Views.h"

#include <QCommandLineParser>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 2;
constexpr int LoadError = 1;

struct Options
{
    int Year = 0;
    std::optional<int> Month;
    std::optional<qint16> Tariff;
    QString HostDat;
    QString View = u"monthly"_s;
    format::Form Format = format::Form::Text;
    std::optional<GraphPictureForm> Picture; // --format png or svg
    std::optional<std::array<bool, 7>> Classes;
    int Scale = 1;
    format::Encoding Encoding = format::Encoding::Utf8;
    QString History;
    QString Output; // "" for standard output
    bool Help = false;
};

struct ReportView
{
    QString Name;
    bool OneMonth; // needs --month; the year view refuses it
    format::Table (*Build)(views::ReportSource&, int month);
};

format::Table BuildYear(views::ReportSource& source, int /*month*/)
{
    return views::YearTable(source);
}

const ReportView Views[] = {
    {u"monthly"_s, true, views::MonthlyTable},
    {u"daily"_s, true, views::DailyTable},
    {u"compare"_s, true, views::CompareTable},
    {u"year"_s, false, BuildYear},
    {u"connections"_s, true, views::ConnectionsTable},
    // Drawn, not tabled: --format png or svg.
    {u"graph"_s, true, nullptr},
};

const ReportView* FindView(const QString& name)
{
    for (const ReportView& v : Views)
        if (v.Name == name)
            return &v;
    return nullptr;
}

std::optional<int> WholeNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

// The options as typed, "--year" and so on; -h and --help ask for the usage.
struct Parser
{
    QCommandLineParser Cli;
    QCommandLineOption Help{{u"h"_s, u"help"_s}};
    QCommandLineOption Year{u"year"_s, {}, u"YYYY"_s};
    QCommandLineOption Month{u"month"_s, {}, u"M"_s};
    QCommandLineOption Tariff{u"tariff"_s, {}, u"0|1|2"_s};
    QCommandLineOption HostDat{u"host-dat"_s, {}, u"FILE"_s};
    QCommandLineOption View{u"view"_s, {}, u"VIEW"_s};
    QCommandLineOption Format{u"format"_s, {}, u"FORM"_s};
    QCommandLineOption Encoding{u"encoding"_s, {}, u"ENCODING"_s};
    QCommandLineOption Output{u"output"_s, {}, u"FILE"_s};
    QCommandLineOption Classes{u"classes"_s, {}, u"N,N,..."_s};
    QCommandLineOption Scale{u"scale"_s, {}, u"1-4"_s};

    bool TakesValue(const QString& name) const
    {
        for (const QCommandLineOption* o : {&Year, &Month, &Tariff, &HostDat, &View, &Format,
                                            &Encoding, &Output, &Classes, &Scale})
            if (o->names().contains(name))
                return true;
        return false;
    }

    Parser()
    {
        Cli.addOptions(
            {Help, Year, Month, Tariff, HostDat, View, Format, Encoding, Output, Classes, Scale});
        Cli.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    }
};

// The argument as typed up to its "=", for a message.
QString OptionAsTyped(const QString& arg)
{
    const qsizetype eq = arg.indexOf(u'=');
    return eq >= 0 ? arg.left(eq) : arg;
}

// The classes as the selection's boxes: up to four numbers 0..6, each once.
std::optional<std::array<bool, 7>> ClassBoxes(const QString& text)
{
    std::array<bool, 7> checked{};
    const QStringList numbers = text.split(u',');
    if (numbers.size() > GraphSeriesCount)
        return std::nullopt;
    for (const QString& n : numbers) {
        const std::optional<int> cls = WholeNumber(n, 0, 6);
        if (!cls || checked[static_cast<size_t>(*cls)])
            return std::nullopt;
        checked[static_cast<size_t>(*cls)] = true;
    }
    return checked;
}

// The graph's options against the view and the form; an error text or "".
QString CheckPicture(const Parser& p, Options& o)
{
    const bool graph = o.View == u"graph"_s;
    if (graph != o.Picture.has_value())
        return graph ? u"--view graph needs --format png or svg"_s
                     : u"--format png and svg go with --view graph only"_s;
    if (!graph && (p.Cli.isSet(p.Classes) || p.Cli.isSet(p.Scale)))
        return u"--classes and --scale go with --view graph only"_s;
    if (graph && p.Cli.isSet(p.Encoding))
        return u"--encoding goes with the text forms only"_s;
    if (p.Cli.isSet(p.Classes)) {
        o.Classes = ClassBoxes(p.Cli.value(p.Classes));
        if (!o.Classes)
            return u"--classes must be up to four different classes from 0 to 6, such as 1,2,4"_s;
    }
    if (p.Cli.isSet(p.Scale)) {
        if (o.Picture != GraphPictureForm::Png)
            return u"--scale goes with --format png only"_s;
        const std::optional<int> scale = WholeNumber(p.Cli.value(p.Scale), 1, 4);
        if (!scale)
            return u"--scale must be a number from 1 to 4"_s;
        o.Scale = *scale;
    }
    return {};
}

// An error text, or "" when the options are complete.
QString Parse(const QStringList& args, Options& o)
{
    Parser p;
    // Words with one dash are no options of ours, but "-h" and "-" (a file);
    // the parser would read them as letters.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == u"--"_s)
            break;
        if (arg.startsWith(u"--"_s)) {
            const QString name = OptionAsTyped(arg).mid(2);
            // Its value is the next word, whatever it looks like.
            if (!arg.contains(u'=') && p.TakesValue(name))
                ++i;
            continue;
        }
        if (arg.startsWith(u'-') && arg != u"-"_s && arg != u"-h"_s)
            return u"unknown option %1"_s.arg(OptionAsTyped(arg));
    }
    if (!p.Cli.parse(QStringList{u"kelbrin-tally"_s} + args)) {
        if (!p.Cli.unknownOptionNames().isEmpty())
            return u"unknown option --%1"_s.arg(p.Cli.unknownOptionNames().first());
        // The one other failure: the last option wants a value.
        return u"%1 needs a value"_s.arg(OptionAsTyped(args.last()));
    }
    if (p.Cli.isSet(p.Help)) {
        o.Help = true;
        return {};
    }

    std::optional<int> year;
    if (p.Cli.isSet(p.Year)) {
        year = WholeNumber(p.Cli.value(p.Year), 0, 9999);
        if (!year)
            return u"--year must be a number from 0 to 9999"_s;
    }
    if (p.Cli.isSet(p.Month)) {
        o.Month = WholeNumber(p.Cli.value(p.Month), 1, 12);
        if (!o.Month)
            return u"--month must be a number from 1 to 12"_s;
    }
    if (p.Cli.isSet(p.Tariff)) {
        const auto t = WholeNumber(p.Cli.value(p.Tariff), 0, 2);
        if (!t)
            return u"--tariff must be 0, 1 or 2"_s;
        o.Tariff = static_cast<qint16>(*t);
    }
    if (p.Cli.isSet(p.HostDat)) {
        o.HostDat = p.Cli.value(p.HostDat);
        if (o.HostDat.isEmpty())
            return u"--host-dat needs a file"_s;
    }
    if (p.Cli.isSet(p.View)) {
        o.View = p.Cli.value(p.View);
        if (!FindView(o.View))
            return u"unknown view \"%1\" (known: monthly, daily, compare, year, connections, graph)"_s
                .arg(o.View);
    }
    if (p.Cli.isSet(p.Format)) {
        const QString form = p.Cli.value(p.Format);
        if (form == u"text"_s)
            o.Format = format::Form::Text;
        else if (form == u"tsv"_s)
            o.Format = format::Form::Tsv;
        else if (form == u"csv"_s)
            o.Format = format::Form::Csv;
        else if (form == u"json"_s)
            o.Format = format::Form::Json;
        else if (form == u"png"_s)
            o.Picture = GraphPictureForm::Png;
        else if (form == u"svg"_s)
            o.Picture = GraphPictureForm::Svg;
        else
            return u"--format must be text, tsv, csv, json, png or svg"_s;
    }
    if (p.Cli.isSet(p.Encoding)) {
        const QString encoding = p.Cli.value(p.Encoding);
        if (encoding != u"utf-8"_s && encoding != u"cp932"_s)
            return u"--encoding must be utf-8 or cp932"_s;
        o.Encoding = encoding == u"cp932"_s ? format::Encoding::Cp932 : format::Encoding::Utf8;
    }

    if (p.Cli.isSet(p.Output)) {
        o.Output = p.Cli.value(p.Output);
        if (o.Output.isEmpty())
            return u"--output needs a file"_s;
    }

    if (const QString error = CheckPicture(p, o); !error.isEmpty())
        return error;
    const bool oneMonth = FindView(o.View)->OneMonth;
    if (!oneMonth && o.Month)
        return u"--view %1 takes no --month"_s.arg(o.View);
    if (!year || (oneMonth && !o.Month))
        return oneMonth ? u"--year and --month are required"_s : u"--year is required"_s;
    const QStringList files = p.Cli.positionalArguments();
    if (files.size() != 1 || files[0].isEmpty())
        return u"give exactly one history file"_s;
    o.Year = *year;
    o.History = files[0];
    return {};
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
    const QString file =
        load.Outcome == LoadOutcome::HostFileFailed ? u"host file %1"_s.arg(load.File) : load.File;
    return message + u"\nkelbrin-tally: "_s + file + u": "_s + reason + u'\n';
}

} // namespace

QString GridTsv(const tk::MemoryGrid& grid)
{
    QString out;
    for (const QStringList& row : grid.Rows_())
        out += row.join(u'\t') + u'\n';
    return out;
}

QString ReportUsage()
{
    return u"usage: kelbrin-tally --year YYYY --month M [--tariff 0|1|2] [--host-dat FILE]\n"
           "                     [--view monthly|daily|compare|connections]\n"
           "                     [--format text|tsv|csv|json] [--encoding utf-8|cp932]\n"
           "                     [--output FILE] HISTORY\n"
           "       kelbrin-tally --view graph --year YYYY --month M [--tariff 0|1|2]\n"
           "                     [--host-dat FILE] --format png|svg [--classes N,N,...]\n"
           "                     [--scale 1-4] [--output FILE] HISTORY\n"
           "       kelbrin-tally --view year --year YYYY [--tariff 0|1|2] [--host-dat FILE]\n"
           "                     [--format text|tsv|csv|json] [--encoding utf-8|cp932]\n"
           "                     [--output FILE] HISTORY\n"_s;
}

bool ReportWantsPicture(const QStringList& arguments)
{
    Options o;
    return Parse(arguments, o).isEmpty() && !o.Help && o.Picture.has_value();
}

ReportOutput RunReport(const QStringList& arguments, const ReportEnvironment& env)
{
    ReportOutput result;
    Options o;
    if (const QString error = Parse(arguments, o); !error.isEmpty()) {
        result.ExitCode = UsageError;
        result.Err = (u"kelbrin-tally: "_s + error + u'\n' + ReportUsage()).toUtf8();
        return result;
    }
    if (o.Help) {
        result.Out = ReportUsage().toUtf8();
        return result;
    }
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
    state->HistoryPath = o.History;
    // A host file named on the command line must exist: creating an empty one
    // for a mistyped name would report every host as unset.
    const LoadResult load = LoadHistoryFiles(
        *state, o.HostDat.isEmpty() ? MissingHostFile::CreateEmpty : MissingHostFile::IsAnError);
    if (!load.Ok()) {
        result.ExitCode = LoadError;
        result.Err = LoadFailureText(load).toUtf8();
        return result;
    }

    QString damaged;
    // Bytes CP932 leaves undefined load as stand-ins that write back the same.
    for (int i = 0; i < state->LineCount; ++i)
        if (HasUndecodableBytes(state->LineStore[static_cast<size_t>(i)]))
            damaged +=
                u"kelbrin-tally: line %1: bytes that CP932 does not define; kept as they were\n"_s
                    .arg(i + 1);
    views::ReportSource source(
        *state, o.Year, o.Tariff ? *o.Tariff : ReadTariffSetting(*state), [&damaged](int index) {
            damaged += u"kelbrin-tally: line %1: damaged day or time values; passed over\n"_s.arg(
                index + 1);
        });
    QByteArray bytes;
    if (o.Picture) {
        source.Tally(*o.Month);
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
        const format::Table table = FindView(o.View)->Build(source, o.Month.value_or(1));
        bytes = format::WriteTable(table, o.Format, o.Encoding);
    }
    result.Err = damaged.toUtf8();
    if (o.Output.isEmpty()) {
        result.Out = bytes;
    } else if (!SaveFileAtomically(o.Output, bytes)) {
        // The old file, if any, is left as it was.
        result.ExitCode = LoadError;
        result.Err += u"kelbrin-tally: %1: cannot write the file\n"_s.arg(o.Output).toUtf8();
    }
    return result;
}
