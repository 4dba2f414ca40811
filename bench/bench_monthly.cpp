// SPDX-License-Identifier: GPL-3.0-or-later
// The monthly scan and the history loading over a generated 10,000-line,
// 100-host history, with a window open so that every pump processes real
// window events. The step-by-step scan, and loading as it was before it
// streamed, are measured in the same run, and the report command's monthly and
// year views over the same files, and its views of one month of 10,000 lines.

#include "ProcessTiming.h"
#include "WholeFileLoad.h"

#include "core/History.h"
#include "core/Settings.h"
#include "report/Report.h"
#include "tally/TariffRules.h"
#include "toolkit/MemorySurfaces.h"
#include "toolkit/qt/Form.h"
#include "toolkit/qt/QtSurfaces.h"
#include "views/Follow.h"
#include "views/Monthly.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <time.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Times the program's own operations against two generated histories and prints their medians
// beside targets. main makes one Bench and points the global bench at it before any registered
// function runs, since those functions receive nothing but the library's state object. They share
// that one loaded AppState, so each must leave it usable for the next. Reporter passes results on
// to the console and keeps one time per function name, from which main works out its ratios. The
// counter below is raised by the malloc family replaced further down, and a benchmark reads it
// before and after a call to get that call's allocations.
std::atomic<long long> allocations{0};

// The largest history that loads in full: LoadWholeFile gives up at a 10,001st line.
// BM_FollowOneLine's iteration count depends on this value too.
constexpr int Lines = 10000;
constexpr int Hosts = 100;

// A history of Lines lines over Hosts hosts, mostly in September 1996 (or all
// of them, for oneMonth), and a host.dat that binds the hosts to classes 0..6 in turn.
struct History
{
    // The body can use dir and path although they are declared below it, because all members are
    // initialised before it runs. The same arithmetic on i gives the same files in each run, so
    // timings of separate runs can be compared.
    explicit History(bool oneMonth = false)
    {
        QByteArray text;
        for (int i = 0; i < Lines; ++i) {
            // 37 and 100 share no factor, so the hosts come up in scattered order yet each gets
            // exactly 100 of the 10,000 lines.
            const int host = (i * 37) % Hosts;
            // Every fifth line falls in August, which gives 2,000 lines outside September for the
            // monthly scan to pass over and a second month for the year view.
            const int month = i % 5 == 0 && !oneMonth ? 8 : 9;
            // Days run from 1 to 30, so they are valid in both months.
            const int day = i % 30 + 1;
            const int in = (i * 7919) % 86400;
            const int out = (in + 60 + (i * 131) % 7200) % 86400;
            // Fixed columns: the name padded to 20, ten characters of speed, the date from column
            // 30 and the times from column 44, counted from 0. The padding has to stay exact,
            // since nothing but position separates the name from what follows. The weekday is the
            // same on every line, whatever the date.
            const QString line = u"HOST%1"_s.arg(host, 3, 10, QLatin1Char('0')).leftJustified(20) +
                                 u"  28800bps"_s +
                                 u"1996/%1/%2 Mon"_s.arg(month, 2, 10, QLatin1Char('0'))
                                     .arg(day, 2, 10, QLatin1Char('0')) +
                                 u"%1:%2:%3-%4:%5:%6"_s.arg(in / 3600, 2, 10, QLatin1Char('0'))
                                     .arg(in / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(in % 60, 2, 10, QLatin1Char('0'))
                                     .arg(out / 3600, 2, 10, QLatin1Char('0'))
                                     .arg(out / 60 % 60, 2, 10, QLatin1Char('0'))
                                     .arg(out % 60, 2, 10, QLatin1Char('0'));
            text += line.toLatin1() + "\r\n";
        }
        path = dir.filePath(u"history.txt"_s);
        Write(path, text);
        QByteArray hosts;
        // The class is the single digit after the bar, where LoadWholeFile looks for it. HOST037
        // gets 37 % 7 = 2.
        for (int h = 0; h < Hosts; ++h)
            hosts += u"HOST%1"_s.arg(h, 3, 10, QLatin1Char('0')).leftJustified(28).toLatin1() +
                     "|" + QByteArray::number(h % 7) + "\r\n";
        Write(dir.filePath(u"host.dat"_s), hosts);
        // Every host's calls priced as local calls, for the telephone view alone.
        QByteArray phone;
        for (int h = 0; h < Hosts; ++h)
            phone += u"HOST%1"_s.arg(h, 3, 10, QLatin1Char('0')).leftJustified(28).toUtf8() + "|" +
                     QByteArrayLiteral("NTT 区域内") + "\r\n";
        Write(dir.filePath(u"bindings.dat"_s), phone);
    }
    // Replaces the whole file. A failed open or a short write ends the program, because timings
    // over a partial history would look plausible and mean nothing. It is static so that
    // BM_FollowOneLine can write its shorter file without generating another History.
    static void Write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            std::abort();
    }
    // Removes the directory and everything in it when the History is destroyed, so paths taken
    // from it are good only as long as the History lives.
    QTemporaryDir dir;
    QString path;
};

// The program's pump, timing the longest stretch without one.
class TimedPump : public tk::EventPump
{
public:
    // The stretch ends when a pump starts and begins again when it returns.
    int Pump() override
    {
        // Closes the stretch before the inner pump runs. The restart after it leaves out the time
        // spent handling events, so only the scan's own work between pumps is counted.
        Note();
        ++calls;
        const int open = inner.Pump();
        clock.restart();
        return open;
    }
    // Has to come before the first Pump or Note, which read a clock that must already be running.
    // Called before each run, it also keeps the time between two runs out of the longest stretch.
    void Start()
    {
        calls = 0;
        longestNs = 0;
        clock.start();
    }
    // Also called by RunMonthly once the scan returns, to count the stretch after the last pump,
    // which no further pump would close.
    void Note()
    {
        longestNs = std::max(longestNs, clock.nsecsElapsed());
        clock.restart();
    }
    tk::QtEventPump inner;
    QElapsedTimer clock;
    qint64 longestNs = 0;
    long long calls = 0;
};

struct Bench
{
    // Needs a QApplication to exist already, because window is a widget.
    Bench() : state(MakeAppState(msg))
    {
        state->ProgramDir = history.dir.path();
        // The settings live in the temporary directory, so saving the tariff below changes no
        // user's settings. The path must be set before that save.
        state->SettingsFile = history.dir.filePath(u"settings.ini"_s);
        SaveTariffSetting(*state, Tariff::HighSpeedSystem);
        state->HistoryPath = history.path;
        LoadHistory(*state);
        // Ends the program unless all lines loaded without a message; otherwise the benchmarks
        // would be timing a smaller history.
        if (state->History.LineCount != Lines || !msg.Messages().isEmpty())
            std::abort();
        window.show();
    }
    History history;
    History oneMonth{true};
    // Declared before state, which is made with it, so that it is also destroyed after it.
    tk::MemoryMessageBox msg;
    std::unique_ptr<AppState> state;
    tk::Form window;
};

// Points at a local of main and is null until main sets it.
Bench* bench = nullptr;
qint64 worstGapNs = 0; // of the program's scan, over every run

// Runs the same summary in either scan mode, on in-memory captions, grid and bar, so drawing those
// is not part of the time. The pump is the real Qt one inside TimedPump.
void RunMonthly(benchmark::State& st, ScanProgress::Mode mode)
{
    tk::MemoryCaption year(u"1996"_s), month(u"09"_s), toggle;
    tk::MemoryGrid grid;
    tk::MemoryProgressBar bar;
    TimedPump pump;
    MainSurfaces ui{year, month, toggle, grid, bar, pump, {}, {}, {}, {}};
    ui.ScanMode = mode;
    const auto shown = MakeShownMonth();
    qint64 longest = 0;
    long long allocs = 0, pumps = 0;
    for (auto _ : st) {
        pump.Start();
        const long long before = allocations.load();
        ShowMonthly(*bench->state, *shown, ui);
        // Overwritten each time, so the counter reports the last run alone, without allocations
        // made between runs.
        allocs = allocations.load() - before;
        pump.Note();
        longest = std::max(longest, pump.longestNs);
        pumps = pump.calls;
    }
    // The step-by-step scan is left out, as the pump target printed at the end is for the sliced
    // one.
    if (mode == ScanProgress::Mode::Sliced)
        worstGapNs = std::max(worstGapNs, longest);
    // An abandoned scan returns early and would pass for a fast one.
    if (grid.CellText(0, 0).isEmpty() || shown->Figures.Abandoned)
        st.SkipWithError("the summary did not finish");
    st.counters["pumps"] = static_cast<double>(pumps);
    st.counters["longest_gap_ms"] = static_cast<double>(longest) / 1e6;
    st.counters["allocs_per_run"] = static_cast<double>(allocs);
    // The bar counts its sets over all iterations, so this is divided to give a figure per run.
    // The pump count needs no division, because Start zeroes it before each run.
    st.counters["bar_sets"] = bar.SetCount() / static_cast<double>(st.iterations());
}

void BM_ShowMonthly(benchmark::State& st)
{
    RunMonthly(st, ScanProgress::Mode::Sliced);
}

void BM_ShowMonthly_PerStep(benchmark::State& st)
{
    RunMonthly(st, ScanProgress::Mode::PerStep);
}

// A line appended to a history of 9,000 lines, read and carried into the month
// shown (Lines - 9,000 of them in all), beside BM_ShowMonthly's whole summary.
void BM_FollowOneLine(benchmark::State& st)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"history.txt"_s);
    QFile whole(bench->history.path);
    if (!whole.open(QIODevice::ReadOnly))
        std::abort();
    // Splitting at the line feed leaves the carriage return on each line, so adding the line feed
    // back restores the original CR LF ending.
    const QList<QByteArray> lines = whole.readAll().split('\n');
    QByteArray first;
    for (int i = 0; i < 9000; ++i)
        first += lines[i] + '\n';
    History::Write(path, first);
    tk::MemoryMessageBox msg;
    const auto state = MakeAppState(msg);
    state->ProgramDir = bench->history.dir.path();
    state->SettingsFile = bench->state->SettingsFile;
    state->HistoryPath = path;
    LoadHistory(*state);
    MemoryMainWindow w;
    w.Label1.SetText(u"1996"_s);
    w.Label3.SetText(u"09"_s);
    // The month must be summarised before the loop, so that there is a shown month for the
    // appended lines to be carried into.
    ShowMonthly(*state, *w.Shown, w.Ui);
    PhoneRuleSets phone;
    QFile file(path);
    if (!file.open(QIODevice::Append))
        std::abort();
    // Index of the next line to append. The 1,000 iterations fixed at registration take it from
    // 9000 to Lines; more would run past the generated lines. 200 of those lines are dated August,
    // not the month shown.
    int next = 9000;
    for (auto _ : st) {
        st.PauseTiming();
        file.write(lines[next++] + '\n');
        // QFile buffers writes, so without the flush FollowHistory could find nothing new in the
        // file. Writing and flushing both fall in the paused part and are not timed.
        file.flush();
        st.ResumeTiming();
        if (FollowHistory(*state, *w.Shown, phone, w.Ui) != Followed::Appended)
            st.SkipWithError("the line was not followed");
    }
    // Checks the total as well as each result: 9,000 loaded and 1,000 followed must make 10,000.
    if (state->History.LineCount != next)
        st.SkipWithError("lines were lost");
}

void BM_LoadHistory(benchmark::State& st)
{
    long long allocs = 0;
    for (auto _ : st) {
        const long long before = allocations.load();
        // Reloads into the shared state, which leaves the full history in place for whatever runs
        // next.
        LoadHistory(*bench->state);
        allocs = allocations.load() - before;
    }
    st.counters["allocs_per_run"] = static_cast<double>(allocs);
}

// The report command as a user runs it: loading, then the view in text form.
void RunReportView(benchmark::State& st, const QStringList& view, const History& history)
{
    // The options come first and the history's path last. RunReport is called inside this process,
    // on a heap already in use, unlike the separate processes timed at the end of main.
    const QStringList args =
        QStringList{u"--year=1996"_s, u"--tariff=2"_s} + view + QStringList{history.path};
    // Both histories use the one settings file that Bench wrote, while the directory is the
    // measured history's own, with its own host.dat.
    const ReportEnvironment env{history.dir.path(), bench->state->SettingsFile};
    for (auto _ : st) {
        const ReportOutput out = RunReport(args, env);
        if (out.ExitCode != 0)
            st.SkipWithError("the report failed");
        // Keeps the optimiser from treating the report's output as unused.
        benchmark::DoNotOptimize(out.Out.data());
    }
}

void BM_ReportMonthly(benchmark::State& st)
{
    RunReportView(st, {u"--month=9"_s}, bench->history);
}

void BM_ReportYear(benchmark::State& st)
{
    RunReportView(st, {u"--view=year"_s}, bench->history);
}

// 10,000 connections in one month: every line is a row of the connections view.
void BM_ReportOneMonth_Monthly(benchmark::State& st)
{
    RunReportView(st, {u"--month=9"_s}, bench->oneMonth);
}

void BM_ReportOneMonth_Connections(benchmark::State& st)
{
    RunReportView(st, {u"--month=9"_s, u"--view=connections"_s}, bench->oneMonth);
}

// The same month by hour and weekday: every connection split across its hours.
void BM_ReportOneMonth_Hours(benchmark::State& st)
{
    RunReportView(st, {u"--month=9"_s, u"--view=hours"_s}, bench->oneMonth);
}

// And as its picture, drawn and encoded as a PNG.
void BM_ReportOneMonth_HoursPng(benchmark::State& st)
{
    RunReportView(st,
                  {u"--month=9"_s, u"--view=hours"_s, u"--format=png"_s, u"--output"_s,
                   bench->oneMonth.dir.filePath(u"hours.png"_s)},
                  bench->oneMonth);
}

// The same two views as TSV, the form a script reads.
void BM_ReportOneMonth_MonthlyTsv(benchmark::State& st)
{
    RunReportView(st, {u"--month=9"_s, u"--format=tsv"_s}, bench->oneMonth);
}

void BM_ReportOneMonth_ConnectionsTsv(benchmark::State& st)
{
    RunReportView(st, {u"--month=9"_s, u"--view=connections"_s, u"--format=tsv"_s},
                  bench->oneMonth);
}

// The same month's whole bill: every call priced by a rule set as well.
void BM_ReportOneMonth_Phone(benchmark::State& st)
{
    // The rule sets come from a directory fixed at build time, and the bindings from the history's
    // own directory, where every host has the same one.
    RunReportView(st,
                  {u"--month=9"_s, u"--view=phone"_s, u"--phone-dat"_s,
                   bench->oneMonth.dir.filePath(u"bindings.dat"_s), u"--rules"_s,
                   QStringLiteral(KELBRIN_RULES_DIR)},
                  bench->oneMonth);
}

void BM_LoadHistory_WholeFile(benchmark::State& st)
{
    for (auto _ : st)
        LoadWholeFile(*bench->state);
    if (bench->state->History.LineCount != Lines)
        st.SkipWithError("the history did not load");
}

// Repetitions are what make the library compute a median, and reporting aggregates only keeps the
// 15 single results off the console. The unit matters too: Reporter stores times in it, and main
// prints them as milliseconds.
BENCHMARK(BM_ShowMonthly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
// One iteration per repetition keeps the slow mode affordable; three repetitions still give a
// median.
BENCHMARK(BM_ShowMonthly_PerStep)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);
// The count is tied to the 1,000 lines left to append. With no repetitions there is no median, so
// Reporter keeps the mean of this single run.
BENCHMARK(BM_FollowOneLine)->Unit(benchmark::kMillisecond)->Iterations(1000);
BENCHMARK(BM_LoadHistory)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportMonthly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportYear)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportOneMonth_Monthly)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportOneMonth_Connections)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportOneMonth_Hours)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportOneMonth_HoursPng)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportOneMonth_MonthlyTsv)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportOneMonth_ConnectionsTsv)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_ReportOneMonth_Phone)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_LoadHistory_WholeFile)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(15)
    ->ReportAggregatesOnly(true);

// Keeps the medians to set them against the targets at the end.
class Reporter : public benchmark::ConsoleReporter
{
public:
    // Tabular output puts the counters in columns and, given alone, turns colour off.
    Reporter() : ConsoleReporter(OO_Tabular) {}
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            // Keyed by the bare function name, because the full name also carries settings, as in
            // BM_ShowMonthly_PerStep/iterations:1/repeats:3, and main looks up the bare one.
            if (r.aggregate_name == "median")
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
            // A benchmark run once, as its iterations' mean.
            else if (r.run_type == Run::RT_Iteration && r.repetitions <= 1)
                medians[r.run_name.function_name] = r.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> medians;
};

// The streaming loader and the whole-file loader, alternately, so that both
// meet the same load on a shared machine: medians of CPU time and of the ratio
// of each pair.
void CompareLoading()
{
    // CPU time of this thread alone, so time spent waiting while other processes run is not
    // counted.
    const auto cpuMs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    std::vector<double> streaming, whole, ratio;
    // An odd number of pairs, so the median is a measured value: index 51 / 2 = 25 of the sorted
    // times.
    for (int pair = 0; pair < 51; ++pair) {
        double start = cpuMs();
        LoadHistory(*bench->state);
        streaming.push_back(cpuMs() - start);
        start = cpuMs();
        LoadWholeFile(*bench->state);
        whole.push_back(cpuMs() - start);
        // Taken within a pair, so a slow spell that meets both loaders largely cancels out. The
        // median of these ratios need not equal the ratio of the two medians printed beside it.
        ratio.push_back(streaming.back() / whole.back());
    }
    // Takes its argument by value, so sorting leaves the caller's vector in measured order.
    const auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    // A median ratio of 1.05 prints as +5.0 %.
    std::printf("loading 10,000 lines, 51 alternating pairs, CPU time medians: streaming %.2f ms, "
                "read whole as before %.2f ms, streaming/whole %+.1f %% (target <= +10 %%)\n",
                median(streaming), median(whole), (median(ratio) - 1) * 100);
}

} // namespace

// Every heap block, Qt's containers included, comes through malloc.
extern "C" {
// glibc's own entry points to its allocator. Calling malloc from the replacement below would
// recurse without end. The blocks still come from glibc's heap, so free needs no replacement.
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);

void* malloc(size_t size)
{
    // Atomic because any thread may allocate. The counter is initialised at compile time, so it is
    // ready for allocations made before main starts.
    ++allocations;
    return __libc_malloc(size);
}
void* calloc(size_t count, size_t size)
{
    ++allocations;
    return __libc_calloc(count, size);
}
void* realloc(void* p, size_t size)
{
    // Counts as one allocation even when the block grows where it is.
    ++allocations;
    return __libc_realloc(p, size);
}
}

int main(int argc, char** argv)
{
    // Must be set before QApplication is made, which reads it. A platform chosen by the user is
    // kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Made after app and so destroyed before it, as its window requires.
    Bench b;
    bench = &b;

    // Takes the library's own options, such as a filter, out of the arguments.
    benchmark::Initialize(&argc, argv);
    Reporter reporter; // plain text, also on a terminal
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    // Gives -1 for a benchmark that did not run, for instance because of a filter; the tests for
    // values above 0 below then leave out its line.
    const auto median = [&](const char* name) {
        const auto it = reporter.medians.find(name);
        return it == reporter.medians.end() ? -1.0 : it->second;
    };
    const double sliced = median("BM_ShowMonthly");
    const double literal = median("BM_ShowMonthly_PerStep");
    const double load = median("BM_LoadHistory");
    const double whole = median("BM_LoadHistory_WholeFile");
    if (sliced > 0 && literal > 0)
        std::printf("\nShowMonthly median %.2f ms (target <= 20), step-by-step %.1f ms: %.0fx "
                    "faster (target >= 50)\n",
                    sliced, literal, literal / sliced);
    if (load > 0)
        std::printf("LoadHistory median %.2f ms (target <= 15)\n", load);
    const double reportMonthly = median("BM_ReportMonthly");
    const double reportYear = median("BM_ReportYear");
    if (reportMonthly > 0 && reportYear > 0)
        std::printf("report command: monthly view %.2f ms, year view %.2f ms, %.1fx the monthly "
                    "view (target <= 2)\n",
                    reportMonthly, reportYear, reportYear / reportMonthly);
    const double oneMonthly = median("BM_ReportOneMonth_Monthly");
    const double oneConnections = median("BM_ReportOneMonth_Connections");
    if (oneMonthly > 0 && oneConnections > 0)
        std::printf("report command over 10,000 connections of one month: monthly view %.2f ms "
                    "(target <= 10), connections view %.2f ms, %.1fx the monthly view (target <= "
                    "2)\n",
                    oneMonthly, oneConnections, oneConnections / oneMonthly);
    const double monthlyTsv = median("BM_ReportOneMonth_MonthlyTsv");
    const double connectionsTsv = median("BM_ReportOneMonth_ConnectionsTsv");
    if (monthlyTsv > 0 && connectionsTsv > 0)
        std::printf("the same as TSV: monthly view %.2f ms, connections view %.2f ms, %.1fx the "
                    "monthly view (target <= 2)\n",
                    monthlyTsv, connectionsTsv, connectionsTsv / monthlyTsv);
    // Runs whatever the filter says: 41 turns of three processes, 123 in all, one after another.
    // It also sets the XDG config and data directories in this process's environment, which the
    // children inherit.
    timing::PrintReportProcesses(QByteArrayLiteral(KELBRIN_TALLY), b.oneMonth.dir.path(),
                                 b.oneMonth.path, b.oneMonth.dir.filePath(u"host.dat"_s));
    const double follow = median("BM_FollowOneLine");
    // Sets one followed line against a full summary of 10,000 lines: 0.1 would mean a tenth of its
    // time.
    if (follow > 0 && sliced > 0)
        std::printf("an appended line followed %.3f ms, %.3f of a whole summary (target <= 0.1)\n",
                    follow, follow / sliced);
    const double onePhone = median("BM_ReportOneMonth_Phone");
    if (oneMonthly > 0 && onePhone > 0)
        std::printf("report command, phone view over the same month %.2f ms, %.1fx the monthly "
                    "view (target <= 2)\n",
                    onePhone, onePhone / oneMonthly);
    const double oneHours = median("BM_ReportOneMonth_Hours");
    const double oneHoursPng = median("BM_ReportOneMonth_HoursPng");
    if (oneMonthly > 0 && oneHours > 0)
        std::printf("report command, hours view over the same month %.2f ms, %.1fx the monthly "
                    "view (target <= 2); as a PNG %.2f ms\n",
                    oneHours, oneHours / oneMonthly, oneHoursPng);
    if (whole > 0)
        std::printf("LoadHistory read whole, as before streaming, median %.2f ms\n", whole);
    // Not a registered benchmark, so a filter does not skip it. It needs bench to be still set.
    CompareLoading();
    // Collected in nanoseconds over all repetitions of BM_ShowMonthly; it stays 0 if that did not
    // run.
    std::printf("longest stretch without a pump in ShowMonthly %.2f ms (target <= 50)\n",
                static_cast<double>(worstGapNs) / 1e6);
    return 0;
}
