// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/Settings.h"
#include "report/Report.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Checks the tally command from its arguments to its exit code, standard output and standard
// error. ReportFixture writes a small history and host file into a test folder and builds the
// usual argument list. Most tests hand that list to RunReport inside the test process, while a few
// start the built command with QProcess, where a real pipe, a missing display or another user
// matters. The tests keep to one contract: exit 0 for a report, 1 for a file that cannot be read
// or written, 2 for wrong usage, with standard output empty whenever the exit code is not 0.
struct ReportFixture
{
    ReportFixture()
    {
        history = env.WriteFile(u"history.txt"_s,
                                HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00") +
                                    HistoryFileLine("PCVAN", "1996/09/02", "10:00:00", "10:01:40") +
                                    HistoryFileLine("NIFTY", "1996/08/02", "20:00:00", "21:00:00") +
                                    HistoryFileLine("PCVAN", "1996/09/xx", "10:00:00", "10:01:40"));
        // Ties the two host names of the history to classes 1 and 5, the ones the expected rows of
        // tsv and json are built on.
        hostDat = env.WriteFile(u"classes.dat"_s, "NIFTY                       |1\r\n"
                                                  "PCVAN                       |5\r\n");
        // The old tariff chosen, as the window has it saved once asked.
        SaveSetting(*env.state, u"kakin"_s, u"0"_s);
    }
    // Runs the report inside the test process, with the fixture's folder and settings file in
    // place of the user's own, so the tariff saved in the constructor applies when a test gives no
    // --tariff.
    ReportOutput Run(const QStringList& args) const
    {
        return RunReport(args, {env.dir.path(), env.state->SettingsFile});
    }
    // Root reads every file: a file without read permission is tried with the
    // command run as nobody (setpriv), where this system has it.
    // "" unless the tests run as root and nobody can run the command from where
    // it was built (a build under a private home folder is out of nobody's reach).
    static QString Setpriv()
    {
        if (geteuid() != 0)
            return {};
        const QString setpriv = QStandardPaths::findExecutable(u"setpriv"_s);
        if (setpriv.isEmpty())
            return {};
        QProcess p;
        p.start(setpriv, {u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s,
                          QStringLiteral(KELBRIN_TALLY), u"--help"_s});
        // The exit status is looked at as well as the code, since the exit code means nothing
        // after a crash. A start that fails makes waitForFinished return false, which also ends in
        // the empty string.
        const bool ran =
            p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        return ran ? setpriv : QString();
    }
    // Runs the built command as user 65534 and collects its result in the same shape as Run, so a
    // test can use either. The settings file of the fixture is not passed on: the command looks
    // for its own settings and host.dat.
    ReportOutput RunAsNobody(const QStringList& args) const
    {
        // Lets other users list and enter the test folder. Without this the run would be stopped
        // at the folder and would not get as far as the file whose permissions are under test.
        QFile::setPermissions(env.dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                  QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                  QFileDevice::ExeOther);
        QProcess p;
        QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
        // HOME moves to the test folder and the XDG variables go, because values inherited from
        // root would point the command at root's folders.
        e.insert(u"HOME"_s, env.dir.path());
        e.remove(u"XDG_CONFIG_HOME"_s);
        e.remove(u"XDG_DATA_HOME"_s);
        e.remove(u"XDG_RUNTIME_DIR"_s);
        p.setProcessEnvironment(e);
        p.start(Setpriv(), QStringList{u"--reuid=65534"_s, u"--regid=65534"_s, u"--clear-groups"_s,
                                       QStringLiteral(KELBRIN_TALLY)} +
                               args);
        ReportOutput out;
        // A run that does not start or does not end within 30 seconds gives -1, a code no test
        // expects, so it cannot pass for a real result.
        out.ExitCode = p.waitForFinished(30000) ? p.exitCode() : -1;
        out.Out = p.readAllStandardOutput();
        out.Err = p.readAllStandardError();
        return out;
    }
    // The order matters to the callers. The year's value is at index 1, which noData overwrites;
    // the host file comes right after its option, so hostDatUnreadable can remove the pair; the
    // history is last, where historyNotLoaded replaces it and dashDashEndsTheOptions drops it.
    // Options that a test appends therefore follow the history file, which the command must
    // accept.
    QStringList Args(const QString& format) const
    {
        return {u"--year"_s, u"1996"_s,     u"--month"_s, u"9"_s, u"--host-dat"_s,
                hostDat,     u"--format"_s, format,       history};
    }
    TestEnv env;
    // Paths as WriteFile returned them. Tests find hostDat in the argument list by its value, so
    // Args must pass it on unchanged.
    QString history, hostDat;
};

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. QFETCH finds a column by name and type, so both must agree with
// addColumn. The class is declared in a .cpp file, which is why the moc output is included at the
// end.
class TestReport : public QObject
{
    Q_OBJECT
private slots:
    // The fixture writes no h.txt, a or b. That these rows end with code 2 and not 1 shows that
    // the arguments are judged before the history is opened.
    void usageErrors_data()
    {
        QTest::addColumn<QStringList>("args");
        // clang-format off
        QTest::newRow("nothing")        << QStringList{};
        QTest::newRow("month 13")       << QStringList{u"--year"_s, u"1996"_s, u"--month"_s, u"13"_s, u"h.txt"_s};
        QTest::newRow("year letters")   << QStringList{u"--year"_s, u"19x6"_s, u"--month"_s, u"9"_s, u"h.txt"_s};
        QTest::newRow("tariff 3")       << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--tariff=3"_s, u"h.txt"_s};
        QTest::newRow("unknown view")   << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--view=weekly"_s, u"h.txt"_s};
        QTest::newRow("unknown format") << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--format=xml"_s, u"h.txt"_s};
        QTest::newRow("unknown option") << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--colour"_s, u"x"_s, u"h.txt"_s};
        QTest::newRow("two files")      << QStringList{u"--year=1996"_s, u"--month=9"_s, u"a"_s, u"b"_s};
        // The history stands first so that --month is the very last argument and nothing is left
        // that could be taken as its value.
        QTest::newRow("missing value")  << QStringList{u"h.txt"_s, u"--year=1996"_s, u"--month"_s};
        // clang-format on
    }
    // Checks the shape shared by usage errors, whatever their wording; usageMessages pins the
    // exact text.
    void usageErrors()
    {
        QFETCH(QStringList, args);
        ReportFixture f;
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 2);
        QVERIFY(out.Out.isEmpty());
        QVERIFY(out.Err.startsWith("kelbrin-tally: "));
        // Its one line, then where the whole usage is.
        QCOMPARE(out.Err.count('\n'), 2);
        QVERIFY(out.Err.endsWith("\nTry 'kelbrin-tally --help'.\n"));
    }

    // Each usage error names what is wrong, in the command's own words.
    void usageMessages_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("message");
        const QString y = u"--year=1996"_s, m = u"--month=9"_s, h = u"h.txt"_s;
        // clang-format off
        QTest::newRow("month 13")     << QStringList{y, u"--month"_s, u"13"_s, h} << u"--month must be a number from 1 to 12"_s;
        // The sign is refused although the digits after it would make a valid year.
        QTest::newRow("year sign")    << QStringList{u"--year=+1996"_s, m, h} << u"--year must be a number from 0 to 9999"_s;
        // 96 lies within 0 to 9999, so it passes the range check and is stopped by the separate
        // rule of four digits.
        QTest::newRow("year 96")      << QStringList{u"--year=96"_s, m, h} << u"--year must have four digits, such as 1996"_s;
        // An explicit --format and the extension of --output must not contradict each other;
        // neither silently wins.
        QTest::newRow("png into svg") << QStringList{y, m, u"--view=graph"_s, u"--format=png"_s, u"--output=x.svg"_s, h} << u"--output x.svg is a svg file, not png"_s;
        // The extension counts in capitals too, while the message repeats the name as it was
        // typed.
        QTest::newRow("csv into txt") << QStringList{y, m, u"--format=csv"_s, u"--output=x.TXT"_s, h} << u"--output x.TXT is a text file, not csv"_s;
        QTest::newRow("tariff 3")     << QStringList{y, m, u"--tariff=3"_s, h} << u"--tariff must be 0, 1 or 2"_s;
        QTest::newRow("view")         << QStringList{y, m, u"--view=weekly"_s, h} << u"unknown view \"weekly\" (known: monthly, daily, compare, year, connections, phone, estimate, graph, hours)"_s;
        QTest::newRow("format")       << QStringList{y, m, u"--format=xml"_s, h} << u"--format must be text, tsv, csv, json, png or svg"_s;
        QTest::newRow("encoding")     << QStringList{y, m, u"--encoding=latin1"_s, h} << u"--encoding must be utf-8 or cp932"_s;
        QTest::newRow("host-dat")     << QStringList{y, m, u"--host-dat="_s, h} << u"--host-dat needs a file"_s;
        QTest::newRow("long option")  << QStringList{y, m, u"--colour"_s, u"x"_s, h} << u"unknown option --colour"_s;
        QTest::newRow("short option") << QStringList{u"-x"_s, y, m, h} << u"unknown option -x"_s;
        // One dash does not introduce a long option, and the message leaves out the value after
        // the equals sign.
        QTest::newRow("one dash")     << QStringList{u"-month=9"_s, y, h} << u"unknown option -month"_s;
        // An option written with =value is complete, so the -x after it is judged as an option of
        // its own and not as a value.
        QTest::newRow("dash after =value") << QStringList{y, u"-x"_s, m, h} << u"unknown option -x"_s;
        // A lone dash is taken as the history file, so the complaint is about -q.
        QTest::newRow("- is a file")  << QStringList{y, m, u"-"_s, u"-q"_s} << u"unknown option -q"_s;
        QTest::newRow("no value")     << QStringList{h, y, u"--month"_s} << u"--month needs a value"_s;
        QTest::newRow("two files")    << QStringList{y, m, u"a"_s, u"b"_s} << u"give exactly one history file"_s;
        // An empty argument does not count as a file, so this row fails like a command line
        // without one.
        QTest::newRow("empty file")   << QStringList{y, m, QString()} << u"give exactly one history file"_s;
        QTest::newRow("year, month")  << QStringList{u"--view"_s, u"year"_s, y, m, h} << u"--view year takes no --month"_s;
        // clang-format on
    }
    void usageMessages()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, message);
        ReportFixture f;
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 2);
        // The whole of standard error is compared, so a changed word, quote or line end in a
        // message fails here. ReportTryHelp brings its own final line end.
        QCOMPARE(QString::fromUtf8(out.Err),
                 u"kelbrin-tally: "_s + message + u'\n' + ReportTryHelp());
    }

    // One line that names the file and the reason; the window's message B (no
    // history chosen) is not the command's.
    void historyNotLoaded_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("missing") << u"missing"_s << u"no such file"_s;
        QTest::newRow("folder") << u"folder"_s << u"not a plain file"_s;
        QTest::newRow("no permission") << u"unreadable"_s << u"permission denied"_s;
        // One line over the limit: the history may hold 10,000 lines.
        QTest::newRow("10001 lines") << u"long"_s << u"more than 10,000 lines"_s;
    }
    // Puts something that cannot be loaded at chosen.txt, according to the kind, and passes that
    // path as the history. For "missing" nothing is created.
    void historyNotLoaded()
    {
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        // Root is not held back by file permissions, so under root this one kind needs the run as
        // another user; the other kinds fail for root as well.
        const bool asNobody = kind == u"unreadable"_s && geteuid() == 0;
        if (asNobody && ReportFixture::Setpriv().isEmpty())
            QSKIP("root reads every file, and there is no setpriv to run as nobody");
        ReportFixture f;
        const QString path = f.env.dir.filePath(u"chosen.txt"_s);
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkdir(path));
        // The file is written in full first and loses its read permission afterwards, so that its
        // contents are valid and the permission is the one thing wrong with it.
        if (kind == u"unreadable"_s) {
            f.env.WriteFile(u"chosen.txt"_s,
                            HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00"));
            QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        }
        if (kind == u"long"_s)
            f.env.WriteFile(
                u"chosen.txt"_s,
                HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00").repeated(10001));
        QStringList args = f.Args(u"tsv"_s);
        // Relies on Args placing the history last.
        args.last() = path;
        const ReportOutput out = asNobody ? f.RunAsNobody(args) : f.Run(args);
        QCOMPARE(out.ExitCode, 1);
        QVERIFY(out.Out.isEmpty());
        QCOMPARE(QString::fromUtf8(out.Err),
                 u"kelbrin-tally: cannot read the history "_s + path + u": "_s + reason + u'\n');
    }

    // A host file named on the command line must exist; nothing is created.
    void hostDatMissing()
    {
        ReportFixture f;
        const QString missing = f.env.dir.filePath(u"clases.dat"_s);
        QStringList args = f.Args(u"text"_s);
        args[args.indexOf(f.hostDat)] = missing;
        // Hidden entries are listed too, so a leftover dot file would show up as a difference. The
        // listing must be taken before the run.
        const auto before = QDir(f.env.dir.path()).entryList(QDir::AllEntries | QDir::Hidden);
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 1);
        QVERIFY(out.Out.isEmpty());
        const QStringList lines = QString::fromUtf8(out.Err).split(u'\n', Qt::SkipEmptyParts);
        // The list must hold this one line. The history's damaged fourth line would normally bring
        // a warning, so this also shows that the report stops before telling it.
        QCOMPARE(lines, QStringList{u"kelbrin-tally: cannot read the host file "_s + missing +
                                    u": no such file"_s});
        QVERIFY(!QFileInfo::exists(missing));
        QCOMPARE(QDir(f.env.dir.path()).entryList(QDir::AllEntries | QDir::Hidden), before);
    }

    // The report stops at a host.dat it cannot read, and does not say that it
    // carries on with every class unset.
    void hostDatUnreadable_data()
    {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("reason");
        QTest::newRow("named folder") << true << u"folder"_s << u"not a plain file"_s;
        QTest::newRow("own folder") << false << u"folder"_s << u"not a plain file"_s;
        QTest::newRow("named, no permission") << true << u"unreadable"_s << u"permission denied"_s;
        QTest::newRow("own, no permission") << false << u"unreadable"_s << u"permission denied"_s;
    }
    // Covers a host file given with --host-dat and the host.dat that the report looks for in its
    // own folder when the option is absent. In both cases the message must give the full path.
    void hostDatUnreadable()
    {
        QFETCH(bool, named);
        QFETCH(QString, kind);
        QFETCH(QString, reason);
        const bool asNobody = kind == u"unreadable"_s && geteuid() == 0;
        // The command run as nobody finds its own host.dat elsewhere.
        if (asNobody && (!named || ReportFixture::Setpriv().isEmpty()))
            QSKIP("root reads every file");
        ReportFixture f;
        // The unnamed case needs exactly the name host.dat in the folder that Run hands to the
        // report, since that is where the report finds it by itself.
        const QString hostDat =
            named ? f.env.dir.filePath(u"mine.dat"_s) : f.env.dir.filePath(u"host.dat"_s);
        if (kind == u"folder"_s)
            QVERIFY(QDir().mkdir(hostDat));
        else
            QVERIFY(QFile::copy(f.hostDat, hostDat) &&
                    QFile::setPermissions(hostDat, QFileDevice::WriteOwner));
        QStringList args = f.Args(u"text"_s);
        if (named)
            args[args.indexOf(f.hostDat)] = hostDat;
        else
            args.remove(args.indexOf(f.hostDat) - 1, 2);
        // The run as another user does not see the tariff stored by the fixture, so the tariff is
        // given on the command line there.
        const ReportOutput out = asNobody ? f.RunAsNobody(args << u"--tariff=1"_s) : f.Run(args);
        QCOMPARE(out.ExitCode, 1);
        QVERIFY(out.Out.isEmpty());
        QCOMPARE(QString::fromUtf8(out.Err), u"kelbrin-tally: cannot read the host file "_s +
                                                 hostDat + u": "_s + reason + u'\n');
    }

    void unknownOption_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("named");
        QTest::newRow("-x") << u"-x"_s << u"-x"_s;
        QTest::newRow("--yaer") << u"--yaer"_s << u"--yaer"_s;
        QTest::newRow("--yaer=1996") << u"--yaer=1996"_s << u"--yaer"_s;
    }
    // Tries the option both before the other arguments and after the history file, as the command
    // reads options in either place.
    void unknownOption()
    {
        QFETCH(QString, option);
        QFETCH(QString, named);
        ReportFixture f;
        for (const bool last : {false, true}) {
            QStringList args = f.Args(u"text"_s);
            if (last)
                args << option;
            else
                args.prepend(option);
            const ReportOutput out = f.Run(args);
            QCOMPARE(out.ExitCode, 2);
            QVERIFY(out.Out.isEmpty());
            // The line end directly after the name is part of the check: for --yaer=1996 the
            // message must stop at --yaer and not carry the value along.
            QVERIFY(out.Err.startsWith(
                (u"kelbrin-tally: unknown option "_s + named + u"\n"_s).toUtf8()));
            QVERIFY(out.Err.endsWith(ReportTryHelp().toUtf8()));
        }
    }

    // "--" ends the options: a history file whose name starts with a dash follows it.
    void dashDashEndsTheOptions_data()
    {
        QTest::addColumn<QStringList>("tail");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("err");
        // clang-format off
        QTest::newRow("dash name after --")   << QStringList{u"--"_s, u"-h.txt"_s} << 0 << u""_s;
        // After -- even --help is a file name, so a report comes out and not the help text.
        QTest::newRow("--help after --")      << QStringList{u"--"_s, u"--help"_s} << 0 << u""_s;
        QTest::newRow("-- named after --")    << QStringList{u"--"_s, u"--"_s}     << 0 << u""_s;
        // Without -- the name is read as an option, and it is not mistaken for -h followed by
        // something else.
        QTest::newRow("dash name, no --")     << QStringList{u"-h.txt"_s}          << 2 << u"unknown option -h.txt"_s;
        // Just the first -- ends the options. The second is a file name, which makes two files.
        QTest::newRow("two files after --")   << QStringList{u"--"_s, u"-h.txt"_s, u"--"_s} << 2 << u"give exactly one history file"_s;
        // clang-format on
    }
    // Takes the normal report as the model, then asks for the same history under three awkward
    // names and expects the same output.
    void dashDashEndsTheOptions()
    {
        QFETCH(QStringList, tail);
        QFETCH(int, exitCode);
        QFETCH(QString, err);
        ReportFixture f;
        QStringList args = f.Args(u"tsv"_s);
        const ReportOutput expected = f.Run(args);
        QFile history(f.history);
        // All three copies are made for every row, so a row that should fail does not fail merely
        // because its file is absent.
        for (const QString& name : {u"-h.txt"_s, u"--help"_s, u"--"_s})
            QVERIFY(history.copy(f.env.dir.filePath(name)));
        args.removeLast();
        const QString saved = QDir::currentPath();
        // The names must be given without a folder to begin with a dash, so the working folder has
        // to be the one that holds them.
        QVERIFY(QDir::setCurrent(f.env.dir.path()));
        const ReportOutput out = f.Run(args + tail);
        // Restored before the first check, because a failed check leaves the function at once and
        // the later tests would then run in the wrong folder.
        QDir::setCurrent(saved);
        QCOMPARE(out.ExitCode, exitCode);
        if (exitCode == 0) {
            QCOMPARE(out.Out, expected.Out);
            // The same warnings, for the history by the name given.
            QCOMPARE(out.Err.mid(out.Err.indexOf(':')),
                     expected.Err.mid(expected.Err.indexOf(':')));
        } else {
            QVERIFY(out.Out.isEmpty());
            QVERIFY2(out.Err.startsWith((u"kelbrin-tally: "_s + err + u'\n').toUtf8()),
                     out.Err.constData());
        }
    }

    void help_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("--help") << QStringList{u"--help"_s};
        QTest::newRow("-h") << QStringList{u"-h"_s};
        // Help wins over the rest: the month is missing and h.txt does not exist, yet the exit
        // code is 0.
        QTest::newRow("among others") << QStringList{u"--year=1996"_s, u"--help"_s, u"h.txt"_s};
    }
    void help()
    {
        QFETCH(QStringList, args);
        ReportFixture f;
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 0);
        const QString help = QString::fromUtf8(out.Out);
        QVERIFY(help.startsWith(ReportUsage()));
        QVERIFY(out.Err.isEmpty());
        // Every option, view and form has a line of its meaning.
        for (const char* line : {"  --year YYYY ",
                                 "  --month M ",
                                 "  --tariff 0|1|2 ",
                                 "  --host-dat FILE ",
                                 "  --phone-dat FILE ",
                                 "  --rules DIR ",
                                 "  --view VIEW ",
                                 "  --format FORM ",
                                 "  --encoding utf-8|cp932 ",
                                 "  --output FILE ",
                                 "  --classes N,N,... ",
                                 "  --scale 1-4 ",
                                 "  --check-rules ",
                                 "  -h, --help ",
                                 "  --version ",
                                 "  HISTORY ",
                                 "  monthly ",
                                 "  daily ",
                                 "  compare ",
                                 "  year ",
                                 "  connections ",
                                 "  phone ",
                                 "  graph ",
                                 "  hours ",
                                 "  text ",
                                 "  tsv ",
                                 "  csv ",
                                 "  json ",
                                 "  png ",
                                 "  svg "})
            QVERIFY2(help.contains(u'\n' + QLatin1String(line)), line);
    }

    // Needs neither a history nor a month. The version comes from the build's macro, so a new
    // version needs no change here.
    void version()
    {
        ReportFixture f;
        const ReportOutput out = f.Run({u"--version"_s});
        QCOMPARE(out.ExitCode, 0);
        QCOMPARE(out.Out, QByteArray("kelbrin-tally " KELBRIN_VERSION "\n"));
        QVERIFY(out.Err.isEmpty());
    }

    // Alone, the command tallies today's month of the history the program reads.
    void knowsTheProgramsSetup()
    {
        ReportFixture f;
        QVERIFY(SaveHistoryFileSetting(*f.env.state, f.history));
        ReportEnvironment env{f.env.dir.path(), f.env.state->SettingsFile};
        // Fixes the day to 20 September 1996, so that the default month is the one the fixture has
        // data for and the result does not depend on the clock.
        env.Today = QDate(1996, 9, 20);
        const ReportOutput alone = RunReport({u"--host-dat="_s + f.hostDat}, env);
        QCOMPARE(alone.ExitCode, 0);
        const ReportOutput named =
            f.Run({u"--year=1996"_s, u"--month=9"_s, u"--host-dat="_s + f.hostDat, f.history});
        QCOMPARE(alone.Out, named.Out);
        const ReportOutput daily =
            RunReport({u"--view"_s, u"daily"_s, u"--host-dat="_s + f.hostDat}, env);
        QVERIFY(daily.Out.startsWith("1996年09月"));

        // Nothing chosen: it says what to give, as a usage error.
        TestEnv empty;
        // An environment without a chosen history. With no arguments at all the error must be
        // about the history, with exit code 2 and not 1.
        ReportEnvironment none{empty.dir.path(), empty.state->SettingsFile};
        const ReportOutput out = RunReport({}, none);
        QCOMPARE(out.ExitCode, 2);
        QVERIFY(out.Out.isEmpty());
        QVERIFY2(out.Err.startsWith("kelbrin-tally: no history file given, and the program has "
                                    "none chosen"),
                 out.Err.constData());
        QVERIFY(out.Err.contains("give HISTORY"));
    }

    // Without --format the form is the output's extension's.
    void outputExtensionChoosesTheForm_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("form");
        QTest::newRow(".csv") << u"out.csv"_s << QStringList{u"--format=csv"_s};
        QTest::newRow(".json") << u"out.json"_s << QStringList{u"--format=json"_s};
        QTest::newRow(".tsv") << u"out.tsv"_s << QStringList{u"--format=tsv"_s};
        QTest::newRow(".txt") << u"out.txt"_s << QStringList{u"--format=text"_s};
        QTest::newRow("other") << u"out.dat"_s << QStringList{u"--format=text"_s};
    }
    // Saves the report once with the form left to the file name and once with the form spelled
    // out, then compares the two files byte by byte.
    void outputExtensionChoosesTheForm()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, form);
        ReportFixture f;
        const QStringList common{u"--year=1996"_s, u"--month=9"_s, u"--host-dat="_s + f.hostDat};
        const QStringList view = form.filter(u"--view"_s);
        const ReportOutput saved =
            f.Run(common + view + QStringList{u"--output"_s, f.env.dir.filePath(name), f.history});
        QCOMPARE(saved.ExitCode, 0);
        // The name "asked" has no extension, so it cannot clash with the explicit --format or
        // influence the form.
        const ReportOutput asked = f.Run(
            common + form + QStringList{u"--output"_s, f.env.dir.filePath(u"asked"_s), f.history});
        QCOMPARE(asked.ExitCode, 0);
        QCOMPARE(f.env.ReadFile(name), f.env.ReadFile(u"asked"_s));
    }

    // The output never replaces a file the report reads, by whatever name.
    void outputNeverReplacesAnInput_data()
    {
        QTest::addColumn<QString>("input"); // history, host, phone
        QTest::addColumn<QString>("how");   // the same path, another path, a link
        // Three inputs by four ways of naming them give twelve rows.
        for (const QString& input : {u"history"_s, u"host"_s, u"phone"_s})
            for (const QString& how :
                 {u"same path"_s, u"another path"_s, u"symbolic link"_s, u"hard link"_s})
                QTest::newRow(qPrintable(input + u", "_s + how)) << input << how;
    }
    // Passes all three input files and aims --output at one of them. The refusal is a usage error,
    // and it must come before anything is written.
    void outputNeverReplacesAnInput()
    {
        QFETCH(QString, input);
        QFETCH(QString, how);
        ReportFixture f;
        const QString phoneDat =
            f.env.WriteFile(u"phone.dat"_s, "NIFTY                       |x\r\n");
        const QString file = input == u"history"_s ? f.history
                             : input == u"host"_s  ? f.hostDat
                                                   : phoneDat;
        QString output = file;
        if (how == u"another path"_s)
            output = f.env.dir.path() + u"/./"_s + QFileInfo(file).fileName();
        if (how == u"symbolic link"_s) {
            output = f.env.dir.filePath(u"link"_s);
            QVERIFY(QFile::link(file, output));
        }
        if (how == u"hard link"_s) {
            output = f.env.dir.filePath(u"hard"_s);
            // A hard link has a path of its own and leads to no other path, so resolving links
            // does not reveal it; the file's identity has to be compared.
            QCOMPARE(
                ::link(QFile::encodeName(file).constData(), QFile::encodeName(output).constData()),
                0);
        }
        // Taken under the input's own name, so that damage done through a link would be seen as
        // well.
        const QByteArray before = f.env.ReadFile(QFileInfo(file).fileName());
        const ReportOutput out =
            f.Run({u"--year=1996"_s, u"--month=9"_s, u"--host-dat="_s + f.hostDat,
                   u"--phone-dat="_s + phoneDat, u"--output"_s, output, f.history});
        QCOMPARE(out.ExitCode, 2);
        const QString what = input == u"history"_s ? u"the history file"_s
                             : input == u"host"_s  ? u"the host file"_s
                                                   : u"the phone file"_s;
        QVERIFY2(QString::fromUtf8(out.Err).startsWith(
                     u"kelbrin-tally: --output %1 is %2 "_s.arg(output, what)),
                 out.Err.constData());
        QCOMPARE(f.env.ReadFile(QFileInfo(file).fileName()), before);
    }

    // Many lines with bytes CP932 leaves undefined: ten are named, then how many more.
    void undefinedBytesNamedTenTimesAtMost()
    {
        ReportFixture f;
        QByteArray lines;
        for (int i = 0; i < 12; ++i)
            lines += HistoryFileLine("NIF\xff", "1996/09/01", "20:00:00", "21:00:00");
        const QString history = f.env.WriteFile(u"undefined.txt"_s, lines);
        const ReportOutput out =
            f.Run({u"--year=1996"_s, u"--month=9"_s, u"--host-dat="_s + f.hostDat, history});
        QCOMPARE(out.ExitCode, 0);
        const QStringList err = QString::fromUtf8(out.Err).split(u'\n', Qt::SkipEmptyParts);
        QCOMPARE(err.size(), 11);
        QCOMPARE(err[9], history + u":10: bytes that CP932 does not define; kept as they were"_s);
        QCOMPARE(err[10],
                 history + u": … and 2 more lines with bytes that CP932 does not define"_s);
    }

    // A blank line ends the history; the lines after it are named on stderr.
    void blankLineIsTold_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("lines");
        QTest::addColumn<QString>("told"); // after the file's name
        const QByteArray a = HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00");
        const QByteArray b = HistoryFileLine("NIFTY", "1996/09/02", "20:00:00", "21:00:00");
        const QByteArray c = HistoryFileLine("PCVAN", "1996/09/03", "10:00:00", "10:01:40");
        // clang-format off
        QTest::newRow("line 2, 2 after") << u"blank.txt"_s << a + "\r\n" + b + c
                                         << u":2: a blank line ends the history here; 2 lines after it are not tallied\n"_s;
        QTest::newRow("line 4, 3 after") << u"blank.txt"_s << a + b + c + "\r\n" + c + b + a
                                         << u":4: a blank line ends the history here; 3 lines after it are not tallied\n"_s;
        // A name is printed as it is, whatever it holds.
        QTest::newRow("%2 in the name")  << u"blank%2.txt"_s << a + "\r\n" + b + c
                                         << u":2: a blank line ends the history here; 2 lines after it are not tallied\n"_s;
        // clang-format on
    }
    void blankLineIsTold()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, lines);
        QFETCH(QString, told);
        ReportFixture f;
        const QString history = f.env.WriteFile(name, lines);
        const ReportOutput out =
            f.Run({u"--year=1996"_s, u"--month=9"_s, u"--host-dat="_s + f.hostDat, history});
        QCOMPARE(out.ExitCode, 0);
        // Compares all of standard error, so the early end is told once and nothing else is. The
        // name is joined on, not filled in with arg, as a name holding %2 would be altered by
        // that.
        QCOMPARE(QString::fromUtf8(out.Err), history + told);
    }

    // --output writes exactly what standard output would get, in every view and
    // form, and standard output stays empty.
    void outputWritesTheFile_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("monthly text") << QStringList{u"--format=text"_s};
        QTest::newRow("daily csv cp932")
            << QStringList{u"--view=daily"_s, u"--format=csv"_s, u"--encoding=cp932"_s};
        QTest::newRow("compare json") << QStringList{u"--view=compare"_s, u"--format=json"_s};
    }
    // Runs the same arguments with and without --output. The bytes are compared undecoded, which
    // matters for the CP932 row, and the warnings must be the same in both runs.
    void outputWritesTheFile()
    {
        QFETCH(QStringList, args);
        ReportFixture f;
        const QStringList common{u"--year=1996"_s, u"--month=9"_s, u"--host-dat="_s + f.hostDat};
        const ReportOutput shown = f.Run(common + args + QStringList{f.history});
        QCOMPARE(shown.ExitCode, 0);
        // An old file of that name is replaced whole.
        const QString path = f.env.WriteFile(u"out.dat"_s, "old");
        const ReportOutput saved =
            f.Run(common + args + QStringList{u"--output"_s, path, f.history});
        QCOMPARE(saved.ExitCode, 0);
        QVERIFY(saved.Out.isEmpty());
        QCOMPARE(saved.Err, shown.Err);
        QCOMPARE(f.env.ReadFile(u"out.dat"_s), shown.Out);
    }

    // A file that cannot be written: exit 1, a line that names it, the old file whole.
    void outputThatFails_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("why"); // in the system's words
        QTest::newRow("a missing folder") << u"missing/out.csv"_s << u"No such file or directory"_s;
        QTest::newRow("a folder of that name") << u"taken"_s << u"Is a directory"_s;
    }
    // Tries a path whose folder does not exist and one that is itself a folder. The report is
    // ready by then, but it must not fall back to standard output.
    void outputThatFails()
    {
        QFETCH(QString, target);
        QFETCH(QString, why);
        ReportFixture f;
        // The inner folder makes "taken" a folder with contents, so the later check can see that
        // it was not cleared away for the output.
        QVERIFY(QDir(f.env.dir.path()).mkpath(u"taken/inside"_s));
        const QString path = f.env.dir.filePath(target);
        const ReportOutput out = f.Run(f.Args(u"csv"_s) << u"--output="_s + path);
        QCOMPARE(out.ExitCode, 1);
        QVERIFY(out.Out.isEmpty());
        // Only the end is compared, because the warning about the damaged history line may stand
        // before it.
        QVERIFY2(out.Err.endsWith(
                     (u"kelbrin-tally: cannot write "_s + path + u": "_s + why + u'\n').toUtf8()),
                 out.Err.constData());
        QVERIFY(!QFileInfo(path).isFile());
        QVERIFY(QFileInfo(f.env.dir.filePath(u"taken/inside"_s)).isDir());
        // An empty name is a mistake in the arguments and not a failed write, hence code 2 where
        // the cases above give 1.
        const ReportOutput empty = f.Run(f.Args(u"csv"_s) << u"--output="_s);
        QCOMPARE(empty.ExitCode, 2);
        QVERIFY(empty.Err.startsWith("kelbrin-tally: --output needs a file\n"));
    }

    // Pins the complete output. The charges 480 and 11 and the fee 200 add up to 691; 3600 and 100
    // seconds make 1 hour, 1 minute and 40 seconds. The four filled rows and six empty ones make
    // the ten rows of the grid, each with four tabs.
    void tsv()
    {
        ReportFixture f;
        const ReportOutput out = f.Run(f.Args(u"tsv"_s) << u"--tariff"_s << u"1"_s);
        QCOMPARE(out.ExitCode, 0);
        const QByteArray expected = u"class\tNIfty-serve ROAD 1,2\t1時間00分00秒\t480\t1\n"
                                    "class\tPC-VAN(300～2400bps 従量制) \t1分40秒\t11\t1\n"
                                    "fee\tニフティー管理費\t\t200\t\n"
                                    "total\t合計\t1時間01分40秒\t691\t2\n"_s.toUtf8() +
                                    QByteArray("\t\t\t\t\n").repeated(6);
        QCOMPARE(out.Out, expected);
        QCOMPARE(QString::fromUtf8(out.Err),
                 f.history + u":4: damaged day or time values; line skipped\n"_s);
    }

    // Under tariff 2 the hour of class 1 costs nothing, with 7200 seconds of the allowance still
    // left, so the total is 11.1111 + 1800 = 1811.1111. The option also overrides the 0 that the
    // fixture stored.
    void json()
    {
        ReportFixture f;
        const ReportOutput out = f.Run(f.Args(u"json"_s) << u"--tariff"_s << u"2"_s);
        QCOMPARE(out.ExitCode, 0);
        // Output that is not valid JSON gives an empty object here. Its missing values read as 0,
        // so the check of the year is the first to fail.
        const QJsonObject o = QJsonDocument::fromJson(out.Out).object();
        QCOMPARE(o[u"year"_s].toInt(), 1996);
        QCOMPARE(o[u"month"_s].toInt(), 9);
        QCOMPARE(o[u"tariffSetting"_s].toInt(), 2);
        QCOMPARE(o[u"tariffSystem"_s].toInt(), 2);
        const QJsonArray classes = o[u"classes"_s].toArray();
        QCOMPARE(classes.size(), 2);
        QCOMPARE(classes[0][u"class"_s].toInt(), 1);
        QCOMPARE(classes[0][u"seconds"_s].toInteger(), 3600);
        QCOMPARE(classes[0][u"charge"_s].toDouble(), 0.0);
        QCOMPARE(classes[0][u"oldOtherCharge"_s].toInteger(), 600);
        QCOMPARE(classes[1][u"charge"_s].toDouble(), 11.1111);
        QCOMPARE(o[u"fee"_s].toInteger(), 1800);
        QCOMPARE(o[u"allowance"_s][u"remainingSeconds"_s].toInteger(), 7200);
        QCOMPARE(o[u"total"_s][u"charge"_s].toDouble(), 1811.1111);
        QCOMPARE(o[u"total"_s][u"connections"_s].toInteger(), 2);
        QCOMPARE(o[u"noData"_s].toBool(), false);
        QCOMPARE(o[u"rows"_s].toArray().size(), 10);
    }

    // Replaces the stored 0 by 1 and gives no --tariff. The title and the same 480 and 691 that
    // tsv gets with --tariff 1 show that the stored value was used.
    void textUsesTheStoredSetting()
    {
        ReportFixture f;
        QVERIFY(SaveSetting(*f.env.state, u"kakin"_s, u"1"_s));
        const ReportOutput out = f.Run(f.Args(u"text"_s));
        QCOMPARE(out.ExitCode, 0);
        const QStringList lines = QString::fromUtf8(out.Out).split(u'\n');
        QCOMPARE(lines[0], u"1996年09月  料金体制 1"_s);
        QVERIFY(lines[1].startsWith(u"ホスト名"_s));
        QVERIFY(lines[2].startsWith(u"NIfty-serve ROAD 1,2"_s));
        // The columns are filled up with spaces, so the ends of the lines are compared and include
        // the gap between charge and count.
        QVERIFY(lines[2].endsWith(u"  480         1"_s));
        QVERIFY(lines[4].startsWith(u"ニフティー管理費"_s));
        QVERIFY(lines[5].endsWith(u"691         2"_s));
    }

    void noData()
    {
        ReportFixture f;
        QStringList args = f.Args(u"tsv"_s) << u"--tariff=0"_s;
        // Index 1 is the value after --year in Args. The history has no line from 1990.
        args[1] = u"1990"_s;
        const ReportOutput out = f.Run(args);
        QCOMPARE(out.ExitCode, 0);
        QVERIFY(out.Out.startsWith(u"noData\t   該当データがありません\t\t\t\n"_s.toUtf8()));
        // The damaged line, dated September 1996, is not told in a report for another month.
        QVERIFY(out.Err.isEmpty());
    }

    // The installed command, run as a user would.
    void command()
    {
        ReportFixture f;
        QProcess p;
        p.start(QStringLiteral(KELBRIN_TALLY), f.Args(u"tsv"_s) << u"--tariff=1"_s);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
        QCOMPARE(lines.size(), 11); // ten rows and the final LF
        // Stops before the eleventh piece, which is the empty text after the final line end.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(lines[i].count('\t'), 4); // what the row is, and the grid's four cells

        p.start(QStringLiteral(KELBRIN_TALLY), {u"--month=13"_s, f.history});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(!p.readAllStandardError().isEmpty());

        p.start(QStringLiteral(KELBRIN_TALLY), {u"--help"_s});
        QVERIFY(p.waitForFinished(30000));
        // A crash would also finish the process, so a normal exit is asked for before the code is
        // trusted.
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().startsWith(ReportUsage().toUtf8()));
        QVERIFY(p.readAllStandardError().isEmpty());

        p.start(QStringLiteral(KELBRIN_TALLY), {u"-x"_s, f.history});
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 2);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QVERIFY(p.readAllStandardError().startsWith("kelbrin-tally: unknown option -x\n"));
    }

    // The graph drawn by the command itself, with no display: to a pipe and to --output.
    void commandDrawsTheGraph()
    {
        ReportFixture f;
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Without these variables the command gets no hint of a platform or a display, and it has
        // to find a way to draw by itself.
        env.remove(u"QT_QPA_PLATFORM"_s);
        env.remove(u"DISPLAY"_s);
        env.remove(u"WAYLAND_DISPLAY"_s);
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(KELBRIN_TALLY), f.Args(u"png"_s) << u"--view=graph"_s);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        const QByteArray png = p.readAllStandardOutput();
        // The eight bytes every PNG file starts with. They include CR LF and a lone LF, so a
        // conversion of line ends on standard output would be caught too.
        QVERIFY(png.startsWith("\x89PNG\r\n\x1a\n"));

        const QString path = f.env.dir.filePath(u"graph.svg"_s);
        p.start(QStringLiteral(KELBRIN_TALLY), f.Args(u"svg"_s)
                                                   << u"--view=graph"_s << u"--output"_s << path);
        QVERIFY(p.waitForFinished(30000));
        QCOMPARE(p.exitCode(), 0);
        QVERIFY(p.readAllStandardOutput().isEmpty());
        QFile svg(path);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QVERIFY(svg.readAll().contains("<svg"));
    }
};

// Makes a main function without a GUI, so the tests themselves can run on a machine with no
// display.
QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"
