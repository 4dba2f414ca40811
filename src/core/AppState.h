// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program-wide state: every table lives for the whole run with fixed bounds.
// One instance is made at start-up and passed by reference; there is no other
// mutable global.

#include "Currency.h"
#include "MonthFigures.h"
#include "toolkit/MessageBox.h"
#include "toolkit/SaveDialog.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

constexpr int MaxLines = 10000;

// The values of the state's flags, by name (the fields stay 16-bit numbers).
// RefreshFlag: whether the main window rebuilds the monthly summary when it is
// next activated.
namespace Refresh {
constexpr qint16 UpToDate = 0;       // the main view is current
constexpr qint16 Rebuild = 1;        // rebuild requested
constexpr qint16 RebuildUnsaved = 2; // rebuild requested, and host2 changed a class
                                     // that host.dat does not hold yet
} // namespace Refresh
// ViewMode: what the main grid shows.
namespace MainView {
constexpr qint16 Monthly = 0;
constexpr qint16 Daily = 1;
} // namespace MainView
// TestMode: on when started with "-test" (the trace is written).
namespace Diagnostics {
constexpr qint16 Off = 0;
constexpr qint16 On = 1;
} // namespace Diagnostics
// SummaryBusy: on while the monthly summary scans the lines.
namespace SummaryScan {
constexpr qint16 Idle = 0;
constexpr qint16 Running = 1;
} // namespace SummaryScan

struct PhoneRules;

struct AppState
{
    explicit AppState(tk::MessageBox& msg) : Msg(msg) { GraphSlots.fill(EmptyGraphSlot); }
    AppState(const AppState&) = delete;
    AppState& operator=(const AppState&) = delete;

    // Every message box of the program goes through this one.
    tk::MessageBox& Msg;

    // --- Where the program lives -----------------------------------------
    // The program's folder (host.dat, test.txt, the help file). Set at start-up
    // from the executable's folder; tests point it at a temporary folder.
    QString ProgramDir;
    // The executable's folder, where the manual installed with the program is
    // looked for; "" means the running program's. Tests point it at a temporary folder.
    QString ExecutableDir;
    // The settings file; "" means the user's settings store. Tests point it at a
    // temporary file so that they never touch the user's settings.
    QString SettingsFile;
    // host.dat to read and write instead of the one in ProgramDir (the report
    // command's --host-dat); "" means the program folder's.
    QString HostFileOverride;
    // phone.dat likewise (--phone-dat); "" means the one beside host.dat.
    QString PhoneFileOverride;
    // Folders searched for rule sets before the user's and the installed ones
    // (--rules).
    QStringList ExtraRuleDirs;
    // Today's date for the main window's load step; invalid means the clock.
    QDate FixedToday;
    QDate Today() const { return FixedToday.isValid() ? FixedToday : QDate::currentDate(); }

    // --- Core tables and values ------------------------------------------
    QString AppVersion;
    std::array<QString, HostSlots> HostTable{};
    std::array<qint16, HostSlots> HostClass{};
    std::array<qint16, HostSlots> HostClassBackup{};
    // The telephone rule set each host is bound to in phone.dat ("" for none).
    std::array<QString, HostSlots> HostRules{};
    // phone.dat's lines that bind no host of the history: kept when it is written.
    QStringList OtherPhoneLines;
    // The telephone rule sets found (src/tally/PhoneRules.h); none until loaded.
    std::shared_ptr<const PhoneRules> Phone;
    // host.dat and phone.dat, and the rule set files, as they stood when last
    // read (FilesStamp): the main window reads them again when they change.
    QString HostFilesStamp;
    QString RuleFilesStamp;
    qint16 CurrentHost = 0;
    std::array<QString, MaxLines> LineStore{};
    qint16 LineCount = 0;
    // LineStore[0..LinesHeld) may hold text: what the last load stored, also
    // when it then failed. A load clears only these (and LineCount's).
    int LinesHeld = 0;
    QString HistoryPath;
    // Where the loaded history file stands, so that lines appended to it can be
    // read alone: the bytes read (-1: nothing to follow), whether they end with
    // a line end (and with CR, whose LF may follow), the file read (device and
    // inode), the bytes read themselves (a file rewritten in place keeps its
    // inode, and may keep its size and, within a clock tick, its times) and
    // the characters stored.
    struct LoadedHistory
    {
        qint64 Bytes = -1;
        bool EndsLine = false;
        bool EndsCr = false;
        quint64 Device = 0;
        quint64 Inode = 0;
        QByteArray Kept;
        qsizetype Characters = 0;
        // 10,000 lines are stored: more are not read, and the message says so once.
        bool Full = false;
    } Loaded;
    qint16 TariffSystem = 0; // Tariff::OldSystem, NormalSystem or HighSpeedSystem
    qint16 RefreshFlag = Refresh::UpToDate;
    qint16 ViewMode = MainView::Monthly;
    QString PickerHomeDir;
    qint16 TestMode = Diagnostics::Off;
    QString TracePath;
    // The save dialog the windows ask; nullptr means the desktop's. Tests answer
    // it from memory, as they answer Msg.
    tk::SaveDialog* SaveFiles = nullptr;
    // The folder a file was last saved to in this run ("" until then).
    QString LastSaveDir;

    // --- The month of the last summary ---------------------------------------
    // Its figures and its day tables, as one value: the daily view, the graph
    // and the comparison read it, whatever the labels show since.
    TalliedMonth Figures;
    qint16 SummaryBusy = SummaryScan::Idle;
    // The graph's series: the summary sets the month's default slots, the
    // class selection others.
    std::array<qint16, GraphSlotCount> GraphSlots{};
    std::array<QString, GraphSlotCount> GraphLegend{};
};

// AppState is large (the month's day table alone is 256 KB): make it on the heap.
inline std::unique_ptr<AppState> MakeAppState(tk::MessageBox& msg)
{
    return std::make_unique<AppState>(msg);
}
