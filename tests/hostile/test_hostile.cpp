// SPDX-License-Identifier: GPL-3.0-or-later
// Bad input through the real loader, the monthly summary and the report
// command: what the user gets, and that nothing on disk is lost.

#include "HostileSupport.h"
#include "core/CoreTestSupport.h"
#include "core/Cp932.h"
#include "core/History.h"
#include "core/HostFile.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "core/TextFile.h"
#include "report/Report.h"
#include "tally/TariffSetting.h"
#include "views/Daily.h"

#include <QTest>
#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Stands for a history that could not be read in full. It holds neither of the phrases CheckViews
// looks for, so a load that shows it counts as not clean.
const QString MessageB = u"通信履歴ファイルが設定されていません：エラー"_s;
// Three empty cells follow the text, so the row still has four cells. CheckViews compares the
// first grid row with it to tell an empty month from one with class rows.
const QString NoData = u"   該当データがありません|||"_s;
// The row for a single 30 minute connection of a class 1 host, at 240 yen. The other expected
// figures build on it: 10000 such lines make 2,400,000 yen.
const QString Road1 = u"NIfty-serve ROAD 1,2|30分00秒|240(240)|1(1)"_s;

// The name carries twelve leading spaces, the same padding TsvRows puts before the report's
// totals; the two have to change together.
QString Totals(const QString& time, const QString& yen, const QString& count)
{
    return u"            合計|"_s + time + u'|' + yen + u'|' + count;
}

// The fee and the count stay empty, since a host without a class is not priced. Its time still
// goes into the totals, its connection does not go into their count.
QString Unset(const QString& time)
{
    return u"（未設定）|"_s + time + u"||"_s;
}

// The line end is left to the caller, so that a test can first overwrite bytes at fixed columns.
QByteArray Line(const char* host, int day = 1)
{
    return HistoryLine(QString::fromLatin1(host), day).toLatin1();
}

// The name is padded to 20 bytes and eight blanks follow, so for a name of up to 20 bytes the bar
// is at offset 28 and the class at 29.
QByteArray HostLine(const char* host, char cls)
{
    return QByteArray(host).leftJustified(20, ' ') + "        |" + cls + "\r\n";
}

// The same bytes on every run.
QByteArray Garbage(int size)
{
    QByteArray bytes(size, '\0');
    quint32 x = 12345;
    for (char& b : bytes) {
        x = x * 1103515245u + 12345u;
        b = char(x >> 24);
    }
    return bytes;
}

QByteArray Repeated(const QByteArray& line, int count)
{
    QByteArray bytes;
    bytes.reserve(line.size() * count);
    for (int i = 0; i < count; ++i)
        bytes += line;
    return bytes;
}

// Runs the report command within the test process. The year, month and tariff must match what
// MemoryMain sets up (1996, 09 and 0), or CheckViews would compare two different months. The files
// are read again from disk, not taken from the loaded state.
ReportOutput Report(const TestEnv& env, const QString& history, const QString& view = u"monthly"_s)
{
    return RunReport({u"--year"_s, u"1996"_s, u"--month"_s, u"9"_s, u"--tariff"_s, u"0"_s,
                      u"--view"_s, view, u"--format"_s, u"tsv"_s, history},
                     {env.state->ProgramDir, env.state->SettingsFile});
}

// Each message shown contains the matching part, in order.
void CompareMessages(const QStringList& shown, const QStringList& parts)
{
    // When the sizes differ this returns at once, so the loop below never reads past the end of
    // shown. A failed check leaves only this helper; the calling test is marked failed but goes
    // on.
    QCOMPARE(shown.size(), parts.size());
    for (qsizetype i = 0; i < parts.size(); ++i)
        QVERIFY2(shown[i].contains(parts[i]), qPrintable(shown[i]));
}

// What the user sees after a load: the monthly view and the daily view in the
// window, and the same two views from the report command over the same files,
// which refuses to print anything after a load that was not clean.
void CheckViews(TestEnv& env, const QString& history, const QStringList& messages,
                const QStringList& grid, const QList<int>& damaged = {})
{
    // The grid passed in must have at least one row, as its front is read below. The damaged list
    // holds line indexes counted from 0, as the DamagedLine callback reports them.
    MemoryMain main;
    ShowMonthly(*env.state, *main.Shown, main.Ui);
    QCOMPARE(main.Rows(), grid);
    QCOMPARE(main.Damaged, damaged);
    // Draws into the same Grid1, so the monthly rows had to be compared before this call. From
    // here on the grid holds the daily view, which is compared with the daily report further down.
    ShowDaily(*main.Shown, main.Ui);
    // A column for each class row of the monthly view (under the old tariff
    // there is no fee row; the last row is the totals).
    const int classRows = grid.front() == NoData ? 0 : int(grid.size()) - 1;
    // With one class row and the totals, grid has 2 rows, classRows is 1 and 2 columns are
    // expected; with no data just 1.
    QCOMPARE(main.Grid1.Cols(), classRows + 1);

    // Both reports run before the verdict on the load, because the refusal below is checked for
    // each view.
    const ReportOutput monthly = Report(env, history);
    const ReportOutput daily = Report(env, history, u"daily"_s);
    // A blank line's warning leaves the load clean: its lines are only not tallied;
    // so does a class no tariff rates, whose connections are only not priced.
    const bool clean = std::all_of(messages.begin(), messages.end(), [](const QString& m) {
        // These are the expected messages, not the shown ones; the caller has compared the two
        // already. With no message at all, all_of is true and the load counts as clean.
        return m.contains(u"行目が空行のため"_s) || m.contains(u"行目："_s);
    });
    if (clean) {
        QCOMPARE(monthly.ExitCode, 0);
        QCOMPARE(TsvRows(monthly.Out), grid);
        // stderr names the lines that held bytes CP932 leaves undefined, then
        // the damaged ones.
        // Ten lines name the lines, and one more says how many others there are.
        const QString file = QDir::toNativeSeparators(history);
        // The expected text is built from the lines the window's load kept. The counter stands
        // after the && and so moves only for lines with such bytes, and it goes on counting past
        // ten: 13 lines give ten named ones and "3 more".
        QString undefined;
        int undefinedLines = 0;
        for (int i = 0; i < env.state->History.LineCount; ++i)
            if (HasUndecodableBytes(env.state->History.LineStore[static_cast<size_t>(i)]) &&
                ++undefinedLines <= 10)
                undefined += u"%1:%2: bytes that CP932 does not define; kept as they were\n"_s.arg(
                    file, QString::number(i + 1));
        if (undefinedLines > 10)
            undefined += u"%1: … and %2 more lines with bytes that CP932 does not define\n"_s.arg(
                file, QString::number(undefinedLines - 10));
        // The text is taken apart from the front, so the order matters: the blank line's warning
        // first, then the hosts without a tariff class, then the undefined bytes, then the damaged
        // lines.
        QString err = QString::fromUtf8(monthly.Err);
        const bool blank =
            err.section(u'\n', 0, 0).contains(u": a blank line ends the history here; "_s);
        // The command must warn of a blank line exactly when the window did, so a missing warning
        // fails as well as a surplus one.
        QCOMPARE(blank, std::any_of(messages.begin(), messages.end(), [](const QString& m) {
                     return m.contains(u"行目が空行のため"_s);
                 }));
        if (blank)
            err = err.mid(err.indexOf(u'\n') + 1);
        // Each host of a class no tariff rates is named once.
        while (err.section(u'\n', 0, 0).contains(u" is not a tariff class; "_s))
            err = err.mid(err.indexOf(u'\n') + 1);
        QVERIFY2(err.startsWith(undefined), qPrintable(err));
        // Whatever is left after the undefined lines can only be about damaged ones. Without
        // damaged lines nothing may follow, and when undefined is empty too, stderr must be empty.
        QCOMPARE(err.size() > undefined.size(), !damaged.isEmpty());
        QCOMPARE(daily.ExitCode, 0);
        // Compared byte for byte, empty rows included, unlike the monthly view, which goes through
        // TsvRows.
        QCOMPARE(daily.Out, GridTsv(main.Grid1).toUtf8());
    } else {
        // The report says in one line of its own what it could not read.
        for (const ReportOutput& report : {monthly, daily}) {
            // A failed load must not leave a partial table on stdout that a script could take for
            // the month's figures.
            QCOMPARE(report.ExitCode, 1);
            QVERIFY(report.Out.isEmpty());
            const QStringList lines =
                QString::fromUtf8(report.Err).split(u'\n', Qt::SkipEmptyParts);
            QCOMPARE(lines.size(), 1);
            QVERIFY2(lines.last().startsWith(u"kelbrin-tally: cannot read "_s),
                     qPrintable(lines.last()));
        }
    }
}

} // namespace

// Each test makes its own TestEnv, so no files or state pass from one data row to the next. Only
// mounts_ is shared. Where the disk must stay as it was, a DiskImage is taken after the set-up and
// compared after the run.
class TestHostile : public QObject
{
    Q_OBJECT
private slots:
    // Runs once, before the first test. When the system refuses, the rows that need a mount are
    // skipped and the others still run.
    void initTestCase() { mounts_ = PrivateMounts(); }

    // The messages here must match in full, unlike those of hostFiles. A lineCount of -1 means the
    // count is not checked.
    void historyFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("lineCount");
        QTest::addColumn<QStringList>("grid");
        QTest::addColumn<QList<int>>("damaged");

        const QByteArray a = Line("HOSTA") + "\r\n";
        QByteArray invalid = Line("XXXXX");
        // Four bytes for four, so the later columns stay where they are. The host no longer
        // matches host.dat, and its half hour is expected in the unset row.
        invalid.replace(0, 4, "\x80\xa0\xfd\xff");
        QByteArray nul = Line("HOSTA");
        // Ten bytes for ten again. The row expects the line to be tallied as if it held no NUL, so
        // reading must not stop at the first one.
        nul.replace(20, 10, QByteArray(10, '\0'));
        QByteArray lateLogin = Line("HOSTA", 2);
        // Hour 99 is no time of day. The line is the second one, so it is expected as damaged
        // index 1, and it adds nothing to the grid.
        lateLogin.replace(44, 8, "99:00:00");
        // 10000 connections of 30 minutes are 300000 minutes, or 5000 hours.
        const QString hours5000 = u"5000時間00分00秒"_s;
        const QStringList one{Road1, Totals(u"30分00秒"_s, u"240"_s, u"1"_s)};
        // clang-format off
        QTest::newRow("empty file")     << "file"   << QByteArray()                          << QStringList()         << 0     << QStringList{NoData} << QList<int>();
        // The good line comes first and must still be tallied, while the lines after the blank one
        // are not. The blank line's message leaves the load clean, so the report has to print as
        // well.
        QTest::newRow("binary garbage") << "file"   << a + Garbage(8192)                     << QStringList{u"履歴ファイルの 54 行目が空行のため、それ以降の行は集計されません"_s} << -1 << one << QList<int>();
        // The total time takes in both lines, 30 and 30 minutes, but the fee and the count only
        // the one that has a class.
        QTest::newRow("invalid CP932")  << "file"   << invalid + "\r\n" + a                  << QStringList()         << 2
                                        << QStringList{Unset(u"30分00秒"_s), Road1, Totals(u"1時間00分00秒"_s, u"240"_s, u"1"_s)} << QList<int>();
        QTest::newRow("NUL bytes")      << "file"   << nul + "\r\n"                          << QStringList()         << 1     << one << QList<int>();
        // The long line is kept and counted among the 2 lines, but it adds no time and is not
        // reported as damaged.
        QTest::newRow("1 MB line")      << "file"   << QByteArray(1 << 20, 'x') + "\r\n" + a << QStringList()         << 2     << one << QList<int>();
        // The most lines a load takes; one more gives the row below. The class row shows its count
        // without a thousands comma, the totals with one.
        QTest::newRow("10000 lines")    << "file"   << Repeated(a, 10000)                    << QStringList()         << 10000
                                        << QStringList{u"NIfty-serve ROAD 1,2|"_s + hours5000 + u"|2,400,000(2,400,000)|10000(10000)"_s,
                                                       Totals(hours5000, u"2,400,000"_s, u"10,000"_s)} << QList<int>();
        // One line too many: the message comes, the line count is 0, and the grid still shows
        // 10000 lines' worth of time, but in the unset row and without a fee. The report prints
        // nothing.
        QTest::newRow("10001 lines")    << "file"   << Repeated(a, 10001)                    << QStringList{MessageB} << 0
                                        << QStringList{Unset(hours5000), Totals(hours5000, u"0"_s, u"0"_s)} << QList<int>();
        QTest::newRow("damaged times")  << "file"   << a + lateLogin + "\r\n"                << QStringList()         << 2     << one << QList<int>{1};
        QTest::newRow("folder")         << "folder" << QByteArray()                          << QStringList{MessageB} << 0     << QStringList{NoData} << QList<int>();
        QTest::newRow("vanished")       << "gone"   << a                                     << QStringList{MessageB} << 0     << QStringList{NoData} << QList<int>();
        // Opening a pipe for reading normally waits until someone writes to it, so a load that
        // simply opened it would hang here.
        QTest::newRow("named pipe")     << "fifo"   << QByteArray()                          << QStringList{MessageB} << 0     << QStringList{NoData} << QList<int>();
        // Reading /dev/zero never reaches an end, so the load must turn it down rather than read
        // it whole.
        QTest::newRow("endless device") << "device" << QByteArray()                          << QStringList{MessageB} << 0     << QStringList{NoData} << QList<int>();
        // clang-format on
    }
    void historyFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        QFETCH(int, lineCount);
        QFETCH(QStringList, grid);
        QFETCH(QList<int>, damaged);

        TestEnv env;
        AppState& s = *env.state;
        // Makes HOSTA a class 1 host, which is what prices its connections at 240 yen.
        env.WriteFile(u"host.dat"_s, HostLine("HOSTA", '1'));
        QString path = env.dir.filePath(u"history.txt"_s);
        if (kind == u"file"_s || kind == u"gone"_s)
            env.WriteFile(u"history.txt"_s, content);
        if (kind == u"gone"_s) // chosen, then deleted before the load
            QFile::remove(path);
        if (kind == u"folder"_s)
            QDir().mkdir(path);
        if (kind == u"fifo"_s)
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        if (kind == u"device"_s)
            path = u"/dev/zero"_s;
        // Taken once the set-up is done. DiskImage notes a pipe as special without opening it, so
        // it does not block on the "fifo" row.
        const auto before = DiskImage(env.dir.path());

        s.HistoryPath = path;
        LoadHistory(s);
        QCOMPARE(env.msg.Texts(), messages);
        if (lineCount >= 0)
            QCOMPARE(int(s.History.LineCount), lineCount);

        CheckViews(env, path, messages, grid, damaged);
        // Covers the load and both report runs together: none of them may create, change or remove
        // a file.
        QCOMPARE(DiskImage(env.dir.path()), before);
    }

    // The history is the same for each row: HOSTA, HOSTB and HOSTC with 30 minutes each. The total
    // time is therefore 1 hour 30 minutes wherever there is data, and only the classes differ.
    void hostFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("grid");

        const QString oneHour = u"1時間00分00秒"_s, ninety = u"1時間30分00秒"_s;
        const QStringList allUnset{Unset(ninety), Totals(ninety, u"0"_s, u"0"_s)};
        // HOSTA is expected to get class 2, so only the first 20 characters of the name count. The
        // second line's name, 1 MB of H, matches no host of the history.
        QByteArray overLong =
            QByteArray("HOSTA").leftJustified(20, ' ') + QByteArray(100000, 'x') + "|2\r\n";
        overLong += QByteArray(1 << 20, 'H') + "|1\r\n";
        // The length is given because the bytes begin with NUL, where a plain C string would end.
        // The last byte, 0x82, is the first half of a two-byte character with nothing after it, so
        // HOSTB gets no class.
        const QByteArray nulInvalid = QByteArray("HOSTA").leftJustified(20, ' ') +
                                      QByteArray("\0\0|3\r\n\xff\xfe\r\n", 9) +
                                      QByteArray("HOSTB").leftJustified(20, ' ') + "|\x82";
        // clang-format off
        QTest::newRow("no bar")           << "file" << QByteArray("HOSTA               \r\n") << QStringList() << allUnset;
        QTest::newRow("class letters")    << "file" << HostLine("HOSTA", 'x') + HostLine("HOSTB", 'B') << QStringList() << allUnset;
        // Digits that no tariff rates are told to the user, while the letters above pass without a
        // message. With only such hosts, the month shows no data.
        QTest::newRow("classes 7 to 9")   << "file" << HostLine("HOSTA", '7') + HostLine("HOSTB", '8') + HostLine("HOSTC", '9')
                                          << QStringList{u"のないホストがあります。その接続の料金は計算しません。\r\n1 行目：HOSTA（区分 7）"_s} << QStringList{NoData};
        // HOSTB has no row of its own, but its time is in the total: 30 minutes unset, 30 of class
        // 1 and 30 of HOSTB make 90.
        QTest::newRow("class 8 beside 1") << "file" << HostLine("HOSTA", '1') + HostLine("HOSTB", '8')
                                          << QStringList{u"2 行目：HOSTB（区分 8）"_s} << QStringList{Unset(u"30分00秒"_s), Road1, Totals(ninety, u"240"_s, u"1"_s)};
        // The later line wins: HOSTA is priced by class 4, at 600 yen, not by class 1 at 240.
        QTest::newRow("duplicates")       << "file" << HostLine("HOSTA", '1') + HostLine("HOSTA", '4')
                                          << QStringList() << QStringList{Unset(oneHour), u"PC-VAN(9600/14400/28800bps従量制)|30分00秒|600|1"_s,
                                                                          Totals(ninety, u"600"_s, u"1"_s)};
        QTest::newRow("over-long names")  << "file" << overLong << QStringList()
                                          << QStringList{Unset(oneHour), u"NIfty-serve ROAD 3,4,5|30分00秒|600(600)|1(1)"_s,
                                                         Totals(ninety, u"600"_s, u"1"_s)};
        QTest::newRow("NUL, bad CP932")   << "file" << nulInvalid << QStringList()
                                          << QStringList{Unset(oneHour), u"PC-VAN(高速対応)|30分00秒|2,000(0)|1"_s,
                                                         Totals(ninety, u"2,000"_s, u"1"_s)};
        QTest::newRow("binary garbage")   << "file" << Garbage(8192) << QStringList() << allUnset;
        QTest::newRow("empty")            << "file" << QByteArray() << QStringList() << allUnset;
        QTest::newRow("missing")          << "none" << QByteArray() << QStringList() << allUnset;
        QTest::newRow("folder")           << "folder" << QByteArray() << QStringList{u"を読み込めません"_s} << allUnset;
        QTest::newRow("named pipe")       << "fifo" << QByteArray() << QStringList{u"を読み込めません"_s} << allUnset;
        // clang-format on
    }
    void hostFiles()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, content);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, grid);

        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath =
            env.WriteFile(u"history.txt"_s, Line("HOSTA", 1) + "\r\n" + Line("HOSTB", 2) + "\r\n" +
                                                Line("HOSTC", 3) + "\r\n");
        const QString hostDat = env.dir.filePath(u"host.dat"_s);
        if (kind == u"file"_s)
            env.WriteFile(u"host.dat"_s, content);
        if (kind == u"folder"_s)
            QDir().mkdir(hostDat);
        if (kind == u"fifo"_s)
            QCOMPARE(mkfifo(QFile::encodeName(hostDat).constData(), 0600), 0);
        // Not const, because the row without a host.dat expects one more file after the load than
        // before it.
        auto expected = DiskImage(env.dir.path());
        if (kind == u"none"_s)
            expected[u"host.dat"_s] = QByteArray(); // a missing host.dat is created empty

        LoadHistory(s);
        CompareMessages(env.msg.Texts(), messages);
        QCOMPARE(int(s.History.LineCount), 3);
        CheckViews(env, s.HistoryPath, messages, grid);
        QCOMPARE(DiskImage(env.dir.path()), expected);
    }

    // host.dat cannot be written: the old file stays whole and no scrap is left.
    void savingHostFileFails_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("write step fails") << u"injected"_s;
        QTest::newRow("file size limit") << u"fsize"_s;
        QTest::newRow("file system full") << u"full"_s;
        QTest::newRow("read-only folder") << u"readonly"_s;
    }
    void savingHostFileFails()
    {
        QFETCH(QString, kind);
        TestEnv env;
        AppState& s = *env.state;
        // A folder of its own below the test's folder, so that a small file system can be mounted
        // over it.
        const QString dir = env.dir.filePath(u"program"_s);
        QDir().mkpath(dir);
        s.ProgramDir = dir;
        const QByteArray old = HostLine("OLD", '1');
        const QString hostDat = FileInFolder(dir, u"host.dat"_s);
        // Fills the table's slots, so the new text differs from the old file and a save that got
        // through would show in the disk image.
        for (int i = 0; i < HostSlots; ++i)
            s.HostTable.Add(u"HOST%1"_s.arg(i).leftJustified(20));

        if (kind == u"full"_s || kind == u"readonly"_s) {
            // The old host.dat is written before the file system turns read-only. Such a mount
            // refuses writes even to root, which permission bits would not.
            if (!mounts_ || !MountTmpfs(dir, 16, {{u"host.dat"_s, old}}, kind == u"readonly"_s))
                QSKIP("this system does not let the test mount a small file system");
        } else {
            env.WriteFile(u"program/host.dat"_s, old);
        }
        if (kind == u"full"_s) {
            QFile filler(FileInFolder(dir, u"filler"_s));
            // Unbuffered, so each block reaches the file system at once. The loop below ends at
            // the first block that does not fit whole; with buffering, the error would come only
            // later.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(512, 'f');
            while (filler.write(block) == block.size()) {
            }
        }
        const auto before = DiskImage(env.dir.path());

        QString message;
        if (kind == u"injected"_s) {
            // Writes half of the bytes and then reports failure, as a disk might in the middle of
            // a save. The half must not end up in host.dat or in a left-over file.
            message = SaveHostFile(s, [](QIODevice& device, QByteArrayView bytes) {
                device.write(bytes.first(bytes.size() / 2).data(), bytes.size() / 2);
                return false;
            });
        } else if (kind == u"fsize"_s) {
            rlimit limit{};
            getrlimit(RLIMIT_FSIZE, &limit);
            // Only the soft limit is lowered; a lowered hard limit could not be raised again
            // without privileges.
            const rlimit small{64, limit.rlim_max};
            // By default SIGXFSZ ends the process. When it is ignored, the write past 64 bytes
            // fails with an error instead, which SaveHostFile can report. The signal is ignored
            // before the limit drops and restored after the limit is back.
            const auto previous = std::signal(SIGXFSZ, SIG_IGN);
            setrlimit(RLIMIT_FSIZE, &small);
            message = SaveHostFile(s);
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, previous);
        } else {
            message = SaveHostFile(s);
        }
        // Taken while the mount is still there, as its files vanish from the folder with it. The
        // unmount comes before the checks, because a failed one returns from the test at once.
        const auto after = DiskImage(env.dir.path());
        if (kind == u"full"_s || kind == u"readonly"_s)
            Unmount(dir);

        QVERIFY2(message.contains(u"を保存できませんでした"_s) &&
                     message.contains(QDir::toNativeSeparators(hostDat)),
                 qPrintable(message));
        // The reason, in the system's words, on the last line.
        const QStringList lines = message.split(u"\r\n"_s);
        // Exactly two lines, parted by CR LF: the sentence with the path, then the reason.
        QVERIFY2(lines.size() == 2 && !lines.last().trimmed().isEmpty(), qPrintable(message));
        QCOMPARE(after, before);
    }

    // A program folder that cannot be written, without host.dat: the trace and
    // host.dat cannot be made, each is told once, and the run goes on.
    void readOnlyProgramFolder()
    {
        if (!mounts_)
            QSKIP("this system does not let the test mount a small file system");
        TestEnv env;
        AppState& s = *env.state;
        const QString dir = env.dir.filePath(u"program"_s);
        const QByteArray history = Line("HOSTA") + "\r\n";
        // The history lies on the read-only file system too, so the load and the report must
        // manage with read access alone.
        QVERIFY(MountTmpfs(dir, 64, {{u"history.txt"_s, history}}, true));
        s.ProgramDir = dir;
        SaveSetting(s, u"telfile"_s, FileInFolder(dir, u"history.txt"_s));
        const auto before = DiskImage(env.dir.path());

        // Asks for test mode, yet TestMode is expected to be 0 below, because the trace file could
        // not be made.
        StartUpState(s, {u"-test"_s});
        LoadHistory(s);
        // Has to run before the unmount, since the command reads the history from the mounted
        // folder.
        const ReportOutput report = Report(env, s.HistoryPath);
        const auto after = DiskImage(env.dir.path());
        Unmount(dir);

        QCOMPARE(s.TestMode, qint16(0));
        CompareMessages(env.msg.Texts(),
                        {u"test.txt」を作成できません"_s, u"host.dat」を作成できません"_s});
        QCOMPARE(int(s.History.LineCount), 1);
        MemoryMain main;
        ShowMonthly(s, *main.Shown, main.Ui);
        // Without host.dat HOSTA has no class, so its time is shown but not priced.
        QCOMPARE(main.Rows(),
                 (QStringList{Unset(u"30分00秒"_s), Totals(u"30分00秒"_s, u"0"_s, u"0"_s)}));
        // The command only reads: it needs no host.dat, and makes none.
        QCOMPARE(report.ExitCode, 0);
        QVERIFY(report.Err.isEmpty());
        QVERIFY(!report.Out.isEmpty());
        QCOMPARE(after, before);
    }

    void damagedSettings_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("telfile");
        QTest::addColumn<int>("kakin");
        // clang-format off
        QTest::newRow("binary with NUL")    << QByteArray("\xff\xfe\0\x01" "binary\0\0", 12) << QString() << 0;
        QTest::newRow("garbage after keys") << QByteArray("[setting]\ntelfile=/x/h.txt\nkakin=1\n\x01\x02\xff [[[\n") << u"/x/h.txt"_s << 1;
        // The value runs on over the line ends to the end of the file and swallows the kakin line,
        // so the tariff system stays at 0.
        QTest::newRow("open quote")         << QByteArray("[setting]\ntelfile=\"/x/h.txt\nkakin=2\n") << u"/x/h.txt\nkakin=2\n"_s << 0;
        // The section name counts even without its closing bracket.
        QTest::newRow("no section end")     << QByteArray("[setting\ntelfile=/x/h.txt\n") << u"/x/h.txt"_s << 0;
        QTest::newRow("1 MB value")         << "[setting]\ntelfile=" + QByteArray(1 << 20, 'x') + "\n" << QString(1 << 20, u'x') << 0;
        QTest::newRow("empty")              << QByteArray() << QString() << 0;
        // clang-format on
    }
    // Read as far as it can be, and the next save goes through and says so.
    void damagedSettings()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, telfile);
        QFETCH(int, kakin);
        TestEnv env;
        AppState& s = *env.state;
        env.WriteFile(u"settings.ini"_s, content);
        LoadSettings(s);
        QCOMPARE(s.HistoryPath, telfile);
        QCOMPARE(int(s.TariffSystem), kakin);
        LoadHistory(s);
        // Without a path nothing is loaded and nothing is said; with one, the file does not exist
        // and a single message is due.
        QCOMPARE(env.msg.Texts().size(), telfile.isEmpty() ? 0 : 1);

        QVERIFY(SaveSetting(s, u"kakin"_s, u"2"_s));
        LoadSettings(s);
        QCOMPARE(s.TariffSystem, qint16(2));
        // Saving one key must carry the other over unchanged, even a value that holds line ends or
        // is 1 MB long.
        QCOMPARE(s.HistoryPath, telfile);
    }

    void unwritableSettings_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("below a plain file") << u"plain"_s;
        QTest::newRow("read-only folder") << u"readonly"_s;
    }
    void unwritableSettings()
    {
        QFETCH(QString, kind);
        TestEnv env;
        AppState& s = *env.state;
        const QByteArray old = "[setting]\nkakin=1\ntelfile=/x/h.txt\n";
        if (kind == u"plain"_s) {
            env.WriteFile(u"plain"_s, "x");
            // The parent of this path is a file, so no folder or settings file can be made there.
            s.SettingsFile = env.dir.filePath(u"plain/settings.ini"_s);
        } else {
            const QString dir = env.dir.filePath(u"config"_s);
            if (!mounts_ || !MountTmpfs(dir, 16, {{u"settings.ini"_s, old}}, true))
                QSKIP("this system does not let the test mount a small file system");
            s.SettingsFile = FileInFolder(dir, u"settings.ini"_s);
        }
        const auto before = DiskImage(env.dir.path());
        const bool saved = SaveSetting(s, u"kakin"_s, u"2"_s);
        LoadSettings(s);
        const auto after = DiskImage(env.dir.path());

        QVERIFY(!saved);
        QCOMPARE(after, before);
        // What LoadSettings finds after the failed save: no file at all gives 0, the read-only
        // file still has its kakin=1.
        const qint16 stored = kind == u"plain"_s ? 0 : 1;
        QCOMPARE(s.TariffSystem, stored);

        // The tariff-system dialog's OK: the user is told, and the summary goes
        // on with the stored system, not with the one that was not saved.
        QVERIFY(!ApplyTariffSystem(s, 2));
        // The only message so far, so the failed SaveSetting above must have been silent: telling
        // the user is left to ApplyTariffSystem.
        QCOMPARE(env.msg.Texts(), QStringList{TariffSaveFailedText()});
        QCOMPARE(s.TariffSystem, stored);
        MemoryMain main;
        // MemoryMain sets a tariff of 0 beforehand; it is cleared so that the summary is not
        // handed one.
        main.Ui.TariffSetting.reset();
        ShowMonthly(s, *main.Shown, main.Ui);
        if (kind == u"readonly"_s)
            Unmount(env.dir.filePath(u"config"_s));
        QCOMPARE(s.TariffSystem, stored);
    }

private:
    // Stays false when initTestCase could not get a private mount namespace.
    bool mounts_ = false;
};

// Runs without a GUI application, so nothing here may create a widget; the views draw on
// MemoryMain instead.
QTEST_GUILESS_MAIN(TestHostile)
#include "test_hostile.moc"
