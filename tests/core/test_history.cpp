// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreTestSupport.h"
#include "TestSupport.h"
#include "core/History.h"
#include "core/HostFile.h"
#include "core/HostName.h"
#include "core/Paths.h"
#include "core/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Expected for a history that is missing, no plain file, unreadable, too long or broken off while
// reading. The text is the same in these cases, so tests that need the cause look at
// LoadResult::Reason instead.
const QString MessageB = QStringLiteral(u"通信履歴ファイルが設定されていません：エラー");

// Repeats one line with one host, so a load of any positive count fills a single host slot and the
// tests can vary the number of lines alone.
QByteArray ManyLines(int count)
{
    QByteArray bytes;
    // The 63 bytes for each line are a size hint for the allocation. The content does not depend
    // on it.
    bytes.reserve(count * 63);
    const QByteArray line = HistoryLine(QStringLiteral("HOSTA")).toLatin1() + "\r\n";
    for (int i = 0; i < count; ++i)
        bytes += line;
    return bytes;
}

// Makes a folder refuse new files; false when this user writes there anyway.
bool MakeReadOnly(const QString& dir)
{
    // The execute permission stays, because without it the files inside the folder could not be
    // reached by name and the tests could not read the old file back.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The permission bits do not bind a privileged user, so the answer comes from really trying to
    // create a file.
    QFile probe(FileInFolder(dir, QStringLiteral("probe")));
    if (probe.open(QIODevice::WriteOnly)) {
        // The probe must not stay behind as an extra file. The folder's permissions remain changed
        // on this path too, so the caller has to run MakeWritable whatever the result.
        probe.remove();
        return false;
    }
    return true;
}

// Callers run this before their checks: a failed check returns from the test at once and would
// leave the folder locked.
void MakeWritable(const QString& dir)
{
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace

// Covers the way from a history file and host.dat into AppState and back to disk. A load stores
// the lines, gives a slot to each new host named in the first 20 characters of a line while slots
// last, sets the classes back to 0 and then fills them from host.dat. LoadHistory shows its
// failures as messages, while LoadHistoryFiles returns them in a LoadResult. Tests build their own
// TestEnv, so folder, state and messages start fresh, and many seed the state with stale values to
// prove that a load replaces them.
class TestHistory : public QObject
{
    Q_OBJECT
private slots:
    // A host's name is written as it is, whatever it holds ("%1" too), in the
    // window's message and in the command's line.
    void unratedHostsNamedAsWritten()
    {
        // The fields are the line in host.dat, the host's name and the class. The "%1" inside the
        // name would be replaced if the text were built by chained arg() calls, since a later call
        // also substitutes in what an earlier one inserted.
        const UnratedHost host{2, u"N%1ET"_s, 8};
        QCOMPARE(UnratedHostsMessage(u"host.dat"_s, {host}).section(u"\r\n"_s, 1),
                 u"2 行目：N%1ET（区分 8）"_s);
        // The path holds a marker as well, so path and name both have to come through unchanged.
        QCOMPARE(host.Text(u"%2/host.dat"_s),
                 u"%2/host.dat:2: class 8 is not a tariff class; the connections of N%1ET are not "
                 "priced"_s);
    }

    void loadOutcomes_data()
    {
        QTest::addColumn<QString>("pathKind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        // LineCount starts at 7 in this test, so an expected 7 means that the load left the count
        // alone. It changes when a history has been read to its end, even an empty one, which
        // gives 0.
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<int>("stored");
        // Slot 0 is seeded with class 5 when lines are to be stored, and host.dat says 3. The
        // result tells the cases apart: 3 was read from the file, 0 was reset and 5 would be
        // stale.
        QTest::addColumn<int>("class0");
        // clang-format off
        QTest::newRow("empty path")    << "none"   << QByteArray()       << QStringList()          << 7     << 0     << 0;
        QTest::newRow("missing file")  << "miss"   << QByteArray()       << QStringList{MessageB}  << 7     << 0     << 0;
        QTest::newRow("folder")        << "folder" << QByteArray()       << QStringList{MessageB}  << 7     << 0     << 0;
        QTest::newRow("empty file")    << "file"   << QByteArray()       << QStringList()          << 0     << 0     << 0;
        // Exactly MaxLines lines still load, and the one host gets its class from host.dat.
        QTest::newRow("10000 lines")   << "file"   << ManyLines(10000)   << QStringList()          << 10000 << 10000 << 3;
        // One line more fails the load. The 10,000 lines already stored stay, LineCount keeps its
        // old 7 and the class is reset to 0 without host.dat's 3 being applied.
        QTest::newRow("10001 lines")   << "file"   << ManyLines(10001)   << QStringList{MessageB}  << 7     << 10000 << 0;
        // clang-format on
    }
    void loadOutcomes()
    {
        QFETCH(QString, pathKind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        QFETCH(int, lineCount);
        QFETCH(int, stored);
        QFETCH(int, class0);

        TestEnv env;
        AppState& s = *env.state;
        // What an earlier load left behind.
        s.History.LineCount = 7;
        // Filling the whole store makes an entry that the load failed to clear show up as
        // non-empty. LinesHeld is set to match, so the state agrees with a store that is full.
        s.History.LineStore.fill(QStringLiteral("old"));
        s.History.LinesHeld = MaxLines;
        const QString hostA = HistoryLine(QStringLiteral("HOSTA")).left(20);
        // A host keeps its slot for the whole run: only a load of the lines
        // that name it can have left it, with a class.
        if (stored > 0)
            s.HostTable[s.HostTable.Add(hostA)].Class = 5;
        // The class differs from the seeded 5 on purpose, so that reading the file and leaving the
        // old value cannot look the same.
        const QByteArray hostDat = HostFileLine(hostA, 3).toLatin1() + "\r\n";
        env.WriteFile(QStringLiteral("host.dat"), hostDat);

        if (pathKind == QStringLiteral("miss"))
            s.HistoryPath = env.dir.filePath(QStringLiteral("nothing.txt"));
        else if (pathKind == QStringLiteral("folder"))
            s.HistoryPath = env.dir.path();
        else if (pathKind == QStringLiteral("file"))
            s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), content);

        LoadHistory(s);

        QCOMPARE(env.msg.Texts(), messages);
        QCOMPARE(int(s.History.LineCount), lineCount);
        for (int i = 0; i < MaxLines; ++i) {
            // Both directions are checked at once: entries below stored must hold text and the
            // others must be empty. With stored at 10000 the second half has nothing left to
            // check.
            if (s.History.LineStore[i].isEmpty() != (i >= stored))
                QFAIL(qPrintable(
                    QStringLiteral("LineStore[%1] = \"%2\"").arg(i).arg(s.History.LineStore[i])));
        }
        QCOMPARE(ClassAt(s, 0), class0);
        for (int slot = 1; slot < HostSlots; ++slot)
            QCOMPARE(ClassAt(s, slot), 0);
        QCOMPARE(UsedHosts(s).size(), stored > 0 ? 1 : 0);
        // Loading reads host.dat and must leave an existing one byte for byte as it was.
        QCOMPARE(env.ReadFile(QStringLiteral("host.dat")), hostDat);
    }

    void loadResults_data()
    {
        QTest::addColumn<QString>(
            "history"); // "none", "missing", "folder", "fifo", a file's content
        QTest::addColumn<QString>("hostDat"); // "file", "missing", "folder"
        QTest::addColumn<int>("missing");     // MissingHostFile
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("reason");
        // A key and not a path, because the test's folder is not known while the table is built.
        // The test turns it into the real path before comparing.
        QTest::addColumn<QString>("file"); // "history", "host.dat" or ""
        QTest::addColumn<QString>("message");
        // Counts the lines kept in the store, also after a failure, so it can be above 0 while
        // LineCount is 0.
        QTest::addColumn<int>("stored");
        QTest::addColumn<bool>("created");
        // The enum values travel as int because the columns are declared as int. The test casts
        // them back before the call.
        const int create = int(MissingHostFile::CreateEmpty),
                  strict = int(MissingHostFile::IsAnError);
        const QString two =
            QString::fromLatin1(CrLfLines({HistoryLine(u"A"_s), HistoryLine(u"B"_s)}));
        const QString cannotRead = u"を読み込めません"_s, cannotCreate = u"を作成できません"_s;
        using O = LoadOutcome;
        using R = LoadReason;
        // clang-format off
        QTest::newRow("nothing chosen")        << "none"    << "file"    << create << int(O::NothingChosen)  << int(R::None)         << ""         << ""       << 0     << false;
        QTest::newRow("loaded")                << two       << "file"    << create << int(O::Loaded)         << int(R::None)         << "history"  << ""       << 2     << false;
        // A missing host.dat is no failure under CreateEmpty: the load succeeds and reports that
        // it made the file. The same situation under IsAnError is the row "host.dat required".
        QTest::newRow("host.dat created")      << two       << "missing" << create << int(O::Loaded)         << int(R::None)         << "history"  << ""       << 2     << true;
        QTest::newRow("no such history")       << "missing" << "file"    << create << int(O::HistoryFailed)  << int(R::NoSuchFile)   << "history"  << MessageB << 0     << false;
        QTest::newRow("history is a folder")   << "folder"  << "file"    << create << int(O::HistoryFailed)  << int(R::NotAPlainFile) << "history" << MessageB << 0     << false;
        QTest::newRow("history is a pipe")     << "fifo"    << "file"    << create << int(O::HistoryFailed)  << int(R::NotAPlainFile) << "history" << MessageB << 0     << false;
        QTest::newRow("10,001 lines")          << "many"    << "file"    << create << int(O::HistoryFailed)  << int(R::TooManyLines) << "history"  << MessageB << 10000 << false;
        QTest::newRow("10,001st line long")    << "many long" << "file"  << create << int(O::HistoryFailed)  << int(R::TooManyLines) << "history"  << MessageB << 10000 << false;
        // The two lines before the 5 MiB one stay stored. The short line after it must not be
        // taken, which would leave a gap in the history.
        QTest::newRow("lines too long")        << "long"    << "file"    << create << int(O::HistoryFailed)  << int(R::LinesTooLong) << "history"  << MessageB << 2     << false;
        // The file opens and then fails on the first read, which tells a read error apart from a
        // failed open.
        QTest::newRow("read error")            << "proc"    << "file"    << create << int(O::HistoryFailed)  << int(R::ReadFailed)   << "history"  << MessageB << 0     << false;
        // From here on the history itself was read, so both lines remain stored and the failure
        // names host.dat instead.
        QTest::newRow("host.dat is a folder")  << two       << "folder"  << create << int(O::HostFileFailed) << int(R::NotAPlainFile) << "host.dat" << cannotRead << 2  << false;
        QTest::newRow("host.dat required")     << two       << "missing" << strict << int(O::HostFileFailed) << int(R::NoSuchFile)   << "host.dat" << cannotRead << 2   << false;
        QTest::newRow("host.dat uncreatable")  << two       << "nodir"   << create << int(O::HostFileFailed) << int(R::CreateFailed) << "host.dat" << cannotCreate << 2 << false;
        // clang-format on
    }
    void loadResults()
    {
        QFETCH(QString, history);
        QFETCH(QString, hostDat);
        QFETCH(int, missing);
        QFETCH(int, outcome);
        QFETCH(int, reason);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QFETCH(int, stored);
        QFETCH(bool, created);
        TestEnv env;
        AppState& s = *env.state;
        // What an earlier load of the two lines left behind.
        for (const QString& host : {HistoryLine(u"A"_s).left(20), HistoryLine(u"B"_s).left(20)})
            s.HostTable[s.HostTable.Add(host)].Class = 5;
        if (history == u"missing"_s)
            s.HistoryPath = env.dir.filePath(u"nothing.txt"_s);
        else if (history == u"folder"_s)
            s.HistoryPath = env.dir.path();
        else if (history == u"fifo"_s) {
            s.HistoryPath = env.dir.filePath(u"fifo"_s);
            // Opening a pipe for reading normally waits for a writer, and none comes here. A
            // loader that opened it that way would hang the test instead of reporting
            // NotAPlainFile.
            QCOMPARE(mkfifo(QFile::encodeName(s.HistoryPath).constData(), 0600), 0);
        } else if (history == u"many"_s)
            s.HistoryPath = env.WriteFile(u"history.txt"_s, ManyLines(MaxLines + 1));
        else if (history == u"many long"_s)
            s.HistoryPath = env.WriteFile(u"history.txt"_s,
                                          ManyLines(MaxLines) + QByteArray(5 << 20, 'x') + "\r\n");
        else if (history == u"long"_s)
            s.HistoryPath = env.WriteFile(u"history.txt"_s,
                                          ManyLines(2) + QByteArray(5 << 20, 'x') + "\r\nB\r\n");
        // Memory at address 0 is never mapped: reading it fails, though it is a plain file.
        else if (history == u"proc"_s)
            s.HistoryPath = u"/proc/self/mem"_s;
        else if (history != u"none"_s)
            s.HistoryPath = env.WriteFile(u"history.txt"_s, history.toLatin1());
        // Only B is listed, with class 4. B was seeded second and so sits in slot 1, which is the
        // slot checked at the end.
        if (hostDat == u"file"_s)
            env.WriteFile(u"host.dat"_s, HostFileLine(HistoryLine(u"B"_s).left(20), 4).toLatin1());
        else if (hostDat == u"folder"_s)
            QVERIFY(QDir(env.dir.path()).mkdir(u"host.dat"_s));
        else if (hostDat == u"nodir"_s)
            s.ProgramDir = env.dir.filePath(u"history.txt/sub"_s);
        // Asked for after ProgramDir may have been moved below history.txt, since the path follows
        // that folder. As history.txt is a plain file, nothing can be created there.
        const QString hostPath = HostFilePath(s);

        // The second argument decides what a missing host.dat means: create an empty one or fail.
        const LoadResult result = LoadHistoryFiles(s, MissingHostFile(missing));

        QCOMPARE(int(result.Outcome), outcome);
        QCOMPARE(int(result.Reason), reason);
        // Having nothing chosen counts as Ok too, because its reason is None.
        QCOMPARE(result.Ok(), reason == int(LoadReason::None));
        QCOMPARE(result.File, file == u"history"_s    ? s.HistoryPath
                              : file == u"host.dat"_s ? hostPath
                                                      : QString());
        QVERIFY2(message.isEmpty() ? result.Message.isEmpty() : result.Message.contains(message),
                 qPrintable(result.Message));
        if (file == u"host.dat"_s)
            QVERIFY2(result.Message.contains(hostPath), qPrintable(result.Message));
        QCOMPARE(result.LinesStored, stored);
        // LineCount is 0 in a fresh state and a failed history leaves it there. A failing host.dat
        // does not take the lines back, so the count is then the number stored.
        QCOMPARE(int(s.History.LineCount), outcome == int(LoadOutcome::HistoryFailed) ? 0 : stored);
        QCOMPARE(s.History.LineStore[0].isEmpty(), stored == 0);
        // With 10,000 lines stored the next index would be MaxLines, one past the range that the
        // other tests walk through.
        if (stored < MaxLines)
            QCOMPARE(s.History.LineStore[stored], QString());
        QCOMPARE(result.HostFileCreated, created);
        QCOMPARE(QFileInfo::exists(hostPath),
                 hostDat == u"file"_s || hostDat == u"folder"_s || created);
        // Class 4 needs a full success with a host.dat that already existed. In the other cases
        // the seeded 5 must have become 0, even when no history was chosen, so that no class
        // outlives the load that set it.
        QCOMPARE(ClassAt(s, 1), outcome == int(LoadOutcome::Loaded) && !created ? 4 : 0);
        // The result is told, never shown.
        QCOMPARE(env.msg.Texts(), QStringList());
        // A failing result must have a reason that can be put into words. Success needs none.
        QVERIFY(!LoadReasonText(result.Reason).isEmpty() || result.Ok());
    }

    void unreadableHistoryIsPermissionDenied()
    {
        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath = env.WriteFile(u"history.txt"_s, "A\r\n");
        // Leaves the file in place but without read permission, so the failure cannot be confused
        // with a missing file.
        QFile::setPermissions(s.HistoryPath, QFileDevice::WriteOwner);
        QFile probe(s.HistoryPath);
        // A privileged user opens the file all the same, and the expected failure could then not
        // happen.
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission");
        const LoadResult result = LoadHistoryFiles(s);
        QCOMPARE(result.Reason, LoadReason::PermissionDenied);
        // The message is the same as for a missing history, so the cause reaches the caller
        // through Reason and SystemText.
        QCOMPARE(result.Message, MessageB);
        QCOMPARE(LoadReasonText(result.Reason), u"permission denied"_s);
        QVERIFY(!result.SystemText.isEmpty());
    }

    void noFreeHandleGivesMessageA()
    {
        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), ManyLines(2));
        s.History.LineStore.fill(QStringLiteral("old"));
        s.History.LinesHeld = MaxLines;

        // The limit belongs to the whole process, so the old value is kept and put back before any
        // later test runs.
        rlimit old{};
        QVERIFY(getrlimit(RLIMIT_NOFILE, &old) == 0);
        std::vector<int> held;
        rlimit low = old;
        // Only the soft limit goes down. The hard limit stays as it was, so the old value can be
        // restored without privileges, and at most 64 opens use up the handles.
        low.rlim_cur = 64;
        QVERIFY(setrlimit(RLIMIT_NOFILE, &low) == 0);
        // Opens until the system refuses. That fills gaps among the low numbers too, so the load
        // below really finds no free handle.
        for (;;) {
            const int fd = ::open("/dev/null", O_RDONLY);
            if (fd < 0)
                break;
            held.push_back(fd);
        }
        LoadHistory(s);
        // The handles and the limit are given back before the first check, because a failed check
        // returns at once and would leave the later tests unable to open files.
        for (int fd : held)
            ::close(fd);
        setrlimit(RLIMIT_NOFILE, &old);

        // Running out of handles has a text of its own, starting with the path, and is not
        // reported as MessageB.
        QCOMPARE(
            env.msg.Texts(),
            QStringList{s.HistoryPath + QStringLiteral(u"のファイルまたはその内容が異常です")});
        // The old lines are gone although the file could not be opened, so the store is cleared
        // before or regardless of the open.
        QCOMPARE(s.History.LineStore[0], QString());
        QCOMPARE(s.History.LineCount, qint16(0));
    }

    void linesAndHosts_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        // Hosts are listed in the order of their first appearance, one time each.
        QTest::addColumn<QStringList>("hosts");
        const QString a = HistoryLine(QStringLiteral("AAA"));
        const QString b = HistoryLine(QStringLiteral("BBB"));
        const QString a20 = a.left(20), b20 = b.left(20);
        const QByteArray ab = a.toLatin1(), bb = b.toLatin1();
        // 1 << 20 is 1,048,576 characters, far above one read of the loader and still below the
        // limit for all the text.
        const QString mb = QString(1 << 20, u'x');
        const QString nul = QStringLiteral("A") + QChar(u'\0') + QStringLiteral("B");
        // clang-format off
        QTest::newRow("CR LF")              << ab + "\r\n" + bb + "\r\n" << QStringList{a, b}     << QStringList{a20, b20};
        QTest::newRow("CR alone")           << ab + "\r" + bb + "\r"     << QStringList{a, b}     << QStringList{a20, b20};
        QTest::newRow("LF alone")           << ab + "\n" + bb + "\n"     << QStringList{a, b}     << QStringList{a20, b20};
        QTest::newRow("mixed ends")         << ab + "\n" + bb + "\r\n" + ab + "\r" << QStringList{a, b, a} << QStringList{a20, b20};
        QTest::newRow("no final end")       << ab + "\r\n" + bb          << QStringList{a, b}     << QStringList{a20, b20};
        // The blank line is stored and counted, giving two lines. It is the last one, so no
        // message about skipped lines follows.
        QTest::newRow("blank last line")    << ab + "\r\n\r\n"           << QStringList{a, u""_s}    << QStringList{a20};
        QTest::newRow("only a line end")    << QByteArray("\r\n")        << QStringList{u""_s}       << QStringList();
        QTest::newRow("LF then CR")         << QByteArray("a\n\rb")      << QStringList{u"a"_s, u""_s, u"b"_s} << QStringList{u"a"_s, u"b"_s};
        QTest::newRow("empty line no host") << "\r\n" + ab + "\r\n"      << QStringList{u""_s, a}    << QStringList{a20};
        // A line shorter than 20 characters is the host's name as a whole, so "ab" and "abc" are
        // two hosts.
        QTest::newRow("short lines")        << QByteArray("ab\r\nabc\r\nab\r\n") << QStringList{u"ab"_s, u"abc"_s, u"ab"_s} << QStringList{u"ab"_s, u"abc"_s};
        QTest::newRow("same host once")     << ab + "\r\n" + ab + "\r\n" << QStringList{a, a}     << QStringList{a20};
        // The six bytes decode to three characters, and 17 of the z's complete the 20. The name is
        // cut by characters, not by bytes, so no pair can be torn apart.
        QTest::newRow("double-byte name")   << QByteArray::fromHex("837a83588367") + QByteArray(20, 'z') + "\r\n"
                                            << QStringList{QStringLiteral(u"ホスト") + QString(20, u'z')}
                                            << QStringList{QStringLiteral(u"ホスト") + QString(17, u'z')};
        // Bytes that CP932 leaves undefined keep characters of their own (core/Cp932.h).
        QTest::newRow("undefined bytes")    << QByteArray("\xff\xfd" "AB\r\nC") << QStringList{u"\uF8F3\uF8F1AB"_s, u"C"_s} << QStringList{u"\uF8F3\uF8F1AB"_s, u"C"_s};
        // The lead byte must not swallow the CR as its second half. It becomes a character of its
        // own and the line still ends there.
        QTest::newRow("lead byte at end")   << QByteArray("A\x82\r\nB")  << QStringList{u"A\uF782"_s, u"B"_s} << QStringList{u"A\uF782"_s, u"B"_s};
        QTest::newRow("control bytes")      << QByteArray("\x1a\x1c\x7f" "A") << QStringList{u"\x1a\x1c\x7f" "A"_s} << QStringList{u"\x1a\x1c\x7f" "A"_s};
        // The length is given because a QByteArray built from a plain C string stops at the first
        // NUL.
        QTest::newRow("NUL bytes")          << QByteArray("A\0B\r\n", 5) << QStringList{nul}      << QStringList{nul};
        // The loader reads 64 KiB at a time: characters and line ends split between two reads.
        QTest::newRow("split double-byte")  << QByteArray(65535, 'x') + QByteArray::fromHex("837a") + "\r\nB"
                                            << QStringList{QString(65535, u'x') + u"ホ"_s, u"B"_s}
                                            << QStringList{QString(20, u'x'), u"B"_s};
        // The CR is byte 65,536, the last of the first read, and the LF opens the second. The
        // loader has to remember the CR, or the LF would count as another line end and add a blank
        // line.
        QTest::newRow("split CR LF")        << QByteArray(65535, 'x') + "\r\nB"
                                            << QStringList{QString(65535, u'x'), u"B"_s}
                                            << QStringList{QString(20, u'x'), u"B"_s};
        // Here the file ends after a lead byte. The byte held back for its partner must still come
        // out as a character.
        QTest::newRow("lead byte last")     << QByteArray("A\r\nB\x83") << QStringList{u"A"_s, u"B\uF783"_s} << QStringList{u"A"_s, u"B\uF783"_s};
        // A long line is stored whole, while its host is cut to 20 characters.
        QTest::newRow("1 MB line")          << mb.toLatin1() + "\r\nB"   << QStringList{mb, u"B"_s}  << QStringList{mb.left(20), u"B"_s};
        // clang-format on
    }
    void linesAndHosts()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        QFETCH(QStringList, hosts);
        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), content);
        LoadHistory(s);
        // A blank line with lines after it is told, once: they count in no month.
        QStringList told;
        // The condition leaves out the last line, since a blank one there has nothing after it to
        // lose.
        for (int i = 0; i + 1 < lines.size(); ++i)
            if (lines[i].isEmpty()) {
                told << u"履歴ファイルの %1 行目が空行のため、それ以降の行は集計されません"_s.arg(
                    i + 1);
                // Stops at the first blank line: later ones bring no second message.
                break;
            }
        QCOMPARE(env.msg.Texts(), told);
        QCOMPARE(int(s.History.LineCount), lines.size());
        QCOMPARE(StoredLines(s, lines.size()), lines);
        // The entry behind the last line must be empty, so the stored text ends where the count
        // says.
        QCOMPARE(s.History.LineStore[lines.size()], QString());
        QCOMPARE(UsedHosts(s), hosts);

        // The same bytes from memory (the fuzzers' way in) load the same.
        TestEnv memory;
        // The second buffer has no bytes and plays an empty host.dat.
        QBuffer history(&content), hostDat;
        QVERIFY(history.open(QIODevice::ReadOnly) && hostDat.open(QIODevice::ReadOnly));
        QVERIFY(LoadHistoryDevices(*memory.state, history, hostDat).Ok());
        // Compared with the state loaded from disk, so the two ways in cannot drift apart.
        QCOMPARE(memory.state->History.LineCount, s.History.LineCount);
        QCOMPARE(StoredLines(*memory.state, lines.size()), lines);
        QCOMPARE(UsedHosts(*memory.state), hosts);
    }

    // The 4,194,304 characters are what all the lines hold together: several long
    // lines stop the load as one longer line does.
    void textLimitCountsEveryLine_data()
    {
        QTest::addColumn<QList<int>>("lengths");
        QTest::addColumn<int>("stored"); // -1: loaded
        // third is 1,398,101, and three times that is one short of the limit. The last line is
        // therefore written as limit - 2 * third, which reaches 4,194,304 exactly.
        const int limit = 4 * 1024 * 1024, half = limit / 2, third = limit / 3;
        const int mib25 = 5 << 19; // 2.5 MiB
        // clang-format off
        QTest::newRow("two halves")          << QList<int>{half, half}                    << -1;
        QTest::newRow("three thirds")        << QList<int>{third, third, limit - 2 * third} << -1;
        // The row before it, with two exact halves, loads although the file also holds line ends,
        // so those do not count. One character more fails and keeps just the first line.
        QTest::newRow("one over, two lines") << QList<int>{half, half + 1}                << 1;
        QTest::newRow("one over, 3 lines")   << QList<int>{third, third, limit - 2 * third + 1} << 2;
        // Each line of 2,621,440 characters fits alone, but two make 5,242,880. A limit applied
        // line by line would let this through.
        QTest::newRow("two of 2.5 MiB")      << QList<int>{mib25, mib25}                  << 1;
        QTest::newRow("three of 2.5 MiB")    << QList<int>{mib25, mib25, mib25}           << 1;
        // The first two lines use up the limit exactly and are kept. A third line of one character
        // is then already too much.
        QTest::newRow("short after limit")   << QList<int>{half, half, 1}                 << 2;
        // clang-format on
    }
    void textLimitCountsEveryLine()
    {
        QFETCH(QList<int>, lengths);
        QFETCH(int, stored);
        TestEnv env;
        AppState& s = *env.state;
        QByteArray bytes;
        for (int i = 0; i < lengths.size(); ++i)
            bytes += QByteArray(lengths[i], char('a' + i)) + "\r\n";
        s.HistoryPath = env.WriteFile(u"history.txt"_s, bytes);
        const LoadResult result = LoadHistoryFiles(s);
        if (stored < 0) {
            QCOMPARE(result.Reason, LoadReason::None);
            QCOMPARE(int(s.History.LineCount), lengths.size());
            QCOMPARE(s.History.LineStore[lengths.size() - 1].size(), lengths.back());
            return;
        }
        QCOMPARE(result.Outcome, LoadOutcome::HistoryFailed);
        QCOMPARE(result.Reason, LoadReason::LinesTooLong);
        QCOMPARE(result.Message, MessageB);
        QCOMPARE(result.LinesStored, stored);
        // The last line that fitted is stored at full length, and the entry after it is empty: the
        // line that crosses the limit is dropped whole, not cut to fit.
        QCOMPARE(s.History.LineStore[stored - 1].size(), lengths[stored - 1]);
        QCOMPARE(s.History.LineStore[stored], QString());
        QCOMPARE(int(s.History.LineCount), 0);
    }

    void hundredAndFirstHostIsNotRecorded()
    {
        TestEnv env;
        AppState& s = *env.state;
        QStringList lines;
        // Makes one host more than there are slots. The number is padded to three digits, so all
        // the names have the same length and differ within the first 20 characters.
        for (int i = 0; i < HostSlots + 1; ++i)
            lines << HistoryLine(QStringLiteral("HOST%1").arg(i, 3, 10, QChar(u'0')));
        // The host without a slot comes a second time, to show that meeting it again neither finds
        // nor takes a place.
        lines << lines.back();
        s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), CrLfLines(lines));
        LoadHistory(s);
        // A full table does not stop the load: the lines of the surplus host are stored and
        // counted like the others.
        QCOMPARE(int(s.History.LineCount), lines.size());
        QCOMPARE(StoredLines(s, lines.size()), lines);
        const QStringList hosts = UsedHosts(s);
        QCOMPARE(hosts.size(), HostSlots);
        QCOMPARE(hosts.back(), lines[HostSlots - 1].left(20));
        QVERIFY(!hosts.contains(lines[HostSlots].left(20)));
    }

    void secondLoadKeepsEarlierHosts()
    {
        TestEnv env;
        AppState& s = *env.state;
        const QString a = HistoryLine(QStringLiteral("AAA")),
                      b = HistoryLine(QStringLiteral("BBB"));
        // The first history has more lines than the second, so leftovers of the first would be
        // seen behind the single line of the second.
        s.HistoryPath = env.WriteFile(QStringLiteral("one.txt"), CrLfLines({a, a, a}));
        LoadHistory(s);
        s.HistoryPath = env.WriteFile(QStringLiteral("two.txt"), CrLfLines({b}));
        LoadHistory(s);
        // Hosts add up over the loads and keep their order, while the lines are those of the last
        // load alone.
        QCOMPARE(UsedHosts(s), (QStringList{a.left(20), b.left(20)}));
        QCOMPARE(int(s.History.LineCount), 1);
        QCOMPARE(s.History.LineStore[0], b);
        QCOMPARE(s.History.LineStore[1], QString());
    }

    // A load that fails after storing lines leaves them for the next load to
    // clear, whatever LineCount says.
    void nextLoadClearsTheLinesOfAFailedOne()
    {
        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath = env.WriteFile(QStringLiteral("many.txt"), ManyLines(MaxLines + 1));
        LoadHistory(s);
        QCOMPARE(env.msg.Texts(), QStringList{MessageB});
        QCOMPARE(int(s.History.LineCount), 0);
        // Makes sure the premise holds: the store is full to its last entry while LineCount says
        // 0. Clearing by LineCount would therefore clear nothing.
        QVERIFY(!s.History.LineStore[MaxLines - 1].isEmpty());

        const QString b = HistoryLine(QStringLiteral("BBB"));
        s.HistoryPath = env.WriteFile(QStringLiteral("one.txt"), CrLfLines({b}));
        LoadHistory(s);
        QCOMPARE(int(s.History.LineCount), 1);
        QCOMPARE(s.History.LineStore[0], b);
        // Goes through the entire store, because any of the 9,999 other entries could still hold a
        // line of the failed load.
        for (int i = 1; i < MaxLines; ++i)
            QVERIFY2(s.History.LineStore[size_t(i)].isEmpty(), qPrintable(QString::number(i)));
    }

    void hostFileReader_data()
    {
        QTest::addColumn<QByteArray>("content");
        // One class for each name in the test's list. A is in it twice and shares one slot, so the
        // fifth number equals the first.
        QTest::addColumn<QList<int>>("classes");
        // Slots: A (20 columns), B (20 columns), 1 + 19 blanks, "SHORT", A again.
        // clang-format off
        QTest::newRow("writer layout")      << QByteArray("A                           |3\r\n") << QList<int>{3, 0, 0, 0, 3};
        QTest::newRow("later line wins")    << QByteArray("A                           |3\r\nA                   |5\r\n") << QList<int>{5, 0, 0, 0, 5};
        // A line without a bar takes its class from its first character. The host named "1" gets
        // class 1 that way, and for A the character is no digit, which gives 0.
        QTest::newRow("no bar first char")  << QByteArray("1                   \r\nA                   \r\n") << QList<int>{0, 0, 1, 0, 0};
        QTest::newRow("non-digit class")    << QByteArray("B                   |x\r\n") << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("bar at the end")     << QByteArray("B                   |\r\n") << QList<int>{0, 0, 0, 0, 0};
        // The digit after the first bar counts, so the class is 4 and the rest of the line is
        // ignored.
        QTest::newRow("first bar counts")   << QByteArray("B                   |4|6\r\n") << QList<int>{0, 4, 0, 0, 0};
        // The reader keeps a digit that is not a tariff class. Such classes are reported
        // elsewhere, as with UnratedHost above, and not changed here.
        QTest::newRow("class 9 kept")       << QByteArray("B                   |9\r\n") << QList<int>{0, 9, 0, 0, 0};
        // The first 20 characters alone are the name. Text between them and the bar has no effect.
        QTest::newRow("rest of line free")  << QByteArray("B                   anything|7\r\n") << QList<int>{0, 7, 0, 0, 0};
        QTest::newRow("unknown name")       << QByteArray("C                   |2\r\n") << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("short name padded")  << QByteArray("SHORT         |4\r\n") << QList<int>{0, 0, 0, 4, 0};
        // Blanks after a short name are padding, so one, thirty or none at all lead to the same
        // host.
        QTest::newRow("short name, 1 blank") << QByteArray("SHORT |5\r\n") << QList<int>{0, 0, 0, 5, 0};
        QTest::newRow("short name, no blank") << QByteArray("SHORT|6\r\n") << QList<int>{0, 0, 0, 6, 0};
        QTest::newRow("short name, 30 blanks") << QByteArray("SHORT                              |7\r\n") << QList<int>{0, 0, 0, 7, 0};
        QTest::newRow("short name and more") << QByteArray("SHORTER       |4\r\n") << QList<int>{0, 0, 0, 0, 0};
        // A TAB is no padding. The name then differs from SHORT and the line matches nothing.
        QTest::newRow("short name and TAB") << QByteArray("SHORT\t|4\r\n") << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("short name cut")     << QByteArray("SHOR          |4\r\n") << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("blanks before name") << QByteArray(" SHORT        |4\r\n") << QList<int>{0, 0, 0, 0, 0};
        // The tolerance for missing blanks holds for short names only. This host is A with 19
        // blanks, and "A" alone does not name it.
        QTest::newRow("20 columns not cut") << QByteArray("A|3\r\n") << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("short name exact")   << QByteArray("SHORT\r\n") << QList<int>{0, 0, 0, 0, 0};
        QTest::newRow("LF line ends")       << QByteArray("A                   |1\nB                   |2\n") << QList<int>{1, 2, 0, 0, 1};
        QTest::newRow("no final line end")  << QByteArray("B                   |8") << QList<int>{0, 8, 0, 0, 0};
        QTest::newRow("empty file")         << QByteArray() << QList<int>{0, 0, 0, 0, 0};
        // clang-format on
    }
    void hostFileReader()
    {
        QFETCH(QByteArray, content);
        QFETCH(QList<int>, classes);
        TestEnv env;
        AppState& s = *env.state;
        const QStringList names{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("1"),
                                QStringLiteral("SHORT"), QStringLiteral("A")};
        // A name holds one slot: the second "A" is the first one's host.
        QStringList hosts;
        // SHORT keeps its five characters, and the other names are filled up to the full 20, as
        // they would be when cut from a long history line.
        for (const QString& name : names)
            hosts << (name == QStringLiteral("SHORT") ? name : name.leftJustified(20));
        for (const QString& host : hosts)
            s.HostTable.Add(host);
        QCOMPARE(s.HostTable.Count(), 4);
        // Looks the classes up by name and not by slot number, so the five names can be compared
        // although there are four slots.
        const auto classesByName = [&] {
            QList<int> got;
            for (const QString& host : hosts)
                got << s.HostTable[s.HostTable.SlotOf(host)].Class;
            return got;
        };
        env.WriteFile(QStringLiteral("host.dat"), content);
        ReadHostFile(s);
        QCOMPARE(classesByName(), classes);
        QCOMPARE(env.msg.Texts(), QStringList());

        // The same bytes from memory give the same classes.
        for (Host& h : s.HostTable)
            h.Class = 0;
        // The classes were set to 0 just before, so the comparison below can succeed only through
        // this second read.
        QBuffer file(&content);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(ReadHostClasses(s, file).Ok());
        QCOMPARE(classesByName(), classes);
    }

    void hostsKeepTheirClassesThroughHostDat_data()
    {
        QTest::addColumn<QStringList>("names");
        const QString nifty = u"NIFTY"_s;
        const QString fifteen = u"ABCDEFGHIJKLMNO"_s;
        // clang-format off
        QTest::newRow("short and 20 columns")   << QStringList{nifty, u"PC-VAN  TOKYO 99 ABC"_s};
        // The two names differ in trailing blanks alone and are separate hosts. HostFileLine sets
        // the bar at column 15 for one and 29 for the other, so their lines differ, and reading
        // must not give both the same class. The next row swaps the slots, so the order cannot
        // decide it.
        QTest::newRow("short, then padded")     << QStringList{nifty, nifty.leftJustified(20)};
        QTest::newRow("padded, then short")     << QStringList{nifty.leftJustified(20), nifty};
        QTest::newRow("13 columns")             << QStringList{fifteen.left(13), fifteen.left(13).leftJustified(20)};
        QTest::newRow("15 columns")             << QStringList{fifteen, u"B"_s};
        // A blank at the end of a short name belongs to the name, although in host.dat it looks
        // like padding.
        QTest::newRow("trailing blank")         << QStringList{u"AB "_s, u"CD"_s};
        QTest::newRow("double-byte")            << QStringList{u"ホスト"_s, u"ホスト名"_s};
        QTest::newRow("one column")             << QStringList{u"A"_s, u"B"_s, u"C"_s};
        // clang-format on
    }
    void hostsKeepTheirClassesThroughHostDat()
    {
        QFETCH(QStringList, names);
        TestEnv env;
        AppState& s = *env.state;
        for (int i = 0; i < names.size(); ++i)
            s.HostTable[s.HostTable.Add(names[i])].Class = qint16(i + 1);
        // The classes run 1, 2, 3 and so on, so hosts that swap or share a class on the way
        // through the file are noticed.
        const QList<qint16> classes = HostClasses(s);
        QCOMPARE(classes.size(), names.size());
        // An empty string means that the save succeeded. A failure returns its message.
        QCOMPARE(SaveHostFile(s), QString());
        for (Host& h : s.HostTable)
            h.Class = 0;
        ReadHostFile(s);
        QCOMPARE(HostClasses(s), classes);
        QCOMPARE(env.msg.Texts(), QStringList());
    }

    // Hosts whose names differ only in bytes that CP932 leaves undefined stay
    // apart, and host.dat gives each its own class back with its own bytes.
    void hostsDifferingInUndefinedBytesKeepTheirClasses_data()
    {
        QTest::addColumn<QList<QByteArray>>("hosts");
        using L = QList<QByteArray>;
        // clang-format off
        QTest::newRow("0x80 and 0x7F")         << L{"X\x80", "X\x7f", "X\x1a"};
        QTest::newRow("0xA0 and 0x1C")         << L{"X\xa0", "X\x1c", "X"};
        QTest::newRow("0xFD, 0xFE, 0xFF")      << L{"X\xfd", "X\xfe", "X\xff"};
        QTest::newRow("lead bytes, bad trail") << L{"X\x81 Y", "X\x82 Y", "X\xfc Y"};
        QTest::newRow("lead byte, control")    << L{"X\x81\x7f", "X\x81\x1c", "X\x81\x1a"};
        QTest::newRow("undefined pairs")       << L{"X\x85\x40", "X\x86\x40", "X\xfc\xfc"};
        // The lead byte is the twentieth character, so no blank separates it from the rest of the
        // history line. Pairing it with the byte that follows would change the name.
        QTest::newRow("lead byte ends name")   << L{QByteArray(19, 'X') + "\x81", QByteArray(19, 'X') + "\x82"};
        QTest::newRow("lead byte, other pair") << L{"X\xee\xee\x46", "X\xee\xee\x47"};
        // clang-format on
    }
    void hostsDifferingInUndefinedBytesKeepTheirClasses()
    {
        QFETCH(QList<QByteArray>, hosts);
        TestEnv env;
        AppState& s = *env.state;
        QByteArray history;
        // What an ordinary history line holds after the name, so that each test line differs from
        // a real one in the name only.
        const QByteArray rest = HistoryLine(u"H"_s).mid(HostNameLength).toLatin1();
        for (const QByteArray& host : hosts)
            history +=
                host + QByteArray(HostNameLength - DecodeCp932(host).size(), ' ') + rest + "\r\n";
        s.HistoryPath = env.WriteFile(u"history.txt"_s, history);
        LoadHistory(s);
        // Fewer slots than hosts would mean that two different byte sequences were decoded to the
        // same name.
        QCOMPARE(UsedHosts(s).size(), hosts.size());
        for (int i = 0; i < hosts.size(); ++i)
            s.HostTable[i].Class = qint16(i + 1);
        const QList<qint16> classes = HostClasses(s);
        QCOMPARE(SaveHostFile(s), QString());
        // Looks at the raw bytes on disk: the undefined ones must be written as they came and not
        // replaced by a substitute character.
        const QByteArray written = env.ReadFile(u"host.dat"_s);
        for (const QByteArray& host : hosts)
            QVERIFY2(written.contains(host), written.toHex(' ').constData());

        // A load resets the classes first, so matching values afterwards must have come from the
        // saved host.dat.
        LoadHistory(s);
        QCOMPARE(HostClasses(s), classes);
        QCOMPARE(env.msg.Texts(), QStringList());
    }

    void hostFileFoundWhateverItsCase_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("host.dat") << QStringLiteral("host.dat");
        QTest::newRow("HOST.dat") << QStringLiteral("HOST.dat");
        QTest::newRow("HOST.DAT") << QStringLiteral("HOST.DAT");
        QTest::newRow("Host.Dat") << QStringLiteral("Host.Dat");
    }
    void hostFileFoundWhateverItsCase()
    {
        QFETCH(QString, name);
        TestEnv env;
        AppState& s = *env.state;
        const QString a = QString(u'A').leftJustified(20);
        s.HostTable.Add(a);
        // The file is written under the row's spelling, while the reader is given no name and has
        // to find it.
        env.WriteFile(name, HostFileLine(a, 4).toLatin1() + "\r\n");
        ReadHostFile(s);
        QCOMPARE(s.HostTable[0].Class, qint16(4));

        s.HostTable[0].Class = 6;
        QCOMPARE(SaveHostFile(s), QString());
        // The save must go to the file that was found. A new "host.dat" beside "HOST.DAT" would
        // appear in this list as a second entry and leave two files with different classes.
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files), QStringList{name});
        QCOMPARE(env.ReadFile(name), HostFileLine(a, 6).toLatin1() + "\r\n");
    }

    void missingHostFileIsCreatedEmpty()
    {
        TestEnv env;
        AppState& s = *env.state;
        // The class is stale on purpose. The new file is empty and says nothing about A, so it
        // must fall to 0.
        s.HostTable[s.HostTable.Add(QStringLiteral("A"))].Class = 3;
        s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), "A\r\n");
        LoadHistory(s);
        QCOMPARE(s.HostTable[0].Class, qint16(0));
        QVERIFY(QFile::exists(env.dir.filePath(QStringLiteral("host.dat"))));
        QCOMPARE(env.ReadFile(QStringLiteral("host.dat")), QByteArray());
        QCOMPARE(env.msg.Texts(), QStringList());
    }

    void hostFileNeitherReadableNorCreatable_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("host.dat is a folder") << "folder" << QStringLiteral(u"を読み込めません");
        QTest::newRow("program folder missing") << "nodir" << QStringLiteral(u"を作成できません");
    }
    void hostFileNeitherReadableNorCreatable()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), "A\r\nB\r\n");
        if (kind == QStringLiteral("folder")) {
            QVERIFY(QDir(env.dir.path()).mkdir(QStringLiteral("host.dat")));
        } else {
            // Below a plain file no folder can be made, whoever runs this.
            env.WriteFile(QStringLiteral("plain"), "x");
            // The folder named here can be neither opened nor made, so creating host.dat fails
            // where in the other row reading it fails.
            s.ProgramDir = env.dir.filePath(QStringLiteral("plain/sub"));
        }
        // What an earlier load of the same lines left behind.
        for (const QString& host : {u"A"_s, u"B"_s})
            s.HostTable[s.HostTable.Add(host)].Class = 5;
        LoadHistory(s);
        const QString path = HostFilePath(s);
        // One message for the whole load, naming the path and what could not be done with it.
        QCOMPARE(env.msg.Texts().size(), 1);
        QVERIFY2(env.msg.Texts()[0].contains(path) && env.msg.Texts()[0].contains(reason),
                 qPrintable(env.msg.Texts()[0]));
        // The history was read before host.dat failed, so its lines and hosts stay usable.
        QCOMPARE(int(s.History.LineCount), 2);
        QCOMPARE(UsedHosts(s), (QStringList{u"A"_s, u"B"_s}));
        // The seeded 5 must not survive. Old classes beside a failed host.dat would look as if
        // they had been read from it.
        for (const Host& h : s.HostTable)
            QCOMPARE(h.Class, qint16(0));
    }

    void unreadableHostFileIsNotTruncated()
    {
        TestEnv env;
        AppState& s = *env.state;
        const QString path =
            env.WriteFile(QStringLiteral("host.dat"), "A                   |3\r\n");
        // Writing stays allowed, so a reader that took "cannot open" for "missing" would succeed
        // in creating an empty file and wipe out the classes.
        QFile::setPermissions(path, QFileDevice::WriteOwner);
        QFile probe(path);
        if (probe.open(QIODevice::ReadOnly))
            QSKIP("this user reads files without read permission");
        s.HostTable.Add(QString(u'A').leftJustified(20));
        ReadHostFile(s);
        // Read permission comes back first, since the check itself has to read the file.
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(env.ReadFile(QStringLiteral("host.dat")),
                 QByteArray("A                   |3\r\n"));
        QCOMPARE(env.msg.Texts().size(), 1);
    }

    void hostFileLineLayout_data()
    {
        QTest::addColumn<int>("nameLength");
        QTest::addColumn<int>("hostClass");
        // Counted from 1. The name is filled with at least one blank up to a multiple of 14, and
        // the bar follows: 13 characters end at 14 and put it at column 15.
        QTest::addColumn<int>("barColumn");
        // clang-format off
        QTest::newRow("empty name")  << 0  << 0 << 15;
        QTest::newRow("1 column")    << 1  << 1 << 15;
        QTest::newRow("13 columns")  << 13 << 2 << 15;
        // With 14 characters there is no room for a blank before column 15, so the padding runs on
        // to 28 and the bar moves to 29. The same step comes again at 28, leading to 43.
        QTest::newRow("14 columns")  << 14 << 3 << 29;
        QTest::newRow("15 columns")  << 15 << 4 << 29;
        QTest::newRow("20 columns")  << 20 << 6 << 29;
        QTest::newRow("27 columns")  << 27 << 9 << 29;
        QTest::newRow("28 columns")  << 28 << 0 << 43;
        QTest::newRow("29 columns")  << 29 << 0 << 43;
        // clang-format on
    }
    void hostFileLineLayout()
    {
        QFETCH(int, nameLength);
        QFETCH(int, hostClass);
        QFETCH(int, barColumn);
        const QString name(nameLength, u'n');
        const QString line = HostFileLine(name, hostClass);
        // The blanks fill the columns between name and bar: for 20 characters that is 29 - 1 - 20
        // = 8.
        QCOMPARE(line, name + QString(barColumn - 1 - nameLength, u' ') + u'|' +
                           QString::number(hostClass));
    }

    void saveHostFileBytes()
    {
        TestEnv env;
        AppState& s = *env.state;
        // The second name has four double-byte characters and 16 digits, which is 20 characters
        // but 24 bytes. It shows whether the padding counts characters or bytes.
        const QString names[] = {QStringLiteral("NIFTY-SERVE  TOKYO  "),
                                 QStringLiteral(u"ホスト名") + QString(16, u'2'),
                                 QStringLiteral("short")};
        const qint16 classes[] = {1, 6, 0};
        for (size_t i = 0; i < std::size(names); ++i)
            s.HostTable[s.HostTable.Add(names[i])].Class = classes[i];
        // An empty name holds no slot, so it is never written.
        QCOMPARE(s.HostTable.Add(QString()), -1);
        QCOMPARE(SaveHostFile(s), QString());
        // Both 20-character names get eight blanks up to column 28, whatever their length in
        // bytes. The lines follow the order of the slots, and a host of class 0 is written too.
        const QByteArray expected = QByteArray("NIFTY-SERVE  TOKYO          |1\r\n") +
                                    QByteArray::fromHex("837a8358836796bc") +
                                    QByteArray("2222222222222222        |6\r\n") +
                                    QByteArray("short         |0\r\n");
        QCOMPARE(env.ReadFile(QStringLiteral("host.dat")), expected);
    }

    void savedClassesReadBack()
    {
        TestEnv env;
        AppState& s = *env.state;
        QStringList lines;
        for (int i = 0; i < 10; ++i)
            lines << HistoryLine(QStringLiteral("HOST%1").arg(i));
        s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), CrLfLines(lines));
        LoadHistory(s);
        // The classes run from 9 down to 0, against the order of the slots, so a class that was
        // mixed up with its index would be noticed.
        for (int i = 0; i < 10; ++i)
            s.HostTable[i].Class = qint16(9 - i);
        QCOMPARE(SaveHostFile(s), QString());
        LoadHistory(s);
        for (int i = 0; i < 10; ++i)
            QCOMPARE(s.HostTable[i].Class, qint16(9 - i));
    }

    void writeFully_data()
    {
        QTest::addColumn<int>("limit");
        // Chooses how the device behaves at its limit: refusing the write, or taking fewer bytes
        // than offered. WriteFully has to report false in both cases.
        QTest::addColumn<bool>("shortWrites");
        QTest::addColumn<bool>("result");
        // clang-format off
        QTest::newRow("takes all")             << 1000 << false << true;
        QTest::newRow("fails at once")         << 0    << false << false;
        QTest::newRow("fails after 10 bytes")  << 10   << false << false;
        QTest::newRow("stops after 10 bytes")  << 10   << true  << false;
        // clang-format on
    }
    void writeFully()
    {
        QFETCH(int, limit);
        QFETCH(bool, shortWrites);
        QFETCH(bool, result);
        FailDevice device(limit, shortWrites);
        const QByteArray bytes(100, 'b');
        QCOMPARE(WriteFully(device, bytes), result);
        // left() returns the whole array when the limit is above its 100 bytes, so the one check
        // also fits the row that takes everything.
        QCOMPARE(device.Written(), bytes.left(limit));
    }

    void failedSaveKeepsOldFile()
    {
        TestEnv env;
        AppState& s = *env.state;
        const QByteArray old = "OLD                         |1\r\n";
        env.WriteFile(QStringLiteral("host.dat"), old);
        s.HostTable[s.HostTable.Add(QStringLiteral("NEW"))].Class = 2;
        // The disk fills up halfway through: the device takes part of the bytes.
        const QString message = SaveHostFile(s, [](QIODevice& device, QByteArrayView bytes) {
            FailDevice limit(bytes.size() / 2, true);
            WriteFully(limit, bytes);
            // Half of the bytes really reach the file being saved. A save that wrote straight into
            // host.dat would now have destroyed the old content.
            device.write(limit.Written());
            // Tells SaveHostFile that the write failed, so it must not put the half-written bytes
            // in place of the old file.
            return false;
        });
        QVERIFY(message.contains(HostFilePath(s)));
        QCOMPARE(env.ReadFile(QStringLiteral("host.dat")), old);
        // Hidden files are listed too, so a temporary file left over from the failed save would be
        // found.
        QCOMPARE(QDir(env.dir.path()).entryList(QDir::Files | QDir::Hidden),
                 (QStringList{u"host.dat"_s}));
    }

    void saveWithoutFolderIsReported()
    {
        TestEnv env;
        AppState& s = *env.state;
        env.WriteFile(QStringLiteral("plain"), "x");
        s.ProgramDir = env.dir.filePath(QStringLiteral("plain/sub"));
        s.HostTable.Add(QStringLiteral("NEW"));
        const QString message = SaveHostFile(s);
        QVERIFY2(message.contains(HostFilePath(s)), qPrintable(message));
        // The failed attempt must not touch the plain file that stands where a folder was
        // expected.
        QCOMPARE(env.ReadFile(QStringLiteral("plain")), QByteArray("x"));
    }

    void saveIntoReadOnlyFolderKeepsOldFile()
    {
        TestEnv env;
        AppState& s = *env.state;
        const QByteArray old = "OLD                         |1\r\n";
        env.WriteFile(QStringLiteral("host.dat"), old);
        QFile::remove(env.dir.filePath(QStringLiteral("settings.ini")));
        s.HostTable.Add(QStringLiteral("NEW"));
        const bool readOnly = MakeReadOnly(env.dir.path());
        // The save runs only if the folder really refuses new files. Otherwise it would succeed
        // and prove nothing.
        const QString message = readOnly ? SaveHostFile(s) : QString();
        // Comes before the skip and the checks, as each of them can leave the test and the folder
        // must be writable again by then.
        MakeWritable(env.dir.path());
        if (!readOnly)
            QSKIP("this user writes into read-only folders");
        QVERIFY(message.contains(HostFilePath(s)));
        // The old file could itself still be writable, but a save that cannot finish has to leave
        // its bytes alone.
        QCOMPARE(env.ReadFile(QStringLiteral("host.dat")), old);
    }
};

// Supplies a main without a GUI application, so the tests need no display. The moc include below
// is required because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestHistory)
#include "test_history.moc"
