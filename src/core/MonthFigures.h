// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One tallied month as figures: what the monthly summary found, before any view
// formats it. The scan in src/tally fills it; the grid, the daily view, the
// comparison, the report and every export read it. It lives here, beside the
// program state that holds it, because src/core includes nothing from above.

#include "Currency.h"
#include "Hosts.h"

#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <array>
#include <memory>

constexpr int ClassCount = 100; // tariff classes 0..99
constexpr int RatedClasses = 7; // classes 0..6 have rules; 7..99 are kept but not rated
// What the main grid shows.
namespace MainView {
constexpr qint16 Monthly = 0;
constexpr qint16 Daily = 1;
} // namespace MainView

constexpr int DayClasses = 1000;
constexpr int DaysPerMonth = 32; // index 0..31; days 1..31 carry data
constexpr int GraphSlotCount = 5;
constexpr qint16 EmptyGraphSlot = 99;

// Which month: its numbers, and the texts that history lines are matched
// against (the main window's labels, "1996" and "09").
struct MonthKey
{
    int Year = 0;
    int Month = 0;
    QString YearText;
    QString MonthText;

    // The month the labels' texts name; a text that is no number gives 0.
    static MonthKey FromTexts(const QString& yearText, const QString& monthText)
    {
        const auto number = [](const QString& text) {
            bool ok = false;
            const int value = text.trimmed().toInt(&ok);
            return ok ? value : 0;
        };
        return {number(yearText), number(monthText), yearText, monthText};
    }
    // The month of numbers, as the labels would write it ("1996", "09").
    static MonthKey Of(int year, int month)
    {
        return {year, month, QString::number(year),
                QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'))};
    }
    // A month has been given (a tally has run).
    bool IsSet() const { return !YearText.isEmpty(); }
    bool operator==(const MonthKey&) const = default;
};

struct MonthFigures
{
    MonthKey Key;
    qint16 StoredTariff = 0; // the setting as read
    qint16 TariffSystem = 0; // the system applied to the month

    // --- Per class, indexed by class ------------------------------------------
    std::array<Currency, ClassCount> ClassTime{};   // whole seconds of the month
    std::array<Currency, ClassCount> ClassCharge{}; // exact yen of classes 1..6
    std::array<qint16, ClassCount> ClassPresent{};  // 1 when the class got a row (0..6 with time)
    // Connections as the monthly view counts them: classes 1..6 only.
    std::array<qint64, RatedClasses> Connections{};
    // Classes 1 and 2: connections and seconds inside the night window.
    std::array<qint64, RatedClasses> NightConnections{};
    std::array<Currency, RatedClasses> NightTime{};
    // Classes 1 and 2, the old tariff's sums: seconds during the scan, whole yen
    // after it. 64-bit: a heavy month of one class in one window passes 32,767 s.
    std::array<qint64, RatedClasses> NightCharge{};
    std::array<qint64, RatedClasses> OtherCharge{};
    // Classes 1 and 2: seconds beyond the shared high-speed allowance.
    std::array<Currency, RatedClasses> ExtraTime{};
    // Class 3: yen for the minutes beyond its included time.
    std::array<qint64, RatedClasses> Excess{};

    // --- The monthly fee ------------------------------------------------------
    qint64 Fee = 0; // 0, the management fee or the high-speed fee
    Currency AllowanceUsed;
    bool AllowanceExceeded = false;
    // Under the high-speed system: the allowance left, or once it is exceeded
    // the extension seconds of classes 1 and 2 together.
    Currency FeeTime;

    // --- The month ------------------------------------------------------------
    Currency UnratedSeconds; // classes 7..99: counted in the total time only
    Currency TotalSeconds;   // every class
    Currency TotalCharge;    // the fee plus the charges of classes 1..6
    qint64 TotalConnections = 0;
    bool NoData = true; // no class row and no fee row: the view says so instead
    qint64 DamagedLines = 0;
    // The scan stopped because no window of the program was left.
    bool Abandoned = false;

    bool HasFeeRow() const { return Fee != 0; }
};

// The month of a summary whole: its figures, and what it holds day by day and
// host by host.
struct TalliedMonth : MonthFigures
{
    // Seconds per class and day ([class][day]).
    std::array<std::array<Currency, DaysPerMonth>, DayClasses> DayTable{};
    // DayTable[0..Figures.DayRowsUsed) may hold time: the rows of the classes the
    // summary met. The next one zeroes only these and the classes host.dat can give.
    int DayRowsUsed = 0;
    // The old tariff's charge per day of classes 1 and 2 (index [class][day]),
    // night connections and the others.
    std::array<std::array<Currency, DaysPerMonth>, 3> DayNightCharge{};
    std::array<std::array<Currency, DaysPerMonth>, 3> DayOtherCharge{};
    // The graph's series by default: the classes with time that have a legend.
    std::array<qint16, GraphSlotCount> DefaultSlots{};
    std::array<QString, GraphSlotCount> DefaultLegend{};

    // --- Where the scan stands, so that lines appended later carry it on --------
    // The old tariff's sums of classes 1 and 2 in seconds, before their rounding
    // to whole yen (NightCharge, OtherCharge).
    std::array<qint64, RatedClasses> NightSeconds{};
    std::array<qint64, RatedClasses> OtherSeconds{};
    // The lines scanned, from the first; the scan stopped at a blank line (no
    // later line counts) or at the end of what was loaded.
    int ScannedLines = 0;
    bool StoppedAtBlank = false;

    // --- Host by host, by host slot ---------------------------------------------
    struct HostFigures
    {
        Currency Time;          // the month's seconds
        qint64 Connections = 0; // whatever its class
        // The rule set its calls were priced by ("" for none), and their sum.
        QString Rules;
        Currency Phone;
    };
    std::array<HostFigures, HostSlots> Hosts{};

    // --- The telephone side ----------------------------------------------------
    Currency PhoneTotal;
    // Some host is bound to a rule set, found or not: the views show the
    // telephone side.
    bool PhoneBound = false;
    // The rule sets named in phone.dat that could not be found: their hosts'
    // calls are left unpriced.
    QStringList MissingRules;
    // Those found only in a file that does not read: their hosts' calls are
    // left unpriced too.
    QStringList BrokenRules;
};

// What the main window shows: the month of its last summary, the graph's series
// and the view. The daily view, the graph and the comparison read this month,
// whatever the labels show since.
struct ShownMonth
{
    ShownMonth() { GraphSlots.fill(EmptyGraphSlot); }
    ShownMonth(const ShownMonth&) = delete;
    ShownMonth& operator=(const ShownMonth&) = delete;

    TalliedMonth Figures;
    // The graph's series: the summary sets the month's default slots, the class
    // selection others.
    std::array<qint16, GraphSlotCount> GraphSlots{};
    std::array<QString, GraphSlotCount> GraphLegend{};
    qint16 ViewMode = MainView::Monthly;

    // The graph's series back to the month's own.
    void TakeDefaultGraph()
    {
        GraphSlots = Figures.DefaultSlots;
        GraphLegend = Figures.DefaultLegend;
    }
};

// A month is large (its day table alone is 256 KB): make it on the heap.
inline std::unique_ptr<ShownMonth> MakeShownMonth()
{
    return std::make_unique<ShownMonth>();
}
inline std::unique_ptr<TalliedMonth> MakeMonth()
{
    return std::make_unique<TalliedMonth>();
}
