// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly summary, the daily view, the graph and the tariff comparison over
// an arbitrary history and host.dat.
//
// Input: byte 0 picks how the month is chosen, byte 1 the month or the line it
// is taken from, byte 2 the stored tariff system and which checks follow the
// summary, bytes 3-4 the length of the host.dat part that follows; the rest is
// the history file.

#include "FuzzSupport.h"
#include "core/Format.h"
#include "tally/HistoryRecord.h"
#include "toolkit/MemorySurfaces.h"
#include "views/Compare.h"
#include "views/Daily.h"
#include "views/GraphPaint.h"
#include "views/Monthly.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace {

using Surfaces = MemoryMainWindow;

// What one summary left behind, to compare the program's scan with the
// step-by-step one.
struct GridCells
{
    std::vector<QString> Cells; // its room serves every input
    int Rows = 0, Cols = 0;

    bool operator==(const GridCells&) const = default;
};

struct Snapshot
{
    GridCells Grid;
    // The classes host.dat can give (one digit); CheckTables reads the rest.
    std::array<std::array<Currency, DaysPerMonth>, 10> DayTable;
    std::array<Currency, HostSlots> HostTime;
    std::array<Currency, ClassCount> ClassTime, ClassCharge;
    std::array<qint16, ClassCount> ClassPresent;
    std::array<Currency, RatedClasses> NightTime, ExtraTime;
    std::array<Currency, DaysPerMonth> Dn1, Do1, Dn2, Do2;
    std::array<qint64, 4> OldSums;
    std::array<qint16, GraphSlotCount> GraphSlots;
    qint16 TariffSystem;
    qint64 Connections;

    bool operator==(const Snapshot&) const = default;
};

void Take(Snapshot& n, const AppState& s, const ShownMonth& m, const tk::MemoryGrid& grid)
{
    n.Grid.Cells = grid.Cells_();
    n.Grid.Rows = grid.Rows();
    n.Grid.Cols = grid.Cols();
    std::copy_n(m.Figures.DayTable.begin(), n.DayTable.size(), n.DayTable.begin());
    for (size_t j = 0; j < n.HostTime.size(); ++j)
        n.HostTime[j] = m.Figures.Hosts[j].Time;
    n.ClassTime = m.Figures.ClassTime;
    n.ClassCharge = m.Figures.ClassCharge;
    n.ClassPresent = m.Figures.ClassPresent;
    n.NightTime = m.Figures.NightTime;
    n.ExtraTime = m.Figures.ExtraTime;
    n.Dn1 = m.Figures.DayNightCharge[1];
    n.Do1 = m.Figures.DayOtherCharge[1];
    n.Dn2 = m.Figures.DayNightCharge[2];
    n.Do2 = m.Figures.DayOtherCharge[2];
    n.OldSums = {m.Figures.NightCharge[1], m.Figures.OtherCharge[1], m.Figures.NightCharge[2],
                 m.Figures.OtherCharge[2]};
    n.GraphSlots = m.GraphSlots;
    n.TariffSystem = s.TariffSystem;
    n.Connections = m.Figures.TotalConnections;
}

// The monthly grid: class rows, then at most one fee row and the totals row, or
// the no-data row alone; nothing below.
void CheckMonthlyGrid(const AppState& s, const ShownMonth& m, const tk::MemoryGrid& grid)
{
    FUZZ_CHECK(grid.Cols() == 4 && grid.Rows() == 10);
    int classRows = 0;
    for (int c = 0; c < ClassCount; ++c) {
        const bool present = c < 7 && !m.Figures.ClassTime[static_cast<size_t>(c)].IsZero();
        FUZZ_CHECK(m.Figures.ClassPresent[static_cast<size_t>(c)] == (present ? 1 : 0));
        classRows += present ? 1 : 0;
    }
    const bool fee = s.TariffSystem == 1 || s.TariffSystem == 2;
    const int used = classRows + (fee ? 1 : 0);
    if (used == 0) {
        FUZZ_CHECK(grid.CellText(0, 0) == QStringLiteral("   該当データがありません"));
        for (int c = 1; c < 4; ++c)
            FUZZ_CHECK(grid.CellText(0, c).isEmpty());
    } else {
        FUZZ_CHECK(grid.CellText(used, 0) == QStringLiteral("            合計"));
    }
    for (int r = used + 1; r < 10; ++r)
        for (int c = 0; c < 4; ++c)
            FUZZ_CHECK(grid.CellText(r, c).isEmpty());
}

void CheckTables(const AppState& s, const ShownMonth& m)
{
    FUZZ_CHECK(s.SummaryBusy == 0);
    Currency hosts, classes, days;
    for (const auto& host : m.Figures.Hosts) {
        FUZZ_CHECK(host.Time.Raw() >= 0);
        hosts += host.Time;
    }
    for (const Currency t : m.Figures.ClassTime)
        classes += t;
    // host.dat's classes are one digit: the scan writes no other row.
    FUZZ_CHECK(m.Figures.DayRowsUsed >= 0 && m.Figures.DayRowsUsed <= 10);
    for (size_t c = 0; c < 10; ++c)
        for (const Currency t : m.Figures.DayTable[c]) {
            FUZZ_CHECK(t.Raw() >= 0);
            days += t;
        }
    FUZZ_CHECK(hosts == classes);
    FUZZ_CHECK(days == classes);
    for (size_t k = 1; k <= 2; ++k) {
        FUZZ_CHECK(m.Figures.NightTime[k] <= m.Figures.ClassTime[k]);
        FUZZ_CHECK(m.Figures.ExtraTime[k].Raw() >= 0 &&
                   m.Figures.ExtraTime[k] <= m.Figures.ClassTime[k]);
    }
    for (int i = 0; i < GraphSlotCount; ++i) {
        const qint16 slot = m.GraphSlots[static_cast<size_t>(i)];
        FUZZ_CHECK(slot == EmptyGraphSlot ||
                   (slot == i && m.Figures.ClassPresent[static_cast<size_t>(i)]));
    }
}

// The daily view: a day column and one column per class present, each cell
// opening with the day's time.
void CheckDailyGrid(const ShownMonth& m, const tk::MemoryGrid& grid)
{
    const QList<int> columns = DailyColumns(m.Figures);
    FUZZ_CHECK(grid.Cols() == columns.size() + 1 && grid.Rows() == 32);
    FUZZ_CHECK(grid.FixedRows() == 1 && grid.FixedCols() == 1);
    FUZZ_CHECK(grid.CellText(0, 0) == QStringLiteral("日"));
    for (int d = 1; d < 32; ++d) {
        FUZZ_CHECK(grid.CellText(d, 0) == QString::number(d));
        for (qsizetype k = 1; k <= columns.size(); ++k) {
            const int c = columns[k - 1];
            FUZZ_CHECK(c >= 0 && c <= 6);
            const Currency t = m.Figures.DayTable[static_cast<size_t>(c)][static_cast<size_t>(d)];
            FUZZ_CHECK(grid.CellText(d, int(k)).startsWith(DurationText(t)));
        }
    }
}

// Every comparison value is a time or an amount, never below zero.
void CheckCompare(const ShownMonth& m)
{
    const CompareValues values = ComputeCompareValues(m.Figures);
    FUZZ_CHECK(values.size() == 17);
    for (const auto& [name, text] : values) {
        FUZZ_CHECK(text.endsWith(QStringLiteral("円")) || text.endsWith(QStringLiteral("秒")));
        FUZZ_CHECK(!text.contains(u'-'));
    }
}

// The graph over a selection of classes: no bar rises above the back wall.
void CheckGraph(AppState& s, ShownMonth& m, uint8_t choice)
{
    std::array<bool, 7> checked{};
    for (size_t i = 0; i < checked.size(); ++i)
        checked[i] = (choice >> i) & 1;
    tk::MemoryCaption label2, label3;
    ApplyGraphSelection(s, m, checked, label2, label3);
    tk::RecordingCanvas canvas;
    PaintGraph(m, canvas);
    for (const tk::RecordingCanvas::Call& call : canvas.Calls())
        FUZZ_CHECK(call.Kind == tk::RecordingCanvas::Op::Clear ||
                   (std::min(call.Y1, call.Y2) >= 600 && std::max(call.Y1, call.Y2) <= 3600));
}

QString MonthLabel(int month)
{
    return QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    static FuzzEnv env;
    AppState& s = env.Fresh();
    ShownMonth& m = *env.shown;
    const auto release = qScopeGuard([] { env.Release(); });
    const uint8_t how = data[0], which = data[1], tariff = data[2];
    const size_t hostSize = std::min<size_t>(size_t(data[3]) | size_t(data[4]) << 8, size - 5);
    const char* host = reinterpret_cast<const char*>(data + 5);
    env.Load(host + hostSize, size - 5 - hostSize, host, hostSize);

    Surfaces ui;
    // Mostly a month that the history holds, so that lines match; sometimes a
    // fixed one, and sometimes label texts that are no numbers at all.
    static const int years[] = {1995, 1996, 1997, 2000, 0};
    if ((how & 1) && s.History.LineCount > 0) {
        const QString& line = s.History.LineStore[static_cast<size_t>(which % s.History.LineCount)];
        ui.Label1.SetText(YearText(line).toString());
        ui.Label3.SetText(MonthText(line).toString());
    } else {
        ui.Label1.SetText(QString::number(years[(how >> 1) % 5]));
        ui.Label3.SetText(MonthLabel(which % 14));
    }
    ui.Ui.TariffSetting = tariff < 240 ? qint16(tariff % 3) : qint16(tariff - 248);
    int damaged = 0;
    ui.Ui.DamagedLine = [&](int index) {
        FUZZ_CHECK(index >= 0 && index < s.History.LineCount);
        ++damaged;
    };

    ShowMonthly(s, m, ui.Ui);
    CheckTables(s, m);
    CheckMonthlyGrid(s, m, ui.Grid1);
    FUZZ_CHECK(damaged == m.Figures.DamagedLines);
    FUZZ_CHECK(!ui.Bar1.IsVisible());
    FUZZ_CHECK(ui.Command3.Text() == QStringLiteral("日毎") && m.ViewMode == 0);
    // Then one of the checks below, or all of them: the summary is what every
    // input needs, and the fuzzer finds each choice.
    const int checks = tariff < 240 ? (tariff / 3) % 4 : 3;
    static const auto sliced = std::make_unique<Snapshot>();
    static const auto other = std::make_unique<Snapshot>();
    if (checks != 2)
        Take(*sliced, s, m, ui.Grid1);

    // The step-by-step scan gives the same month.
    if (checks == 0 || checks == 3) {
        ui.Ui.ScanMode = ScanProgress::Mode::PerStep;
        ShowMonthly(s, m, ui.Ui);
        Take(*other, s, m, ui.Grid1);
        FUZZ_CHECK(*sliced == *other);
    }

    // The daily view reads the tables and changes none of them.
    if (checks == 1 || checks == 3) {
        ShowDaily(m, ui.Ui);
        CheckDailyGrid(m, ui.Grid1);
        FUZZ_CHECK(m.ViewMode == 1 && ui.Command3.Text() == QStringLiteral("戻る"));
        Take(*other, s, m, ui.Grid1);
        other->Grid = sliced->Grid;
        FUZZ_CHECK(*sliced == *other);
    }

    if (checks >= 2) {
        CheckCompare(m);
        CheckGraph(s, m, uint8_t(how ^ which ^ tariff));
    }
    sliced->Grid.Cells.clear(); // freed within the input, as Release() frees the state's
    other->Grid.Cells.clear();
    return 0;
}
