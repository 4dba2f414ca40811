// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program-wide state: every table lives for the whole run with fixed bounds.
// One instance is made at start-up and passed by reference; there is no other
// mutable global.

#include "Currency.h"
#include "Hosts.h"
#include "LoadedHistory.h"
#include "MonthFigures.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Notifier.h"
#include "toolkit/SaveDialog.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

// The values of the state's flags, by name (the fields stay 16-bit numbers).
// RefreshFlag: whether the main window rebuilds the monthly summary when it is
// next activated.
namespace Refresh {
constexpr qint16 UpToDate = 0;       // the main view is current
constexpr qint16 Rebuild = 1;        // rebuild requested
constexpr qint16 RebuildUnsaved = 2; // rebuild requested, and host2 changed a class
                                     // that host.dat does not hold yet
} // namespace Refresh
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

struct AppState
{
    explicit AppState(tk::MessageBox& msg) : Msg(msg) {}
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
    // The hosts of the histories loaded in this run, with their classes from
    // host.dat and their rule sets from phone.dat.
    HostList HostTable;
    // phone.dat's lines that bind no host of the history: kept when it is written.
    QStringList OtherPhoneLines;
    // host.dat and phone.dat as they stood when last read or written
    // (FilesStamp): the main window reads each again when it changes.
    QString HostFileStamp;
    QString PhoneFileStamp;
    qint16 CurrentHost = 0;
    // The lines of the history file last loaded.
    LoadedHistory History;
    QString HistoryPath;
    qint16 TariffSystem = 0; // Tariff::OldSystem, NormalSystem or HighSpeedSystem
    qint16 RefreshFlag = Refresh::UpToDate;
    QString PickerHomeDir;
    qint16 TestMode = Diagnostics::Off;
    QString TracePath;
    // The save dialog the windows ask; nullptr means the desktop's. Tests answer
    // it from memory, as they answer Msg.
    tk::SaveDialog* SaveFiles = nullptr;
    // The folder a file was last saved to in this run ("" until then).
    QString LastSaveDir;
    // The desktop notifications the windows send; nullptr means the desktop's
    // notification service. Tests note them in memory.
    tk::Notifier* Notices = nullptr;

    // On while the monthly summary scans the lines.
    qint16 SummaryBusy = SummaryScan::Idle;
};

// AppState is large (10,000 lines): make it on the heap.
inline std::unique_ptr<AppState> MakeAppState(tk::MessageBox& msg)
{
    return std::make_unique<AppState>(msg);
}
