// SPDX-License-Identifier: GPL-3.0-or-later
// The connections view: every connection of the month as the scan accounts
// it, what it adds to its class's charge, then the classes' and the month's totals.
#include "Phone.h"
#include "Views.h"
#include "tally/TariffClasses.h"
#include "views/Monthly.h"

#include <map>
#include <optional>

using namespace format;

namespace {

enum Col
{
    RowKind,
    LineNo,
    Day,
    ShownHost, // the host, or in a total the class's name
    HostKey,
    ClassNo,
    ClassName,
    Login,
    Logout,
    Seconds,
    Night,
    Charge,
    Connections,
    ColumnCount,
    // When a host is bound to a telephone rule set.
    Rules = ColumnCount,
    Phone,
    PhoneColumnCount
};

QList<Column> Columns(bool phone)
{
    const auto column = [](const char16_t* heading, const char* key, unsigned in = Everywhere) {
        return Column{QString::fromUtf16(heading), QLatin1String(key), in};
    };
    QList<Column> columns{RowKindColumn(),
                          column(u"行", "line"),
                          column(u"日", "day"),
                          column(u"ホスト名", "", Shown),
                          column(u"", "host", Csv | Json),
                          column(u"区分", "class"),
                          column(u"", "name", Csv),
                          column(u"ログイン", "login"),
                          column(u"ログアウト", "logout"),
                          column(u"通信時間", "seconds"),
                          column(u"深夜", "night"),
                          column(u"課金", "charge"),
                          column(u"接続回数", "connections")};
    columns[ShownHost].Left = true;
    columns[Night].FlagText = QStringLiteral("深夜");
    // A connection that is not priced on its own has a null charge.
    columns[Charge].JsonNull = true;
    if (phone) {
        // A call of a host without a rule set has no rule set's name and a null charge.
        columns << column(u"電話料金の規則", "rules") << column(u"電話料金", "phone");
        columns[Phone].JsonNull = true;
    }
    return columns;
}

// An empty Charge or Phone means that no connection of the class had one, which is kept apart from
// a sum of 0 yen.
struct ClassTotal
{
    Currency Seconds;
    qint64 Connections = 0;
    std::optional<Currency> Charge;
    std::optional<Currency> Phone;
};

// A class's sums over its connections.
Row ClassTotalRow(int cls, const ClassTotal& total, qsizetype width, bool phone)
{
    Row row{QList<Cell>(width)};
    row.Cells[RowKind] = Cell(QStringLiteral("class"));
    row.Cells[ShownHost] = Cell(MonthlyClassLabel(cls));
    row.Cells[ClassNo] = Cell::Id(cls);
    row.Cells[ClassName] = Cell(MonthlyClassLabel(cls));
    row.Cells[Seconds] = Cell::Seconds(total.Seconds);
    if (total.Charge)
        row.Cells[Charge] = Cell::Yen(*total.Charge);
    // Connections are counted as the monthly view counts them.
    const TariffClass* c = FindTariffClass(cls);
    if (c && c->Counted)
        row.Cells[Connections] = Cell::Count(total.Connections);
    if (phone && total.Phone)
        row.Cells[Phone] = Cell::Yen(*total.Phone);
    return row;
}

// The month's totals, as the monthly view's 合計 row has them.
Row MonthTotalRow(const TalliedMonth& f, qsizetype width, bool phone)
{
    Row total{QList<Cell>(width)};
    total.Cells[RowKind] = Cell(QStringLiteral("total"));
    total.Cells[ShownHost] = Cell(QStringLiteral("合計"));
    total.Cells[ClassName] = Cell(QStringLiteral("合計"));
    total.Cells[Seconds] = Cell::Seconds(f.TotalSeconds);
    total.Cells[Connections] = Cell::Count(f.TotalConnections);
    if (phone)
        total.Cells[Phone] = Cell::Yen(f.PhoneTotal);
    return total;
}

// A class's sums as the JSON record names them.
QVariantMap ClassRecord(int cls, const ClassTotal& total, bool phone)
{
    QVariantMap record{{QStringLiteral("class"), cls},
                       {QStringLiteral("name"), MonthlyClassLabel(cls)},
                       {QStringLiteral("seconds"), total.Seconds.Whole()}};
    const TariffClass* c = FindTariffClass(cls);
    if (c && c->Counted)
        record.insert(QStringLiteral("connections"), total.Connections);
    if (total.Charge)
        record.insert(QStringLiteral("charge"), total.Charge->ToDouble());
    if (phone && total.Phone)
        record.insert(QStringLiteral("phone"), total.Phone->ToDouble());
    return record;
}

} // namespace

Table ConnectionsTable(ReportSource& source, int month)
{
    const bool phone = AnyPhoneBinding(source.State());
    const qsizetype width = phone ? PhoneColumnCount : ColumnCount;
    Table t;
    t.Columns = Columns(phone);
    t.Rows.reserve(source.State().History.LineCount);
    std::array<QString, HostSlots> hosts;
    for (int j = 0; j < source.State().HostTable.Count(); ++j)
        hosts[static_cast<size_t>(j)] = ShownHostName(source.State().HostTable[j].Name);
    ConnectionCharges pricing(EffectiveTariffSystem(source.StoredTariff(), source.Year(), month));
    std::map<int, ClassTotal> classes;
    const Cell kind(QStringLiteral("connection"));
    std::array<Cell, ClassCount> labels;
    for (int k = 0; k < ClassCount; ++k)
        labels[static_cast<size_t>(k)] = Cell(MonthlyClassLabel(k));
    // One pass: each connection becomes its row as the scan accounts it.
    const TalliedMonth& f = source.Tally(month, [&](const AccountedConnection& c) {
        const QString& line = source.State().History.LineStore[static_cast<size_t>(c.Line)];
        const Currency seconds = Currency::FromWhole(c.Times.Duration);
        const std::optional<Currency> charge =
            pricing.Charge(c.Class, seconds, c.Extension, c.OldTariffCharge);
        ClassTotal& total = classes[c.Class];
        total.Seconds += seconds;
        ++total.Connections;
        if (charge)
            total.Charge = total.Charge.value_or(Currency()) + *charge;
        if (c.Phone)
            total.Phone = total.Phone.value_or(Currency()) + *c.Phone;

        // Written through the list's data: an index into it would check for
        // sharing at every cell.
        Row row{QList<Cell>(width)};
        Cell* const cell = row.Cells.data();
        const QString& host = hosts[static_cast<size_t>(c.Slot)];
        cell[RowKind] = kind;
        cell[LineNo] = Cell::Id(c.Line + 1);
        cell[Day] = Cell::Id(c.Times.Day);
        cell[ShownHost] = Cell(host);
        cell[HostKey] = cell[ShownHost];
        cell[ClassNo] = Cell::Id(c.Class);
        cell[ClassName] = c.Class >= 0 && c.Class < ClassCount
                              ? labels[static_cast<size_t>(c.Class)]
                              : Cell(MonthlyClassLabel(c.Class));
        cell[Login] = Cell::ClockText(LoginText(line), c.Times.LoginSeconds);
        cell[Logout] = Cell::ClockText(LogoutText(line), c.Times.LogoutSeconds);
        cell[Seconds] = Cell::Seconds(c.Times.Duration);
        cell[Night] = Cell::Flag(c.Night);
        if (charge)
            cell[Charge] = Cell::Yen(*charge);
        if (phone) {
            cell[Rules] =
                Cell(c.Phone ? source.Month().Hosts[static_cast<size_t>(c.Slot)].Rules : QString());
            if (c.Phone)
                cell[Phone] = Cell::Yen(*c.Phone);
        }
        t.Rows << std::move(row);
    });

    QVariantList classRecords;
    for (const auto& [cls, total] : classes) {
        t.Totals << ClassTotalRow(cls, total, width, phone);
        classRecords << ClassRecord(cls, total, phone);
    }
    t.Total << MonthTotalRow(f, width, phone);

    t.Title = MonthTitle(f);
    t.RowsKey = QStringLiteral("connections");
    t.Record = {{QStringLiteral("view"), QStringLiteral("connections")},
                {QStringLiteral("year"), f.Key.Year},
                {QStringLiteral("month"), f.Key.Month},
                {QStringLiteral("tariffSetting"), int(f.StoredTariff)},
                {QStringLiteral("tariffSystem"), int(f.TariffSystem)},
                {QStringLiteral("classes"), classRecords},
                {QStringLiteral("total"), BillTotalRecord(f, phone)}};
    return t;
}
