// SPDX-License-Identifier: GPL-3.0-or-later
#include "TariffSetting.h"

#include "core/Settings.h"
#include "tally/TariffRules.h"

// Applies the user's choice of tariff system, writing it to the settings before the shared state
// changes, so both agree after a failed save.
QString TariffSaveFailedText()
{
    return QStringLiteral(
        "料金体制の設定を保存できませんでした。設定ファイルに書き込めるか確かめてください。");
}

bool ApplyTariffSystem(AppState& state, int choice)
{
    // Any value besides the two new systems is refused without a message.
    if (choice != Tariff::NormalSystem && choice != Tariff::HighSpeedSystem)
        return false;
    if (!SaveTariffSetting(state, static_cast<qint16>(choice))) {
        state.Msg.Show(TariffSaveFailedText(), tk::MsgStyle::OkExclamation);
        return false;
    }
    state.RefreshFlag = Refresh::Rebuild;
    state.TariffSystem = static_cast<qint16>(choice);
    return true;
}
