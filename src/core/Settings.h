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

// Where the settings are stored (a file path), for telling the user.
QString SettingsLocation(const AppState& state);

// "kakin" as a number; text that is not a number gives 0, a fraction is
// rounded half to even, and a number outside -32768..32767 is held at the limit.
qint16 TariffSettingValue(const QString& text);

// HistoryPath := "telfile", TariffSystem := "kakin"; the first two trace lines.
void LoadSettings(AppState& state);
