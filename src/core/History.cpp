// SPDX-License-Identifier: GPL-3.0-or-later
#include "History.h"

#include "HostName.h"
#include "LineReader.h"
#include "Paths.h"
#include "PhoneFile.h"
#include "Trace.h"

#include <QFile>
#include <algorithm>

namespace {

QString HandleMessage(const AppState& state)
{
    return state.HistoryPath + QStringLiteral(u"のファイルまたはその内容が異常です");
}

QString HistoryMessage()
{
    return QStringLiteral(u"通信履歴ファイルが設定されていません：エラー");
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

void FailHistory(const AppState& state, LoadResult& result, LoadReason reason,
                 const QString& systemText = QString())
{
    result.Outcome = LoadOutcome::HistoryFailed;
    result.Reason = reason;
    result.SystemText = systemText;
    result.Message = reason == LoadReason::NoFileHandle ? HandleMessage(state) : HistoryMessage();
}

// The history stage over an open device: stores the lines as they are read and
// finds their hosts. result gets the reason and the lines stored.
void ReadHistoryDevice(AppState& state, QIODevice& file, LoadResult& result)
{
    const auto fail = [&](LoadReason reason, const QString& systemText = QString()) {
        FailHistory(state, result, reason, systemText);
    };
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
        state.LinesHeld = n + 1;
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
    state.LineCount = qint16(n);
    if (state.TestMode == Diagnostics::On &&
        !AppendTrace(state, QStringLiteral(u"ロードされたデータ数=") + QString::number(n)))
        fail(LoadReason::TraceFailed);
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
}

// Cleared before anything can fail: after a failure they hold only what this
// load read.
void ClearLoadedTables(AppState& state)
{
    state.HostClass.fill(0);
    state.HostRules.fill(QString());
    state.OtherPhoneLines.clear();
    const int held = std::clamp(std::max<int>(state.LinesHeld, state.LineCount), 0, MaxLines);
    for (int i = 0; i < held; ++i)
        state.LineStore[static_cast<size_t>(i)].clear();
    state.LinesHeld = 0;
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
    TakeHostFileFailure(result, hosts);
    if (result.Ok())
        result.PhoneMessage = ReadPhoneFile(state).Message;
    return result;
}

void LoadHistory(AppState& state)
{
    const LoadResult result = LoadHistoryFiles(state);
    if (!result.Message.isEmpty())
        state.Msg.Show(result.Message, tk::MsgStyle::Ok);
    if (!result.PhoneMessage.isEmpty())
        state.Msg.Show(result.PhoneMessage, tk::MsgStyle::OkExclamation);
}
