// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportOptions.h"

#include "views/Compare.h"
#include "views/Daily.h"
#include "views/Monthly.h"
#include "views/Phone.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

const ReportView Views[] = {
    {u"monthly"_s, true, [](ReportSource& s, int m) { return MonthlyTable(s.Tally(m)); },
     u"the monthly summary: time, charge and connections per tariff class (the default)"_s},
    {u"daily"_s, true, [](ReportSource& s, int m) { return DailyTable(s.Tally(m)); },
     u"each day's time (and charge) per tariff class"_s},
    {u"compare"_s, true, [](ReportSource& s, int m) { return CompareTable(s.Tally(m)); },
     u"the month's NIFTY-SERVE time under the old and the two new tariffs"_s},
    {u"year"_s, false, [](ReportSource& s, int) { return YearTable(s); },
     u"each month of the year: its totals and the cheapest tariff"_s},
    {u"connections"_s, true, ConnectionsTable,
     u"every connection of the month with the charge it adds"_s},
    {u"phone"_s, true,
     [](ReportSource& s, int m) { return PhoneTable(s.Tally(m), s.State().HostTable); },
     u"the whole bill: each bound host's telephone charge, the service charge, the total"_s},
    {u"graph"_s, true, nullptr, u"the per-day bar graph as a picture (--format png or svg)"_s},
};

const ReportView* FindView(const QString& name)
{
    for (const ReportView& v : Views)
        if (v.Name == name)
            return &v;
    return nullptr;
}

// Each form by the name --format takes: a table's writer or a picture.
struct ReportForm
{
    QString Name;
    std::optional<format::Form> Table;
    std::optional<GraphPictureForm> Picture;
    QString Meaning;
};

const ReportForm Forms[] = {
    {u"text"_s, format::Form::Text, {}, u"columns lined up for a terminal (the default)"_s},
    {u"tsv"_s, format::Form::Tsv, {}, u"the rows as shown, cells joined by TAB"_s},
    {u"csv"_s, format::Form::Csv, {}, u"the figures for a spreadsheet (RFC 4180)"_s},
    {u"json"_s, format::Form::Json, {}, u"one JSON document with every figure"_s},
    {u"png"_s, {}, GraphPictureForm::Png, u"the graph as a PNG picture"_s},
    {u"svg"_s, {}, GraphPictureForm::Svg, u"the graph as an SVG picture"_s},
};

const QString Encodings[] = {u"utf-8"_s, u"cp932"_s};

// The names of the views (or forms) that match, joined as the usage lists them.
template <typename T, size_t N, typename Pred>
QString Names(const T (&items)[N], Pred matches, const QString& separator = u"|"_s)
{
    QStringList names;
    for (const T& item : items)
        if (matches(item))
            names << item.Name;
    return names.join(separator);
}

bool IsMonthView(const ReportView& v)
{
    return v.OneMonth && v.Build;
}

std::optional<int> WholeNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value < low || value > high || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

// The command's options, each once, in the order --help lists them.
enum class Opt
{
    Year,
    Month,
    Tariff,
    HostDat,
    PhoneDat,
    Rules,
    View,
    Format,
    Encoding,
    Output,
    Classes,
    Scale,
    CheckRules,
    Help,
    Version,
};

// Their names, values and meanings, in Opt's order: the parser, the usage and
// --help are made from them. -h and --help ask for the usage.
std::vector<QCommandLineOption> OptionTable()
{
    return {
        {u"year"_s, u"the year to tally (default: this year)"_s, u"YYYY"_s},
        {u"month"_s, u"the month to tally, 1 to 12 (default: this month)"_s, u"M"_s},
        {u"tariff"_s,
         u"the tariff system: 0 old, 1 new normal, 2 new high-speed (default: the program's "
         u"setting)"_s,
         u"0|1|2"_s},
        {u"host-dat"_s, u"the hosts' tariff classes (default: the program's host.dat)"_s,
         u"FILE"_s},
        {u"phone-dat"_s, u"the hosts' telephone rule sets (default: the program's phone.dat)"_s,
         u"FILE"_s},
        {u"rules"_s, u"a folder of rule sets searched first (may be given again)"_s, u"DIR"_s},
        {u"view"_s, u"what to print (the views below)"_s, u"VIEW"_s},
        {u"format"_s, u"how to print it (the forms below)"_s, u"FORM"_s},
        {u"encoding"_s, u"the text, TSV and CSV forms in UTF-8 (the default) or CP932"_s,
         Encodings[0] + u'|' + Encodings[1]},
        {u"output"_s, u"write to FILE instead of standard output"_s, u"FILE"_s},
        {u"classes"_s, u"the graph's tariff classes, up to four of 0 to 6"_s, u"N,N,..."_s},
        {u"scale"_s, u"the PNG graph that many times larger"_s, u"1-4"_s},
        {u"check-rules"_s, u"check the rule set files given instead of a history"_s},
        {{u"h"_s, u"help"_s}, u"print this help and exit"_s},
        {u"version"_s, u"print the version and exit"_s},
    };
}

struct Parser
{
    QCommandLineParser Cli;
    const std::vector<QCommandLineOption> Options = OptionTable();

    const QCommandLineOption& operator[](Opt o) const { return Options[static_cast<size_t>(o)]; }
    static bool TakesValue(const QCommandLineOption& o) { return !o.valueName().isEmpty(); }

    Parser()
    {
        for (const QCommandLineOption& o : Options)
            Cli.addOption(o);
        // Our options are words with two dashes; a word with one (but "-h" and
        // "-", a file) is read as letters, which fail as unknown options.
        Cli.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
    }

    // The word of the command line that the parser could not take, as typed up
    // to its "=": "-x", "--colour". Its value, an option's next word, is never one.
    QString UnknownWord(const QStringList& args) const
    {
        for (qsizetype i = 0; i < args.size(); ++i) {
            const QString& arg = args[i];
            if (arg == u"--"_s)
                break;
            if (!arg.startsWith(u'-') || arg == u"-"_s)
                continue;
            const qsizetype eq = arg.indexOf(u'=');
            const QString typed = eq >= 0 ? arg.left(eq) : arg;
            const bool twoDashes = typed.startsWith(u"--"_s);
            const QString name = typed.mid(twoDashes ? 2 : 1);
            if (!twoDashes && typed != u"-h"_s)
                return typed;
            const auto known = std::find_if(
                Options.cbegin(), Options.cend(),
                [&name](const QCommandLineOption& o) { return o.names().contains(name); });
            if (known == Options.cend())
                return typed;
            // A value given as the next word is no option, whatever it looks like.
            if (TakesValue(*known) && eq < 0)
                ++i;
        }
        return {};
    }
};

// The classes as the selection's boxes: up to four numbers 0..6, each once.
std::optional<GraphClassBoxes> ClassBoxes(const QString& text)
{
    GraphClassBoxes checked{};
    const QStringList numbers = text.split(u',');
    if (numbers.size() > GraphSeriesCount)
        return std::nullopt;
    for (const QString& n : numbers) {
        const std::optional<int> cls = WholeNumber(n, 0, RatedClasses - 1);
        if (!cls || checked[static_cast<size_t>(*cls)])
            return std::nullopt;
        checked[static_cast<size_t>(*cls)] = true;
    }
    return checked;
}

// The graph's options against the view and the form; an error text or "".
QString CheckPicture(const Parser& p, ReportCommand::Options& o)
{
    const bool graph = !o.View->Build;
    if (graph != o.Picture.has_value())
        return graph ? u"--view graph needs --format %1"_s.arg(Names(
                           Forms, [](const ReportForm& f) { return f.Picture.has_value(); },
                           u" or "_s))
                     : u"--format %1 go with --view graph only"_s.arg(Names(
                           Forms, [](const ReportForm& f) { return f.Picture.has_value(); },
                           u" and "_s));
    if (!graph && (p.Cli.isSet(p[Opt::Classes]) || p.Cli.isSet(p[Opt::Scale])))
        return u"--classes and --scale go with --view graph only"_s;
    if (graph && p.Cli.isSet(p[Opt::Encoding]))
        return u"--encoding goes with the text forms only"_s;
    if (p.Cli.isSet(p[Opt::Classes])) {
        o.Classes = ClassBoxes(p.Cli.value(p[Opt::Classes]));
        if (!o.Classes)
            return u"--classes must be up to four different classes from 0 to 6, such as 1,2,4"_s;
    }
    if (p.Cli.isSet(p[Opt::Scale])) {
        if (o.Picture != GraphPictureForm::Png)
            return u"--scale goes with --format png only"_s;
        const std::optional<int> scale = WholeNumber(p.Cli.value(p[Opt::Scale]), 1, 4);
        if (!scale)
            return u"--scale must be a number from 1 to 4"_s;
        o.Scale = *scale;
    }
    return {};
}

} // namespace

namespace {

// --help, --version and --check-rules, each a mode of its own; nullopt when
// none is asked for.
std::optional<QString> ParseMode(const Parser& p, ReportCommand::Options& o)
{
    if (p.Cli.isSet(p[Opt::Help])) {
        o.Help = true;
        return QString();
    }
    if (p.Cli.isSet(p[Opt::Version])) {
        o.Version = true;
        return QString();
    }
    if (!p.Cli.isSet(p[Opt::CheckRules]))
        return std::nullopt;
    // It reads only the files given: an option for a report would be ignored.
    for (const QCommandLineOption& other : p.Options)
        if (Parser::TakesValue(other) && p.Cli.isSet(other))
            return u"--%1 does not go with --check-rules"_s.arg(other.names().constLast());
    o.CheckRules = p.Cli.positionalArguments();
    if (o.CheckRules.isEmpty())
        return u"--check-rules needs the rule set files"_s;
    return QString();
}

// The month and how it is priced: --year, --month, --tariff, --host-dat.
QString ParseMonth(const Parser& p, ReportCommand::Options& o)
{
    if (p.Cli.isSet(p[Opt::Year])) {
        o.Year = WholeNumber(p.Cli.value(p[Opt::Year]), 0, 9999);
        if (!o.Year)
            return u"--year must be a number from 0 to 9999"_s;
        // A history line holds the year in four digits: "96" would find nothing.
        if (p.Cli.value(p[Opt::Year]).size() < 4)
            return u"--year must have four digits, such as 1996"_s;
    }
    if (p.Cli.isSet(p[Opt::Month])) {
        o.Month = WholeNumber(p.Cli.value(p[Opt::Month]), 1, 12);
        if (!o.Month)
            return u"--month must be a number from 1 to 12"_s;
    }
    if (p.Cli.isSet(p[Opt::Tariff])) {
        const auto t = WholeNumber(p.Cli.value(p[Opt::Tariff]), 0, 2);
        if (!t)
            return u"--tariff must be 0, 1 or 2"_s;
        o.Tariff = static_cast<qint16>(*t);
    }
    if (p.Cli.isSet(p[Opt::HostDat])) {
        o.HostDat = p.Cli.value(p[Opt::HostDat]);
        if (o.HostDat.isEmpty())
            return u"--host-dat needs a file"_s;
    }
    return {};
}

// What is printed and how: --view, --format, --encoding.
QString ParseViewAndForm(const Parser& p, ReportCommand::Options& o)
{
    if (p.Cli.isSet(p[Opt::View])) {
        o.View = FindView(p.Cli.value(p[Opt::View]));
        if (!o.View)
            return u"unknown view \"%1\" (known: %2)"_s.arg(
                p.Cli.value(p[Opt::View]),
                Names(
                    Views, [](const ReportView&) { return true; }, u", "_s));
    }
    if (p.Cli.isSet(p[Opt::Format])) {
        const QString name = p.Cli.value(p[Opt::Format]);
        const auto form = std::find_if(std::begin(Forms), std::end(Forms),
                                       [&name](const ReportForm& f) { return f.Name == name; });
        if (form == std::end(Forms)) {
            QStringList names = Names(
                                    Forms, [](const ReportForm&) { return true; }, u", "_s)
                                    .split(u", "_s);
            const QString last = names.takeLast();
            return u"--format must be %1 or %2"_s.arg(names.join(u", "_s), last);
        }
        if (form->Table)
            o.Format = *form->Table;
        o.Picture = form->Picture;
    }
    if (p.Cli.isSet(p[Opt::Encoding])) {
        const QString encoding = p.Cli.value(p[Opt::Encoding]);
        if (encoding != Encodings[0] && encoding != Encodings[1])
            return u"--encoding must be %1 or %2"_s.arg(Encodings[0], Encodings[1]);
        o.Encoding = encoding == Encodings[1] ? format::Encoding::Cp932 : format::Encoding::Utf8;
    }
    return {};
}

// --output, whose extension names the form when --format does not.
QString ParseOutput(const Parser& p, ReportCommand::Options& o)
{
    if (!p.Cli.isSet(p[Opt::Output]))
        return {};
    o.Output = p.Cli.value(p[Opt::Output]);
    if (o.Output.isEmpty())
        return u"--output needs a file"_s;
    // The form follows the file's extension, and an extension of another
    // form than the one asked for is a mistake to say.
    const QString suffix = QFileInfo(o.Output).suffix().toLower();
    const auto named =
        std::find_if(std::begin(Forms), std::end(Forms), [&suffix](const ReportForm& f) {
            return f.Name == (suffix == u"txt"_s ? u"text"_s : suffix);
        });
    if (named == std::end(Forms))
        return {};
    if (!p.Cli.isSet(p[Opt::Format])) {
        if (named->Table)
            o.Format = *named->Table;
        o.Picture = named->Picture;
    } else if (p.Cli.value(p[Opt::Format]) != named->Name) {
        return u"--output %1 is a %2 file, not %3"_s.arg(o.Output, named->Name,
                                                         p.Cli.value(p[Opt::Format]));
    }
    return {};
}

// The telephone side: --phone-dat, --rules.
QString ParsePhone(const Parser& p, ReportCommand::Options& o)
{
    if (p.Cli.isSet(p[Opt::PhoneDat])) {
        o.PhoneDat = p.Cli.value(p[Opt::PhoneDat]);
        if (o.PhoneDat.isEmpty())
            return u"--phone-dat needs a file"_s;
    }
    o.RuleDirs = p.Cli.values(p[Opt::Rules]);
    if (o.RuleDirs.contains(QString()))
        return u"--rules needs a folder"_s;
    return {};
}

// The history: HISTORY, or the program's own (its setting) without one.
QString ParseHistory(const Parser& p, ReportCommand::Options& o)
{
    const QStringList files = p.Cli.positionalArguments();
    if (files.size() > 1 || (files.size() == 1 && files[0].isEmpty()))
        return u"give exactly one history file"_s;
    o.History = files.value(0);
    return {};
}

} // namespace

// An error text, or "" when the options are complete.
QString ParseReportOptions(const QStringList& args, ReportCommand::Options& o)
{
    o.View = &Views[0];
    Parser p;
    const bool parsed = p.Cli.parse(QStringList{u"kelbrin-tally"_s} + args);
    if (const QString unknown = p.UnknownWord(args); !unknown.isEmpty())
        return u"unknown option %1"_s.arg(unknown);
    // The one other failure: the last option wants a value.
    if (!parsed)
        return u"%1 needs a value"_s.arg(args.last().section(u'=', 0, 0));
    if (const std::optional<QString> mode = ParseMode(p, o))
        return *mode;
    // Each part in turn: the first mistake is the one said.
    for (const auto parse : {ParseMonth, ParseViewAndForm, ParseOutput, ParsePhone, CheckPicture})
        if (const QString error = parse(p, o); !error.isEmpty())
            return error;
    if (!o.View->OneMonth && o.Month)
        return u"--view %1 takes no --month"_s.arg(o.View->Name);
    return ParseHistory(p, o);
}

QString UsageText()
{
    const Parser p;
    const auto optional = [](const QCommandLineOption& o, const QString& value = {}) {
        return u"[--"_s + o.names().constLast() + u' ' + (value.isEmpty() ? o.valueName() : value) +
               u']';
    };
    const auto given = [](const QCommandLineOption& o, const QString& value = {}) {
        return u"--"_s + o.names().constLast() + u' ' + (value.isEmpty() ? o.valueName() : value);
    };
    const QString tables = Names(Forms, [](const ReportForm& f) { return f.Table.has_value(); });
    const QString pictures =
        Names(Forms, [](const ReportForm& f) { return f.Picture.has_value(); });
    const QStringList month{optional(p[Opt::Year]), optional(p[Opt::Month]),
                            optional(p[Opt::Tariff]), optional(p[Opt::HostDat])};
    const QStringList phone{optional(p[Opt::PhoneDat]), optional(p[Opt::Rules])};
    const QStringList text{optional(p[Opt::Format], tables), optional(p[Opt::Encoding]),
                           optional(p[Opt::Output]), u"[HISTORY]"_s};
    const QList<QStringList> ways{
        QStringList(month) << phone << optional(p[Opt::View], Names(Views, IsMonthView)) << text,
        QStringList{given(p[Opt::View], u"graph"_s)}
            << month << given(p[Opt::Format], pictures) << optional(p[Opt::Classes])
            << optional(p[Opt::Scale]) << optional(p[Opt::Output]) << u"[HISTORY]"_s,
        QStringList{given(p[Opt::View], u"year"_s), optional(p[Opt::Year]),
                    optional(p[Opt::Tariff]), optional(p[Opt::HostDat])}
            << phone << text,
        QStringList{u"--"_s + p[Opt::CheckRules].names().constFirst(), u"FILE..."_s},
        QStringList{u"--"_s + p[Opt::Help].names().constLast()},
        QStringList{u"--"_s + p[Opt::Version].names().constFirst()},
    };
    // Each way on lines of at most 80 columns, under the command's name.
    const QString command = u"kelbrin-tally"_s;
    const QString indent(u"usage: "_s.size() + command.size() + 1, u' ');
    QString usage;
    for (qsizetype w = 0; w < ways.size(); ++w) {
        QString line = (w == 0 ? u"usage: "_s : QString(7, u' ')) + command;
        for (const QString& word : ways[w]) {
            if (line.size() + 1 + word.size() > 80) {
                usage += line + u'\n';
                line = indent.chopped(1);
            }
            line += u' ' + word;
        }
        usage += line + u'\n';
    }
    return usage;
}

namespace {

// Names and their meanings in two columns, the names indented by two.
QString Listed(const QList<std::pair<QString, QString>>& items)
{
    qsizetype width = 0;
    for (const auto& [name, meaning] : items)
        width = std::max(width, name.size());
    // The meanings wrapped at 80 columns, under their own column.
    const qsizetype indent = width + 4;
    QString out;
    for (const auto& [name, meaning] : items) {
        QString line = u"  "_s + name.leftJustified(width + 2);
        bool first = true;
        for (const QString& word : meaning.split(u' ')) {
            if (!first && line.size() + 1 + word.size() > 80) {
                out += line + u'\n';
                line = QString(indent, u' ');
                first = true;
            }
            line += (first ? QString() : u" "_s) + word;
            first = false;
        }
        out += line + u'\n';
    }
    return out;
}

} // namespace

QString HelpText()
{
    const Parser p;
    QList<std::pair<QString, QString>> options;
    for (const QCommandLineOption& o : p.Options) {
        QStringList names;
        for (const QString& n : o.names())
            names << (n.size() == 1 ? u"-"_s : u"--"_s) + n;
        const QString value = o.valueName().isEmpty() ? QString() : u' ' + o.valueName();
        options.append({names.join(u", "_s) + value, o.description()});
    }
    options.append({u"HISTORY"_s, u"the history file (default: the one the program reads)"_s});
    QList<std::pair<QString, QString>> views, forms;
    for (const ReportView& v : Views)
        views.append({v.Name, v.Meaning});
    for (const ReportForm& f : Forms)
        forms.append({f.Name, f.Meaning});
    return UsageText() +
           u"\nPrints a month of the history (this month unless --year and "
           u"--month say another)\nas the program tallies it.\n\nOptions:\n"_s +
           Listed(options) + u"\nViews (--view):\n"_s + Listed(views) + u"\nForms (--format):\n"_s +
           Listed(forms) +
           u"\nWithout --format, the form follows the extension of --output FILE (.txt, .tsv,\n"
           u".csv, .json, .png, .svg). --output never replaces a file the command reads\n"
           u"(the history, host.dat, phone.dat, a rule set, the settings). The JSON keys of\n"
           u"each view are described in kelbrin-tally(1).\n"
           u"\nExit status:\n"_s +
           Listed({{u"0"_s, u"the report was printed (warnings, such as a damaged line, go to "
                            u"standard error)"_s},
                   {u"1"_s, u"a file could not be read or written, or a bound host's rule set "
                            u"is missing or does not read"_s},
                   {u"2"_s, u"a usage error"_s}});
}
