// SPDX-License-Identifier: GPL-3.0-or-later
// A 200 MB file picked as the history by mistake: how long loading takes to
// reach message B and the process's peak memory meanwhile, for the streaming
// loader and for loading as it was before (the whole file read and decoded at
// once). Two files: ordinary 80-column text lines, and one line without end.

#include "WholeFileLoad.h"
#include "core/History.h"
#include "toolkit/MemorySurfaces.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 FileSize = 200LL * 1024 * 1024;

QString Write(const QTemporaryDir& dir, const QString& name, const QByteArray& block)
{
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        std::abort();
    for (qint64 written = 0; written < FileSize; written += block.size()) {
        if (f.write(block) != block.size())
            std::abort();
    }
    return path;
}

// A field of /proc/self/status in MB ("VmHWM", "VmRSS").
double StatusMb(const char* field)
{
    QFile status(u"/proc/self/status"_s);
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').front().toDouble() / 1024;
    }
    return -1;
}

// Starts a new peak: the kernel's high-water mark drops to what is resident now.
bool ResetPeak()
{
    QFile clear(u"/proc/self/clear_refs"_s);
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

void Measure(const char* what, const QString& path, const std::function<bool(AppState&)>& load)
{
    tk::MemoryMessageBox msg;
    const auto state = MakeAppState(msg);
    state->ProgramDir = QFileInfo(path).path();
    state->HistoryPath = path;
    const bool fresh = ResetPeak();
    const double before = StatusMb("VmRSS");
    QElapsedTimer clock;
    clock.start();
    const bool stopped = load(*state);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("%-44s %8.1f ms  peak %7.1f MB%s (%.1f MB before)  %s\n", what, ms,
                StatusMb("VmHWM"), fresh ? "" : " (whole run)", before,
                stopped ? "message B" : "no message B");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString lines = Write(dir, u"lines.txt"_s, (QByteArray(78, 'a') + "\r\n").repeated(4096));
    const QString noEnds = Write(dir, u"no-line-ends.txt"_s, QByteArray(1 << 20, 'x'));

    const auto streaming = [](AppState& s) { return !LoadHistoryFiles(s).Message.isEmpty(); };
    std::printf("Loading a 200 MB file picked by mistake (targets: peak under 64 MB)\n");
    Measure("streaming, 80-column lines", lines, streaming);
    Measure("streaming, no line end", noEnds, streaming);
    Measure("read whole (before), 80-column lines", lines, LoadWholeFile);
    Measure("read whole (before), no line end", noEnds, LoadWholeFile);
    return 0;
}
