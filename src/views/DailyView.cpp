// SPDX-License-Identifier: GPL-3.0-or-later
// The daily view: the window's daily grid as it shows it, and one record of
// figures per day and class.
#include "Views.h"
#include "views/Daily.h"

namespace views {

using namespace format;

// Builds a table of two kinds of rows from an already tallied state: the daily grid's texts,
// copied cell by cell, and a CSV record for each day and shown class. The grid's first row sets
// the number of leading columns, and the six CSV columns follow. DailyTable tallies the month
// first and then passes the state on, because nothing here starts a tally.
Table DailyTableOf(const AppState& s)
{
    const MonthFigures& f = s.Figures;
    const QList<int> classes = DailyColumns(s);
    const QList<QStringList> grid = DailyRows(s);

    Table t;
    t.Title = MonthTitle(f);
    // The grid's columns carry their own heading row.
    const qsizetype shown = grid.first().size();
    for (qsizetype c = 0; c < shown; ++c)
        t.Columns << Column{{}, {}, Shown, c == 0};
    for (const char* key : {"day", "class", "name", "seconds", "charge", "nightCharge"})
        t.Columns << Column{{}, QLatin1String(key), Csv};
    const qsizetype width = t.Columns.size();

    for (const QStringList& texts : grid) {
        Row row{QList<Cell>(width), Shown};
        for (qsizetype c = 0; c < shown; ++c)
            row.Cells[c] = Cell(texts[c]);
        t.Rows << row;
    }
    for (int d = 1; d < DaysPerMonth; ++d) {
        for (const int c : classes) {
            const DayCharge charge = DayChargeOf(s, c, d);
            Row row{QList<Cell>(width), Csv};
            // Skips the grid's columns: with three classes, shown is 4 and cell(0), the day, is
            // column 4.
            const auto cell = [&row, shown](qsizetype i) -> Cell& { return row.Cells[shown + i]; };
            cell(0) = Cell::Id(d);
            cell(1) = Cell::Id(c);
            cell(2) = Cell(DailyHeader(c));
            cell(3) = Cell::Seconds(s.DayTable[static_cast<size_t>(c)][static_cast<size_t>(d)]);
            // A day without a charge leaves both charge cells empty instead of writing 0.
            if (charge.Shape != DayCharge::Form::None)
                cell(4) = Cell::Count(charge.Yen);
            if (charge.Shape == DayCharge::Form::OldTariff)
                cell(5) = Cell::Count(charge.NightYen);
            t.Rows << row;
        }
    }

    QVariantList classList;
    for (const int c : classes)
        classList << c;
    t.ShownRowsKey = QStringLiteral("rows");
    t.Record = {{QStringLiteral("view"), QStringLiteral("daily")},
                {QStringLiteral("year"), f.Year},
                {QStringLiteral("month"), f.Month},
                {QStringLiteral("tariffSetting"), int(f.StoredTariff)},
                {QStringLiteral("tariffSystem"), int(f.TariffSystem)},
                {QStringLiteral("classes"), classList}};
    return t;
}

Table DailyTable(ReportSource& source, int month)
{
    // Called for what it leaves in the source's state; it has to come before State() is read on
    // the next line.
    source.Tally(month);
    return DailyTableOf(source.State());
}

} // namespace views
