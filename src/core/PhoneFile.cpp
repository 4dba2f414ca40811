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

// The window's message (the reason in the system's words) and the command's.
PhoneFileResult Unreadable(const QString& path, const QString& why, const QString& commandWhy)
{
    PhoneFileResult result;
    result.Message = QStringLiteral(u"電話料金の設定ファイル「%1」を読み込めません（%2）。"
                                    u"電話料金は計算しません。")
                         .arg(ShownPath(path), why);
    result.Why = commandWhy;
    return result;
}

// The rule set's name when the line binds the host: the host's name, nothing
// but blanks, "|", the name; a host's name may itself hold a "|".
std::optional<QStringView> BoundName(QStringView line, QStringView host)
{
    if (host.isEmpty() || !line.startsWith(host))
        return std::nullopt;
    QStringView rest = line.sliced(host.size());
    while (!rest.isEmpty() && rest.front() == u' ')
        rest = rest.sliced(1);
    if (rest.isEmpty() || rest.front() != u'|')
        return std::nullopt;
    return rest.sliced(1).trimmed();
}

// Why a line that binds no host of the history cannot be read; nothing when it
// reads as another host's binding, which is kept for the day that host dials.
std::optional<PhoneLineFault::Kind> LineFault(QStringView line)
{
    const qsizetype bar = line.lastIndexOf(u'|');
    if (bar < 0)
        return PhoneLineFault::Kind::NoBar;
    if (line.first(bar).trimmed().isEmpty())
        return PhoneLineFault::Kind::NoHost;
    if (line.sliced(bar + 1).trimmed().isEmpty())
        return PhoneLineFault::Kind::NoRuleSet;
    return std::nullopt;
}

} // namespace

namespace {

// What is wrong with the line, in the command's words and in the window's.
struct FaultWords
{
    QStringView Command;
    QStringView Window;
};

FaultWords WordsOf(PhoneLineFault::Kind kind)
{
    switch (kind) {
    case PhoneLineFault::Kind::NoBar:
        return {u"no \"|\" between a host's name and a rule set's",
                u"ホスト名と規則の名前の間に「|」がありません"};
    case PhoneLineFault::Kind::NoHost:
        return {u"no host's name before \"|\"", u"「|」の前にホスト名がありません"};
    case PhoneLineFault::Kind::NoRuleSet:
        break;
    }
    return {u"no rule set's name after \"|\"", u"「|」の後に規則の名前がありません"};
}

} // namespace

QString PhoneLineFault::Text(const QString& file) const
{
    return QStringLiteral("%1:%2: %3; line not read")
        .arg(ShownPath(file), QString::number(Line), WordsOf(What).Command);
}

QString PhoneLineFault::WindowText() const
{
    return QStringLiteral(u"%1 行目：%2").arg(QString::number(Line), WordsOf(What).Window);
}

QString PhoneLineFaultsMessage(const QString& file, const QList<PhoneLineFault>& faults)
{
    if (faults.isEmpty())
        return QString();
    return QStringLiteral(u"電話料金の設定ファイル「%1」に読めない行があります。"
                          u"その行のホストの電話料金は計算しません。\r\n")
               .arg(ShownPath(file)) +
           ListedInMessage(faults, [](const PhoneLineFault& f) { return f.WindowText(); });
}

namespace {

// Every host unbound, and no line kept.
void ForgetBindings(AppState& state)
{
    for (Host& host : state.HostTable)
        host.Rules.clear();
    state.OtherPhoneLines.clear();
}

} // namespace

PhoneFileResult ReadPhoneBindings(AppState& state, const QByteArray& bytes)
{
    ForgetBindings(state);
    PhoneFileResult result;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return Unreadable(PhoneFilePath(state), QStringLiteral(u"UTF-8 ではありません"),
                          QStringLiteral("not UTF-8"));
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    int number = 0;
    ForEachLine(text, [&](QStringView line) {
        ++number;
        if (line.trimmed().isEmpty())
            return true;
        // The longest name that fits wins, so "NIFTY 2" is not taken for "NIFTY".
        int best = -1;
        qsizetype bestSize = -1;
        std::optional<QStringView> name;
        for (int slot = 0; slot < state.HostTable.Count(); ++slot) {
            const QString& host = state.HostTable[slot].Name;
            // A line written by hand need not repeat the history's padding.
            const QStringView trimmed = UnpaddedHostName(host);
            if (trimmed.size() <= bestSize)
                continue;
            if (const std::optional<QStringView> bound = BoundName(line, trimmed)) {
                best = slot;
                bestSize = trimmed.size();
                name = bound;
            }
        }
        if (best < 0 || name->isEmpty()) {
            if (const std::optional<PhoneLineFault::Kind> fault =
                    best < 0 ? LineFault(line) : PhoneLineFault::Kind::NoRuleSet)
                result.LineFaults.append({number, *fault});
            state.OtherPhoneLines << line.toString();
            return true;
        }
        Host& host = state.HostTable[best];
        host.Rules = name->toString();
        result.BindingLines.insert(host.Name, number);
        return true;
    });
    return result;
}

PhoneFileResult ReadPhoneFile(AppState& state)
{
    ForgetBindings(state);
    const QString path = PhoneFilePath(state);
    if (!QFileInfo::exists(path))
        return {};
    const auto tooLarge = [&path] {
        return Unreadable(path, QStringLiteral(u"大きすぎます"),
                          QStringLiteral("larger than %1 MiB").arg(PhoneFileLimit >> 20));
    };
    if (ExistsButIsNotAFile(path))
        return Unreadable(path, QStringLiteral(u"ファイルではありません"),
                          LoadReasonText(LoadReason::NotAPlainFile));
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return Unreadable(path, file.errorString(), LoadReasonText(OpenFailure(file)));
    if (file.size() > PhoneFileLimit)
        return tooLarge();
    const QByteArray bytes = file.read(PhoneFileLimit + 1);
    if (file.error() != QFileDevice::NoError)
        return Unreadable(path, file.errorString(),
                          LoadReasonText(LoadReason::ReadFailed) + QStringLiteral(" (") +
                              file.errorString() + QLatin1Char(')'));
    if (bytes.size() > PhoneFileLimit)
        return tooLarge();
    return ReadPhoneBindings(state, bytes);
}

QByteArray PhoneFileBytes(const AppState& state)
{
    QString text;
    for (const Host& host : state.HostTable) {
        if (host.Rules.isEmpty())
            continue;
        // host.dat's layout, with the rule set's name in place of the class.
        QString line = HostFileLine(host.Name, 0);
        line.chop(1);
        text += line + host.Rules + QStringLiteral("\r\n");
    }
    for (const QString& kept : state.OtherPhoneLines)
        text += kept + QStringLiteral("\r\n");
    return text.toUtf8();
}

QString SavePhoneFile(AppState& state, const DeviceWriter& write)
{
    const QString path = PhoneFilePath(state);
    const QString failure = SaveOrExplain(QStringLiteral(u"電話料金の設定ファイル"), path,
                                          PhoneFileBytes(state), write);
    // The program's own write is no change to follow.
    if (failure.isEmpty() && !state.HostFileStamp.isEmpty())
        state.PhoneFileStamp = FilesStamp({path});
    return failure;
}
