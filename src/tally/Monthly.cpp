// SPDX-License-Identifier: GPL-3.0-or-later
#include "Monthly.h"

#include "Format.h"
#include "HistoryRecord.h"
#include "TariffRules.h"
#include "core/Settings.h"

#include <QElapsedTimer>
#include <QHash>
#include <cmath>

// Works out one month's connection times and charges and writes them to the summary grid.
// ShowMonthly clears the tables, picks the tariff and lets MonthScan walk the stored lines; each
// matching line goes to Account, which adds it to the shared AppState. Afterwards ShowMonthly
// turns the summed seconds into yen, adds host times up by class, prices each class that has time
// and fills the rows. The order matters, since each stage reads what the one before left in
// AppState. The scan pumps window events, so other code can run in the middle of it.
QString MonthlyClassLabel(int cls)
{
    switch (cls) {
    case 0:
        return QStringLiteral("（未設定）");
    case 1:
        return QStringLiteral("NIfty-serve ROAD 1,2");
    case 2:
        return QStringLiteral("NIfty-serve ROAD 3,4,5");
    case 3:
        return QStringLiteral("PC-VAN(高速対応)");
    case 4:
        return QStringLiteral("PC-VAN(9600/14400/28800bps従量制)");
    case 5:
        return QStringLiteral("PC-VAN(300～2400bps 従量制) ");
    case 6:
        return QStringLiteral("PC-VAN(月額固定制)");
    default:
        return {};
    }
}

namespace {

constexpr int GridCols = 4;
constexpr int GridRows = 10;
constexpr int RowHeight = 200;
constexpr std::array<int, GridCols> ColWidths{2400, 2000, 1000, 600};
// Window events wait no longer than this while the scan works.
constexpr qint64 PumpSliceNs = 10'000'000;

// The default also takes every class from 4 up; ShowMonthly asks for classes below GraphSlotCount.
QString LegendText(int cls)
{
    switch (cls) {
    case 0:
        return QStringLiteral("（未設定）");
    case 1:
        return QStringLiteral("NIfty-serve ROAD 1,2　　　　       ");
    case 2:
        return QStringLiteral("NIfty-serve ROAD 3,4,5");
    case 3:
        return QStringLiteral("PC-VAN (高速対応)");
    default:
        return QStringLiteral("PC-VAN (9600/14400/28800bp従量制)　　");
    }
}

QString Money(Currency amount)
{
    return FormatMoney(amount);
}

QString Money(qint64 whole)
{
    return FormatMoney(Currency::FromWhole(whole));
}

QString Count(qint64 n)
{
    return QString::number(n);
}

QString Joined(const QString& main, const QString& inner)
{
    return main + QLatin1Char('(') + inner + QLatin1Char(')');
}

// The label texts are numbers; a text that is none gives 0.
int NumberOf(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

void SetUpGrid(tk::Grid& grid)
{
    grid.SetFixedCols(0);
    grid.SetFixedRows(0);
    grid.SetCols(GridCols);
    grid.SetRows(GridRows);
    for (int r = 0; r < GridRows; ++r)
        grid.SetRowHeight(r, RowHeight);
    for (int c = 0; c < GridCols; ++c)
        grid.SetColWidth(c, ColWidths[static_cast<size_t>(c)]);
}

// Account adds to these tables with +=, so figures of the last run would be counted again if one
// were left out. The host names, host classes and stored lines are input and stay untouched.
void ResetTables(AppState& s)
{
    s.NightTime.fill({});
    s.NightCharge1 = s.OtherCharge1 = s.NightCharge2 = s.OtherCharge2 = 0;
    s.DayNightCharge1.fill({});
    s.DayOtherCharge1.fill({});
    s.DayNightCharge2.fill({});
    s.DayOtherCharge2.fill({});
    for (auto& row : s.DayTable)
        row.fill({});
    // The slots hold class numbers and 0 is a valid class, so an unused slot needs a marker of its
    // own.
    s.GraphSlots.fill(EmptyGraphSlot);
    s.GraphLegend.fill(QString());
    s.HostTime.fill({});
    s.ClassTime.fill({});
    s.ClassCharge.fill({});
    s.ClassPresent.fill(0);
    s.LastSummary = MonthlyFigures{};
}

// Scans for one month and adds to the state it is given. It holds references, so the state, the
// surfaces and the meter must outlive it; f_ is the state's own LastSummary, and counts land there
// directly.
class MonthScan
{
public:
    MonthScan(AppState& state, MainSurfaces& ui, AllowanceMeter& meter)
        : s_(state), ui_(ui), meter_(meter), f_(state.LastSummary)
    {}

    // False when the pump reported that no window is left.
    bool Run(Currency step)
    {
        step_ = step;
        // The month is copied once, so a label changed by an event during a pump cannot mix two
        // months in one total.
        year_ = ui_.Label1.Text();
        month_ = ui_.Label3.Text();
        return ui_.ScanMode == MainSurfaces::Scan::PerStep ? RunPerStep() : RunSliced();
    }

private:
    // Each line is looked up by its host name once; a time slice decides when
    // window events run, and the bar is set only when its value changes.
    bool RunSliced()
    {
        // The names are copied so that the index stays valid whatever runs
        // during a pump; the lowest slot of a name wins, as the slot order gives.
        const std::array<QString, HostSlots> names = s_.HostTable;
        // The table is filled from the front: the first empty name ends it, in both ways of
        // scanning.
        int hosts = 0;
        while (hosts < HostSlots && !names[static_cast<size_t>(hosts)].isEmpty())
            ++hosts;
        // The keys are views into names and do not own their text, so names must live as long as
        // this index.
        QHash<QStringView, int> slotOf;
        slotOf.reserve(hosts);
        for (int j = 0; j < hosts; ++j)
            if (!slotOf.contains(names[static_cast<size_t>(j)]))
                slotOf.insert(names[static_cast<size_t>(j)], j);

        QElapsedTimer clock;
        clock.start();
        // One pump comes before the first line, so even a scan shorter than a slice lets events
        // run, and a closed window stops it before anything is added.
        if (ui_.Pump.Pump() == 0)
            return false;
        int shown = -1;
        for (int i = 0; i < MaxLines; ++i) {
            const QString& line = s_.LineStore[static_cast<size_t>(i)];
            if (line.isEmpty())
                break;
            // With no hosts no line can match, so the loop runs through without pumping or moving
            // the bar.
            if (hosts == 0)
                continue;
            if (clock.nsecsElapsed() >= PumpSliceNs) {
                // The clock restarts before the pump, so time spent on events counts towards the
                // next slice.
                clock.restart();
                if (ui_.Pump.Pump() == 0)
                    return false;
            }
            const int p = Progress(i);
            // Starting shown at -1 makes sure that the first value, 0, is set too.
            if (p < 101 && p != shown) {
                ui_.Bar1.SetValue(p);
                shown = p;
            }
            const auto found = slotOf.constFind(HostOf(line));
            if (found != slotOf.cend() && MatchesMonth(line, year_, month_))
                Account(i, line, found.value());
        }
        return true;
    }

    // Pumps and sets the bar for each pair of line and host, matching or not: 1000 lines and 5
    // hosts make 5000 pumps. The host table is read anew at each step, with no index kept.
    bool RunPerStep()
    {
        for (int i = 0; i < MaxLines; ++i) {
            const QString& line = s_.LineStore[static_cast<size_t>(i)];
            if (line.isEmpty())
                break;
            for (int j = 0; j < HostSlots && !s_.HostTable[static_cast<size_t>(j)].isEmpty(); ++j) {
                if (ui_.Pump.Pump() == 0)
                    return false;
                const int p = Progress(i);
                if (p < 101)
                    ui_.Bar1.SetValue(p);
                if (HostOf(line) == s_.HostTable[static_cast<size_t>(j)] &&
                    MatchesMonth(line, year_, month_))
                    Account(i, line, j);
            }
        }
        return true;
    }

    int Progress(int line) const
    {
        const Currency done = Currency::FromRaw(step_.Raw() * line);
        return static_cast<int>(std::floor(done.ToDouble() * 0.9999));
    }

    // Adds one matching line to every table it belongs to. All parsing that can fail comes first,
    // so a damaged line raises the damaged count and leaves the times, charges and connection
    // counts alone.
    void Account(int index, const QString& line, int slot)
    {
        const int c = s_.HostClass[static_cast<size_t>(slot)];
        const auto times = ReadRecordTimes(line);
        if (!times)
            return Damaged(index);
        const bool night = IsNightConnection(times->LoginSeconds, times->LogoutSeconds);
        int otherDay2 = 0;
        // Class 2 outside the night is the one case whose daily charge is filed under the day read
        // from the right end, so that field is checked for no other line.
        if (c == 2 && !night) {
            const auto day = DayFromRight(line);
            if (!day)
                return Damaged(index);
            otherDay2 = *day;
        }

        const auto day = static_cast<size_t>(times->Day);
        const Currency d = Currency::FromWhole(times->Duration);
        // A class outside the day table is skipped here, yet its time still reaches HostTime
        // below.
        if (c >= 0 && c < DayClasses)
            s_.DayTable[static_cast<size_t>(c)][day] += d;
        AccountedConnection seen{index, slot, c, *times, night, {}, {}};
        if (c == 1 || c == 2) {
            // Classes 1 and 2 draw on the same meter, fed in the order of the stored lines.
            // Extension is what this connection added, as the meter reports it.
            seen.Extension = meter_.Add(c, d);
            seen.OldTariffCharge = OldTariffCharge(c, night, d);
            const Currency charge = seen.OldTariffCharge;
            const auto k = static_cast<size_t>(c);
            if (night) {
                s_.NightTime[k] += d;
                if (c == 1) {
                    // Despite its name this sum holds seconds during the scan; ShowMonthly turns
                    // it into yen afterwards. The day table gets the charge of each connection
                    // instead, so the days need not add up to the month's figure.
                    s_.NightCharge1 += times->Duration;
                    ++f_.NightCount1;
                    s_.DayNightCharge1[day] += charge;
                } else {
                    s_.NightCharge2 += times->Duration;
                    ++f_.NightCount2;
                    s_.DayNightCharge2[day] += charge;
                }
            } else {
                if (c == 1) {
                    s_.OtherCharge1 += times->Duration;
                    ++f_.OtherCount1;
                    s_.DayOtherCharge1[day] += charge;
                } else {
                    s_.OtherCharge2 += times->Duration;
                    ++f_.OtherCount2;
                    s_.DayOtherCharge2[static_cast<size_t>(otherDay2)] += charge;
                }
            }
        }
        // Classes 1 and 2 were counted above, split by night and other; class 0 has time but no
        // count.
        switch (c) {
        case 3:
            ++f_.Count3;
            break;
        case 4:
            ++f_.Count4;
            break;
        case 5:
            ++f_.Count5;
            break;
        case 6:
            ++f_.Count6;
            break;
        default:
            break;
        }
        s_.HostTime[static_cast<size_t>(slot)] += d;
        // Called last, so a listener finds this connection already in the totals.
        if (ui_.Accounted)
            ui_.Accounted(seen);
    }

    void Damaged(int index)
    {
        ++f_.DamagedLines;
        if (ui_.DamagedLine)
            ui_.DamagedLine(index);
    }

    AppState& s_;
    MainSurfaces& ui_;
    AllowanceMeter& meter_;
    MonthlyFigures& f_;
    Currency step_;
    QString year_;
    QString month_;
};

// Prices one class from finished sums. For classes 1 and 2 under the old system the four night and
// other sums must already be yen; the other cases need ClassTime or ExtraTime. Any system that is
// neither old nor normal is charged by extension time.
Currency ClassChargeOf(const AppState& s, int cls, qint16 system)
{
    switch (cls) {
    case 1:
    case 2:
        if (system == Tariff::OldSystem)
            return Currency::FromWhole(cls == 1 ? s.NightCharge1 + s.OtherCharge1
                                                : s.NightCharge2 + s.OtherCharge2);
        if (system == Tariff::NormalSystem)
            return NormalCharge(cls, s.ClassTime[static_cast<size_t>(cls)]);
        return ExtensionCharge(cls, s.ExtraTime[static_cast<size_t>(cls)]);
    case 3:
        return Class3Charge(s.ClassTime[3]);
    case 4:
        return Class4Charge(s.ClassTime[4]);
    case 5:
        return Class5Charge(s.ClassTime[5]);
    case 6:
        return Class6Charge();
    default:
        return {};
    }
}

struct RowTexts
{
    QString Time, Charge, Connections;
};

// Writes the texts of one row from figures already stored, so ClassCharge must be set before the
// call. Class 0 shows its time alone.
RowTexts ClassRow(const AppState& s, int cls, qint16 system)
{
    const auto k = static_cast<size_t>(cls);
    const MonthlyFigures& f = s.LastSummary;
    const QString time = DurationText(s.ClassTime[k]);
    const QString charge = Money(s.ClassCharge[k]);
    switch (cls) {
    case 0:
        return {time, {}, {}};
    case 1:
    case 2: {
        const qint64 night = cls == 1 ? f.NightCount1 : f.NightCount2;
        const qint64 total = night + (cls == 1 ? f.OtherCount1 : f.OtherCount2);
        const qint64 nightYen = cls == 1 ? s.NightCharge1 : s.NightCharge2;
        const bool old = system == Tariff::OldSystem;
        // The part in brackets depends on the system: extension time for high speed, the night
        // share for the old tariff. Seven connections with three at night read 7(3).
        return {system == Tariff::HighSpeedSystem ? Joined(time, DurationText(s.ExtraTime[k]))
                                                  : time,
                old ? Joined(charge, Money(nightYen)) : charge,
                old ? Joined(Count(total), Count(night)) : Count(total)};
    }
    case 3:
        return {time, Joined(charge, Count(f.Class3Excess)), Count(f.Count3)};
    case 4:
        return {time, charge, Count(f.Count4)};
    case 5:
        return {time, charge, Count(f.Count5)};
    default:
        return {time, charge, Count(f.Count6)};
    }
}

} // namespace

void ShowMonthly(AppState& state, MainSurfaces& ui)
{
    // The pump can deliver a click that asks for this summary again; a second run would clear the
    // tables under the first.
    if (state.SummaryBusy == SummaryScan::Running)
        return;
    ui.Command3.SetText(QStringLiteral("日毎"));
    state.ViewMode = MainView::Monthly;
    SetUpGrid(ui.Grid1);

    AllowanceMeter meter(state.ExtraTime);
    meter.Start();
    const int year = NumberOf(ui.Label1.Text());
    const int month = NumberOf(ui.Label3.Text());
    ResetTables(state);
    // Rows are written further down just for classes with time, so texts of an earlier month would
    // otherwise stay in the rest.
    for (int r = 0; r < GridRows; ++r)
        for (int c = 0; c < GridCols; ++c)
            ui.Grid1.SetCell(r, c, QString());
    MonthlyFigures& f = state.LastSummary;
    f.Year = year;
    f.Month = month;

    // A setting handed in by the caller wins over the stored one. The system in force can still
    // differ from it, as it also depends on the month shown.
    f.StoredTariff = ui.TariffSetting ? *ui.TariffSetting : ReadTariffSetting(state);
    state.TariffSystem = EffectiveTariffSystem(f.StoredTariff, year, month);
    const qint16 system = state.TariffSystem;

    // An empty store would divide by zero.
    const Currency step =
        state.LineCount != 0 ? Currency::FromDouble(100.0 / state.LineCount) : Currency();
    ui.Bar1.SetVisible(true);

    // Set before the callback and the first pump, so the guard at the top holds as soon as other
    // code can run.
    state.SummaryBusy = SummaryScan::Running;
    if (ui.ScanRunning)
        ui.ScanRunning(true);
    const bool windowLeft = MonthScan(state, ui, meter).Run(step);
    // An abandoned scan is still priced below, from the lines read up to then.
    f.Abandoned = !windowLeft;

    // From here on these four hold yen. The conversion must run exactly once and before
    // ClassChargeOf, since a second pass would price yen as if they were seconds.
    state.NightCharge1 = OldTariffYen(state.NightCharge1, Tariff::OldNightRate[1]);
    state.OtherCharge1 = OldTariffYen(state.OtherCharge1, Tariff::OldOtherRate[1]);
    state.NightCharge2 = OldTariffYen(state.NightCharge2, Tariff::OldNightRate[2]);
    state.OtherCharge2 = OldTariffYen(state.OtherCharge2, Tariff::OldOtherRate[2]);
    state.SummaryBusy = SummaryScan::Idle;
    if (ui.ScanRunning)
        ui.ScanRunning(false);

    // Times are kept by host during the scan and gathered by class here; a host whose class is out
    // of range adds to no class and so not to the total time.
    for (int j = 0; j < HostSlots; ++j) {
        const int cls = state.HostClass[static_cast<size_t>(j)];
        if (cls >= 0 && cls < ClassCount)
            state.ClassTime[static_cast<size_t>(cls)] += state.HostTime[static_cast<size_t>(j)];
    }
    // Class 0 is part of the total time, although no charge is ever worked out for it.
    for (const Currency t : state.ClassTime)
        f.TotalSeconds += t;
    f.Class3Excess = Class3Excess(state.ClassTime[3]);
    f.AllowanceUsed = meter.Used();
    f.AllowanceExceeded = meter.Exceeded();

    // A closed window gets the finished tables but no more calls.
    tk::Grid* grid = windowLeft ? &ui.Grid1 : nullptr;
    int row = 0;
    for (int cls = 0; cls < ClassCount; ++cls) {
        const auto k = static_cast<size_t>(cls);
        // A class without time gets no row and no charge, and that includes the flat charge of
        // class 6. Rows close up: with time in classes 1 and 4 alone, they take rows 0 and 1.
        if (state.ClassTime[k].IsZero() || cls >= 7)
            continue;
        state.ClassPresent[k] = 1;
        if (cls < GraphSlotCount) {
            state.GraphSlots[k] = static_cast<qint16>(cls);
            state.GraphLegend[k] = LegendText(cls);
        }
        // Must come before ClassRow, which reads the stored charge.
        state.ClassCharge[k] = ClassChargeOf(state, cls, system);
        if (grid) {
            const RowTexts texts = ClassRow(state, cls, system);
            grid->SetCell(row, 0, MonthlyClassLabel(cls));
            grid->SetCell(row, 1, texts.Time);
            grid->SetCell(row, 2, texts.Charge);
            grid->SetCell(row, 3, texts.Connections);
        }
        ++row;
    }

    f.Fee = MonthlyFee(system);
    if (system == Tariff::NormalSystem || system == Tariff::HighSpeedSystem) {
        if (grid) {
            if (system == Tariff::NormalSystem) {
                grid->SetCell(row, 0, QStringLiteral("ニフティー管理費"));
            } else if (meter.Exceeded()) {
                grid->SetCell(row, 0, QStringLiteral("ニフティー高速対応(延長）"));
                grid->SetCell(row, 1, DurationText(meter.Extension()));
            } else {
                grid->SetCell(row, 0, QStringLiteral("ニフティー高速対応(残り）"));
                grid->SetCell(row, 1, DurationText(meter.Remaining()));
            }
            grid->SetCell(row, 2, Money(f.Fee));
        }
        // The fee takes a row even in a month without connections, so the "no data" text below can
        // appear under the old system alone. Seven classes, the fee and the total need at most 9
        // of the 10 rows.
        ++row;
    }

    // Charges are summed as stored and rounded once for display, so the total can differ from the
    // sum of the rounded rows.
    f.TotalCharge = Currency::FromWhole(f.Fee);
    for (size_t cls = 1; cls <= 6; ++cls)
        f.TotalCharge += state.ClassCharge[cls];
    if (grid) {
        if (row == 0) {
            grid->SetCell(0, 0, QStringLiteral("   該当データがありません"));
        } else {
            grid->SetCell(row, 0, QStringLiteral("            合計"));
            grid->SetCell(row, 1, DurationText(f.TotalSeconds));
            grid->SetCell(row, 2, Money(f.TotalCharge));
            // Money is used here for its digit grouping; the figure is a number of connections.
            grid->SetCell(row, 3, Money(f.Connections()));
        }
        ui.Bar1.SetVisible(false);
        if (ui.DefaultPointer)
            ui.DefaultPointer();
    }
}
