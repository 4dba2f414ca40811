// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/AppState.h"

#include <QString>

// The per-user settings store: application "kelbrin", section "setting".
QString ReadSetting(const AppState& state, const QString& key, const QString& fallback);
// False when the store could not be written.
bool SaveSetting(const AppState& state, const QString& key, const QString& value);

// The program's settings, each with its key and its value when never saved in
// one table (Settings.cpp):
enum class Setting
{
    HistoryFile, // "telfile": the history file's full path; "" (none chosen)
    Tariff,      // "kakin": the tariff system as decimal text; "0" (the old tariff)
    Follow,      // "follow": whether the main window follows its history file; "1"
    Budget,      // "budget": the month's budget in whole yen; "0" (none)
    BudgetAlert, // "budgetalert": which of the budget's marks were said, and for
                 // which month and budget; "" (none)
};
QString ReadSetting(const AppState& state, Setting which);
bool SaveSetting(const AppState& state, Setting which, const QString& value);
// Whether it has been saved at all (the window asks for the tariff at start-up).
bool IsSettingStored(const AppState& state, Setting which);

// Each setting as the program uses it.
QString ReadHistoryFileSetting(const AppState& state);
bool SaveHistoryFileSetting(const AppState& state, const QString& path);
bool ReadFollowSetting(const AppState& state);
bool SaveFollowSetting(const AppState& state, bool follow);
qint16 ReadTariffSetting(const AppState& state);
bool SaveTariffSetting(const AppState& state, qint16 system);
// The budget in whole yen; 0 when none is set (or the text is no budget).
qint64 ReadBudgetSetting(const AppState& state);
bool SaveBudgetSetting(const AppState& state, qint64 yen);
QString ReadBudgetAlertSetting(const AppState& state);
bool SaveBudgetAlertSetting(const AppState& state, const QString& record);

// Where the settings are stored (a file path), for telling the user.
QString SettingsLocation(const AppState& state);

// "kakin" as a number; text that is not a number gives 0, a fraction is
// rounded half to even, and a number outside -32768..32767 is held at the limit.
qint16 TariffSettingValue(const QString& text);

// The largest budget, in yen.
constexpr qint64 MaxBudgetYen = 999'999'999;
// "budget" as yen: decimal digits (an edited setting may group them with ",")
// from 0 to MaxBudgetYen; anything else gives 0, no budget.
qint64 BudgetSettingValue(const QString& text);

// HistoryPath := "telfile", TariffSystem := "kakin"; the first two trace lines.
void LoadSettings(AppState& state);
