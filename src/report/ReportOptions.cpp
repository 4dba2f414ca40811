// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the report command's options: each part in turn, the first mistake
// the one said.
#include "ReportOptions.h"

#include "ReportTables.h"

#include <QFileInfo>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace report {

namespace {

// Both bounds are allowed values. Empty text, letters and numbers too large for an int fail in
// toInt, which clears ok, and end as nullopt like a number out of range: with 1 to 12, "12" gives
// 12, while "13" and "x" give nullopt.
std::optional<int> WholeNumber(const QString& text, int low, int high)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    // toInt takes a leading plus sign, so "+7" has to be refused here by its text.
    if (!ok || value < low || value > high || text.startsWith(u'+'))
        return std::nullopt;
    return value;
}

// "a, b, c" as "a, b or c" (word: "or", "and").
QString Listed(const QString& names, const QString& word)
{
    const qsizetype last = names.lastIndexOf(u", "_s);
    return last < 0 ? names : names.left(last) + u' ' + word + u' ' + names.mid(last + 2);
}

// The classes as the selection's boxes: up to four numbers 0..6, each once.
std::optional<GraphClassBoxes> ClassBoxes(const QString& text)
{
    // Starts with no box checked. "1,2,4" checks boxes 1, 2 and 4; five numbers fail on the count
    // before any is read.
    GraphClassBoxes checked{};
    const QStringList numbers = text.split(u',');
    if (numbers.size() > GraphSeriesCount)
        return std::nullopt;
    for (const QString& n : numbers) {
        // Empty text splits into one empty part, and "1,,2" has one in the middle; both fail here.
        const std::optional<int> cls = WholeNumber(n, 0, RatedClasses - 1);
        if (!cls || checked[static_cast<size_t>(*cls)])
            return std::nullopt;
        checked[static_cast<size_t>(*cls)] = true;
    }
    return checked;
}

// The pictures' options against the view and the form; an error text or "".
QString CheckPicture(const Parser& p, ReportOptions& o)
{
    const auto picture = [](const ReportForm& f) { return f.Picture.has_value(); };
    const auto drawn = [](const ReportView& v) { return v.Draw != nullptr; };
    if (!o.View->Build && !o.Picture)
        return u"--view %1 needs --format %2"_s.arg(o.View->Name,
                                                    Names(Forms(), picture, u" or "_s));
    if (o.Picture && !o.View->Draw)
        return u"--format %1 go with --view %2 only"_s.arg(Names(Forms(), picture, u" and "_s),
                                                           Names(Views(), drawn, u" and "_s));
    if (!o.View->Draw && (p.Cli.isSet(p[Opt::Classes]) || p.Cli.isSet(p[Opt::Scale])))
        return u"--classes and --scale go with --view %1 only"_s.arg(
            Names(Views(), drawn, u" and "_s));
    if (o.Picture && p.Cli.isSet(p[Opt::Encoding]))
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

// The month and how it is priced: --year, --month, --tariff, --host-dat.
QString ParseMonth(const Parser& p, ReportOptions& o)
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
QString ParseViewAndForm(const Parser& p, ReportOptions& o)
{
    if (p.Cli.isSet(p[Opt::View])) {
        o.View = FindView(p.Cli.value(p[Opt::View]));
        if (!o.View)
            return u"unknown view \"%1\" (known: %2)"_s.arg(
                p.Cli.value(p[Opt::View]),
                Names(
                    Views(), [](const ReportView&) { return true; }, u", "_s));
    }
    if (p.Cli.isSet(p[Opt::Format])) {
        const QString name = p.Cli.value(p[Opt::Format]);
        const auto form = std::find_if(Forms().begin(), Forms().end(),
                                       [&name](const ReportForm& f) { return f.Name == name; });
        if (form == Forms().end())
            return u"--format must be %1"_s.arg(
                Listed(Names(
                           Forms(), [](const ReportForm&) { return true; }, u", "_s),
                       u"or"_s));
        if (form->Table)
            o.Format = *form->Table;
        o.Picture = form->Picture;
    }
    if (p.Cli.isSet(p[Opt::Encoding])) {
        const QString encoding = p.Cli.value(p[Opt::Encoding]);
        if (encoding != Encodings()[0] && encoding != Encodings()[1])
            return u"--encoding must be %1 or %2"_s.arg(Encodings()[0], Encodings()[1]);
        o.Encoding = encoding == Encodings()[1] ? format::Encoding::Cp932 : format::Encoding::Utf8;
    }
    return {};
}

// --output, whose extension names the form when --format does not.
QString ParseOutput(const Parser& p, ReportOptions& o)
{
    if (!p.Cli.isSet(p[Opt::Output]))
        return {};
    o.Output = p.Cli.value(p[Opt::Output]);
    if (o.Output.isEmpty())
        return u"--output needs a file"_s;
    // The form follows the file's extension, and an extension of another
    // form than the one asked for is a mistake to say.
    const QString suffix = QFileInfo(o.Output).suffix().toLower();
    const auto named = std::find_if(Forms().begin(), Forms().end(), [&suffix](const ReportForm& f) {
        return f.Name == (suffix == u"txt"_s ? u"text"_s : suffix);
    });
    if (named == Forms().end())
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
QString ParsePhone(const Parser& p, ReportOptions& o)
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

// --budget, with the estimate or the alert.
QString ParseBudget(const Parser& p, ReportOptions& o)
{
    if (!p.Cli.isSet(p[Opt::Budget]))
        return {};
    if (!p.Cli.isSet(p[Opt::Alert]) && o.View->Name != u"estimate"_s)
        return u"--budget goes with --view estimate and --alert only"_s;
    const std::optional<int> yen = WholeNumber(p.Cli.value(p[Opt::Budget]), 1, 999'999'999);
    if (!yen)
        return u"--budget must be a whole number of yen from 1 to 999999999"_s;
    o.Budget = *yen;
    return {};
}

// The history: HISTORY, or the program's own (its setting) without one.
QString ParseHistory(const Parser& p, ReportOptions& o)
{
    const QStringList files = p.Cli.positionalArguments();
    if (files.size() > 1 || (files.size() == 1 && files[0].isEmpty()))
        return u"give exactly one history file"_s;
    o.History = files.value(0);
    return {};
}

} // namespace

QString ParseReportOptions(const Parser& p, ReportOptions& o)
{
    o.View = &Views()[0];
    // Each part in turn: the first mistake is the one said.
    for (const auto parse :
         {ParseMonth, ParseViewAndForm, ParseOutput, ParsePhone, ParseBudget, CheckPicture})
        if (const QString error = parse(p, o); !error.isEmpty())
            return error;
    if (!o.View->OneMonth && o.Month)
        return u"--view %1 takes no --month"_s.arg(o.View->Name);
    return ParseHistory(p, o);
}

} // namespace report
