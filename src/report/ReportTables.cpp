// SPDX-License-Identifier: GPL-3.0-or-later
#include "ReportTables.h"

#include "picture/HoursPicture.h"
#include "views/Budget.h"
#include "views/Compare.h"
#include "views/Daily.h"
#include "views/GraphScale.h"
#include "views/HoursView.h"
#include "views/Monthly.h"
#include "views/Phone.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// The graph as the window opens on the month, or of the classes chosen.
QByteArray DrawGraph(ReportSource& s, int month, GraphPictureForm form, int scale)
{
    const TalliedMonth& figures = s.Tally(month);
    // Without --classes the tally's own default slots and legend are drawn. Slots and legend are
    // taken as a pair from one source, so the bars and their names agree.
    if (!s.Classes())
        return GraphPictureBytes(GraphInput(figures, figures.DefaultSlots, figures.DefaultLegend),
                                 form, scale);
    const ChosenGraphSeries chosen = ChooseGraphSeries(*s.Classes());
    return GraphPictureBytes(GraphInput(figures, chosen.Slots, chosen.Legend), form, scale);
}

// The picture starts from the same TallyHours as the hours table, so both forms show the same
// figures. The bands come on top, worked out from the tariff system, the profile, the host table
// and the rule sets.
QByteArray DrawHours(ReportSource& s, int month, GraphPictureForm form, int scale)
{
    const HourProfile profile = TallyHours(s, month);
    return HoursPictureBytes(
        {profile, HourBands(s.Month().TariffSystem, profile, s.State().HostTable, s.Rules())}, form,
        scale);
}

// The first row is the default view, as ParseReportOptions starts from Views()[0]. A null Build
// marks a view that needs a picture form, a null Draw one that refuses it; the hours have both.
// The year's lambda drops the month it is passed. Fields left out at a row's end keep the header's
// defaults, so a row that sets Draw must also spell out Telephone before it.
const ReportView ViewTable[] = {
    {u"monthly"_s, true, [](ReportSource& s, int m) { return MonthlyTable(s.Tally(m)); },
     u"the monthly summary: time, charge and connections per tariff class (the default)"_s},
    {u"daily"_s, true, [](ReportSource& s, int m) { return DailyTable(s.Tally(m)); },
     u"each day's time (and charge) per tariff class"_s},
    {u"compare"_s, true, [](ReportSource& s, int m) { return CompareTable(s.Tally(m)); },
     u"the month's NIFTY-SERVE time under the old and the two new tariffs"_s},
    {u"year"_s, false, [](ReportSource& s, int) { return YearTable(s); },
     u"each month of the year: its totals and the cheapest tariff"_s, true},
    {u"connections"_s, true, ConnectionsTable,
     u"every connection of the month with the charge it adds"_s, true},
    {u"phone"_s, true,
     [](ReportSource& s, int m) { return PhoneTable(s.Tally(m), s.State().HostTable); },
     u"the whole bill: each bound host's telephone charge, the service charge, the total"_s, true},
    {u"estimate"_s, true,
     [](ReportSource& s, int m) {
         // Besides the tally, the estimate needs the day it is made on and the budget to hold it
         // against.
         return EstimateTable(s.Tally(m), s.State().Today(), s.Budget());
     },
     u"the bill so far and the month's estimate (its use so far grown to the month's end), "
     u"against the budget"_s,
     true},
    {u"graph"_s, true, nullptr, u"the per-day bar graph as a picture (--format png or svg)"_s,
     false, DrawGraph},
    {u"hours"_s, true, [](ReportSource& s, int m) { return HoursTable(TallyHours(s, m)); },
     u"each hour of the day by weekday: time and connections (or its picture, --format png or "
     u"svg)"_s,
     false, DrawHours, true},
};

// Each row fills either Table or Picture, and the option parsing tells text from pictures by which
// one is set. The names serve as file extensions too: "csv" is found from --output a.csv, and only
// "txt" is translated, to "text".
const ReportForm FormTable[] = {
    {u"text"_s, format::Form::Text, {}, u"columns lined up for a terminal (the default)"_s},
    {u"tsv"_s, format::Form::Tsv, {}, u"the rows as shown, cells joined by TAB"_s},
    {u"csv"_s, format::Form::Csv, {}, u"the figures for a spreadsheet (RFC 4180)"_s},
    {u"json"_s, format::Form::Json, {}, u"one JSON document with every figure"_s},
    {u"png"_s, {}, GraphPictureForm::Png, u"the graph or the hours as a PNG picture"_s},
    {u"svg"_s, {}, GraphPictureForm::Svg, u"the graph or the hours as an SVG picture"_s},
};

// The order counts: the parsing takes the second name as CP932 and the first as UTF-8.
const QString EncodingNames[] = {u"utf-8"_s, u"cp932"_s};

} // namespace

std::span<const ReportView> Views()
{
    return ViewTable;
}

// The match is exact, capitals included, and an unknown name gives null. The pointer is into the
// static table, so ReportOptions can keep it without owning it.
const ReportView* FindView(const QString& name)
{
    for (const ReportView& v : ViewTable)
        if (v.Name == name)
            return &v;
    return nullptr;
}

// The year fails on OneMonth and the graph on Build. The hours pass, so a caller that wants views
// with a table alone must also test Draw, as UsageText does.
bool IsMonthView(const ReportView& v)
{
    return v.OneMonth && v.Build;
}

std::span<const ReportForm> Forms()
{
    return FormTable;
}

std::span<const QString> Encodings()
{
    return EncodingNames;
}

// -h and --help ask for the usage.
std::vector<QCommandLineOption> OptionTable()
{
    // The rows must stand in Opt's order, since Parser's operator[] uses the enumerator as an
    // index: an option added in one place only would shift those after it. A row with a value name
    // takes a value, one without is a plain switch. Where an option has two names the long one
    // comes last, which the usage relies on.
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
         EncodingNames[0] + u'|' + EncodingNames[1]},
        {u"output"_s, u"write to FILE instead of standard output"_s, u"FILE"_s},
        {u"classes"_s, u"the tariff classes of the graph or the hours, up to four of 0 to 6"_s,
         u"N,N,..."_s},
        {u"scale"_s, u"the PNG picture that many times larger"_s, u"1-4"_s},
        {u"budget"_s,
         u"the month's budget in whole yen, for --view estimate and --alert (default: the "
         u"program's setting)"_s,
         u"YEN"_s},
        {u"alert"_s,
         u"print one line on the month against its budget; exit 3 when the estimate passes it, "
         u"4 when the bill so far does"_s},
        {u"check-rules"_s, u"check the rule set files given instead of a history"_s},
        {{u"h"_s, u"help"_s}, u"print this help and exit"_s},
        {u"version"_s, u"print the version and exit"_s},
    };
}

Parser::Parser()
{
    // Options is filled by its member initializer before this body runs, so the parser gets the
    // same rows that operator[] hands out.
    for (const QCommandLineOption& o : Options)
        Cli.addOption(o);
    // Our options are words with two dashes; a word with one (but "-h" and
    // "-", a file) is read as letters, which fail as unknown options.
    Cli.setSingleDashWordOptionMode(QCommandLineParser::ParseAsCompactedShortOptions);
}

// Walks the words by the parser's own rules and stops at the first one that is not in the table.
// An empty result means that each option word is known.
QString Parser::UnknownWord(const QStringList& args) const
{
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // After "--" the words are files, even those that begin with a dash.
        if (arg == u"--"_s)
            break;
        if (!arg.startsWith(u'-') || arg == u"-"_s)
            continue;
        // Only the part before "=" is looked up and reported: "--colour=red" gives "--colour".
        const qsizetype eq = arg.indexOf(u'=');
        const QString typed = eq >= 0 ? arg.left(eq) : arg;
        const bool twoDashes = typed.startsWith(u"--"_s);
        const QString name = typed.mid(twoDashes ? 2 : 1);
        // With one dash only "-h" passes. "-year" is returned whole, though "year" is in the
        // table, because the parser would read it as single letters.
        if (!twoDashes && typed != u"-h"_s)
            return typed;
        const auto known =
            std::find_if(Options.cbegin(), Options.cend(),
                         [&name](const QCommandLineOption& o) { return o.names().contains(name); });
        // For a known option with a value, eq tells where the value is. In "--view -x" the "-x" is
        // skipped as the view's value; in "--view=daily -x" the value is already in the word, so
        // "-x" is looked at and returned.
        if (known == Options.cend())
            return typed;
        // A value given as the next word is no option, whatever it looks like.
        if (TakesValue(*known) && eq < 0)
            ++i;
    }
    return {};
}

} // namespace report
