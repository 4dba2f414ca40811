// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One program state for the whole fuzzing run, reset between inputs, and the
// inputs read from memory: no file is written or read.

#include "core/AppState.h"
#include "core/History.h"
#include "toolkit/MemorySurfaces.h"

#include <QBuffer>
#include <QByteArray>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <memory>

#define FUZZ_CHECK(cond)                                                                           \
    do {                                                                                           \
        if (!(cond)) {                                                                             \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #cond);                        \
            __builtin_trap();                                                                      \
        }                                                                                          \
    } while (0)

// A device over bytes that stay alive for the call.
class MemoryFile
{
public:
    MemoryFile(const char* data, size_t size)
        : bytes_(QByteArray::fromRawData(data, static_cast<qsizetype>(size))), buffer_(&bytes_)
    {
        buffer_.open(QIODevice::ReadOnly);
    }
    QIODevice& Device() { return buffer_; }

private:
    QByteArray bytes_;
    QBuffer buffer_;
};

struct FuzzEnv
{
    FuzzEnv() : state(MakeAppState(msg))
    {
        // The year's tally takes twelve months of a quarter megabyte each and
        // frees them at the end of the input. glibc would give those pages back
        // to the system every time and fault them in afresh on the next input:
        // four fifths of the report target's time. The process keeps them
        // (AddressSanitizer's allocator ignores this).
        mallopt(M_MMAP_THRESHOLD, 16 << 20);
        mallopt(M_TRIM_THRESHOLD, 256 << 20);
        // Nothing should touch them; if anything did, it stays in here.
        state->ProgramDir = dir.path();
        state->SettingsFile = dir.filePath(QStringLiteral("settings.ini"));
        Name();
    }

    // The state as a fresh one for the next input. Only what a run can change
    // is reset: Release() has freed the lines and hosts, the load clears the
    // lines and classes itself and the monthly summary its tables; rebuilding
    // the half-megabyte state would cost more than most inputs do.
    AppState& Fresh()
    {
        AppState& s = *state;
        s.CurrentHost = 0;
        s.History.LineCount = 0;
        s.TariffSystem = 0;
        s.RefreshFlag = Refresh::UpToDate;
        s.SummaryBusy = SummaryScan::Idle;
        shown->ViewMode = MainView::Monthly;
        shown->GraphSlots.fill(EmptyGraphSlot);
        Name();
        return s;
    }

    // Frees at the end of an input what it allocated in the state: libFuzzer
    // runs a leak check (the input again and a heap scan) after every input
    // that made more allocations than it freed.
    void Release()
    {
        msg.Clear();
        AppState& s = *state;
        const int stored = std::max<int>(stored_, s.History.LineCount);
        for (int i = 0; i < stored; ++i)
            s.History.LineStore[static_cast<size_t>(i)].clear();
        stored_ = 0;
        // A run knows its hosts until it ends; each input is a run of its own.
        s.HostTable = HostList();
        shown->GraphLegend.fill(QString());
    }

    // The history and host.dat from memory, as LoadHistoryFiles reads the files.
    LoadResult Load(const char* history, size_t historySize, const char* hostDat, size_t hostSize)
    {
        MemoryFile h(history, historySize), d(hostDat, hostSize);
        const LoadResult result = LoadHistoryDevices(*state, h.Device(), d.Device());
        stored_ = result.LinesStored;
        return result;
    }

    QTemporaryDir dir;
    tk::MemoryMessageBox msg;
    std::unique_ptr<AppState> state;
    // The month the window would show.
    std::unique_ptr<ShownMonth> shown = MakeShownMonth();

private:
    int stored_ = 0; // lines the last load stored, also when it failed

    // Names only: nothing is read from or written to them.
    void Name()
    {
        static const QString history = QStringLiteral("history.txt");
        static const QString hostDat = QStringLiteral("host.dat");
        state->HistoryPath = history;
        state->HostFileOverride = hostDat;
    }
};
