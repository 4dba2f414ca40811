// SPDX-License-Identifier: GPL-3.0-or-later
#include "History.h"

#include "Paths.h"
#include "Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr int HostNameLength = 20;
constexpr int PrintZone = 14;

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void ShowHandleMessage(AppState& state)
{
    state.Msg.Show(state.HistoryPath + QStringLiteral(u"のファイルまたはその内容が異常です"),
                   tk::MsgStyle::Ok);
}

void ShowHistoryMessage(AppState& state)
{
    state.Msg.Show(QStringLiteral(u"通信履歴ファイルが設定されていません：エラー"),
                   tk::MsgStyle::Ok);
}

// Host discovery: the first slot that holds h or is free decides. An empty h
// meets the first free slot as its own and so adds nothing.
void DiscoverHost(AppState& state, QStringView h, bool& traceFailed)
{
    for (QString& slot : state.HostTable) {
        if (slot == h)
            return;
        if (slot.isEmpty()) {
            slot = h.toString();
            if (state.TestMode == Diagnostics::On &&
                !AppendTrace(state, QStringLiteral(u"ロードされたホスト=") + slot))
                traceFailed = true;
            return;
        }
    }
}

void ShowHostFileMessage(AppState& state, const QString& what, const QString& path)
{
    state.Msg.Show(what.arg(ShownPath(path)) +
                       QStringLiteral(u"ホストの料金区分はすべて未設定のまま続けます。"),
                   tk::MsgStyle::Ok);
}

// Opening a pipe would wait for a writer and a device may never end: only a
// plain file is read as a history file or host.dat.
bool ExistsButIsNotAFile(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && !info.isFile();
}

qint16 ClassValue(QStringView line)
{
    const qsizetype bar = line.indexOf(u'|');
    const qsizetype at = bar < 0 ? 0 : bar + 1;
    if (at >= line.size())
        return 0;
    const char16_t c = line[at].unicode();
    return c >= u'0' && c <= u'9' ? qint16(c - u'0') : qint16(0);
}

} // namespace

void LoadHistory(AppState& state)
{
    state.HostClass.fill(0);
    for (QString& line : state.LineStore)
        line.clear();
    if (state.HistoryPath.isEmpty())
        return;

    if (ExistsButIsNotAFile(state.HistoryPath)) {
        ShowHistoryMessage(state);
        return;
    }
    QFile file(state.HistoryPath);
    if (!file.open(QIODevice::ReadOnly)) {
        if (file.error() == QFileDevice::ResourceError)
            ShowHandleMessage(state);
        else
            ShowHistoryMessage(state);
        return;
    }
    // Read and decode once; CR and LF never occur inside a double-byte
    // character, so splitting the decoded text gives the file's lines.
    const QByteArray bytes = file.readAll();
    const bool readFailed = file.error() != QFileDevice::NoError;
    file.close();
    if (readFailed) {
        ShowHistoryMessage(state);
        return;
    }
    const QString text = DecodeCp932(bytes);

    int n = 0;
    bool failed = false;
    const QString dataLabel = QStringLiteral(u"ロードされたデータ=");
    ForEachLine(text, [&](QStringView line) {
        if (n == MaxLines) {
            failed = true;
            return false;
        }
        QString& stored = state.LineStore[n];
        stored = line.toString();
        if (state.TestMode == Diagnostics::On && !AppendTrace(state, dataLabel + stored)) {
            failed = true;
            return false;
        }
        ++n;
        DiscoverHost(state, line.left(HostNameLength), failed);
        return !failed;
    });
    if (failed) {
        ShowHistoryMessage(state);
        return;
    }
    state.LineCount = qint16(n);
    if (state.TestMode == Diagnostics::On &&
        !AppendTrace(state, QStringLiteral(u"ロードされたデータ数=") + QString::number(n))) {
        ShowHistoryMessage(state);
        return;
    }
    ReadHostFile(state);
}

void ReadHostFile(AppState& state)
{
    const QString path = HostFilePath(state);
    const QString cannotRead = QStringLiteral(u"ホストファイル「%1」を読み込めません。");
    if (ExistsButIsNotAFile(path)) {
        ShowHostFileMessage(state, cannotRead, path);
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a missing file is created: truncating one that exists but cannot
        // be read would throw away every class the user has set.
        const bool exists = QFileInfo::exists(path);
        if (!exists && file.open(QIODevice::WriteOnly)) {
            file.close();
            return;
        }
        ShowHostFileMessage(
            state, exists ? cannotRead : QStringLiteral(u"ホストファイル「%1」を作成できません。"),
            path);
        return;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        ShowHostFileMessage(state, cannotRead, path);
        return;
    }
    file.close();
    const QString text = DecodeCp932(bytes);
    ForEachLine(text, [&](QStringView line) {
        const QStringView h = line.left(HostNameLength);
        const qint16 value = ClassValue(line);
        for (int slot = 0; slot < HostSlots; ++slot) {
            if (state.HostTable[slot] == h)
                state.HostClass[slot] = value;
        }
        return true;
    });
}

QString HostFileLine(const QString& name, int hostClass)
{
    // Like a print to the next zone: a name that ends on a zone's last column
    // still moves on to the following zone.
    const qsizetype blanks = PrintZone - name.size() % PrintZone;
    return name + QString(blanks, u' ') + u'|' + QString::number(hostClass);
}

QByteArray HostFileBytes(const AppState& state)
{
    QString text;
    for (int slot = 0; slot < HostSlots && !state.HostTable[slot].isEmpty(); ++slot)
        text += HostFileLine(state.HostTable[slot], state.HostClass[slot]) + QStringLiteral("\r\n");
    return EncodeCp932(text);
}

QString SaveHostFile(const AppState& state, const DeviceWriter& write)
{
    const QString path = HostFilePath(state);
    if (SaveFileAtomically(path, HostFileBytes(state), write))
        return QString();
    return QStringLiteral(u"ホストファイル「%1」を保存できませんでした。"
                          u"ファイルは以前の内容のままです。")
        .arg(ShownPath(path));
}
