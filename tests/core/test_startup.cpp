// SPDX-License-Identifier: GPL-3.0-or-later
#include "CoreTestSupport.h"
#include "TestSupport.h"
#include "core/History.h"
#include "core/Paths.h"
#include "core/Settings.h"
#include "core/StartUp.h"
#include "core/Trace.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>
#include <sys/stat.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// The labels of the trace in CP932.
const QByteArray DataLabel = QByteArray::fromHex("838d815b836882b382ea82bd8366815b835e3d");
const QByteArray HostLabel = QByteArray::fromHex("838d815b836882b382ea82bd837a835883673d");
// Ends a trace whose load ran through: the count line comes after the last data line and is
// missing when loading stops early.
const QByteArray CountLabel = QByteArray::fromHex("838d815b836882b382ea82bd8366815b835e90943d");

// Puts the two settings straight into the INI file, so the loading side is tested without relying
// on SaveSetting. The values reach the disk at the latest when the local QSettings is destroyed on
// return, so a load that follows finds them.
void WriteSettings(const AppState& state, const QString& telfile, const QString& kakin)
{
    QSettings settings(state.SettingsFile, QSettings::IniFormat);
    settings.setValue(QStringLiteral("setting/telfile"), telfile);
    // A null string leaves the key out of the file altogether, which is how a test gets the
    // default tariff. An empty but non-null string would still be written.
    if (!kakin.isNull())
        settings.setValue(QStringLiteral("setting/kakin"), kakin);
}

} // namespace

// Qt Test runs a slot named with "_data" first to build the table, then the slot of the same name
// once per row. The tests build a TestEnv of their own where they need state, so one row's
// settings or trace cannot leak into the next.
class TestStartUp : public QObject
{
    Q_OBJECT
private slots:
    // The switch counts when it is the sole argument and matches exactly, case included.
    void diagnosticArgument_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("diagnostic");
        // clang-format off
        QTest::newRow("-test")            << QStringList{u"-test"_s}       << true;
        QTest::newRow("none")             << QStringList{}              << false;
        QTest::newRow("-TEST")            << QStringList{u"-TEST"_s}       << false;
        QTest::newRow("-Test")            << QStringList{u"-Test"_s}       << false;
        QTest::newRow("-test x")          << QStringList{u"-test"_s, u"x"_s}  << false;
        QTest::newRow("x -test")          << QStringList{u"x"_s, u"-test"_s}  << false;
        // One argument that contains a blank must not be split or cut at the blank: "-test x" as a
        // single string is not "-test".
        QTest::newRow("one arg with blank") << QStringList{u"-test x"_s}   << false;
        QTest::newRow("/test")            << QStringList{u"/test"_s}       << false;
        // clang-format on
    }
    void diagnosticArgument()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, diagnostic);
        QCOMPARE(IsDiagnosticArgument(arguments), diagnostic);

        // The same list goes through the real start, so the test mode and the trace file on disk
        // have to agree with the bare check. No settings file was written here, and that must not
        // bring up a message.
        TestEnv env;
        StartUpState(*env.state, arguments);
        QCOMPARE(env.state->AppVersion, QStringLiteral(KELBRIN_VERSION));
        QCOMPARE(env.state->TestMode, qint16(diagnostic ? 1 : 0));
        QCOMPARE(QFile::exists(env.dir.filePath(QStringLiteral("test.txt"))), diagnostic);
        QCOMPARE(env.msg.Texts(), QStringList());
    }

    // The arguments have to be those the process was given. A Qt application object removes the
    // options it knows from argv, so taking them afterwards would turn "-test -style fusion" into
    // a lone "-test" and wrongly start a diagnostic run.
    void commandLineAsReceived_data()
    {
        QTest::addColumn<QByteArrayList>("argv");
        QTest::addColumn<bool>("diagnostic");
        // clang-format off
        QTest::newRow("-test")               << QByteArrayList{"kelbrin32", "-test"}                     << true;
        QTest::newRow("-test -style fusion") << QByteArrayList{"kelbrin32", "-test", "-style", "fusion"} << false;
        QTest::newRow("-style fusion -test") << QByteArrayList{"kelbrin32", "-style", "fusion", "-test"} << false;
        QTest::newRow("-test -platform x")   << QByteArrayList{"kelbrin32", "-test", "-platform", "offscreen"} << false;
        QTest::newRow("trailing blank")      << QByteArrayList{"kelbrin32", "-test "}                    << false;
        QTest::newRow("leading blank")       << QByteArrayList{"kelbrin32", " -test"}                    << false;
        QTest::newRow("empty argument")      << QByteArrayList{"kelbrin32", ""}                          << false;
        QTest::newRow("program name only")   << QByteArrayList{"kelbrin32"}                              << false;
        // The first entry is dropped as the program's name whatever it says, so this row leaves an
        // empty argument list.
        QTest::newRow("-test as the name")   << QByteArrayList{"-test"}                                  << false;
        // clang-format on
    }
    void commandLineAsReceived()
    {
        QFETCH(QByteArrayList, argv);
        QFETCH(bool, diagnostic);
        // The pointers borrow the byte arrays' storage, so argv must stay alive and unchanged
        // until the call is done. Unlike a real argv there is no closing null pointer, so the
        // count alone marks the end.
        std::vector<const char*> pointers;
        for (const QByteArray& a : argv)
            pointers.push_back(a.constData());
        const QStringList arguments = CommandLineArguments(int(pointers.size()), pointers.data());
        // One less than argv for the program's name. An empty argument still counts: {"kelbrin32",
        // ""} has to give one argument, not none.
        QCOMPARE(arguments.size(), argv.size() - 1);

        TestEnv env;
        StartUpState(*env.state, arguments);
        QCOMPARE(env.state->TestMode, qint16(diagnostic ? 1 : 0));
        QCOMPARE(QFile::exists(env.dir.filePath(QStringLiteral("test.txt"))), diagnostic);
        QCOMPARE(env.msg.Texts(), QStringList());
    }

    void settingsDefaults()
    {
        TestEnv env;
        // Both fields start with values that are not the defaults, so a load that merely skips
        // missing keys would fail here.
        env.state->HistoryPath = QStringLiteral("stale");
        env.state->TariffSystem = 2;
        LoadSettings(*env.state);
        QCOMPARE(env.state->HistoryPath, QString());
        QCOMPARE(env.state->TariffSystem, qint16(0));
    }

    void settingsRoundTrip()
    {
        TestEnv env;
        // The comma matters: an INI value with an unquoted comma is read back by QSettings as a
        // list, which would cut the path in two. The Japanese characters check that the text
        // survives the file's encoding.
        const QString path = QStringLiteral(u"/home/user/履歴, 1996.log");
        QVERIFY(SaveSetting(*env.state, QStringLiteral("telfile"), path));
        QVERIFY(SaveSetting(*env.state, QStringLiteral("kakin"), QStringLiteral("2")));
        LoadSettings(*env.state);
        QCOMPARE(env.state->HistoryPath, path);
        QCOMPARE(env.state->TariffSystem, qint16(2));
    }

    void unwritableSettingsAreReported()
    {
        TestEnv env;
        // A plain file stands where the settings' folder should be, so the path cannot be created
        // even by a user whom file permissions do not stop.
        env.WriteFile(QStringLiteral("plain"), "x");
        env.state->SettingsFile = env.dir.filePath(QStringLiteral("plain/settings.ini"));
        QVERIFY(!SaveSetting(*env.state, QStringLiteral("kakin"), QStringLiteral("1")));
    }

    // The text is read as a number, rounded to a whole one and held within 16 bits; text that is
    // not entirely a number gives 0. Numbers without a tariff meaning here, such as 7 or -1, pass
    // through unchanged.
    void tariffSettingValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        // clang-format off
        QTest::newRow("0")          << "0"      << 0;
        QTest::newRow("1")          << "1"      << 1;
        QTest::newRow("2")          << "2"      << 2;
        QTest::newRow("blanks")     << " 2 "    << 2;
        QTest::newRow("other number") << "7"    << 7;
        QTest::newRow("negative")   << "-1"     << -1;
        // A half goes to the even neighbour: 2.5 gives 2 and 1.5 also gives 2. The usual rounding
        // away from zero would give 3 for this row.
        QTest::newRow("half down")  << "2.5"    << 2;
        QTest::newRow("half up")    << "1.5"    << 2;
        // Values out of range stop at the limit. A plain cast to 16 bits would wrap 99999 round to
        // -31073.
        QTest::newRow("too large")  << "99999"  << 32767;
        QTest::newRow("too small")  << "-99999" << -32768;
        QTest::newRow("empty")      << ""       << 0;
        QTest::newRow("words")      << "abc"    << 0;
        // A number at the start is not enough; the rest of the text must not hold anything but
        // blanks.
        QTest::newRow("digit then words") << "1x" << 0;
        QTest::newRow("full-width") << QStringLiteral(u"１") << 0;
        // Qt's own text-to-double conversion accepts "nan" and "inf", so these need ruling out
        // before rounding, as neither has a whole number to round to.
        QTest::newRow("nan")        << "nan"    << 0;
        QTest::newRow("inf")        << "inf"    << 0;
        // clang-format on
    }
    void tariffSettingValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        QCOMPARE(int(TariffSettingValue(text)), value);
    }

    // Checks the same rule by way of the settings file, where a word under "kakin" must not stop
    // the load.
    void nonNumericKakinLoadsAsZero()
    {
        TestEnv env;
        WriteSettings(*env.state, QStringLiteral("x"), QStringLiteral("new"));
        LoadSettings(*env.state);
        QCOMPARE(env.state->TariffSystem, qint16(0));
    }

    // Follows a whole diagnostic run: the start writes the history path and the tariff number to
    // the trace, then LoadHistory appends what it reads, line by line, and the count at the end.
    void diagnosticRunWritesTrace()
    {
        TestEnv env;
        AppState& s = *env.state;
        // The start has to replace this file, not append to it; the final comparison covers the
        // whole trace, so a leftover byte would show.
        env.WriteFile(QStringLiteral("test.txt"), "an earlier run's trace\r\nline 2\r\n");
        const QString a = HistoryLine(QStringLiteral("AAA")),
                      b = HistoryLine(QStringLiteral("BBB"));
        const QString history =
            env.WriteFile(QStringLiteral(u"履歴.txt"), CrLfLines({a, a, QString(), b}));
        // Has to come before StartUpState, which loads the settings that LoadHistory then works
        // from.
        WriteSettings(s, history, QStringLiteral("1"));

        StartUpState(s, {QStringLiteral("-test")});
        LoadHistory(s);

        // The folder is expected in the file system's encoding, the file's name in the trace's own
        // bytes. The number has a blank where a minus sign would stand, and another after it.
        QByteArray expected = QFile::encodeName(env.dir.path()) + "/" +
                              QByteArray::fromHex("979a97f0") + ".txt\r\n" + " 1 \r\n";
        // The first line brings a new host, so a host line follows its data line. The host is the
        // line's first 20 characters.
        expected += DataLabel + a.toLatin1() + "\r\n" + HostLabel + a.left(20).toLatin1() + "\r\n";
        // The same line again is traced as data, but its host is already known and gets no second
        // host line.
        expected += DataLabel + a.toLatin1() + "\r\n";
        // The empty line is traced as a bare label and brings no host. Reading goes on past it, so
        // the next line still adds its own.
        expected += DataLabel + "\r\n";
        expected += DataLabel + b.toLatin1() + "\r\n" + HostLabel + b.left(20).toLatin1() + "\r\n";
        // The empty line is counted too: two of the first, the empty one and the last make 4.
        expected += CountLabel + "4\r\n";
        QCOMPARE(env.ReadFile(QStringLiteral("test.txt")), expected);
        QCOMPARE(env.msg.Texts(),
                 QStringList{QStringLiteral(
                     u"履歴ファイルの 3 行目が空行のため、それ以降の行は集計されません")});
    }

    void diagnosticRunStopsAtTheLineLimit()
    {
        TestEnv env;
        AppState& s = *env.state;
        QByteArray lines;
        // Runs to MaxLines inclusive, giving one line more than can be stored: L0 to L10000, where
        // L9999 is the last that fits.
        for (int i = 0; i <= MaxLines; ++i)
            lines += "L" + QByteArray::number(i) + "\r\n";
        const QString history = env.WriteFile(u"history.txt"_s, lines);
        // No "kakin" is stored, hence the 0 in the trace's second line.
        WriteSettings(s, history, QString());

        StartUpState(s, {u"-test"_s});
        LoadHistory(s);

        // Every line read is traced, the first 100 with the host each brought;
        // the 10,001st is neither stored nor traced, and no count follows.
        QByteArray expected = QFile::encodeName(history) + "\r\n 0 \r\n";
        for (int i = 0; i < MaxLines; ++i) {
            const QByteArray line = "L" + QByteArray::number(i);
            expected += DataLabel + line + "\r\n";
            // These lines are shorter than 20 characters, so each is its own host. Once the slots
            // are used up, new hosts are no longer traced, but the data lines go on.
            if (i < HostSlots)
                expected += HostLabel + line + "\r\n";
        }
        QCOMPARE(env.ReadFile(u"test.txt"_s), expected);
        QCOMPARE(env.msg.Texts(), QStringList{u"通信履歴ファイルが設定されていません：エラー"_s});
        // Lines stored before the stop stay in place; the error does not clear them.
        QCOMPARE(s.History.LineStore[MaxLines - 1], u"L9999"_s);
    }

    // With no settings the path is empty and the tariff 0, so the old trace is replaced by an
    // empty first line and the number. LoadHistory then adds nothing, not even a count.
    void diagnosticRunWithoutHistory()
    {
        TestEnv env;
        env.WriteFile(QStringLiteral("test.txt"), "old");
        StartUpState(*env.state, {QStringLiteral("-test")});
        LoadHistory(*env.state);
        QCOMPARE(env.ReadFile(QStringLiteral("test.txt")), QByteArray("\r\n 0 \r\n"));
    }

    void traceNumberForm_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("0") << qint64(0) << QByteArray(" 0 \r\n");
        QTest::newRow("12") << qint64(12) << QByteArray(" 12 \r\n");
        QTest::newRow("-1") << qint64(-1) << QByteArray("-1 \r\n");
    }
    void traceNumberForm()
    {
        QFETCH(qint64, value);
        QFETCH(QByteArray, line);
        TestEnv env;
        // Set by hand because StartUpState is not called here. The file does not exist yet, so the
        // append also has to create it.
        env.state->TracePath = ProgramFile(*env.state, QStringLiteral("test.txt"));
        QVERIFY(AppendTraceNumber(*env.state, value));
        QCOMPARE(env.ReadFile(QStringLiteral("test.txt")), line);
    }

    void traceWriteFailureStopsLoading()
    {
        TestEnv env;
        AppState& s = *env.state;
        // Switched on by hand, since a start that cannot create its trace turns the test mode off
        // again and the failure would not be met while loading.
        s.TestMode = 1;
        // A folder where the trace should be: no line can be appended.
        s.TracePath = env.dir.filePath(QStringLiteral("trace"));
        QVERIFY(QDir(env.dir.path()).mkdir(QStringLiteral("trace")));
        s.HistoryPath = env.WriteFile(QStringLiteral("history.txt"), "A\r\nB\r\n");
        // A value the two-line file could not produce, to show whether the load touches the count.
        s.History.LineCount = 7;
        LoadHistory(s);
        QCOMPARE(env.msg.Texts(),
                 QStringList{QStringLiteral(u"通信履歴ファイルが設定されていません：エラー")});
        // A line is stored before it is traced, so "A" is in place when the append fails, and "B"
        // is not reached. The count is set when a load completes, so it still holds 7.
        QCOMPARE(s.History.LineStore[0], QStringLiteral("A"));
        QCOMPARE(s.History.LineStore[1], QString());
        QCOMPARE(s.History.LineCount, qint16(7));
    }

    // A trace that cannot be created must not keep the program from starting: it reports once,
    // drops the test mode and loads the settings as usual. The link to /dev/null would open and
    // accept writes, so a failed open alone is not enough to tell; the kind of file has to be
    // looked at.
    void uncreatableTraceStartsNormally_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "fifo";
        QTest::newRow("device") << "device";
    }
    void uncreatableTraceStartsNormally()
    {
        QFETCH(QString, kind);
        TestEnv env;
        AppState& s = *env.state;
        const QString trace = env.dir.filePath(QStringLiteral("test.txt"));
        // None of these is a plain file; opening the pipe would wait for a reader.
        if (kind == u"folder"_s)
            QVERIFY(QDir(env.dir.path()).mkdir(QStringLiteral("test.txt")));
        else if (kind == u"fifo"_s)
            QCOMPARE(mkfifo(QFile::encodeName(trace).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(QStringLiteral("/dev/null"), trace));
        WriteSettings(s, QStringLiteral("h.txt"), QStringLiteral("2"));
        StartUpState(s, {QStringLiteral("-test")});
        QCOMPARE(s.TestMode, qint16(0));
        QCOMPARE(env.msg.Texts().size(), 1);
        QVERIFY(env.msg.Texts()[0].contains(QDir::toNativeSeparators(s.TracePath)));
        QCOMPARE(s.HistoryPath, QStringLiteral("h.txt"));
        QCOMPARE(s.TariffSystem, qint16(2));
        // What stood at the path must be left alone. QFileInfo follows the link, so the device row
        // looks at /dev/null itself; had the start put a plain file there instead, isFile() would
        // be true.
        QVERIFY(QFileInfo(trace).exists() && !QFileInfo(trace).isFile());
    }

    void endOfDiagnosticsText()
    {
        const QString text = EndOfDiagnosticsText();
        QCOMPARE(text,
                 QStringLiteral(u"テスト終了しました。テスト結果はTEST.TXTに保存されています") +
                     QStringLiteral("\r\r") + QStringLiteral(u"結果を作者までメールしてください") +
                     QStringLiteral("(" KELBRIN_CONTACT ")"));
        // The line breaks are carriage returns alone, without line feeds.
        QVERIFY(!text.contains(u'\n'));
    }

    // A separator is put in when the folder does not end with one, so "/" gives "/host.dat" and
    // not "//host.dat". An empty folder must give a relative name; adding a separator there would
    // point at the file system's root.
    void programFile_data()
    {
        QTest::addColumn<QString>("dir");
        QTest::addColumn<QString>("path");
        QTest::newRow("no separator") << "/opt/kelbrin"
                                      << "/opt/kelbrin/host.dat";
        QTest::newRow("separator") << "/opt/kelbrin/"
                                   << "/opt/kelbrin/host.dat";
        QTest::newRow("root") << "/"
                              << "/host.dat";
        QTest::newRow("empty") << ""
                               << "host.dat";
    }
    void programFile()
    {
        QFETCH(QString, dir);
        QFETCH(QString, path);
        TestEnv env;
        env.state->ProgramDir = dir;
        QCOMPARE(ProgramFile(*env.state, QStringLiteral("host.dat")), path);
    }

    void hostFileOverride()
    {
        TestEnv env;
        // The "elsewhere" folder is not created: the override is returned as it stands, without a
        // check that it exists, and it wins over the host.dat that does.
        env.state->HostFileOverride = env.dir.filePath(QStringLiteral("elsewhere/hosts.txt"));
        env.WriteFile(QStringLiteral("host.dat"), "");
        QCOMPARE(HostFilePath(*env.state), env.state->HostFileOverride);
    }

    void programDirChoice()
    {
        QTemporaryDir writable;
        QCOMPARE(ChooseProgramDir(writable.path()), writable.path());

        // Moves the standard locations to Qt's test folders, so the fallback below does not create
        // anything in the user's own data folder.
        QStandardPaths::setTestModeEnabled(true);
        QFile plain(writable.filePath(QStringLiteral("plain")));
        QVERIFY(plain.open(QIODevice::WriteOnly));
        plain.close();
        // A path below a plain file cannot be a folder, so the choice must fall back to the data
        // folder.
        const QString chosen = ChooseProgramDir(plain.fileName() + QStringLiteral("/bin"));
        QCOMPARE(chosen, QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                             QStringLiteral("/kelbrin"));
        // The fallback has to be there on return, ready to be written to, and not just be named.
        QVERIFY(QFileInfo(chosen).isDir());

        // An install folder is never written to, even when it could be.
        QCOMPARE(ChooseProgramDir(writable.path() + QStringLiteral("/"),
                                  {QStringLiteral("/nowhere"), writable.path()}),
                 chosen);
        // The second argument lists the install folders. Above, the folder matches its entry
        // despite the trailing separator and is passed over; here the list names some other
        // folder, so the writable one is kept.
        QCOMPARE(ChooseProgramDir(writable.path(), {QStringLiteral("/nowhere")}), writable.path());
        // The test mode applies to the whole process, so it is switched back for whatever runs
        // next.
        QStandardPaths::setTestModeEnabled(false);
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestStartUp)
#include "test_startup.moc"
