// SPDX-License-Identifier: GPL-3.0-or-later
#include "History.h"

#include "HostName.h"
#include "LineReader.h"
#include "Paths.h"
#include "PhoneFile.h"
#include "Trace.h"

#include <QBuffer>
#include <QFile>
#include <QScopeGuard>
#include <algorithm>
#include <array>
#include <cstring>
#include <sys/stat.h>

namespace {

// Whether the file, from its start, still holds the bytes read before: a file
// edited in place keeps its inode and may keep its size and, within a clock
// tick, its times. Compared in pieces, without a copy of the whole file (a
// mapping costs more in page faults than the reads); the file is left at the
// end of those bytes.
bool StillHolds(QFile& file, const QByteArray& kept)
{
    std::array<char, 64 * 1024> piece{};
    qsizetype at = 0;
    while (at < kept.size()) {
        const qint64 n = file.read(piece.data(), std::min<qint64>(piece.size(), kept.size() - at));
        if (n <= 0 || std::memcmp(piece.data(), kept.constData() + at, static_cast<size_t>(n)) != 0)
            return false;
        at += n;
    }
    return true;
}

QString HandleMessage(const AppState& state)
{
    return state.HistoryPath + QStringLiteral(u"のファイルまたはその内容が異常です");
}

QString HistoryMessage()
{
    return QStringLiteral(u"通信履歴ファイルが設定されていません：エラー");
}

// Host discovery: a new name takes the first free slot. False when the trace
// line could not be written.
bool DiscoverHost(AppState& state, QStringView h)
{
    const HostList::Discovered found = state.HostTable.Discover(h);
    return !found.Added || state.TestMode != Diagnostics::On ||
           AppendTrace(state,
                       QStringLiteral(u"ロードされたホスト=") + state.HostTable[found.Slot].Name);
}

void FailHistory(const AppState& state, LoadResult& result, LoadReason reason,
                 const QString& systemText = QString())
{
    result.Outcome = LoadOutcome::HistoryFailed;
    result.Reason = reason;
    result.SystemText = systemText;
    result.Message = reason == LoadReason::NoFileHandle ? HandleMessage(state) : HistoryMessage();
}

// Reads the lines of device and stores them after those stored, finding their
// hosts (and in diagnostic mode tracing both), as a whole load and an append
// alike store them. Stops at the end, or with the reason the loading stops.
LoadReason StoreLines(AppState& state, QIODevice& device)
{
    LoadedHistory& history = state.History;
    LineReader reader(device);
    const bool trace = state.TestMode == Diagnostics::On;
    const QString dataLabel = QStringLiteral(u"ロードされたデータ=");
    int n = history.LineCount;
    const auto stop = qScopeGuard([&] { history.LineCount = qint16(n); });
    for (;;) {
        // Once 10,000 lines are stored, the first character of another line
        // is enough: reading stops there. Lines also stop at the characters a
        // load stores.
        reader.SetLineLimit(n == MaxLines ? 0 : MaxText - history.File.Characters);
        const LineReader::Status status = reader.Next();
        if (status == LineReader::Status::End)
            return LoadReason::None;
        if (status == LineReader::Status::ReadFailed)
            return LoadReason::ReadFailed;
        if (n == MaxLines)
            return LoadReason::TooManyLines;
        if (status == LineReader::Status::LineTooLong)
            return LoadReason::LinesTooLong;
        const QStringView line = reader.Line();
        history.File.Characters += line.size();
        QString& stored = history.LineStore[static_cast<size_t>(n)];
        stored = line.toString();
        ++n;
        history.LinesHeld = n;
        if (trace && !AppendTrace(state, dataLabel + stored))
            return LoadReason::TraceFailed;
        if (!DiscoverHost(state, line.left(HostNameLength)))
            return LoadReason::TraceFailed;
    }
}

// The history stage over an open device: stores the lines as they are read and
// finds their hosts. result gets the reason and the lines stored.
void ReadHistoryDevice(AppState& state, QIODevice& file, LoadResult& result)
{
    LoadedHistory& history = state.History;
    const qint16 before = history.LineCount;
    history.LineCount = 0;
    const LoadReason reason = StoreLines(state, file);
    result.LinesStored = history.LineCount;
    if (reason != LoadReason::None) {
        // LineCount changes only when the history stage completes.
        history.LineCount = before;
        FailHistory(state, result, reason,
                    reason == LoadReason::ReadFailed ? file.errorString() : QString());
        return;
    }
    const int n = history.LineCount;
    // A blank line ends the history for the tally: the lines after it are lost
    // to every month, which the user is told.
    for (int i = 0; i < n; ++i)
        if (history.LineStore[static_cast<size_t>(i)].isEmpty()) {
            if (n - i - 1 > 0) {
                result.BlankLine = i + 1;
                result.LinesAfterBlank = n - i - 1;
            }
            break;
        }
    if (state.TestMode == Diagnostics::On &&
        !AppendTrace(state, QStringLiteral(u"ロードされたデータ数=") + QString::number(n))) {
        history.LineCount = before;
        FailHistory(state, result, LoadReason::TraceFailed);
    }
}

// The history stage from the file named by HistoryPath.
void ReadHistoryLines(AppState& state, LoadResult& result)
{
    if (ExistsButIsNotAFile(state.HistoryPath)) {
        FailHistory(state, result, LoadReason::NotAPlainFile);
        return;
    }
    QFile file(state.HistoryPath);
    if (!file.open(QIODevice::ReadOnly)) {
        FailHistory(state, result, OpenFailure(file), file.errorString());
        return;
    }
    ReadHistoryDevice(state, file, result);
    if (!result.Ok())
        return;
    // Where a later append begins: the file as read, and its last byte.
    struct stat st
    {};
    if (fstat(file.handle(), &st) != 0)
        return;
    LoadedHistory::FileState& loaded = state.History.File;
    loaded.Bytes = file.pos();
    loaded.Device = static_cast<quint64>(st.st_dev);
    loaded.Inode = static_cast<quint64>(st.st_ino);
    // The bytes read once more and kept, for the follower to compare with the
    // file: a history of 10,000 lines is read again in well under a millisecond.
    if (!file.seek(0)) {
        loaded.Bytes = -1;
        return;
    }
    const QByteArray read = file.read(loaded.Bytes);
    if (read.size() != loaded.Bytes) {
        loaded.Bytes = -1;
        return;
    }
    loaded.Kept = read;
    if (loaded.Bytes > 0) {
        const char last = read.back();
        loaded.EndsLine = last == '\r' || last == '\n';
        loaded.EndsCr = last == '\r';
    }
}

// Cleared before anything can fail: after a failure they hold only what this
// load read.
void ClearLoadedTables(AppState& state)
{
    state.History.Clear();
    state.HostTable.ClearBindings();
    state.OtherPhoneLines.clear();
}

// A host.dat that could not be read fails the load, with its reason and file.
void TakeHostFileFailure(LoadResult& result, const HostFileResult& hosts)
{
    if (hosts.Ok())
        return;
    result.Outcome = LoadOutcome::HostFileFailed;
    result.Reason = hosts.Reason;
    result.File = hosts.File;
    result.SystemText = hosts.SystemText;
    result.Message = hosts.Message;
}

} // namespace

LoadResult LoadHistoryDevices(AppState& state, QIODevice& history, QIODevice& hostFile)
{
    ClearLoadedTables(state);
    LoadResult result;
    result.File = state.HistoryPath;
    ReadHistoryDevice(state, history, result);
    if (!result.Ok())
        return result;
    const HostFileResult hosts = ReadHostClasses(state, hostFile);
    TakeHostFileFailure(result, hosts);
    return result;
}

LoadResult LoadHistoryFiles(AppState& state, MissingHostFile missing)
{
    ClearLoadedTables(state);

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
    result.Unrated = hosts.Unrated;
    TakeHostFileFailure(result, hosts);
    if (result.Ok())
        result.Phone = ReadPhoneFile(state);
    state.HostFileStamp = FilesStamp({HostFilePath(state)});
    state.PhoneFileStamp = FilesStamp({PhoneFilePath(state)});
    return result;
}

ChangedHostFiles ReadChangedHostFiles(AppState& state)
{
    ChangedHostFiles read;
    // Files no load has read yet are not followed.
    if (state.HostFileStamp.isEmpty())
        return read;
    const QString hostStamp = FilesStamp({HostFilePath(state)});
    if (hostStamp != state.HostFileStamp) {
        state.HostFileStamp = hostStamp;
        // The file as it is now: a host it no longer names is unset.
        for (Host& host : state.HostTable)
            host.Class = 0;
        const HostFileResult hosts = ReadHostClasses(state);
        read.Changed = true;
        read.Warnings << hosts.Message << UnratedHostsMessage(hosts.File, hosts.Unrated);
    }
    const QString phoneStamp = FilesStamp({PhoneFilePath(state)});
    if (phoneStamp != state.PhoneFileStamp) {
        state.PhoneFileStamp = phoneStamp;
        const PhoneFileResult phone = ReadPhoneFile(state);
        read.Changed = true;
        read.Warnings << phone.Message
                      << PhoneLineFaultsMessage(PhoneFilePath(state), phone.LineFaults);
    }
    read.Warnings.removeAll(QString());
    return read;
}

QString BlankLineMessage(const LoadResult& result)
{
    if (result.BlankLine == 0)
        return {};
    return QStringLiteral(u"履歴ファイルの %1 行目が空行のため、それ以降の行は集計されません")
        .arg(result.BlankLine);
}

void LoadHistory(AppState& state)
{
    const LoadResult result = LoadHistoryFiles(state);
    if (!result.Message.isEmpty())
        state.Msg.Show(result.Message, tk::MsgStyle::Ok);
    if (const QString blank = BlankLineMessage(result); !blank.isEmpty())
        state.Msg.Show(blank, tk::MsgStyle::OkExclamation);
    const QString warnings[] = {
        result.Phone.Message,
        PhoneLineFaultsMessage(PhoneFilePath(state), result.Phone.LineFaults),
        UnratedHostsMessage(HostFilePath(state), result.Unrated),
    };
    for (const QString& warning : warnings)
        if (!warning.isEmpty())
            state.Msg.Show(warning, tk::MsgStyle::OkExclamation);
}

namespace {

// The largest append read on its own; a larger one is read with the whole file.
constexpr qint64 MaxAppend = 4 << 20;

// Gives the hosts found since oldHosts their classes and rule sets from host.dat
// and phone.dat, leaving the others' as they are (a class chosen in host2 and
// not registered stays).
void TakeNewHosts(AppState& state, int oldHosts)
{
    std::array<Host, HostSlots> before;
    std::copy(state.HostTable.begin(), state.HostTable.begin() + oldHosts, before.begin());
    ReadHostClasses(state, MissingHostFile::IsAnError);
    ReadPhoneFile(state);
    std::copy(before.begin(), before.begin() + oldHosts, state.HostTable.begin());
}

// Stores the whole lines of bytes after the others, as a load would store them.
AppendResult StoreAppendedLines(AppState& state, QByteArray& bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const int before = state.History.LineCount;
    AppendResult result{AppendResult::Change::Appended};
    // As a load stops: past 10,000 lines, or a line that would pass the
    // characters a load stores; the message once, and no line more.
    if (StoreLines(state, buffer) != LoadReason::None) {
        state.History.File.Full = true;
        result.Message = HistoryMessage();
    }
    result.Lines = state.History.LineCount - before;
    return result;
}

} // namespace

AppendResult AppendHistory(AppState& state)
{
    LoadedHistory::FileState& loaded = state.History.File;
    if (state.HistoryPath.isEmpty() || loaded.Bytes < 0)
        return {};
    struct stat st
    {};
    if (stat(QFile::encodeName(state.HistoryPath).constData(), &st) != 0)
        return {AppendResult::Change::Gone};
    // Another file at the path, or one cut shorter: read whole, as a new pick.
    if (static_cast<quint64>(st.st_dev) != loaded.Device ||
        static_cast<quint64>(st.st_ino) != loaded.Inode || st.st_size < loaded.Bytes ||
        !S_ISREG(st.st_mode))
        return {AppendResult::Change::Replaced};
    if (st.st_size - loaded.Bytes > MaxAppend)
        return {AppendResult::Change::Replaced};

    QFile file(state.HistoryPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    // What was read before must still be there, byte for byte: a line inserted,
    // edited or dropped in place is no append. Compared on every look, as a
    // file's times move by clock ticks (a history of 10,000 lines in well
    // under a millisecond).
    if (!StillHolds(file, loaded.Kept))
        return {AppendResult::Change::Replaced};
    if (st.st_size == loaded.Bytes || loaded.Full)
        return {};
    // A last line without its end was stored as it was; read it whole again.
    if (!loaded.EndsLine)
        return {AppendResult::Change::Replaced};
    QByteArray bytes = file.read(st.st_size - loaded.Bytes);
    qint64 consumed = 0;
    // The LF of a CR LF that the last read ended inside.
    if (loaded.EndsCr && bytes.startsWith('\n')) {
        bytes.remove(0, 1);
        consumed = 1;
    }
    // Only whole lines: the terminal may be writing the last one still.
    const qsizetype end = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r')) + 1;
    if (end == 0) {
        if (consumed != 0) {
            loaded.Bytes += consumed;
            loaded.Kept += '\n';
            loaded.EndsCr = false;
        }
        return {};
    }
    bytes.truncate(end);
    if (consumed != 0)
        loaded.Kept += '\n';
    loaded.Kept += bytes;

    const int oldHosts = state.HostTable.Count();
    const AppendResult result = StoreAppendedLines(state, bytes);
    loaded.Bytes += consumed + end;
    loaded.EndsLine = true;
    loaded.EndsCr = bytes.endsWith('\r');
    if (state.HostTable.Count() > oldHosts)
        TakeNewHosts(state, oldHosts);
    return result;
}
