// SPDX-License-Identifier: GPL-3.0-or-later
#include "HostFile.h"

#include "HostName.h"
#include "LineReader.h"
#include "Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace {

constexpr int PrintZone = 14;

QString HostFileMessage(LoadReason reason, const QString& path)
{
    return HostFileFailureText(reason, path) +
           QStringLiteral(u"ホストの料金区分はすべて未設定のまま続けます。");
}

// The host slots by name, made once per file, so that a line of host.dat finds
// its slots without comparing its name with each of them. The names stay as
// they are while the file is read.
class SlotsByName
{
public:
    explicit SlotsByName(const AppState& state)
    {
        next_.fill(-1);
        first_.reserve(HostSlots);
        for (int slot = HostSlots - 1; slot >= 0; --slot) {
            int& first = first_[QStringView(state.HostTable[static_cast<size_t>(slot)])];
            next_[static_cast<size_t>(slot)] = first - 1; // first holds slot + 1, 0 for none
            first = slot + 1;
        }
    }

    // Calls f(slot) for each slot whose host is named exactly name.
    template <typename F>
    void ForEach(QStringView name, F f) const
    {
        for (int slot = first_.value(name) - 1; slot >= 0; slot = next_[static_cast<size_t>(slot)])
            f(slot);
    }

private:
    QHash<QStringView, int> first_;
    std::array<int, HostSlots> next_{};
};

// A host named by a short history line is written to host.dat as its name and
// blanks to the next print zone, so the first 20 characters of its line hold
// more than its name: its line is the one whose text before the first "|" is
// the name followed only by blanks.
void SetShortNameClasses(AppState& state, const SlotsByName& byName, QStringView line, qint16 value)
{
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 1)
        return;
    const QStringView named = line.first(bar);
    qsizetype text = named.size(); // up to the trailing blanks
    while (text > 0 && named[text - 1] == u' ')
        --text;
    // The names it can be: it without some of its trailing blanks, shorter than
    // a full host name and not empty.
    for (qsizetype n = std::max<qsizetype>(text, 1); n <= named.size() && n < HostNameLength; ++n)
        byName.ForEach(named.first(n),
                       [&](int slot) { state.HostClass[static_cast<size_t>(slot)] = value; });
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
    state.HostClass.fill(0);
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
    const SlotsByName byName(state);
    LineReader reader(file);
    reader.SetLineLimit(MaxText);
    for (;;) {
        const LineReader::Status status = reader.Next();
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::ReadFailed)
            return fail(LoadReason::ReadFailed, file.errorString());
        if (status == LineReader::Status::LineTooLong)
            return fail(LoadReason::LinesTooLong);
        const QStringView line = reader.Line();
        const QStringView h = line.left(HostNameLength);
        const qint16 value = ClassValue(line);
        bool fullName = false;
        byName.ForEach(h, [&](int slot) {
            state.HostClass[static_cast<size_t>(slot)] = value;
            fullName = fullName || h.size() == HostNameLength;
        });
        // A line that names a 20-character host is that host's alone.
        if (!fullName)
            SetShortNameClasses(state, byName, line, value);
    }
    return result;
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
