// SPDX-License-Identifier: GPL-3.0-or-later
#include "Settings.h"

#include "Trace.h"

#include <QSettings>
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

namespace {

std::unique_ptr<QSettings> OpenSettings(const AppState& state)
{
    if (!state.SettingsFile.isEmpty())
        return std::make_unique<QSettings>(state.SettingsFile, QSettings::IniFormat);
    return std::make_unique<QSettings>(QStringLiteral("kelbrin"), QStringLiteral("kelbrin"));
}

QString SettingKey(const QString& key)
{
    return QStringLiteral("setting/") + key;
}

// Every setting the program keeps: its key in the section "setting" and what it
// is when never saved.
struct SettingEntry
{
    Setting Which;
    QStringView Key;
    QStringView Default;
};

constexpr SettingEntry Entries[] = {
    {Setting::HistoryFile, u"telfile", u""},     {Setting::Tariff, u"kakin", u"0"},
    {Setting::Follow, u"follow", u"1"},          {Setting::Budget, u"budget", u"0"},
    {Setting::BudgetAlert, u"budgetalert", u""},
};

const SettingEntry& EntryOf(Setting which)
{
    return *std::find_if(std::begin(Entries), std::end(Entries),
                         [which](const SettingEntry& entry) { return entry.Which == which; });
}

} // namespace

QString ReadSetting(const AppState& state, const QString& key, const QString& fallback)
{
    const auto settings = OpenSettings(state);
    return settings->value(SettingKey(key), fallback).toString();
}

bool SaveSetting(const AppState& state, const QString& key, const QString& value)
{
    // QSettings keeps the first error it meets: a damaged store reports a format
    // error even when the write then went through and left a clean file. A
    // second write meets that clean file and tells whether writing works.
    const QString name = SettingKey(key);
    std::optional<QVariant> previous;
    QSettings::Status status = QSettings::NoError;
    for (int attempt = 0; attempt < 2; ++attempt) {
        const auto settings = OpenSettings(state);
        if (attempt == 0 && settings->contains(name))
            previous = settings->value(name);
        settings->setValue(name, value);
        settings->sync();
        status = settings->status();
        if (status != QSettings::FormatError)
            break;
    }
    if (status == QSettings::NoError)
        return true;
    // QSettings keeps a change it could not write and later reads in this run
    // would see it: put back what the store on disk still holds.
    const auto settings = OpenSettings(state);
    if (previous)
        settings->setValue(name, *previous);
    else
        settings->remove(name);
    settings->sync();
    return false;
}

QString ReadSetting(const AppState& state, Setting which)
{
    const SettingEntry& entry = EntryOf(which);
    return ReadSetting(state, entry.Key.toString(), entry.Default.toString());
}

bool SaveSetting(const AppState& state, Setting which, const QString& value)
{
    return SaveSetting(state, EntryOf(which).Key.toString(), value);
}

bool IsSettingStored(const AppState& state, Setting which)
{
    return OpenSettings(state)->contains(SettingKey(EntryOf(which).Key.toString()));
}

QString SettingsLocation(const AppState& state)
{
    return OpenSettings(state)->fileName();
}

qint16 TariffSettingValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    bool ok = false;
    double value = trimmed.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return 0;
    // Whole numbers as an integer conversion makes them: halves to even, and
    // kept inside the 16-bit range.
    value = std::nearbyint(value);
    value = std::clamp(value, double(std::numeric_limits<qint16>::min()),
                       double(std::numeric_limits<qint16>::max()));
    return static_cast<qint16>(value);
}

QString ReadHistoryFileSetting(const AppState& state)
{
    return ReadSetting(state, Setting::HistoryFile);
}

bool SaveHistoryFileSetting(const AppState& state, const QString& path)
{
    return SaveSetting(state, Setting::HistoryFile, path);
}

bool ReadFollowSetting(const AppState& state)
{
    // On unless turned off.
    return ReadSetting(state, Setting::Follow) != QStringLiteral("0");
}

bool SaveFollowSetting(const AppState& state, bool follow)
{
    return SaveSetting(state, Setting::Follow, follow ? QStringLiteral("1") : QStringLiteral("0"));
}

qint16 ReadTariffSetting(const AppState& state)
{
    // Never saved: the old tariff.
    return TariffSettingValue(ReadSetting(state, Setting::Tariff));
}

bool SaveTariffSetting(const AppState& state, qint16 system)
{
    return SaveSetting(state, Setting::Tariff, QString::number(system));
}

qint64 BudgetSettingValue(const QString& text)
{
    QString digits = text.trimmed();
    digits.remove(QLatin1Char(','));
    if (digits.isEmpty() || digits.size() > 9)
        return 0;
    qint64 yen = 0;
    for (const QChar c : std::as_const(digits)) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
        yen = yen * 10 + (c.unicode() - u'0');
    }
    return std::min(yen, MaxBudgetYen);
}

qint64 ReadBudgetSetting(const AppState& state)
{
    return BudgetSettingValue(ReadSetting(state, Setting::Budget));
}

bool SaveBudgetSetting(const AppState& state, qint64 yen)
{
    return SaveSetting(state, Setting::Budget, QString::number(yen));
}

QString ReadBudgetAlertSetting(const AppState& state)
{
    return ReadSetting(state, Setting::BudgetAlert);
}

bool SaveBudgetAlertSetting(const AppState& state, const QString& record)
{
    return SaveSetting(state, Setting::BudgetAlert, record);
}

void LoadSettings(AppState& state)
{
    state.HistoryPath = ReadHistoryFileSetting(state);
    state.TariffSystem = ReadTariffSetting(state);
    if (state.TestMode == Diagnostics::On) {
        AppendTrace(state, state.HistoryPath);
        AppendTraceNumber(state, state.TariffSystem);
    }
}
