// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command's tables: its views, its forms and its options, each
// named once; the parsing, the usage and --help are made from them.

#include "format/Forms.h"
#include "picture/GraphPicture.h"
#include "views/Views.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>
#include <span>
#include <vector>

namespace report {

// A view by the name --view takes. The year view covers a year; the graph is
// drawn, not tabled; the hours are both.
struct ReportView
{
    QString Name;
    bool OneMonth; // a month (this one unless --month names another); the year view refuses it
    format::Table (*Build)(ReportSource&, int month);
    QString Meaning; // as --help says it
    // It prints telephone charges (the connections and the year once a host is
    // bound): phone.dat's and the rule sets' options go with it.
    bool Telephone = false;
    // Its picture (--format png or svg) of the month at a scale; --classes goes with it.
    QByteArray (*Draw)(ReportSource&, int month, GraphPictureForm, int scale) = nullptr;
    // The picture marks the cheap times of the bound hosts' rule sets, which
    // it reads for that alone: one that is missing or does not read is no mark.
    bool MarksRuleSets = false;
};

std::span<const ReportView> Views();
const ReportView* FindView(const QString& name);
// A view of a month that makes a table (the graph makes a picture).
bool IsMonthView(const ReportView& v);

// Each form by the name --format takes: a table's writer or a picture.
struct ReportForm
{
    QString Name;
    std::optional<format::Form> Table;
    std::optional<GraphPictureForm> Picture;
    QString Meaning;
};

std::span<const ReportForm> Forms();
// --encoding's two names: utf-8, cp932.
std::span<const QString> Encodings();

// The names of the views (or forms) that match, joined as the usage lists them.
template <typename Range, typename Pred>
QString Names(const Range& items, Pred matches, const QString& separator = QStringLiteral("|"))
{
    QStringList names;
    for (const auto& item : items)
        if (matches(item))
            names << item.Name;
    return names.join(separator);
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
    Budget,
    Alert,
    CheckRules,
    Help,
    Version,
};

// Their names, values and meanings, in Opt's order.
std::vector<QCommandLineOption> OptionTable();

// A command line read against the option table.
struct Parser
{
    QCommandLineParser Cli;
    const std::vector<QCommandLineOption> Options = OptionTable();

    const QCommandLineOption& operator[](Opt o) const { return Options[static_cast<size_t>(o)]; }
    static bool TakesValue(const QCommandLineOption& o) { return !o.valueName().isEmpty(); }

    Parser();

    // The word of the command line that the parser could not take, as typed up
    // to its "=": "-x", "--colour". Its value, an option's next word, is never one.
    QString UnknownWord(const QStringList& args) const;
};

} // namespace report
