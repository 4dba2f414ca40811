// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The report command run as a user runs it, a process each time: its start-up
// (--version) and two views over the same files, in alternating turns so that
// all three meet the same load. A process faults in every page it touches,
// which a run in the benchmark's own warmed-up heap does not.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace timing {

// The CPU time (user and system) of one run of program with args, its output
// thrown away; negative when it could not run or failed.
inline double ProcessCpuMs(const QByteArray& program, const QStringList& args)
{
    std::vector<QByteArray> bytes{program};
    for (const QString& a : args)
        bytes.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0)
        return -1;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    const auto ms = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

struct ProcessMedians
{
    double StartUp = -1, First = -1, Second = -1;
};

// Medians over turns runs of the start-up and each view.
inline ProcessMedians MeasureProcesses(const QByteArray& program, const QStringList& first,
                                       const QStringList& second, int turns)
{
    std::vector<double> start, a, b;
    for (int i = 0; i < turns; ++i) {
        start.push_back(ProcessCpuMs(program, {QStringLiteral("--version")}));
        a.push_back(ProcessCpuMs(program, first));
        b.push_back(ProcessCpuMs(program, second));
    }
    const auto median = [](std::vector<double> v) {
        if (std::any_of(v.begin(), v.end(), [](double x) { return x < 0; }))
            return -1.0;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    return {median(start), median(a), median(b)};
}

// The monthly view and the connections view of a month as TSV, as processes,
// the settings in folder: the CPU time of each above the command's start-up.
inline void PrintReportProcesses(const QByteArray& program, const QString& folder,
                                 const QString& history, const QString& hostDat)
{
    qputenv("XDG_CONFIG_HOME", folder.toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.toLocal8Bit());
    const QStringList common{QStringLiteral("--year=1996"), QStringLiteral("--month=9"),
                             QStringLiteral("--tariff=2"),  QStringLiteral("--format=tsv"),
                             QStringLiteral("--host-dat"),  hostDat};
    const ProcessMedians m = MeasureProcesses(
        program, QStringList(common) << history,
        QStringList(common) << QStringLiteral("--view=connections") << history, 41);
    if (m.StartUp < 0 || m.First < 0 || m.Second < 0) {
        std::printf("the report command could not be run as a process\n");
        return;
    }
    std::printf(
        "as processes, CPU time medians of 41 turns: start-up %.2f ms, monthly view %.2f ms "
        "(%.2f above it), connections view %.2f ms (%.2f above it): %.2fx the monthly "
        "view's work (target <= 2)\n",
        m.StartUp, m.First, m.First - m.StartUp, m.Second, m.Second - m.StartUp,
        (m.Second - m.StartUp) / (m.First - m.StartUp));
}

} // namespace timing
