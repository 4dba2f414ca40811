// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the budget's dialog, exactly as the user sees them.

#include <QString>

inline QString BudgetMenuText()
{
    return QStringLiteral("予算...");
}
inline QString BudgetCaption()
{
    return QStringLiteral("予算");
}
inline QString BudgetLabelText()
{
    return QStringLiteral("1か月の予算(&B)");
}
// What a screen reader calls the field: its label without the access key, and its unit.
inline QString BudgetFieldName()
{
    return QStringLiteral("1か月の予算（円）");
}
inline QString BudgetUnitText()
{
    return QStringLiteral("円");
}
inline QString BudgetNoteText()
{
    return QStringLiteral("電話料金を含めた総額の予算です。0 または空欄で予算なし。");
}
inline QString BudgetBadInputText()
{
    return QStringLiteral("予算は 0 から 999,999,999 までの円の整数で入力してください。");
}
inline QString BudgetNotSavedText()
{
    return QStringLiteral(
        "予算の設定を保存できませんでした。設定ファイルに書き込めるか確かめてください。");
}
