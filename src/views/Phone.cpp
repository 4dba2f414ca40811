// SPDX-License-Identifier: GPL-3.0-or-later
#include "Phone.h"

#include "Monthly.h"

#include <QStringList>

using namespace format;

namespace {

// The shown amount of the last three rows is in the window's telephone
// column; in CSV each has a column of its own, so that the telephone column
// holds telephone charges alone.
enum Col
{
    // These values index the cells of a row, so their order must match the list that Columns()
    // returns; ColumnCount stays last because it sizes each row.
    RowKind,
    ShownHost,
    HostKey,
    Rules,
    Connections,
    Seconds,
    ShownPhone,
    Charge,
    Phone,
    Bill,
    ColumnCount
};

// One entry per Col value, in the same order. Where the window and the files differ, a figure
// takes two entries: a titled one limited to Shown and a keyed one for CSV or JSON. The host name,
// for example, is written to both ShownHost and HostKey.
QList<Column> Columns()
{
    QList<Column> columns{
        RowKindColumn(),
        {QStringLiteral("ホスト名"), {}, Shown, true},
        {{}, QStringLiteral("host"), Csv | Json},
        {QStringLiteral("電話料金の規則"), QStringLiteral("rules"), Everywhere, true},
        {QStringLiteral("接続回数"), QStringLiteral("connections")},
        {QStringLiteral("通信時間"), QStringLiteral("seconds")},
        {QStringLiteral("電話料金"), {}, Shown},
        {{}, QStringLiteral("charge"), Csv},
        {{}, QStringLiteral("phone"), Csv | Json},
        {{}, QStringLiteral("bill"), Csv},
    };
    return columns;
}

// Running sums of the hosts that share one rule set name; PhoneTable turns each into a row of
// Totals.
struct RuleSum
{
    QString Name;
    qint64 Connections = 0;
    Currency Seconds;
    Currency Phone;
};

// The amount goes into two cells: ShownPhone for the window, and the given column for CSV. The
// service charge, for example, lands in ShownPhone and Charge, leaving the CSV's phone column
// empty. The row is limited to Shown and Csv; JSON gets these amounts from the record's "total"
// instead.
Row SumRow(const char* kind, const QString& label, Col column, Currency amount)
{
    Row row{QList<Cell>(ColumnCount), Shown | Csv};
    row.Cells[RowKind] = Cell(QLatin1String(kind));
    row.Cells[ShownHost] = Cell(label);
    row.Cells[HostKey] = Cell(label);
    row.Cells[ShownPhone] = Cell::Yen(amount);
    row.Cells[column] = row.Cells[ShownPhone];
    return row;
}

} // namespace

// Walks the host slots once, adding a row per host and summing by rule set on the way, then writes
// the sums and the three closing rows. A slot number indexes both hosts and month.Hosts, so the
// month needs figures for at least hosts.Count() slots.
format::Table PhoneTable(const TalliedMonth& month, const HostList& hosts)
{
    Table t;
    t.Title = MonthTitle(month);
    t.Columns = Columns();
    QList<RuleSum> sums;
    for (int j = 0; j < hosts.Count(); ++j) {
        const TalliedMonth::HostFigures& figures = month.Hosts[static_cast<size_t>(j)];
        const QString& rules = figures.Rules;
        // A host skipped here is missing from the rule set sums as well, since those are built
        // only from the hosts that get a row.
        if (rules.isEmpty() || figures.Connections == 0)
            continue;
        Row row{QList<Cell>(ColumnCount)};
        row.Cells[RowKind] = Cell(QStringLiteral("host"));
        const QString host = ShownHostName(hosts[j].Name);
        row.Cells[ShownHost] = Cell(host);
        row.Cells[HostKey] = Cell(host);
        row.Cells[Rules] = Cell(rules);
        row.Cells[Connections] = Cell::Count(figures.Connections);
        row.Cells[Seconds] = Cell::Seconds(figures.Time);
        row.Cells[Phone] = Cell::Yen(figures.Phone);
        row.Cells[ShownPhone] = row.Cells[Phone];
        t.Rows << row;

        // Sums stand in the order in which their rule sets first turn up: hosts with rules A, B, A
        // give two sums, A then B.
        auto sum = std::find_if(sums.begin(), sums.end(),
                                [&rules](const RuleSum& s) { return s.Name == rules; });
        // Inserting can move the list's storage, so sum takes the iterator that insert returns;
        // the additions below then serve a new and a found sum alike.
        if (sum == sums.end())
            sum = sums.insert(sums.end(), RuleSum{rules, 0, {}, {}});
        sum->Connections += figures.Connections;
        sum->Seconds += figures.Time;
        sum->Phone += figures.Phone;
    }
    for (const RuleSum& sum : sums) {
        Row row{QList<Cell>(ColumnCount)};
        row.Cells[RowKind] = Cell(QStringLiteral("rules"));
        row.Cells[Rules] = Cell(sum.Name);
        row.Cells[Connections] = Cell::Count(sum.Connections);
        row.Cells[Seconds] = Cell::Seconds(sum.Seconds);
        row.Cells[Phone] = Cell::Yen(sum.Phone);
        row.Cells[ShownPhone] = row.Cells[Phone];
        t.Totals << row;
    }
    // Added as Currency, before anything is rounded to whole yen. The year view instead adds the
    // two amounts after rounding each.
    const Currency whole = month.TotalCharge + month.PhoneTotal;
    t.Total << SumRow("service", QStringLiteral("サービス料金"), Charge, month.TotalCharge)
            << SumRow("phone", QStringLiteral("電話料金"), Phone, month.PhoneTotal)
            << SumRow("total", QStringLiteral("総額"), Bill, whole);

    t.RowsKey = QStringLiteral("hosts");
    t.TotalsKey = QStringLiteral("ruleSets");
    t.Record = {{QStringLiteral("view"), QStringLiteral("phone")},
                {QStringLiteral("year"), month.Key.Year},
                {QStringLiteral("month"), month.Key.Month},
                {QStringLiteral("tariffSetting"), int(month.StoredTariff)},
                {QStringLiteral("tariffSystem"), int(month.TariffSystem)},
                {QStringLiteral("total"), BillTotalRecord(month, true)}};
    return t;
}

// Extends the monthly view's total record; without phone that record is returned unchanged. The
// telephone view always passes true, the year view only when some host is bound to a rule set.
QVariantMap BillTotalRecord(const TalliedMonth& month, bool phone)
{
    QVariantMap total = MonthTotalRecord(month);
    if (phone) {
        total.insert(QStringLiteral("phone"), month.PhoneTotal.ToDouble());
        total.insert(QStringLiteral("bill"), (month.TotalCharge + month.PhoneTotal).ToDouble());
    }
    return total;
}

// Looks at the binding alone, so a host counts even if it has no connections or its rule set could
// not be read. An empty host table gives false.
bool AnyPhoneBinding(const AppState& state)
{
    return std::any_of(state.HostTable.begin(), state.HostTable.end(),
                       [](const ::Host& host) { return !host.Rules.isEmpty(); });
}

// Covers rule sets whose file has errors as well as those not found. Names A and B are listed as
// 「A」、「B」. Both sentences end in a full stop of their own, so they are joined with nothing between
// them, and the result is empty when both lists are.
QString MissingRulesText(const TalliedMonth& month)
{
    const auto quoted = [](const QStringList& names) {
        QStringList list;
        for (const QString& name : names)
            list << QStringLiteral("「%1」").arg(name);
        return list.join(QChar(u'、'));
    };
    QStringList sentences;
    if (!month.MissingRules.isEmpty())
        sentences << QStringLiteral("電話料金の規則 %1 が見つからないため、その規則のホストの"
                                    "電話料金は計算していません。")
                         .arg(quoted(month.MissingRules));
    if (!month.BrokenRules.isEmpty())
        sentences << QStringLiteral("電話料金の規則 %1 のファイルに誤りがあるため、その規則の"
                                    "ホストの電話料金は計算していません。")
                         .arg(quoted(month.BrokenRules));
    return sentences.join(QString());
}
