// SPDX-License-Identifier: GPL-3.0-or-later
#include "TariffSetting.h"

#include "core/Settings.h"

// Saves the chosen tariff system, then applies it. The state changes only after the setting is
// written, so a failed save shows a message and leaves the old system in force.
QString TariffSaveFailedText()
{
    return QStringLiteral(
        "料金体制の設定を保存できませんでした。設定ファイルに書き込めるか確かめてください。");
}

bool ApplyTariffSystem(AppState& state, int choice)
{
    if (choice != 1 && choice != 2)
        return false;
    if (!SaveSetting(state, QStringLiteral("kakin"), QString::number(choice))) {
        state.Msg.Show(TariffSaveFailedText(), tk::MsgStyle::OkExclamation);
        return false;
    }
    state.RefreshFlag = 1;
    state.TariffSystem = static_cast<qint16>(choice);
    return true;
}
