// SPDX-License-Identifier: GPL-3.0-or-later
#include "HoursView.h"

#include "HoursTexts.h"
#include "tally/TariffRules.h"

#include <QDate>

using namespace format;

namespace {

// Turns an hour profile into one table that serves the grid, CSV and JSON alike, and words the
// month and the chosen classes for titles. The column numbers tie it together: the column list and
// the row builder both index by them, with a block of seven times and a block of seven counts that
// run Monday first. HoursTable builds the hour rows, then the totals' row through the same
// builder, then the title and the record of the whole month.
enum Col
{
    HourLabel, // "0時", or 計 in the totals' row
    HourCol,   // the figure
    FirstDay,
    TotalTime = FirstDay + DaysPerWeek,
    FirstCount,
    TotalCount = FirstCount + DaysPerWeek,
    ColumnCount
};

// Must keep the order of hours::WeekdayNames, since Columns pairs the two by index; the keys
// become names such as monSeconds and monConnections.
const char* const DayKeys[DaysPerWeek] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

QList<Column> Columns()
{
    QList<Column> columns(ColumnCount);
    // The hour has two columns: the grid shows it as text, while CSV and JSON take the bare number
    // from HourCol.
    columns[HourLabel] = {hours::HourHeading(), QString(), Shown};
    columns[HourLabel].Left = true;
    columns[HourCol] = {QString(), QStringLiteral("hour"), Csv | Json};
    const auto names = hours::WeekdayNames();
    for (int d = 0; d < DaysPerWeek; ++d) {
        const QLatin1String key(DayKeys[d]);
        Column& time = columns[FirstDay + d];
        time = {names[static_cast<size_t>(d)], key + QStringLiteral("Seconds")};
        // Columns with the same JsonList name go into one list, in column order, so the seven
        // weekdays must stay in sequence.
        time.JsonList = QStringLiteral("seconds");
        Column& count = columns[FirstCount + d];
        count = {QString(), key + QStringLiteral("Connections"), Csv | Json};
        count.JsonList = QStringLiteral("connections");
    }
    columns[TotalTime] = {hours::TotalHeading(), QStringLiteral("totalSeconds")};
    columns[TotalCount] = {hours::ConnectionsHeading(), QStringLiteral("totalConnections")};
    return columns;
}

// A row of the cells given, Monday first, and their totals.
Row FiguresRow(const QString& label, const std::array<HourCell, DaysPerWeek>& days,
               const HourCell& total)
{
    // All cells exist from the start, so they can be set by index. HourCol stays empty here;
    // HoursTable fills it for the hours and leaves it empty in the totals' row.
    Row row{QList<Cell>(ColumnCount)};
    row.Cells[HourLabel] = Cell(label);
    for (int d = 0; d < DaysPerWeek; ++d) {
        row.Cells[FirstDay + d] = Cell::Seconds(days[static_cast<size_t>(d)].Seconds);
        row.Cells[FirstCount + d] = Cell::Count(days[static_cast<size_t>(d)].Connections);
    }
    row.Cells[TotalTime] = Cell::Seconds(total.Seconds);
    row.Cells[TotalCount] = Cell::Count(total.Connections);
    return row;
}

} // namespace

QString HoursMonthName(const HourProfile& profile)
{
    return QStringLiteral("%1年%2月")
        .arg(profile.Month.Year)
        .arg(profile.Month.Month, 2, 10, QLatin1Char('0'));
}

QString HoursClassesText(const std::optional<ClassChoice>& classes)
{
    // No choice at all means every class. A choice is listed by number in rising order, so flags
    // 1, 2 and 4 give "1, 2, 4".
    if (!classes)
        return hours::AllClasses();
    QStringList chosen;
    for (int c = 0; c < RatedClasses; ++c)
        if ((*classes)[static_cast<size_t>(c)])
            chosen << QString::number(c);
    return hours::ChosenClasses(chosen);
}

Table HoursTable(const HourProfile& profile)
{
    Table t;
    t.Columns = Columns();
    for (int h = 0; h < HoursPerDay; ++h) {
        // The hour's total is asked of the profile and not summed from the seven cells, because it
        // also holds time from days that are no date.
        t.Rows << FiguresRow(hours::HourText(h), profile.Cells[static_cast<size_t>(h)],
                             profile.Hour(h));
        t.Rows.back().Cells[HourCol] = Cell::Id(h);
    }
    std::array<HourCell, DaysPerWeek> weekdays;
    for (int d = 0; d < DaysPerWeek; ++d)
        weekdays[static_cast<size_t>(d)] = profile.Weekday(d);
    Row total = FiguresRow(hours::TotalHeading(), weekdays, profile.Total());
    // JSON leaves this row out; the record below carries the month's total seconds instead.
    total.In = Shown | Csv;
    t.Total << total;

    t.Title = HoursMonthName(profile) + QStringLiteral("  ") + hours::Caption();
    if (profile.Classes)
        t.Title += QStringLiteral("  ") + HoursClassesText(profile.Classes);
    t.RowsKey = QStringLiteral("hours");
    QVariantList weekdayNames;
    for (const QString& name : hours::WeekdayNames())
        weekdayNames << name;
    t.Record = {{QStringLiteral("schema"), 1},
                {QStringLiteral("view"), QStringLiteral("hours")},
                {QStringLiteral("year"), profile.Month.Year},
                {QStringLiteral("month"), profile.Month.Month},
                {QStringLiteral("weekdays"), weekdayNames},
                {QStringLiteral("totalSeconds"), profile.Total().Seconds}};
    return t;
}
