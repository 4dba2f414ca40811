/*
 * Answers a setting read with the caller's fallback, storing nothing.
 */
#include "core/Settings.h"
QString ReadSetting(const AppState&, const QString&, const QString& fallback)
{
    return fallback;
}
qint16 TariffSettingValue(const QString& text)
{
    return static_cast<qint16>(text.toInt());
}
