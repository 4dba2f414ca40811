// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The captions and texts of the host dialogs, the history-file picker and the
// about box, exactly as the user sees them.

#include <QString>
#include <QStringList>

inline QString Host1Caption()
{
    return QStringLiteral("HOSTﾌﾟﾛﾊﾟﾃｨ");
}
inline QString Host2Caption()
{
    return QStringLiteral("ホスト関連づけ");
}
inline QString HostHeaderText()
{
    return QStringLiteral("ホスト");
}
inline QString HostNameHeaderText()
{
    return QStringLiteral("ホスト名");
}
inline QString Host1OkText()
{
    return QStringLiteral("ＯＫ");
}
inline QString RegisterText()
{
    return QStringLiteral("登録");
}
inline QString CancelText()
{
    return QStringLiteral("CANCEL");
}
inline QString OkText()
{
    return QStringLiteral("OK");
}
inline QString UnsavedWarningText()
{
    return QStringLiteral("更新されたデータは登録されません");
}
// What a screen reader reads for the host lists: their header labels do not
// say what the lists hold.
inline QString HostListName()
{
    return QStringLiteral("ホストと料金区分");
}
inline QString ClassListName()
{
    return QStringLiteral("料金区分");
}
// How a screen reader reads a row of host1's list: the whole name, then its class.
inline QString HostRowReading(const QString& host, const QString& className)
{
    return host + QStringLiteral("、") + className;
}
// What a screen reader reads for the program's pictures.
inline QString ProgramIconName()
{
    return QStringLiteral("Kelbrin32 Tally のアイコン");
}
inline QString SplashPictureName()
{
    return QStringLiteral("Kelbrin32 Tally 起動画面");
}
inline QString TelformCaption()
{
    return QStringLiteral("履歴ﾌｧｲﾙ");
}
inline QString DriveLabelText()
{
    return QStringLiteral("デバイス");
}
inline QString FolderLabelText()
{
    return QStringLiteral("フォルダ");
}
inline QString FileLabelText()
{
    return QStringLiteral("ファイル");
}
inline QString PathLabelText()
{
    return QStringLiteral("通話履歴ファイル");
}
inline QString HistoryFilePattern()
{
    return QStringLiteral("*.txt");
}
inline QString HistorySettingNotSavedText()
{
    return QStringLiteral("通信履歴ファイルの設定を保存できませんでした。このファイルは今回だけ"
                          "読み込み、次に起動したときは以前の設定に戻ります。");
}
inline QString DeviceNotReadyText()
{
    return QStringLiteral("デバイスの準備ができていません");
}
inline QString AboutCaption()
{
    return QStringLiteral("about");
}
inline QString ProgramNameText()
{
    return QStringLiteral("Kelbrin32 Tally");
}
inline QString VersionPrefix()
{
    return QStringLiteral("Ver ");
}
inline QString ProgramFilesPlaceText()
{
    return QStringLiteral("host.dat・test.txt の保存先: ");
}
inline QString SettingsPlaceText()
{
    return QStringLiteral("設定ファイル: ");
}
inline QStringList Host1ClassNames()
{
    return {QStringLiteral("（未設定）"),
            QStringLiteral("NIFTY-SERVE ROAD 1,2"),
            QStringLiteral("NIFTY-SERVE ROAD 3,4,5"),
            QStringLiteral("PC-VAN 高速対応"),
            QStringLiteral("PC-VAN（9600/14400/28800bp従量制)"),
            QStringLiteral("PC-VAN（300/1200/2400bps 従量制)"),
            QStringLiteral("PC-VAN（9600,14400,28800 月額固定制")};
}
inline QStringList Host2ClassItems()
{
    return {QStringLiteral("（未設定）"),
            QStringLiteral("NIFTY  ROAD 1.2"),
            QStringLiteral("NIFTY  ROAD 3.4,5"),
            QStringLiteral("PC-VAN 高速対応"),
            QStringLiteral("PC-VAM 9600/14400/28800/ISDN 従量制"),
            QStringLiteral("PC-VAN 300/1200/2400 従量制"),
            QStringLiteral("PC-VAM 300/1200/2400 固定制")};
}

// The telephone side: the rule set of each host, and the month's whole bill.
inline QString PhoneMenuText()
{
    return QStringLiteral("電話料金...");
}
inline QString PhoneBillMenuText()
{
    return QStringLiteral("総額(電話料金込み)...");
}
inline QString PhoneSetCaption()
{
    return QStringLiteral("電話料金の設定");
}
inline QString PhoneSetHostsLabel()
{
    return QStringLiteral("ホスト(&H)");
}
// The host list's name for a screen reader: its label without the access key.
inline QString PhoneSetHostsName()
{
    return QStringLiteral("ホスト");
}
inline QString PhoneSetRulesLabel()
{
    return QStringLiteral("電話料金の規則(&R)");
}
inline QString PhoneNoRules()
{
    return QStringLiteral("（なし）");
}
// A binding kept in phone.dat whose rule set is not found.
inline QString PhoneMissingRules(const QString& name)
{
    return name + QStringLiteral("（見つかりません）");
}
// A binding whose rule set's file does not read.
inline QString PhoneBrokenRules(const QString& name)
{
    return name + QStringLiteral("（ファイルに誤りがあります）");
}
inline QString PhoneSetNote()
{
    return QStringLiteral("規則ファイル (*.rst) は rules フォルダーに置きます");
}
inline QString PhoneBillCaption()
{
    return QStringLiteral("電話料金");
}
inline QString PhoneBillCloseText()
{
    return QStringLiteral("閉じる");
}
inline QString PhoneBillGridName()
{
    return QStringLiteral("電話料金の内訳");
}
inline QString CopyMenuText()
{
    return QStringLiteral("コピー");
}
inline QString CsvMenuText()
{
    return QStringLiteral("CSVで保存...");
}
inline QString CsvSaveTitle()
{
    return QStringLiteral("CSVで保存");
}
inline QString CsvSaveFailed()
{
    return QStringLiteral("CSVファイルを保存できませんでした。\r\n");
}
