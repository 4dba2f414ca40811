// SPDX-License-Identifier: GPL-3.0-or-later
// The report command's usage and --help, made from its tables.
#include "ReportUsage.h"

#include "ReportTables.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace report {

// Builds the ways to call the command as lists of words, then wraps each list. The words come from
// the option, view and form tables, so a renamed option or a new form shows up here by itself.
QString UsageText()
{
    const Parser p;
    // An option in brackets, by its last name, which is the long one. A value given here replaces
    // the table's placeholder: --format becomes "[--format text|tsv|csv|json]" rather than
    // "[--format FORM]".
    const auto optional = [](const QCommandLineOption& o, const QString& value = {}) {
        return u"[--"_s + o.names().constLast() + u' ' + (value.isEmpty() ? o.valueName() : value) +
               u']';
    };
    // The same without brackets, for an option that a way cannot do without, such as the graph's
    // "--format png|svg".
    const auto given = [](const QCommandLineOption& o, const QString& value = {}) {
        return u"--"_s + o.names().constLast() + u' ' + (value.isEmpty() ? o.valueName() : value);
    };
    const QString tables = Names(Forms(), [](const ReportForm& f) { return f.Table.has_value(); });
    const QString pictures =
        Names(Forms(), [](const ReportForm& f) { return f.Picture.has_value(); });
    const QStringList month{optional(p[Opt::Year]), optional(p[Opt::Month]),
                            optional(p[Opt::Tariff]), optional(p[Opt::HostDat])};
    const QStringList phone{optional(p[Opt::PhoneDat]), optional(p[Opt::Rules])};
    const QStringList text{optional(p[Opt::Format], tables), optional(p[Opt::Encoding]),
                           optional(p[Opt::Output]), u"[HISTORY]"_s};
    // The views of a month that are tables alone; the graph is a picture alone,
    // the hours are both.
    const QString tabled =
        Names(Views(), [](const ReportView& v) { return IsMonthView(v) && !v.Draw; });
    // Each string is one unit for the wrapping below, so an option and its value are never parted
    // at a line's end. The groups month, phone and text are shared; QStringList(month) makes a
    // copy to append to.
    const QList<QStringList> ways{
        QStringList(month) << phone << optional(p[Opt::View], tabled) << text,
        QStringList{given(p[Opt::View], u"graph"_s)}
            << month << given(p[Opt::Format], pictures) << optional(p[Opt::Classes])
            << optional(p[Opt::Scale]) << optional(p[Opt::Output]) << u"[HISTORY]"_s,
        QStringList{given(p[Opt::View], u"hours"_s)}
            << month << phone << optional(p[Opt::Format], tables + u'|' + pictures)
            << optional(p[Opt::Classes]) << optional(p[Opt::Scale]) << optional(p[Opt::Encoding])
            << optional(p[Opt::Output]) << u"[HISTORY]"_s,
        QStringList{given(p[Opt::View], u"year"_s), optional(p[Opt::Year]),
                    optional(p[Opt::Tariff]), optional(p[Opt::HostDat])}
            << phone << text,
        QStringList{u"--"_s + p[Opt::Alert].names().constFirst(), optional(p[Opt::Budget])}
            << month << phone << u"[HISTORY]"_s,
        QStringList{u"--"_s + p[Opt::CheckRules].names().constFirst(), u"FILE..."_s},
        QStringList{u"--"_s + p[Opt::Help].names().constLast()},
        QStringList{u"--"_s + p[Opt::Version].names().constFirst()},
    };
    // Each way on lines of at most 80 columns, under the command's name.
    const QString command = u"kelbrin-tally"_s;
    // As wide as "usage: kelbrin-tally " is, 7 + 13 + 1 = 21 columns, so that continued lines
    // start under the first word after the command.
    const QString indent(u"usage: "_s.size() + command.size() + 1, u' ');
    QString usage;
    for (qsizetype w = 0; w < ways.size(); ++w) {
        QString line = (w == 0 ? u"usage: "_s : QString(7, u' ')) + command;
        for (const QString& word : ways[w]) {
            // The 1 is the space before the word. A word is not split, so one too long for a line
            // of its own would pass column 80; the longest, the list of table views, takes 57 and
            // ends at 21 + 57 = 78.
            if (line.size() + 1 + word.size() > 80) {
                usage += line + u'\n';
                // One space short of the indent, as the next word brings its own.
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
    // The widest name sets the column for the whole list: two spaces before it and two after make
    // the indent width + 4. For the forms, whose longest name has 4 letters, the meanings start
    // after 8 columns.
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
            // The first word of a line is put down without a check. Otherwise a long word could
            // flush a line that holds only the name or only spaces.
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
        // One-letter names get one dash and longer ones two, so the help option reads "-h,
        // --help". The value's name follows once, after the last name.
        for (const QString& n : o.names())
            names << (n.size() == 1 ? u"-"_s : u"--"_s) + n;
        const QString value = o.valueName().isEmpty() ? QString() : u' ' + o.valueName();
        options.append({names.join(u", "_s) + value, o.description()});
    }
    // HISTORY is a positional argument and has no row in the option table, so it is added by hand.
    options.append({u"HISTORY"_s, u"the history file (default: the one the program reads)"_s});
    QList<std::pair<QString, QString>> views, forms;
    for (const ReportView& v : Views())
        views.append({v.Name, v.Meaning});
    for (const ReportForm& f : Forms())
        forms.append({f.Name, f.Meaning});
    // Each list is laid out by its own call, so its columns fit its own names. The exit statuses
    // and the extensions are written out here and must be kept in step with the constants in
    // ReportOutput.h and with the form table.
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
                   {u"2"_s, u"a usage error"_s},
                   {u"3"_s, u"--alert: the estimate passes the budget"_s},
                   {u"4"_s, u"--alert: the bill so far passes the budget"_s}});
}

QString TryHelpText()
{
    // The command's name is spelled here, in UsageText and in HelpText; a change must reach all
    // three.
    return u"Try 'kelbrin-tally --help'.\n"_s;
}

} // namespace report
