// SPDX-License-Identifier: GPL-3.0-or-later
#include "Report.h"

#include "core/AppState.h"
#include "core/History.h"
#include "graph/Compare.h"
#include "mainwin/Daily.h"
#include "tally/Format.h"
#include "tally/Monthly.h"
#include "tally/TariffRules.h"
#include "toolkit/MemorySurfaces.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 2;
constexpr int LoadError = 1;

struct Options
{
    int Year = 0;
    int Month = 0;
    std::optional<qint16> Tariff;
    QString HostDat;
    QString View = u"monthly"_s;
    QString Format = u"text"_s;
    QString History;
    bool Help = false;
};

// The in-memory main window that a view fills.
using Surfaces = MemoryMainWindow;

// A view: what it runs over the loaded history and how it reads as JSON. The
// text and TSV forms print its grid.
struct ReportView
{
    QString Name;
    QStringList Heading; // above the grid's columns in the text form
    void (*Show)(AppState&, MainSurfaces&);
    QJsonObject (*Json)(const AppState&, const tk::MemoryGrid&);
    // A view with lines of its own prints them in the text and TSV forms.
    QString (*Lines)(const AppState&);
};

double Yen(Currency amount)
{
    return amount.ToDouble();
}

qint64 Seconds(Currency seconds)
{
    return seconds.Whole();
}

QJsonArray GridJson(const tk::MemoryGrid& grid)
{
    QJsonArray rows;
    for (const QStringList& row : grid.Rows_())
        rows.append(QJsonArray::fromStringList(row));
    return rows;
}

QJsonObject MonthlyJson(const AppState& s, const tk::MemoryGrid& grid)
{
    const MonthlyFigures& f = s.LastSummary;
    QJsonArray classes;
    for (int c = 0; c <= 6; ++c) {
        const auto k = static_cast<size_t>(c);
        if (!s.ClassPresent[k])
            continue;
        QJsonObject o{{u"class"_s, c}, {u"seconds"_s, Seconds(s.ClassTime[k])}};
        if (c != 0)
            o.insert(u"charge"_s, Yen(s.ClassCharge[k]));
        switch (c) {
        case 1:
        case 2: {
            const qint64 night = c == 1 ? f.NightCount1 : f.NightCount2;
            const qint64 other = c == 1 ? f.OtherCount1 : f.OtherCount2;
            o.insert(u"connections"_s, night + other);
            o.insert(u"nightConnections"_s, night);
            o.insert(u"nightSeconds"_s, Seconds(s.NightTime[k]));
            o.insert(u"extensionSeconds"_s, Seconds(s.ExtraTime[k]));
            o.insert(u"oldTariffNightYen"_s, c == 1 ? s.NightCharge1 : s.NightCharge2);
            o.insert(u"oldTariffOtherYen"_s, c == 1 ? s.OtherCharge1 : s.OtherCharge2);
            break;
        }
        case 3:
            o.insert(u"connections"_s, f.Count3);
            o.insert(u"excessYen"_s, f.Class3Excess);
            break;
        case 4:
            o.insert(u"connections"_s, f.Count4);
            break;
        case 5:
            o.insert(u"connections"_s, f.Count5);
            break;
        case 6:
            o.insert(u"connections"_s, f.Count6);
            break;
        default:
            break;
        }
        classes.append(o);
    }

    QJsonObject fee;
    if (s.TariffSystem == Tariff::NormalSystem || s.TariffSystem == Tariff::HighSpeedSystem) {
        fee.insert(u"yen"_s, f.Fee);
        if (s.TariffSystem == Tariff::HighSpeedSystem) {
            fee.insert(u"allowanceUsedSeconds"_s, Seconds(f.AllowanceUsed));
            fee.insert(u"allowanceExceeded"_s, f.AllowanceExceeded);
            if (f.AllowanceExceeded)
                fee.insert(u"extensionSeconds"_s, Seconds(s.ExtraTime[1] + s.ExtraTime[2]));
            else
                fee.insert(u"remainingSeconds"_s, Tariff::Allowance - Seconds(f.AllowanceUsed));
        }
    }

    qint64 unrated = 0;
    for (int c = 7; c < ClassCount; ++c)
        unrated += Seconds(s.ClassTime[static_cast<size_t>(c)]);
    return QJsonObject{
        {u"view"_s, u"monthly"_s},
        {u"year"_s, f.Year},
        {u"month"_s, f.Month},
        {u"tariffSetting"_s, f.StoredTariff},
        {u"tariffSystem"_s, s.TariffSystem},
        {u"classes"_s, classes},
        {u"fee"_s, fee.isEmpty() ? QJsonValue() : QJsonValue(fee)},
        {u"unratedSeconds"_s, unrated},
        {u"total"_s, QJsonObject{{u"seconds"_s, Seconds(f.TotalSeconds)},
                                 {u"charge"_s, Yen(f.TotalCharge)},
                                 {u"connections"_s, f.Connections()}}},
        {u"noData"_s, grid.CellText(0, 0) == u"   該当データがありません"_s},
        {u"rows"_s, GridJson(grid)},
    };
}

// As in the window: the daily view shows the month that the summary tallied.
void ShowMonthlyThenDaily(AppState& s, MainSurfaces& ui)
{
    ShowMonthly(s, ui);
    ShowDaily(s, ui);
}

QJsonObject DailyJson(const AppState& s, const tk::MemoryGrid& grid)
{
    const MonthlyFigures& f = s.LastSummary;
    QJsonArray classes;
    for (const int c : DailyColumns(s))
        classes.append(c);
    return QJsonObject{
        {u"view"_s, u"daily"_s},
        {u"year"_s, f.Year},
        {u"month"_s, f.Month},
        {u"tariffSetting"_s, f.StoredTariff},
        {u"tariffSystem"_s, s.TariffSystem},
        {u"classes"_s, classes},
        {u"rows"_s, GridJson(grid)},
    };
}

// The comparison window's value labels after the month's summary.
QString CompareLines(const AppState& s)
{
    return CompareValuesText(ComputeCompareValues(s));
}

QJsonObject CompareJson(const AppState& s, const tk::MemoryGrid&)
{
    QJsonArray values;
    for (const auto& [name, text] : ComputeCompareValues(s))
        values.append(QJsonObject{{u"name"_s, name}, {u"text"_s, text}});
    return QJsonObject{{u"view"_s, u"compare"_s},
                       {u"year"_s, s.LastSummary.Year},
                       {u"month"_s, s.LastSummary.Month},
                       {u"values"_s, values}};
}

const ReportView Views[] = {
    {u"monthly"_s,
     {u"ホスト名"_s, u"通信時間"_s, u"課金"_s, u"接続回数"_s},
     ShowMonthly,
     MonthlyJson,
     nullptr},
    // The daily grid carries its own heading row.
    {u"daily"_s, {}, ShowMonthlyThenDaily, DailyJson, nullptr},
    {u"compare"_s, {}, ShowMonthly, CompareJson, CompareLines},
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

// An error text, or "" when the options are complete.
QString Parse(const QStringList& args, Options& o)
{
    std::optional<int> year, month;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        if (arg == u"-h"_s || arg == u"--help"_s) {
            o.Help = true;
            return {};
        }
        if (!arg.startsWith(u"--"_s) || arg == u"--"_s) {
            if (arg == u"--"_s)
                positional << args.mid(i + 1);
            else
                positional << arg;
            if (arg == u"--"_s)
                break;
            continue;
        }
        QString value;
        const qsizetype eq = arg.indexOf(u'=');
        if (eq >= 0) {
            value = arg.mid(eq + 1);
            arg = arg.left(eq);
        } else if (i + 1 < args.size()) {
            value = args[++i];
        } else {
            return u"%1 needs a value"_s.arg(arg);
        }
        if (arg == u"--year"_s) {
            year = WholeNumber(value, 0, 9999);
            if (!year)
                return u"--year must be a number from 0 to 9999"_s;
        } else if (arg == u"--month"_s) {
            month = WholeNumber(value, 1, 12);
            if (!month)
                return u"--month must be a number from 1 to 12"_s;
        } else if (arg == u"--tariff"_s) {
            const auto t = WholeNumber(value, 0, 2);
            if (!t)
                return u"--tariff must be 0, 1 or 2"_s;
            o.Tariff = static_cast<qint16>(*t);
        } else if (arg == u"--host-dat"_s) {
            if (value.isEmpty())
                return u"--host-dat needs a file"_s;
            o.HostDat = value;
        } else if (arg == u"--view"_s) {
            if (!FindView(value))
                return u"unknown view \"%1\" (known: monthly, daily, compare)"_s.arg(value);
            o.View = value;
        } else if (arg == u"--format"_s) {
            if (value != u"text"_s && value != u"tsv"_s && value != u"json"_s)
                return u"--format must be text, tsv or json"_s;
            o.Format = value;
        } else {
            return u"unknown option %1"_s.arg(arg);
        }
    }
    if (!year || !month)
        return u"--year and --month are required"_s;
    if (positional.size() != 1 || positional[0].isEmpty())
        return u"give exactly one history file"_s;
    o.Year = *year;
    o.Month = *month;
    o.History = positional[0];
    return {};
}

// Columns of a terminal: East Asian wide and full-width characters take two.
int DisplayWidth(const QString& text)
{
    int width = 0;
    for (const char32_t c : text.toUcs4()) {
        const bool wide = (c >= 0x1100 && c <= 0x115F) ||
                          (c >= 0x2E80 && c <= 0xA4CF && c != 0x303F) ||
                          (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
                          (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
                          (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
        width += wide ? 2 : 1;
    }
    return width;
}

QString Padded(const QString& text, int width, bool right)
{
    const QString blanks(qMax(0, width - DisplayWidth(text)), u' ');
    return right ? blanks + text : text + blanks;
}

QString TextTable(const AppState& s, const tk::MemoryGrid& grid, const QStringList& heading)
{
    QList<QStringList> rows;
    for (const QStringList& row : grid.Rows_()) {
        bool any = false;
        for (const QString& cell : row)
            any = any || !cell.isEmpty();
        if (any)
            rows << row;
    }
    if (!heading.isEmpty())
        rows.prepend(heading);
    QList<int> widths(grid.Cols(), 0);
    for (const QStringList& row : rows)
        for (qsizetype c = 0; c < row.size() && c < widths.size(); ++c)
            widths[c] = qMax(widths[c], DisplayWidth(row[c]));

    const MonthlyFigures& f = s.LastSummary;
    QString out = u"%1年%2月  料金体制 %3\n"_s.arg(f.Year)
                      .arg(f.Month, 2, 10, QLatin1Char('0'))
                      .arg(s.TariffSystem);
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype c = 0; c < row.size() && c < widths.size(); ++c)
            cells << Padded(row[c], widths[c], c > 0);
        QString line = cells.join(u"  "_s);
        while (line.endsWith(u' '))
            line.chop(1);
        out += line + u'\n';
    }
    return out;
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
           "                     [--view monthly|daily|compare] [--format text|tsv|json] HISTORY\n"_s;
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

    tk::MemoryMessageBox messages;
    const auto state = MakeAppState(messages);
    state->ProgramDir = env.ProgramDir;
    state->SettingsFile = env.SettingsFile;
    state->HostFileOverride = o.HostDat;
    state->HistoryPath = o.History;
    LoadHistory(*state);
    if (!messages.Messages().isEmpty()) {
        result.ExitCode = LoadError;
        result.Err = (messages.Texts().join(u'\n') + u'\n').toUtf8();
        return result;
    }

    Surfaces ui;
    ui.Label1.SetText(QString::number(o.Year));
    ui.Label3.SetText(u"%1"_s.arg(o.Month, 2, 10, QLatin1Char('0')));
    ui.Ui.TariffSetting = o.Tariff;
    QString damaged;
    ui.Ui.DamagedLine = [&damaged](int index) {
        damaged +=
            u"kelbrin-tally: line %1: damaged day or time values; passed over\n"_s.arg(index + 1);
    };
    const ReportView& view = *FindView(o.View);
    view.Show(*state, ui.Ui);

    QString out;
    if (view.Lines && o.Format != u"json"_s)
        out = view.Lines(*state);
    else if (o.Format == u"tsv"_s)
        out = GridTsv(ui.Grid1);
    else if (o.Format == u"json"_s)
        out = QString::fromUtf8(
            QJsonDocument(view.Json(*state, ui.Grid1)).toJson(QJsonDocument::Indented));
    else
        out = TextTable(*state, ui.Grid1, view.Heading);
    result.Out = out.toUtf8();
    result.Err = damaged.toUtf8();
    return result;
}
