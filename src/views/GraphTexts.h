// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the graph, its class selection, the tariff-system dialog and the
// tariff comparison, exactly as the windows show them. The button texts that
// these windows share with the host dialogs (OkText, CancelText) are the ones of
// DialogTexts.h.

#include "DialogTexts.h"
#include "core/MonthFigures.h"

#include <QString>
#include <QStringList>
#include <array>

namespace graph {

inline QString BlockTextHead()
{
    return QStringLiteral("ワンブロックは");
}
inline QString BlockTextTail()
{
    return QStringLiteral("秒です");
}
inline QString HoursWord()
{
    return QStringLiteral("時間");
}
inline QString MinutesWord()
{
    return QStringLiteral("分");
}
inline QString SecondsWord()
{
    return QStringLiteral("秒");
}
inline QString Gf3dCaption()
{
    return QStringLiteral("ホストグラフ");
}
inline QString Gf3dSelectButton()
{
    return QStringLiteral("表示ﾎｽﾄ選択");
}
inline QString Gf3dBackButton()
{
    return QStringLiteral("戻る");
}
// The drawing's popup, its save dialog and its message.
inline QString Gf3dSavePicture()
{
    return QStringLiteral("画像として保存...");
}
inline QString Gf3dCopyPicture()
{
    return QStringLiteral("コピー");
}
inline QString Gf3dSaveTitle()
{
    return QStringLiteral("画像として保存");
}
inline QString Gf3dPictureTypes()
{
    return QStringLiteral("PNG (*.png)");
}
inline QString Gf3dSvgType()
{
    return QStringLiteral("SVG (*.svg)");
}
inline QString Gf3dSaveFailed()
{
    return QStringLiteral("画像を保存できませんでした。\r\n");
}
inline QString Gf3dLabel2Design()
{
    return QStringLiteral("-----------------------------");
}
inline QString Gf3dLabel3Design()
{
    return QStringLiteral("-----");
}
inline QString Gfsub1Caption()
{
    return QStringLiteral("ホスト選択");
}
inline QString Gfsub1Prompt()
{
    return QStringLiteral("表示したいホストを選択してください");
}
inline QString Gfsub1Note()
{
    return QStringLiteral("※４つまで同時に表示できます");
}
inline QString TooManySelected()
{
    return QStringLiteral("５つ以上の選択はできません");
}
inline QString RyoukinCaption()
{
    return QStringLiteral("料金体制の設定");
}
inline QString RyoukinPrompt()
{
    return QStringLiteral("ニフティーサーブの料金体制を設定します。");
}
inline QString RyoukinNormal()
{
    return QStringLiteral("新料金\u3000通常（９６年３月以降）");
}
inline QString RyoukinHighSpeed()
{
    return QStringLiteral("新料金\u3000高速対応");
}
inline QString CancelMixed()
{
    return QStringLiteral("Cancel");
}
inline QString Sim1Caption()
{
    return QStringLiteral("料金比較");
}
inline QString Sim1Title()
{
    return QStringLiteral("NIFTY-SERVEの新料金体制でのシュミレーション");
}
inline QString Sim1OldHeader()
{
    return QStringLiteral("通常（96年3月まで)");
}
inline QString Sim1NormalHeader()
{
    return QStringLiteral("通常");
}
inline QString Sim1HighHeader()
{
    return QStringLiteral("高速対応");
}
inline QString Sim1Road12()
{
    return QStringLiteral("ROAD 1,2");
}
inline QString Sim1Road345()
{
    return QStringLiteral("ROAD 3,4,5");
}
inline QString Sim1Total()
{
    return QStringLiteral("合計料金");
}
inline QString Sim1Charge()
{
    return QStringLiteral("料金");
}
inline QString Sim1FixedCharge()
{
    return QStringLiteral("固定料金");
}
inline QString Sim1FixedFee()
{
    return QStringLiteral("1,800円");
}
inline QString Sim1Night()
{
    return QStringLiteral("深夜");
}
inline QString Sim1Management()
{
    return QStringLiteral("管理費");
}
inline QString Sim1ManagementFee()
{
    return QStringLiteral("管理費   200円");
}
inline QString Sim1Time()
{
    return QStringLiteral("時間");
}
inline QString Sim1ExtraTime()
{
    return QStringLiteral("追加時間");
}
inline QString Sim1Note()
{
    return QStringLiteral("料金、時間は深夜分を含んでいます。深夜はAM3:00～PM12:"
                          "00内でログインしログアウトしたものです。");
}
// What a screen reader reads for the graph: the drawing by the figures it shows,
// each swatch by its legend and its colour.
inline QString GraphAreaName()
{
    return QStringLiteral("日ごとの接続時間のグラフ");
}
inline QString GraphDayReading(int day, const QString& time)
{
    return QStringLiteral("%1日 %2").arg(day).arg(time);
}
inline QString GraphSeriesReading(const QString& legend, const QStringList& days)
{
    return legend + QStringLiteral("： ") + days.join(QStringLiteral("、")) + QStringLiteral("。");
}
inline QString GraphNoSeriesReading()
{
    return QStringLiteral("表示するホストがありません。");
}
inline QString SwatchUnusedName()
{
    return QStringLiteral("（使われていない色）");
}
inline std::array<QString, 4> SwatchColourNames()
{
    return {QStringLiteral("青"), QStringLiteral("緑"), QStringLiteral("水色"),
            QStringLiteral("赤")};
}
// What a screen reader reads for a figure of the comparison: where it stands
// (the tariff's column, the class's block, what the figure is) and its text.
inline QString Sim1NightCharge()
{
    return QStringLiteral("深夜料金");
}
inline QString Sim1NightTime()
{
    return QStringLiteral("深夜時間");
}
inline QString Sim1ExtraCharge()
{
    return QStringLiteral("追加料金");
}
inline QString Sim1FigureReading(const QStringList& place, const QString& text)
{
    return place.join(QStringLiteral("、")) + QStringLiteral("： ") + text.trimmed();
}

inline QString YenSign()
{
    return QStringLiteral("円");
}

// Legend of each tariff class 0..6 as the class selection writes it.
inline std::array<QString, RatedClasses> SelectionLegends()
{
    return {
        QStringLiteral("（未設定）                          "),
        QStringLiteral("NIfty-serve ROAD 1,2               "),
        QStringLiteral("NIfty-serve ROAD 3,4,5             "),
        QStringLiteral("PC-VAN (高速対応)                   "),
        QStringLiteral("PC-VAN（9600/14400/28800bp従量制)   "),
        QStringLiteral("PC-VAN（300/1200/2400bps 従量制)    "),
        QStringLiteral("PC-VAN（9600,14400,28800 月額固定制)"),
    };
}

// Check box caption of each tariff class 0..6 in the class selection.
inline std::array<QString, RatedClasses> ClassBoxCaptions()
{
    return {
        QStringLiteral("未設定"),
        QStringLiteral("NIFTY-SERVE ROAD 1,2"),
        QStringLiteral("NIFTY-SERVE ROAD 3.4.5"),
        QStringLiteral("PC-VAN \u3000\u3000\u3000高速対応"),
        QStringLiteral("PC-VAN 9600/14400/28800/ISDN     "),
        QStringLiteral("PC-VAN 300/1200/2400 従量制"),
        QStringLiteral("PC-VAN 300/1200/2400 月額固定制"),
    };
}

} // namespace graph
