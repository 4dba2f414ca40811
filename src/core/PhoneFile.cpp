// SPDX-License-Identifier: GPL-3.0-or-later
#include "PhoneFile.h"

#include "HostFile.h"
#include "HostName.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <optional>

QString PhoneFilePath(const AppState& state)
{
    if (!state.PhoneFileOverride.isEmpty())
        return state.PhoneFileOverride;
    return FindFileIgnoringCase(state.ProgramDir, QStringLiteral("phone.dat"));
}

namespace {

QString Unreadable(const QString& path, const QString& why)
{
    return QStringLiteral(u"電話料金の設定ファイル「%1」を読み込めません（%2）。"
                          u"電話料金は計算しません。")
        .arg(ShownPath(path), why);
}

// The rule set's name when the line binds the host: the host's name, nothing
// but blanks, "|", the name; a host's name may itself hold a "|".
std::optional<QString> BoundName(QStringView line, const QString& host)
{
    if (host.isEmpty() || !line.startsWith(host))
        return std::nullopt;
    QStringView rest = line.sliced(host.size());
    // A full-length name is followed directly by the blanks of its print zone;
    // a short one may have been written with blanks after it that the history
    // line did not hold, so both read the same way.
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.sliced(1);
    if (rest.isEmpty() || rest.front() != u'|')
        return std::nullopt;
    return rest.sliced(1).trimmed().toString();
}

} // namespace

PhoneFileResult ReadPhoneBindings(AppState& state, const QByteArray& bytes)
{
    state.HostRules.fill(QString());
    state.OtherPhoneLines.clear();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return {Unreadable(PhoneFilePath(state), QStringLiteral(u"UTF-8 ではありません"))};
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    ForEachLine(text, [&state](QStringView line) {
        if (line.trimmed().isEmpty())
            return true;
        // The longest name that fits wins, so "NIFTY 2" is not taken for "NIFTY".
        int best = -1;
        std::optional<QString> name;
        for (int slot = 0; slot < HostSlots; ++slot) {
            const QString& host = state.HostTable[static_cast<size_t>(slot)];
            if (host.isEmpty())
                break;
            if (best >= 0 && host.size() <= state.HostTable[static_cast<size_t>(best)].size())
                continue;
            if (const std::optional<QString> bound = BoundName(line, host)) {
                best = slot;
                name = bound;
            }
        }
        if (best < 0) {
            state.OtherPhoneLines << line.toString();
            return true;
        }
        // Every slot of that name (the history names a host once).
        for (int slot = 0; slot < HostSlots; ++slot)
            if (state.HostTable[static_cast<size_t>(slot)] ==
                state.HostTable[static_cast<size_t>(best)])
                state.HostRules[static_cast<size_t>(slot)] = *name;
        return true;
    });
    return {};
}

PhoneFileResult ReadPhoneFile(AppState& state)
{
    state.HostRules.fill(QString());
    state.OtherPhoneLines.clear();
    const QString path = PhoneFilePath(state);
    if (!QFileInfo::exists(path))
        return {};
    if (ExistsButIsNotAFile(path))
        return {Unreadable(path, QStringLiteral(u"ファイルではありません"))};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {Unreadable(path, file.errorString())};
    if (file.size() > PhoneFileLimit)
        return {Unreadable(path, QStringLiteral(u"大きすぎます"))};
    const QByteArray bytes = file.read(PhoneFileLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return {Unreadable(path, file.errorString())};
    if (bytes.size() > PhoneFileLimit)
        return {Unreadable(path, QStringLiteral(u"大きすぎます"))};
    return ReadPhoneBindings(state, bytes);
}

QByteArray PhoneFileBytes(const AppState& state)
{
    QString text;
    for (int slot = 0; slot < HostSlots && !state.HostTable[slot].isEmpty(); ++slot) {
        const QString& rules = state.HostRules[static_cast<size_t>(slot)];
        if (rules.isEmpty())
            continue;
        // host.dat's layout, with the rule set's name in place of the class.
        QString line = HostFileLine(state.HostTable[slot], 0);
        line.chop(1);
        text += line + rules + QStringLiteral("\r\n");
    }
    for (const QString& kept : state.OtherPhoneLines)
        text += kept + QStringLiteral("\r\n");
    return text.toUtf8();
}

QString SavePhoneFile(const AppState& state, const DeviceWriter& write)
{
    const QString path = PhoneFilePath(state);
    QString why;
    if (SaveFileAtomically(path, PhoneFileBytes(state), write, &why))
        return QString();
    return QStringLiteral(u"電話料金の設定ファイル「%1」を保存できませんでした。"
                          u"ファイルは以前の内容のままです。\r\n%2")
        .arg(ShownPath(path), why);
}
