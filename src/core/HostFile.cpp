// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostFile.h"

#include "HostName.h"
#include "LineReader.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int PrintZone = 14;

QString HostFileMessage(LoadReason reason, const QString& path)
{
    return HostFileFailureText(reason, path) +
           QStringLiteral(u"ホストの料金区分はすべて未設定のまま続けます。");
}

// A host named by a short history line is written to host.dat as its name and
// blanks to the next print zone, so the first 20 characters of its line hold
// more than its name: its line is the one whose text before the first "|" is
// the name followed only by blanks.
// Each slot given a class notes the line in lineOf.
void SetShortNameClasses(HostList& hosts, QStringView line, qint16 value, int number,
                         std::array<int, HostSlots>& lineOf)
{
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 1)
        return;
    const QStringView named = line.first(bar);
    for (int slot = 0; slot < hosts.Count(); ++slot) {
        const QString& name = hosts[slot].Name;
        if (name.size() >= HostNameLength || !named.startsWith(name))
            continue;
        const QStringView rest = named.sliced(name.size());
        if (std::all_of(rest.begin(), rest.end(), [](QChar c) { return c == u' '; })) {
            hosts[slot].Class = value;
            lineOf[static_cast<size_t>(slot)] = number;
        }
    }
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

QString HostFileFailureText(LoadReason reason, const QString& path)
{
    const QString what = reason == LoadReason::CreateFailed
                             ? QStringLiteral(u"ホストファイル「%1」を作成できません。")
                             : QStringLiteral(u"ホストファイル「%1」を読み込めません。");
    return what.arg(ShownPath(path));
}

namespace {

// A host file that cannot be read leaves every class unset.
HostFileResult Failed(AppState& state, HostFileResult result, LoadReason error,
                      const QString& systemText)
{
    result.Reason = error;
    result.SystemText = systemText;
    result.Message = HostFileMessage(error, result.File);
    for (Host& host : state.HostTable)
        host.Class = 0;
    return result;
}

} // namespace

HostFileResult ReadHostClasses(AppState& state, MissingHostFile missing)
{
    HostFileResult result;
    result.File = HostFilePath(state);
    const auto fail = [&](LoadReason error, const QString& systemText = QString()) {
        return Failed(state, result, error, systemText);
    };
    if (ExistsButIsNotAFile(result.File))
        return fail(LoadReason::NotAPlainFile);
    QFile file(result.File);
    if (!file.open(QIODevice::ReadOnly)) {
        // Only a missing file is created: truncating one that exists but cannot
        // be read would throw away every class the user has set.
        if (QFileInfo::exists(result.File))
            return fail(OpenFailure(file), file.errorString());
        if (missing == MissingHostFile::IsAnError)
            return fail(LoadReason::NoSuchFile, file.errorString());
        if (missing == MissingHostFile::ReadAsEmpty)
            return result;
        if (!file.open(QIODevice::WriteOnly))
            return fail(LoadReason::CreateFailed, file.errorString());
        file.close();
        result.Created = true;
        return result;
    }
    return ReadHostClasses(state, file);
}

HostFileResult ReadHostClasses(AppState& state, QIODevice& file)
{
    HostFileResult result;
    result.File = HostFilePath(state);
    const auto fail = [&](LoadReason error, const QString& systemText = QString()) {
        return Failed(state, result, error, systemText);
    };
    HostList& hosts = state.HostTable;
    LineReader reader(file);
    reader.SetLineLimit(MaxText);
    int number = 0;
    std::array<int, HostSlots> lineOf{}; // the line that gave each slot its class
    for (;;) {
        const LineReader::Status status = reader.Next();
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::ReadFailed)
            return fail(LoadReason::ReadFailed, file.errorString());
        if (status == LineReader::Status::LineTooLong)
            return fail(LoadReason::LinesTooLong);
        ++number;
        const QStringView line = reader.Line();
        const QStringView h = line.left(HostNameLength);
        const qint16 value = ClassValue(line);
        const int slot = hosts.SlotOf(h);
        if (slot >= 0) {
            hosts[slot].Class = value;
            lineOf[static_cast<size_t>(slot)] = number;
        }
        // A line that names a 20-character host is that host's alone.
        if (slot < 0 || h.size() != HostNameLength)
            SetShortNameClasses(hosts, line, value, number, lineOf);
    }
    // A class no tariff rates (a slip of the hand in the file) is named, in line order.
    for (int slot = 0; slot < hosts.Count(); ++slot) {
        const qint16 value = hosts[slot].Class;
        if (value >= RatedClasses)
            result.Unrated.append(
                {lineOf[static_cast<size_t>(slot)], ShownHostName(hosts[slot].Name), value});
    }
    std::stable_sort(result.Unrated.begin(), result.Unrated.end(),
                     [](const UnratedHost& a, const UnratedHost& b) { return a.Line < b.Line; });
    return result;
}

QString UnratedHost::Text(const QString& file) const
{
    return QStringLiteral("%1:%2: class %3 is not a tariff class; the connections of %4 are not "
                          "priced")
        .arg(ShownPath(file), QString::number(Line), QString::number(Class), Host);
}

QString UnratedHostsMessage(const QString& file, const QList<UnratedHost>& hosts)
{
    if (hosts.isEmpty())
        return QString();
    return QStringLiteral(u"ホストファイル「%1」に料金区分（0～6）のないホストがあります。"
                          u"その接続の料金は計算しません。\r\n")
               .arg(ShownPath(file)) +
           ListedInMessage(hosts, [](const UnratedHost& host) {
               return QStringLiteral(u"%1 行目：%2（区分 %3）")
                   .arg(QString::number(host.Line), host.Host, QString::number(host.Class));
           });
}

void ReadHostFile(AppState& state)
{
    const HostFileResult result = ReadHostClasses(state);
    if (!result.Message.isEmpty())
        state.Msg.Show(result.Message, tk::MsgStyle::Ok);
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
    for (const Host& host : state.HostTable)
        text += HostFileLine(host.Name, host.Class) + QStringLiteral("\r\n");
    return EncodeCp932(text);
}

QString SaveHostFile(AppState& state, const DeviceWriter& write)
{
    const QString path = HostFilePath(state);
    const QString failure =
        SaveOrExplain(QStringLiteral(u"ホストファイル"), path, HostFileBytes(state), write);
    // The program's own write is no change to follow.
    if (failure.isEmpty() && !state.HostFileStamp.isEmpty())
        state.HostFileStamp = FilesStamp({path});
    return failure;
}
