// SPDX-License-Identifier: GPL-3.0-or-later
#include "History.h"

#include "HostName.h"
#include "LineReader.h"
#include "Paths.h"
#include "Trace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {

constexpr int PrintZone = 14;

QString ShownPath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

QString HandleMessage(const AppState& state)
{
    return state.HistoryPath + QStringLiteral(u"のファイルまたはその内容が異常です");
}

QString HistoryMessage()
{
    return QStringLiteral(u"通信履歴ファイルが設定されていません：エラー");
}

QString HostFileMessage(LoadReason reason, const QString& path)
{
    return HostFileFailureText(reason, path) +
           QStringLiteral(u"ホストの料金区分はすべて未設定のまま続けます。");
}

// Host discovery: the first slot that holds h or is free decides. An empty h
// meets the first free slot as its own and so adds nothing. False when the
// trace line could not be written.
bool DiscoverHost(AppState& state, QStringView h)
{
    for (QString& slot : state.HostTable) {
        if (slot == h)
            return true;
        if (slot.isEmpty()) {
            slot = h.toString();
            return state.TestMode != Diagnostics::On ||
                   AppendTrace(state, QStringLiteral(u"ロードされたホスト=") + slot);
        }
    }
    return true;
}

// A host named by a short history line is written to host.dat as its name and
// blanks to the next print zone, so the first 20 characters of its line hold
// more than its name: its line is the one whose text before the first "|" is
// the name followed only by blanks.
void SetShortNameClasses(AppState& state, QStringView line, qint16 value)
{
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 1)
        return;
    const QStringView named = line.first(bar);
    for (int slot = 0; slot < HostSlots; ++slot) {
        const QString& name = state.HostTable[slot];
        if (name.isEmpty() || name.size() >= HostNameLength || !named.startsWith(name))
            continue;
        const QStringView rest = named.sliced(name.size());
        if (std::all_of(rest.begin(), rest.end(), [](QChar c) { return c == u' '; }))
            state.HostClass[slot] = value;
    }
}

// Why file could not be opened for reading.
LoadReason OpenFailure(const QFile& file)
{
    if (file.error() == QFileDevice::ResourceError)
        return LoadReason::NoFileHandle;
    const QFileInfo info(file.fileName());
    if (!info.exists())
        return LoadReason::NoSuchFile;
    if (!info.isReadable())
        return LoadReason::PermissionDenied;
    return LoadReason::ReadFailed;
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

// A history line holds 61 characters and a host.dat line about 30: more text
// than this (a history file's lines in all, or one host.dat line) is no such
// file, and holding it could exhaust memory.
constexpr qsizetype MaxText = 4 * 1024 * 1024;

// The history stage: stores the lines as they are read and finds their hosts.
// result gets the reason and the lines stored.
void ReadHistoryLines(AppState& state, LoadResult& result)
{
    const auto fail = [&](LoadReason reason, const QString& systemText = QString()) {
        result.Outcome = LoadOutcome::HistoryFailed;
        result.Reason = reason;
        result.SystemText = systemText;
        result.Message =
            reason == LoadReason::NoFileHandle ? HandleMessage(state) : HistoryMessage();
    };
    if (ExistsButIsNotAFile(state.HistoryPath)) {
        fail(LoadReason::NotAPlainFile);
        return;
    }
    QFile file(state.HistoryPath);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(OpenFailure(file), file.errorString());
        return;
    }

    LineReader reader(file);
    int n = 0;
    qsizetype held = 0; // characters stored
    const QString dataLabel = QStringLiteral(u"ロードされたデータ=");
    for (;;) {
        // Once 10,000 lines are stored, the first character of another line
        // is enough: reading stops there.
        reader.SetLineLimit(n == MaxLines ? 0 : MaxText - held);
        const LineReader::Status status = reader.Next();
        if (status == LineReader::Status::End)
            break;
        if (status == LineReader::Status::ReadFailed) {
            fail(LoadReason::ReadFailed, file.errorString());
            return;
        }
        if (n == MaxLines) {
            fail(LoadReason::TooManyLines);
            return;
        }
        if (status == LineReader::Status::LineTooLong) {
            fail(LoadReason::LinesTooLong);
            return;
        }
        const QStringView line = reader.Line();
        held += line.size();
        QString& stored = state.LineStore[n];
        stored = line.toString();
        result.LinesStored = n + 1;
        if (state.TestMode == Diagnostics::On && !AppendTrace(state, dataLabel + stored)) {
            fail(LoadReason::TraceFailed);
            return;
        }
        ++n;
        if (!DiscoverHost(state, line.left(HostNameLength))) {
            fail(LoadReason::TraceFailed);
            return;
        }
    }
    file.close();
    state.LineCount = qint16(n);
    if (state.TestMode == Diagnostics::On &&
        !AppendTrace(state, QStringLiteral(u"ロードされたデータ数=") + QString::number(n)))
        fail(LoadReason::TraceFailed);
}

} // namespace

QString HostFileFailureText(LoadReason reason, const QString& path)
{
    const QString what = reason == LoadReason::CreateFailed
                             ? QStringLiteral(u"ホストファイル「%1」を作成できません。")
                             : QStringLiteral(u"ホストファイル「%1」を読み込めません。");
    return what.arg(ShownPath(path));
}

QString LoadReasonText(LoadReason reason)
{
    switch (reason) {
    case LoadReason::None:
        return QString();
    case LoadReason::NoSuchFile:
        return QStringLiteral("no such file");
    case LoadReason::PermissionDenied:
        return QStringLiteral("permission denied");
    case LoadReason::NotAPlainFile:
        return QStringLiteral("not a plain file");
    case LoadReason::NoFileHandle:
        return QStringLiteral("no free file handle");
    case LoadReason::TooManyLines:
        return QStringLiteral("more than 10,000 lines");
    case LoadReason::LinesTooLong:
        return QStringLiteral("lines too long");
    case LoadReason::ReadFailed:
        return QStringLiteral("read error");
    case LoadReason::TraceFailed:
        return QStringLiteral("cannot write test.txt");
    case LoadReason::CreateFailed:
        return QStringLiteral("cannot create the file");
    }
    return QString();
}

LoadResult LoadHistoryFiles(AppState& state, MissingHostFile missing)
{
    // Cleared before anything can fail: after a failure they hold only what
    // this load read.
    state.HostClass.fill(0);
    for (QString& line : state.LineStore)
        line.clear();

    LoadResult result;
    result.File = state.HistoryPath;
    if (state.HistoryPath.isEmpty()) {
        result.Outcome = LoadOutcome::NothingChosen;
        return result;
    }
    ReadHistoryLines(state, result);
    if (!result.Ok())
        return result;

    const HostFileResult hosts = ReadHostClasses(state, missing);
    result.HostFileCreated = hosts.Created;
    if (!hosts.Ok()) {
        result.Outcome = LoadOutcome::HostFileFailed;
        result.Reason = hosts.Reason;
        result.File = hosts.File;
        result.SystemText = hosts.SystemText;
        result.Message = hosts.Message;
    }
    return result;
}

void LoadHistory(AppState& state)
{
    const LoadResult result = LoadHistoryFiles(state);
    if (!result.Message.isEmpty())
        state.Msg.Show(result.Message, tk::MsgStyle::Ok);
}

HostFileResult ReadHostClasses(AppState& state, MissingHostFile missing)
{
    HostFileResult result;
    result.File = HostFilePath(state);
    const auto fail = [&](LoadReason error, const QString& systemText = QString()) {
        result.Reason = error;
        result.SystemText = systemText;
        result.Message = HostFileMessage(error, result.File);
        state.HostClass.fill(0);
        return result;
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
        for (int slot = 0; slot < HostSlots; ++slot) {
            if (state.HostTable[slot] == h) {
                state.HostClass[slot] = value;
                fullName = fullName || h.size() == HostNameLength;
            }
        }
        // A line that names a 20-character host is that host's alone.
        if (!fullName)
            SetShortNameClasses(state, line, value);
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
