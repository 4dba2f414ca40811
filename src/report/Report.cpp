// SPDX-License-Identifier: GPL-3.0-or-later
#include "Report.h"

#include "core/AppState.h"
#include "core/History.h"
#include "core/TextFile.h"
#include "graph/Compare.h"
#include "graph/GraphTexts.h"
#include "mainwin/Daily.h"
#include "tally/Format.h"
#include "tally/HistoryRecord.h"
#include "tally/Monthly.h"
#include "tally/TariffRules.h"
#include "toolkit/MemorySurfaces.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <map>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

constexpr int UsageError = 2;
constexpr int LoadError = 1;

enum class Form
{
    Text,
    Tsv,
    Csv,
    Json
};

struct Options
{
    int Year = 0;
    std::optional<int> Month;
    std::optional<qint16> Tariff;
    QString HostDat;
    QString View = u"monthly"_s;
    Form Format = Form::Text;
    bool Cp932 = false;
    QString History;
    bool Help = false;
};

// The in-memory main window that a view fills.
using Surfaces = MemoryMainWindow;

// A view runs the program's own procedures over the loaded history and prints
// the result in the form asked for.
struct Run
{
    const Options& Opt;
    AppState& State;
    Surfaces& Ui;
};

struct ReportView
{
    QString Name;
    bool OneMonth; // needs --month; the year view refuses it
    QString (*Print)(Run&);
};

double Yen(Currency amount)
{
    return amount.ToDouble();
}

qint64 Seconds(Currency seconds)
{
    return seconds.Whole();
}

QString Number(qint64 n)
{
    return QString::number(n);
}

// A whole-yen figure as the windows round it, for the CSV form.
QString ShownYen(Currency amount)
{
    return Number(amount.RoundedForDisplay());
}

QString TwoDigits(int n)
{
    return u"%1"_s.arg(n, 2, 10, QLatin1Char('0'));
}

// --- Forms ----------------------------------------------------------------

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

// A title line, then the heading and the rows in aligned columns: the texts
// of leftColumns to the left, figures to the right.
QString TextTable(const QString& title, const QStringList& heading, QList<QStringList> rows,
                  const QList<int>& leftColumns = {0})
{
    if (!heading.isEmpty())
        rows.prepend(heading);
    QList<int> widths;
    for (const QStringList& row : rows) {
        if (widths.size() < row.size())
            widths.resize(row.size(), 0);
        for (qsizetype c = 0; c < row.size(); ++c)
            widths[c] = qMax(widths[c], DisplayWidth(row[c]));
    }
    QString out = title + u'\n';
    for (const QStringList& row : rows) {
        QStringList cells;
        for (qsizetype c = 0; c < row.size(); ++c)
            cells << Padded(row[c], widths[c], !leftColumns.contains(int(c)));
        QString line = cells.join(u"  "_s);
        while (line.endsWith(u' '))
            line.chop(1);
        out += line + u'\n';
    }
    return out;
}

// The grid's rows that have any text.
QList<QStringList> FilledRows(const tk::MemoryGrid& grid)
{
    QList<QStringList> rows;
    for (const QStringList& row : grid.Rows_()) {
        bool any = false;
        for (const QString& cell : row)
            any = any || !cell.isEmpty();
        if (any)
            rows << row;
    }
    return rows;
}

QString Tsv(const QStringList& heading, const QList<QStringList>& rows)
{
    QString out;
    if (!heading.isEmpty())
        out += heading.join(u'\t') + u'\n';
    for (const QStringList& row : rows)
        out += row.join(u'\t') + u'\n';
    return out;
}

// RFC 4180: a field is quoted when it holds a comma, a quote or a line end
// (and when it starts or ends with a blank, which some readers would drop).
QString CsvField(const QString& field)
{
    const bool quote = field.contains(u',') || field.contains(u'"') || field.contains(u'\r') ||
                       field.contains(u'\n') || field.startsWith(u' ') || field.endsWith(u' ');
    if (!quote)
        return field;
    return u'"' + QString(field).replace(u"\""_s, u"\"\""_s) + u'"';
}

QString Csv(const QStringList& header, const QList<QStringList>& rows)
{
    QString out;
    const auto record = [&out](const QStringList& fields) {
        QStringList quoted;
        for (const QString& f : fields)
            quoted << CsvField(f);
        out += quoted.join(u',') + u"\r\n"_s;
    };
    record(header);
    for (const QStringList& row : rows)
        record(row);
    return out;
}

QString JsonText(const QJsonObject& o)
{
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Indented));
}

QString MonthTitle(const AppState& s)
{
    const MonthlyFigures& f = s.LastSummary;
    return u"%1年%2月  料金体制 %3"_s.arg(f.Year).arg(TwoDigits(f.Month)).arg(s.TariffSystem);
}

QJsonArray GridJson(const tk::MemoryGrid& grid)
{
    QJsonArray rows;
    for (const QStringList& row : grid.Rows_())
        rows.append(QJsonArray::fromStringList(row));
    return rows;
}

// --- Monthly view ---------------------------------------------------------

// The connections that the monthly view counts for a class (none for 0 and 7-99).
std::optional<qint64> ClassConnections(const MonthlyFigures& f, int c)
{
    switch (c) {
    case 1:
        return f.NightCount1 + f.OtherCount1;
    case 2:
        return f.NightCount2 + f.OtherCount2;
    case 3:
        return f.Count3;
    case 4:
        return f.Count4;
    case 5:
        return f.Count5;
    case 6:
        return f.Count6;
    default:
        return std::nullopt;
    }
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

// One record per row that the grid shows, its combined cells split into figures;
// the names are the grid's own texts.
QString MonthlyCsv(const AppState& s, const tk::MemoryGrid& grid)
{
    const MonthlyFigures& f = s.LastSummary;
    const qint16 system = s.TariffSystem;
    QList<QStringList> rows;
    int r = 0;
    for (int c = 0; c <= 6; ++c) {
        const auto k = static_cast<size_t>(c);
        if (!s.ClassPresent[k])
            continue;
        QStringList row(10);
        row[0] = Number(c);
        row[1] = grid.CellText(r++, 0);
        row[2] = Number(Seconds(s.ClassTime[k]));
        if (c != 0) {
            row[3] = ShownYen(s.ClassCharge[k]);
            row[4] = Number(*ClassConnections(f, c));
        }
        if (c == 1 || c == 2) {
            if (system == Tariff::OldSystem) {
                row[5] = Number(c == 1 ? s.NightCharge1 : s.NightCharge2);
                row[6] = Number(c == 1 ? f.NightCount1 : f.NightCount2);
            } else if (system == Tariff::HighSpeedSystem) {
                row[7] = Number(Seconds(s.ExtraTime[k]));
            }
        }
        if (c == 3)
            row[9] = Number(f.Class3Excess);
        rows << row;
    }
    if (system == Tariff::NormalSystem || system == Tariff::HighSpeedSystem) {
        QStringList row(10);
        row[1] = grid.CellText(r++, 0);
        row[3] = Number(f.Fee);
        if (system == Tariff::HighSpeedSystem) {
            if (f.AllowanceExceeded)
                row[7] = Number(Seconds(s.ExtraTime[1] + s.ExtraTime[2]));
            else
                row[8] = Number(Tariff::Allowance - Seconds(f.AllowanceUsed));
        }
        rows << row;
    }
    if (r > 0) {
        QStringList row(10);
        row[1] = grid.CellText(r, 0);
        row[2] = Number(Seconds(f.TotalSeconds));
        row[3] = ShownYen(f.TotalCharge);
        row[4] = Number(f.Connections());
        rows << row;
    }
    return Csv({u"class"_s, u"name"_s, u"seconds"_s, u"charge"_s, u"connections"_s,
                u"nightCharge"_s, u"nightConnections"_s, u"extensionSeconds"_s,
                u"remainingSeconds"_s, u"excessCharge"_s},
               rows);
}

QString PrintMonthly(Run& r)
{
    ShowMonthly(r.State, r.Ui.Ui);
    const tk::MemoryGrid& grid = r.Ui.Grid1;
    switch (r.Opt.Format) {
    case Form::Text:
        return TextTable(MonthTitle(r.State),
                         {u"ホスト名"_s, u"通信時間"_s, u"課金"_s, u"接続回数"_s},
                         FilledRows(grid));
    case Form::Tsv:
        return GridTsv(grid);
    case Form::Csv:
        return MonthlyCsv(r.State, grid);
    case Form::Json:
        break;
    }
    return JsonText(MonthlyJson(r.State, grid));
}

// --- Daily view -----------------------------------------------------------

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

// One record per day and class, in the grid's reading order.
QString DailyCsv(const AppState& s)
{
    QList<QStringList> rows;
    const QList<int> columns = DailyColumns(s);
    for (int d = 1; d < DaysPerMonth; ++d) {
        for (const int c : columns) {
            const DayCharge charge = DayChargeOf(s, c, d);
            const bool priced = charge.Shape != DayCharge::Form::None;
            rows << QStringList{
                Number(d),
                Number(c),
                DailyHeader(c),
                Number(Seconds(s.DayTable[static_cast<size_t>(c)][static_cast<size_t>(d)])),
                priced ? Number(charge.Yen) : QString(),
                charge.Shape == DayCharge::Form::OldTariff ? Number(charge.NightYen) : QString()};
        }
    }
    return Csv({u"day"_s, u"class"_s, u"name"_s, u"seconds"_s, u"charge"_s, u"nightCharge"_s},
               rows);
}

QString PrintDaily(Run& r)
{
    // As in the window: the daily view shows the month that the summary tallied.
    ShowMonthly(r.State, r.Ui.Ui);
    ShowDaily(r.State, r.Ui.Ui);
    const tk::MemoryGrid& grid = r.Ui.Grid1;
    switch (r.Opt.Format) {
    case Form::Text:
        // The daily grid carries its own heading row.
        return TextTable(MonthTitle(r.State), {}, FilledRows(grid));
    case Form::Tsv:
        return GridTsv(grid);
    case Form::Csv:
        return DailyCsv(r.State);
    case Form::Json:
        break;
    }
    return JsonText(DailyJson(r.State, grid));
}

// --- Comparison -----------------------------------------------------------

QJsonObject CompareJson(const AppState& s)
{
    QJsonArray values;
    for (const auto& [name, text] : ComputeCompareValues(s))
        values.append(QJsonObject{{u"name"_s, name}, {u"text"_s, text}});
    return QJsonObject{{u"view"_s, u"compare"_s},
                       {u"year"_s, s.LastSummary.Year},
                       {u"month"_s, s.LastSummary.Month},
                       {u"values"_s, values}};
}

QString CompareCsv(const AppState& s)
{
    QList<QStringList> rows;
    for (const CompareFigure& f : ComputeCompareFigures(s))
        rows << QStringList{f.Name, f.Seconds ? QString() : Number(RoundedYen(f.Yen)),
                            f.Seconds ? Number(*f.Seconds) : QString()};
    return Csv({u"label"_s, u"yen"_s, u"seconds"_s}, rows);
}

QString PrintCompare(Run& r)
{
    ShowMonthly(r.State, r.Ui.Ui);
    switch (r.Opt.Format) {
    case Form::Text:
    case Form::Tsv:
        // The comparison window's value labels after the month's summary.
        return CompareValuesText(ComputeCompareValues(r.State));
    case Form::Csv:
        return CompareCsv(r.State);
    case Form::Json:
        break;
    }
    return JsonText(CompareJson(r.State));
}

// --- Year view ------------------------------------------------------------

// The three NIFTY-SERVE tariffs in the comparison's column order.
constexpr int TariffCount = 3;

QStringList TariffNames()
{
    return {graph::Sim1OldHeader(), graph::Sim1NormalHeader(), graph::Sim1HighHeader()};
}

// Whole yen under each tariff, and the tariffs (0, 1, 2) that cost least.
struct TariffCosts
{
    std::array<qint64, TariffCount> Yen{};

    QList<int> Cheapest() const
    {
        const qint64 least = *std::min_element(Yen.begin(), Yen.end());
        QList<int> systems;
        for (int t = 0; t < TariffCount; ++t)
            if (Yen[static_cast<size_t>(t)] == least)
                systems << t;
        return systems;
    }
    QString CheapestText() const
    {
        QStringList names;
        for (const int t : Cheapest())
            names << TariffNames()[t];
        return names.join(u'・');
    }
    QJsonObject Json() const
    {
        QJsonArray cheapest;
        for (const int t : Cheapest())
            cheapest.append(t);
        return {{u"oldTariffYen"_s, Yen[0]},
                {u"normalTariffYen"_s, Yen[1]},
                {u"highSpeedTariffYen"_s, Yen[2]},
                {u"cheapest"_s, cheapest}};
    }
};

// A month as the monthly view's totals row and the comparison's totals show it.
struct YearRow
{
    int Month = 0; // 0 for the year
    std::optional<qint16> System;
    qint64 Seconds = 0;
    qint64 ChargeYen = 0;
    qint64 Connections = 0;
    TariffCosts Costs;
};

QString PrintYear(Run& r)
{
    AppState& s = r.State;
    QList<YearRow> rows;
    QJsonArray months;
    YearRow year;
    for (int m = 1; m <= 12; ++m) {
        r.Ui.Label3.SetText(TwoDigits(m));
        ShowMonthly(s, r.Ui.Ui);
        const MonthlyFigures& f = s.LastSummary;
        const CompareTotals totals = ComputeCompareTotals(s);
        YearRow row{
            m,
            s.TariffSystem,
            Seconds(f.TotalSeconds),
            f.TotalCharge.RoundedForDisplay(),
            f.Connections(),
            {{RoundedYen(totals.Old), RoundedYen(totals.Normal), RoundedYen(totals.HighSpeed)}}};
        // The year adds up the months as they are shown.
        year.Seconds += row.Seconds;
        year.ChargeYen += row.ChargeYen;
        year.Connections += row.Connections;
        for (int t = 0; t < TariffCount; ++t)
            year.Costs.Yen[static_cast<size_t>(t)] += row.Costs.Yen[static_cast<size_t>(t)];
        rows << row;
        if (r.Opt.Format == Form::Json) {
            QJsonObject o = MonthlyJson(s, r.Ui.Grid1);
            o.remove(u"view"_s);
            o.insert(u"compare"_s, row.Costs.Json());
            months.append(o);
        }
    }
    rows << year;

    if (r.Opt.Format == Form::Json) {
        QJsonObject total = year.Costs.Json();
        total.insert(u"seconds"_s, year.Seconds);
        total.insert(u"chargeYen"_s, year.ChargeYen);
        total.insert(u"connections"_s, year.Connections);
        return JsonText({{u"view"_s, u"year"_s},
                         {u"year"_s, r.Opt.Year},
                         {u"tariffSetting"_s, s.LastSummary.StoredTariff},
                         {u"months"_s, months},
                         {u"total"_s, total}});
    }
    if (r.Opt.Format == Form::Csv) {
        QList<QStringList> records;
        for (const YearRow& row : rows) {
            QStringList record{row.Month ? Number(row.Month) : u"合計"_s,
                               row.System ? Number(*row.System) : QString(), Number(row.Seconds),
                               Number(row.ChargeYen), Number(row.Connections)};
            for (const qint64 yen : row.Costs.Yen)
                record << Number(yen);
            records << (record << row.Costs.CheapestText());
        }
        return Csv({u"month"_s, u"tariffSystem"_s, u"seconds"_s, u"charge"_s, u"connections"_s,
                    u"oldTariff"_s, u"normalTariff"_s, u"highSpeedTariff"_s, u"cheapest"_s},
                   records);
    }
    QList<QStringList> lines;
    for (const YearRow& row : rows) {
        QStringList line{row.Month ? TwoDigits(row.Month) + u"月"_s : u"合計"_s,
                         row.System ? Number(*row.System) : QString(), DurationText(row.Seconds),
                         GroupThousands(row.ChargeYen), GroupThousands(row.Connections)};
        for (const qint64 yen : row.Costs.Yen)
            line << GroupThousands(yen) + graph::YenSign();
        lines << (line << row.Costs.CheapestText());
    }
    QStringList heading{u"月"_s, u"料金体制"_s, u"通信時間"_s, u"課金"_s, u"接続回数"_s};
    heading << TariffNames() << u"最安"_s;
    if (r.Opt.Format == Form::Tsv)
        return Tsv(heading, lines);
    return TextTable(u"%1年  料金体制 %2"_s.arg(r.Opt.Year).arg(s.LastSummary.StoredTariff),
                     heading, lines);
}

// --- Connections view -----------------------------------------------------

// The charge that each connection adds to its class's charge for the month,
// where the rules price connection by connection.
class ConnectionPricing
{
public:
    explicit ConnectionPricing(qint16 system) : system_(system) {}

    std::optional<Currency> Charge(const AccountedConnection& c)
    {
        const Currency d = Currency::FromWhole(c.Times.Duration);
        switch (c.Class) {
        case 1:
        case 2:
            if (system_ == Tariff::OldSystem)
                return c.OldTariffCharge;
            if (system_ == Tariff::NormalSystem)
                return Added(c.Class, d,
                             [cls = c.Class](Currency t) { return NormalCharge(cls, t); });
            return Added(c.Class, c.Extension,
                         [cls = c.Class](Currency t) { return ExtensionCharge(cls, t); });
        case 4:
            return Added(4, d, Class4Charge);
        case 5:
            return Added(5, d, Class5Charge);
        default:
            return std::nullopt;
        }
    }

private:
    // The class's month rule over its running seconds after this connection,
    // less before it: the class's charges add up to the month's to the last
    // ten-thousandth.
    template <typename Rule>
    Currency Added(int cls, Currency seconds, Rule rule)
    {
        Currency& run = running_[static_cast<size_t>(cls)];
        const Currency before = rule(run);
        run += seconds;
        return rule(run) - before;
    }

    qint16 system_;
    std::array<Currency, 6> running_{};
};

struct ClassTotal
{
    Currency Seconds;
    qint64 Connections = 0;
    std::optional<Currency> Charge;
};

QString HostName(const AppState& s, int slot)
{
    QString name = s.HostTable[static_cast<size_t>(slot)];
    while (name.endsWith(u' '))
        name.chop(1);
    return name;
}

QString PrintConnections(Run& r)
{
    AppState& s = r.State;
    QList<AccountedConnection> seen;
    r.Ui.Ui.Accounted = [&seen](const AccountedConnection& c) { seen << c; };
    ShowMonthly(s, r.Ui.Ui);
    r.Ui.Ui.Accounted = {};

    const MonthlyFigures& f = s.LastSummary;
    ConnectionPricing pricing(s.TariffSystem);
    std::map<int, ClassTotal> classes;
    const Form form = r.Opt.Format;
    QList<QStringList> rows;
    QJsonArray json;
    for (const AccountedConnection& c : seen) {
        const QString& line = s.LineStore[static_cast<size_t>(c.Line)];
        const QString host = HostName(s, c.Slot);
        const QString login = RightField(line, 17, 8).toString();
        const QString logout = RightField(line, 8, 8).toString();
        const std::optional<Currency> charge = pricing.Charge(c);
        ClassTotal& total = classes[c.Class];
        total.Seconds += Currency::FromWhole(c.Times.Duration);
        ++total.Connections;
        if (charge)
            total.Charge = total.Charge.value_or(Currency()) + *charge;

        if (form == Form::Json) {
            json.append(
                QJsonObject{{u"line"_s, c.Line + 1},
                            {u"day"_s, c.Times.Day},
                            {u"host"_s, host},
                            {u"class"_s, c.Class},
                            {u"login"_s, login},
                            {u"logout"_s, logout},
                            {u"seconds"_s, c.Times.Duration},
                            {u"night"_s, c.Night},
                            {u"charge"_s, charge ? QJsonValue(Yen(*charge)) : QJsonValue()}});
        } else if (form == Form::Csv) {
            rows << QStringList{Number(c.Line + 1),
                                Number(c.Times.Day),
                                host,
                                Number(c.Class),
                                MonthlyClassLabel(c.Class),
                                login,
                                logout,
                                Number(c.Times.Duration),
                                c.Night ? u"1"_s : u"0"_s,
                                charge ? ShownYen(*charge) : QString(),
                                QString()};
        } else {
            rows << QStringList{Number(c.Line + 1),
                                Number(c.Times.Day),
                                host,
                                Number(c.Class),
                                login,
                                logout,
                                DurationText(c.Times.Duration),
                                c.Night ? u"深夜"_s : QString(),
                                charge ? FormatMoney(*charge) : QString(),
                                QString()};
        }
    }

    // Connections are counted as the monthly view counts them: classes 1 to 6.
    const auto counted = [&f](int cls, qint64 n) {
        return ClassConnections(f, cls) ? std::optional<qint64>(n) : std::nullopt;
    };
    if (form == Form::Json) {
        QJsonArray totals;
        for (const auto& [cls, t] : classes) {
            QJsonObject o{{u"class"_s, cls}, {u"seconds"_s, Seconds(t.Seconds)}};
            if (const auto n = counted(cls, t.Connections))
                o.insert(u"connections"_s, *n);
            if (t.Charge)
                o.insert(u"charge"_s, Yen(*t.Charge));
            totals.append(o);
        }
        return JsonText({{u"view"_s, u"connections"_s},
                         {u"year"_s, f.Year},
                         {u"month"_s, f.Month},
                         {u"tariffSetting"_s, f.StoredTariff},
                         {u"tariffSystem"_s, s.TariffSystem},
                         {u"connections"_s, json},
                         {u"classes"_s, totals},
                         {u"total"_s, QJsonObject{{u"seconds"_s, Seconds(f.TotalSeconds)},
                                                  {u"connections"_s, f.Connections()}}}});
    }
    for (const auto& [cls, t] : classes) {
        const auto n = counted(cls, t.Connections);
        if (form == Form::Csv)
            rows << QStringList{QString(),
                                QString(),
                                QString(),
                                Number(cls),
                                MonthlyClassLabel(cls),
                                QString(),
                                QString(),
                                Number(Seconds(t.Seconds)),
                                QString(),
                                t.Charge ? ShownYen(*t.Charge) : QString(),
                                n ? Number(*n) : QString()};
        else
            rows << QStringList{QString(),
                                QString(),
                                MonthlyClassLabel(cls),
                                Number(cls),
                                QString(),
                                QString(),
                                DurationText(t.Seconds),
                                QString(),
                                t.Charge ? FormatMoney(*t.Charge) : QString(),
                                n ? GroupThousands(*n) : QString()};
    }
    if (form == Form::Csv) {
        rows << QStringList{QString(),
                            QString(),
                            QString(),
                            QString(),
                            u"合計"_s,
                            QString(),
                            QString(),
                            Number(Seconds(f.TotalSeconds)),
                            QString(),
                            QString(),
                            Number(f.Connections())};
        return Csv({u"line"_s, u"day"_s, u"host"_s, u"class"_s, u"className"_s, u"login"_s,
                    u"logout"_s, u"seconds"_s, u"night"_s, u"charge"_s, u"connections"_s},
                   rows);
    }
    rows << QStringList{QString(),
                        QString(),
                        u"合計"_s,
                        QString(),
                        QString(),
                        QString(),
                        DurationText(f.TotalSeconds),
                        QString(),
                        QString(),
                        GroupThousands(f.Connections())};
    const QStringList heading{u"行"_s,       u"日"_s,         u"ホスト名"_s, u"区分"_s,
                              u"ログイン"_s, u"ログアウト"_s, u"通信時間"_s, u"深夜"_s,
                              u"課金"_s,     u"接続回数"_s};
    if (form == Form::Tsv)
        return Tsv(heading, rows);
    return TextTable(MonthTitle(s), heading, rows, {2});
}

// --- Command line ---------------------------------------------------------

const ReportView Views[] = {
    {u"monthly"_s, true, PrintMonthly},         {u"daily"_s, true, PrintDaily},
    {u"compare"_s, true, PrintCompare},         {u"year"_s, false, PrintYear},
    {u"connections"_s, true, PrintConnections},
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

QStringList KnownOptions()
{
    return {u"--year"_s, u"--month"_s,  u"--tariff"_s,  u"--host-dat"_s,
            u"--view"_s, u"--format"_s, u"--encoding"_s};
}

// An error text, or "" when the options are complete.
QString Parse(const QStringList& args, Options& o)
{
    std::optional<int> year;
    QStringList positional;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString arg = args[i];
        if (arg == u"-h"_s || arg == u"--help"_s) {
            o.Help = true;
            return {};
        }
        if (arg == u"--"_s) {
            positional << args.mid(i + 1);
            break;
        }
        // "-" alone is a file name; any other word with a dash is an option.
        if (!arg.startsWith(u'-') || arg == u"-"_s) {
            positional << arg;
            continue;
        }
        QString value;
        const qsizetype eq = arg.indexOf(u'=');
        if (eq >= 0)
            arg = arg.left(eq);
        if (!KnownOptions().contains(arg))
            return u"unknown option %1"_s.arg(arg);
        if (eq >= 0) {
            value = args[i].mid(eq + 1);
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
            o.Month = WholeNumber(value, 1, 12);
            if (!o.Month)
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
                return u"unknown view \"%1\" (known: monthly, daily, compare, year, connections)"_s
                    .arg(value);
            o.View = value;
        } else if (arg == u"--format"_s) {
            if (value == u"text"_s)
                o.Format = Form::Text;
            else if (value == u"tsv"_s)
                o.Format = Form::Tsv;
            else if (value == u"csv"_s)
                o.Format = Form::Csv;
            else if (value == u"json"_s)
                o.Format = Form::Json;
            else
                return u"--format must be text, tsv, csv or json"_s;
        } else if (arg == u"--encoding"_s) {
            if (value != u"utf-8"_s && value != u"cp932"_s)
                return u"--encoding must be utf-8 or cp932"_s;
            o.Cp932 = value == u"cp932"_s;
        }
    }
    const bool oneMonth = FindView(o.View)->OneMonth;
    if (!oneMonth && o.Month)
        return u"--view %1 takes no --month"_s.arg(o.View);
    if (!year || (oneMonth && !o.Month))
        return oneMonth ? u"--year and --month are required"_s : u"--year is required"_s;
    if (positional.size() != 1 || positional[0].isEmpty())
        return u"give exactly one history file"_s;
    o.Year = *year;
    o.History = positional[0];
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
           "                     [--format text|tsv|csv|json] [--encoding utf-8|cp932] HISTORY\n"
           "       kelbrin-tally --view year --year YYYY [--tariff 0|1|2] [--host-dat FILE]\n"
           "                     [--format text|tsv|csv|json] [--encoding utf-8|cp932] HISTORY\n"_s;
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
    // A host file named on the command line must exist: creating an empty one
    // for a mistyped name would report every host as unset.
    const LoadResult load = LoadHistoryFiles(
        *state, o.HostDat.isEmpty() ? MissingHostFile::CreateEmpty : MissingHostFile::IsAnError);
    if (!load.Ok()) {
        result.ExitCode = LoadError;
        result.Err = LoadFailureText(load).toUtf8();
        return result;
    }

    Surfaces ui;
    ui.Label1.SetText(QString::number(o.Year));
    ui.Label3.SetText(TwoDigits(o.Month.value_or(1)));
    ui.Ui.TariffSetting = o.Tariff;
    QString damaged;
    ui.Ui.DamagedLine = [&damaged](int index) {
        damaged +=
            u"kelbrin-tally: line %1: damaged day or time values; passed over\n"_s.arg(index + 1);
    };
    Run run{o, *state, ui};
    const QString out = FindView(o.View)->Print(run);
    // JSON is UTF-8 by definition; the other forms may go to a spreadsheet that
    // expects the system's code page.
    result.Out = o.Cp932 && o.Format != Form::Json ? EncodeCp932(out) : out.toUtf8();
    result.Err = damaged.toUtf8();
    return result;
}
