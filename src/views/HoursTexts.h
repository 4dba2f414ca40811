// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The texts of the hours view: the window, its picture, the report's table,
// exactly as the user sees them. The popups' and the saving's texts are the
// other windows' (DialogTexts.h, GraphTexts.h).

#include "DialogTexts.h"

#include <QString>
#include <QStringList>
#include <array>

namespace hours {

// The weekdays, Monday first.
inline std::array<QString, 7> WeekdayNames()
{
    return {QStringLiteral("月"), QStringLiteral("火"), QStringLiteral("水"), QStringLiteral("木"),
            QStringLiteral("金"), QStringLiteral("土"), QStringLiteral("日")};
}
inline QString HourText(int hour)
{
    return QStringLiteral("%1時").arg(hour);
}
inline QString HourHeading()
{
    return QStringLiteral("時");
}
inline QString TotalHeading()
{
    return QStringLiteral("計");
}
inline QString ConnectionsHeading()
{
    return QStringLiteral("接続回数");
}
inline QString MenuText()
{
    return QStringLiteral("時間帯...");
}
inline QString Caption()
{
    return QStringLiteral("時間帯別の接続時間");
}
inline QString CloseText()
{
    return PhoneBillCloseText();
}
inline QString ClassPrompt()
{
    return QStringLiteral("表示する区分（選ばないときは全て）");
}
inline QString ClassNote()
{
    return QStringLiteral("※４つまで選べます");
}
// The picture's texts.
inline QString PictureTitle(const QString& month)
{
    return month + QStringLiteral(" 時間帯別の接続時間");
}
inline QString AllClasses()
{
    return QStringLiteral("全ての区分");
}
inline QString ChosenClasses(const QStringList& classes)
{
    return QStringLiteral("区分 ") + classes.join(QStringLiteral(", "));
}
inline QString WeekdayTotals()
{
    return QStringLiteral("曜日計");
}
inline QString HourTotals()
{
    return QStringLiteral("時間帯計");
}
inline QString Busiest(const QString& time)
{
    return QStringLiteral("最大 ") + time;
}
inline QString NoDateNote(const QString& time)
{
    return QStringLiteral("日付のない行の ") + time + QStringLiteral(" は時間帯計にだけ含みます");
}
// The night windows marked as bands.
inline QString NiftyNightBand()
{
    return QStringLiteral("NIFTY-SERVE 深夜");
}
inline QString RuleSetBand(const QString& name)
{
    return name + QStringLiteral(" の割安な時間");
}
inline QString EveryDay()
{
    return QStringLiteral("毎日");
}
inline QString AllDay()
{
    return QStringLiteral("終日");
}
inline QString TimeRange(const QString& from, const QString& to)
{
    return from + QStringLiteral("～") + to;
}
// What a screen reader reads.
inline QString PictureName()
{
    return QStringLiteral("曜日と時間帯ごとの接続時間の図");
}
inline QString BusiestReading(const QString& weekday, int hour, const QString& time)
{
    return QStringLiteral("最も長いのは%1曜日 %2時台 %3").arg(weekday).arg(hour).arg(time);
}
inline QString GridName()
{
    return QStringLiteral("時間帯別の接続時間の表");
}
inline QString ClassListName()
{
    return QStringLiteral("表示する区分");
}
} // namespace hours
