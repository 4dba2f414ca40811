// SPDX-License-Identifier: GPL-3.0-or-later
// What the command does with what could make a bill quietly wrong: outputs that
// would replace a file it reads, phone.dat lines and rule sets that do not read,
// classes no tariff rates, a tariff never chosen, options a mode ignores. Each
// ends with the right figure or a line that says what is wrong and where, and
// no run changes a file the user keeps.
#include "TestSupport.h"
#include "report/Report.h"

#include <QDirIterator>
#include <QTest>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

QByteArray HostLine(const char* host, const char* cls)
{
    return QByteArray(host).leftJustified(28, ' ') + "|" + cls + "\r\n";
}

// 10 yen a minute: HOSTA's two calls of September 1996 cost 30 + 15 yen.
const QByteArray Minutes = "name = Per minute\n"
                           "default = (10, 60)\n"
                           "on () between (23:00..23:59) use (5, 60)\n";
// The same name at twice the price.
const QByteArray Dearer = "name = Per minute\n"
                          "default = (20, 60)\n";

QByteArray History()
{
    return HistoryFileLine("HOSTA", "1996/09/02", "10:00:00", "10:02:30") +
           HistoryFileLine("HOSTA", "1996/09/03", "23:59:30", "00:00:40") +
           HistoryFileLine("HOSTB", "1996/09/04", "10:00:00", "10:01:00");
}

// The files every row starts from; a row adds or replaces some.
QMap<QString, QByteArray> BaseFiles()
{
    return {{u"history.txt"_s, History()},
            {u"classes.dat"_s, HostLine("HOSTA", "4") + HostLine("HOSTB", "5")},
            {u"bindings.dat"_s, "HOSTA                       |Per minute\r\n"},
            {u"r/minutes.rst"_s, Minutes}};
}

// A month's report of the files, "@" standing for their folder.
QStringList Month(const QStringList& extra = {})
{
    return QStringList{u"--year=1996"_s,    u"--month=9"_s,     u"--tariff=1"_s,
                       u"--host-dat"_s,     u"@/classes.dat"_s, u"--phone-dat"_s,
                       u"@/bindings.dat"_s, u"--rules"_s,       u"@/r"_s} +
           extra + QStringList{u"@/history.txt"_s};
}

// Every file under dir with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& dir)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(unreadable)"));
    }
    return files;
}

using Files = QMap<QString, QByteArray>;

// The base files, with a row's added or replacing them, in a folder of their own.
struct Scene
{
    explicit Scene(const Files& files = {})
    {
        Files all = BaseFiles();
        all.insert(files);
        for (auto it = all.cbegin(); it != all.cend(); ++it) {
            QDir(dir).mkpath(QFileInfo(it.key()).path());
            env.WriteFile(it.key(), it.value());
        }
    }
    // The arguments with "@" standing for the folder.
    QStringList Args(QStringList args) const
    {
        for (QString& arg : args)
            arg.replace(u'@', dir);
        return args;
    }
    ReportOutput Run(const QStringList& args) const
    {
        return RunReport(Args(args), {dir, env.state->SettingsFile});
    }
    TestEnv env;
    const QString dir = env.dir.path();
};

} // namespace

class TestReportFaults : public QObject
{
    Q_OBJECT
private slots:
    void faults_data()
    {
        QTest::addColumn<Files>("files"); // added to or replacing BaseFiles()
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QStringList>("errHas"); // lines (or parts of them) on standard error
        QTest::addColumn<QStringList>("errLacks");
        QTest::addColumn<QStringList>("outHas"); // "" alone: nothing printed

        const QStringList phone = Month({u"--view=phone"_s, u"--format=csv"_s});
        const QStringList nothing{QString()};
        const QString hostABound = u"@/bindings.dat:1: HOSTA is bound to the rule set "_s;
        QByteArray damaged;
        for (int i = 0; i < 12; ++i)
            damaged += HistoryFileLine("HOSTB", "1996/09/xx", "10:00:00", "10:01:00");

        // clang-format off
        // 1. --output never replaces a file the run reads or keeps.
        QTest::newRow("1 output onto the rule set")
            << Files{} << Month({u"--view=phone"_s, u"--output"_s, u"@/r/minutes.rst"_s}) << 2
            << QStringList{u"kelbrin-tally: --output @/r/minutes.rst is the rule set @/r/minutes.rst; nothing written"_s}
            << QStringList{} << nothing;
        QTest::newRow("1 output onto the settings")
            << Files{{u"settings.ini"_s, "[setting]\nkakin=1\n"}} << Month({u"--output"_s, u"@/settings.ini"_s}) << 2
            << QStringList{u"--output @/settings.ini is the settings file @/settings.ini; nothing written"_s}
            << QStringList{} << nothing;
        QTest::newRow("1 output onto phone.dat by another path")
            << Files{} << Month({u"--output"_s, u"@/r/../bindings.dat"_s}) << 2
            << QStringList{u"is the phone file @/bindings.dat; nothing written"_s}
            << QStringList{} << nothing;
        // 3. The command reads: no host.dat is made beside the program (the snapshot).
        QTest::newRow("3 no host.dat made")
            << Files{} << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--tariff=1"_s, u"@/history.txt"_s} << 0
            << QStringList{} << QStringList{u"host"_s} << QStringList{u"合計"_s};
        // 4. A host named with one blank before "|" binds as the padded form does.
        QTest::newRow("4 phone.dat, one blank")
            << Files{{u"bindings.dat"_s, "HOSTA |Per minute\r\n"}} << phone << 0
            << QStringList{} << QStringList{u"bindings"_s} << QStringList{u"HOSTA,Per minute,2,220,,45,"_s};
        QTest::newRow("4 phone.dat line not read")
            << Files{{u"bindings.dat"_s, "HOSTA |Per minute\r\nHOSTB  Per minute\r\n|X\r\nHOSTB |\r\n"}} << phone << 0
            << QStringList{u"@/bindings.dat:2: no \"|\" between a host's name and a rule set's; line not read"_s,
                           u"@/bindings.dat:3: no host's name before \"|\"; line not read"_s,
                           u"@/bindings.dat:4: no rule set's name after \"|\"; line not read"_s}
            << QStringList{} << QStringList{u"HOSTA,Per minute,2,220,,45,"_s};
        // 5. Files named on the command line must be there.
        QTest::newRow("5 --phone-dat missing")
            << Files{} << Month({u"--phone-dat"_s, u"@/bindngs.dat"_s}) << 1
            << QStringList{u"kelbrin-tally: cannot read the phone file @/bindngs.dat: no such file"_s}
            << QStringList{} << nothing;
        QTest::newRow("5 --rules missing")
            << Files{} << Month({u"--rules"_s, u"@/rulez"_s}) << 1
            << QStringList{u"kelbrin-tally: cannot read the rule set folder @/rulez: no such folder"_s}
            << QStringList{} << nothing;
        // 6. An amount no bill could hold is refused with its line, never wrapped.
        QTest::newRow("6 amount past any bill")
            << Files{{u"r/minutes.rst"_s, "name = Per minute\ndefault=(99999999999999999999, 1)\n"}} << phone << 1
            << QStringList{u"@/r/minutes.rst:2: an amount over 1,000,000 yen \"99999999999999999999\""_s,
                           hostABound + u"\"Per minute\", whose file @/r/minutes.rst does not read"_s}
            << QStringList{} << nothing;
        // 7. Two files of one name: the one used is said, and prices the calls.
        QTest::newRow("7 same name, --rules first")
            << Files{{u"rules/dearer.rst"_s, Dearer}} << phone << 0
            << QStringList{u"@/r/minutes.rst:1: rule set \"Per minute\" also in @/rules/dearer.rst; @/r/minutes.rst is used"_s}
            << QStringList{} << QStringList{u"HOSTA,Per minute,2,220,,45,"_s};
        QTest::newRow("7 same name, first file name")
            << Files{{u"r/a.rst"_s, Dearer}} << phone << 0
            << QStringList{u"@/r/a.rst:1: rule set \"Per minute\" also in @/r/minutes.rst; @/r/a.rst is used"_s}
            << QStringList{} << QStringList{u"HOSTA,Per minute,2,220,,100,"_s};
        // 8. --check-rules says only true things.
        QTest::newRow("8 malformed default=")
            << Files{{u"x.rst"_s, "name=x\ndefault=(1)\n"}} << QStringList{u"--check-rules"_s, u"@/x.rst"_s} << 1
            << QStringList{u"@/x.rst:2: default takes (AMOUNT, SECONDS), not \"(1)\""_s}
            << QStringList{u"no default"_s} << nothing;
        QTest::newRow("8 no name=")
            << Files{{u"x.rst"_s, "default=(1,60)\n"}} << QStringList{u"--check-rules"_s, u"@/x.rst"_s} << 1
            << QStringList{u"@/x.rst: the file has no name= line"_s} << QStringList{} << nothing;
        // 9. A broken rule set stops only what uses it.
        QTest::newRow("9 broken, not used")
            << Files{{u"r/zz.rst"_s, "name=Broken\nfrobnicate=1\n"}} << phone << 0
            << QStringList{u"@/r/zz.rst:2: unknown key \"frobnicate\"; not used"_s}
            << QStringList{} << QStringList{u"HOSTA,Per minute,2,220,,45,"_s};
        QTest::newRow("9 broken, bound")
            << Files{{u"r/zz.rst"_s, "name=Broken\nfrobnicate=1\n"}, {u"bindings.dat"_s, "HOSTA |Broken\r\n"}} << phone << 1
            << QStringList{u"@/r/zz.rst:2: unknown key \"frobnicate\""_s,
                           hostABound + u"\"Broken\", whose file @/r/zz.rst does not read"_s}
            << QStringList{u"not used"_s} << nothing;
        QTest::newRow("9 missing, phone view")
            << Files{{u"bindings.dat"_s, "HOSTA |Nowhere\r\n"}} << phone << 1
            << QStringList{hostABound + u"\"Nowhere\", and no rule set of that name was found"_s}
            << QStringList{} << nothing;
        QTest::newRow("9 missing, connections")
            << Files{{u"bindings.dat"_s, "HOSTA |Nowhere\r\n"}} << Month({u"--view=connections"_s}) << 1
            << QStringList{u"\"Nowhere\", and no rule set of that name was found"_s} << QStringList{} << nothing;
        QTest::newRow("9 missing, monthly goes on")
            << Files{{u"bindings.dat"_s, "HOSTA |Nowhere\r\n"}, {u"r/zz.rst"_s, "name=Broken\nfrobnicate=1\n"}} << Month() << 0
            << QStringList{} << QStringList{u"Nowhere"_s, u"zz.rst"_s} << QStringList{u"合計"_s};
        // 10. A class no tariff rates is named.
        QTest::newRow("10 class 7")
            << Files{{u"classes.dat"_s, HostLine("HOSTA", "4") + HostLine("HOSTB", "7")}} << Month() << 0
            << QStringList{u"@/classes.dat:2: class 7 is not a tariff class; the connections of HOSTB are not priced"_s}
            << QStringList{} << QStringList{u"合計"_s};
        QTest::newRow("10 class 8, a name with %")
            << Files{{u"history.txt"_s, History() + HistoryFileLine("N%1ET", "1996/09/05", "10:00:00", "10:01:00")},
                     {u"classes.dat"_s, HostLine("N%1ET", "8")}} << Month() << 0
            << QStringList{u"@/classes.dat:1: class 8 is not a tariff class; the connections of N%1ET are not priced"_s}
            << QStringList{} << QStringList{u"合計"_s};
        // 11. No tariff chosen, none given: said, as the window says it.
        QTest::newRow("11 tariff not set")
            << Files{} << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--host-dat"_s, u"@/classes.dat"_s, u"@/history.txt"_s} << 0
            << QStringList{u"kelbrin-tally: the tariff system is not set"_s} << QStringList{} << QStringList{u"合計"_s};
        QTest::newRow("11 tariff stored")
            << Files{{u"settings.ini"_s, "[setting]\nkakin=1\n"}} << QStringList{u"--year=1996"_s, u"--month=9"_s, u"--host-dat"_s, u"@/classes.dat"_s, u"@/history.txt"_s} << 0
            << QStringList{} << QStringList{u"tariff"_s} << QStringList{u"合計"_s};
        // 13. A read failure is one line in the command's words.
        QTest::newRow("13 history missing")
            << Files{} << (Month().mid(0, 9) << u"@/histroy.txt"_s) << 1
            << QStringList{u"kelbrin-tally: cannot read the history @/histroy.txt: no such file"_s}
            << QStringList{u"通信履歴"_s} << nothing;
        // 14. Ten damaged lines are named, then how many more.
        QTest::newRow("14 damaged lines capped")
            << Files{{u"history.txt"_s, History() + damaged}} << Month() << 0
            << QStringList{u"@/history.txt:13: damaged day or time values; line skipped"_s,
                           u"@/history.txt: … and 2 more damaged lines"_s}
            << QStringList{u"@/history.txt:14: damaged"_s} << QStringList{u"合計"_s};
        // 15. --help says what the README says it has.
        QTest::newRow("15 help")
            << Files{} << QStringList{u"--help"_s} << 0 << QStringList{} << QStringList{u"kelbrin"_s}
            << QStringList{u"Exit status:"_s, u"the extension of --output"_s, u"kelbrin-tally(1)"_s};
        // 16. An option the mode would ignore is a usage error.
        QTest::newRow("16 --check-rules --year")
            << Files{{u"x.rst"_s, Minutes}} << QStringList{u"--check-rules"_s, u"@/x.rst"_s, u"--year=1996"_s} << 2
            << QStringList{u"kelbrin-tally: --year does not go with --check-rules"_s} << QStringList{} << nothing;
        // clang-format on
    }
    void faults()
    {
        QFETCH(Files, files);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QStringList, errHas);
        QFETCH(QStringList, errLacks);
        QFETCH(QStringList, outHas);
        const Scene scene(files);
        const auto before = Snapshot(scene.dir);
        const ReportOutput out = scene.Run(args);
        const QString err = QString::fromUtf8(out.Err).replace(scene.dir, u"@"_s);
        QVERIFY2(out.ExitCode == exitCode, qPrintable(err));
        for (const QString& has : errHas)
            QVERIFY2(err.contains(has), qPrintable(err));
        for (const QString& lacks : errLacks)
            QVERIFY2(!err.contains(lacks), qPrintable(err));
        const QString text = QString::fromUtf8(out.Out);
        if (outHas == QStringList{QString()})
            QVERIFY2(text.isEmpty(), qPrintable(text));
        for (const QString& has : outHas)
            QVERIFY2(text.contains(has), qPrintable(text));
        // Nothing the user keeps is changed, and nothing is made beside it.
        QCOMPARE(Snapshot(scene.dir), before);
    }

    // The output refuses the files the run reads whatever the link that leads there.
    void outputByALink_data()
    {
        QTest::addColumn<bool>("hard");
        QTest::addColumn<QString>("target");
        QTest::newRow("hard link to the rule set") << true << u"r/minutes.rst"_s;
        QTest::newRow("symbolic link to host.dat") << false << u"classes.dat"_s;
        QTest::newRow("hard link to the history") << true << u"history.txt"_s;
    }
    void outputByALink()
    {
        QFETCH(bool, hard);
        QFETCH(QString, target);
        const Scene scene;
        const QString link = scene.env.dir.filePath(u"out.csv"_s);
        const QString to = scene.env.dir.filePath(target);
        if (hard)
            QCOMPARE(::link(QFile::encodeName(to).constData(), QFile::encodeName(link).constData()),
                     0);
        else
            QVERIFY(QFile::link(to, link));
        const auto before = Snapshot(scene.dir);
        const ReportOutput out = scene.Run(Month({u"--view=phone"_s, u"--output"_s, link}));
        QCOMPARE(out.ExitCode, 2);
        QVERIFY2(out.Err.contains(" is the "), out.Err.constData());
        QCOMPARE(out.Err.count('\n'), 1);
        QCOMPARE(Snapshot(scene.dir), before);
    }

    // What is there and not a regular file is written into, never replaced: a
    // FIFO receives the report, a full device says so.
    void outputIntoAFifo()
    {
        const Scene scene;
        const QString fifo = scene.env.dir.filePath(u"pipe.csv"_s);
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        // Its reader is there first, so that the writer does not wait.
        const int reader = ::open(QFile::encodeName(fifo).constData(), O_RDONLY | O_NONBLOCK);
        QVERIFY(reader >= 0);
        const ReportOutput out = scene.Run(Month({u"--view=phone"_s, u"--output"_s, fifo}));
        QCOMPARE(out.ExitCode, 0);
        QByteArray received(4096, '\0');
        const ssize_t n = ::read(reader, received.data(), static_cast<size_t>(received.size()));
        ::close(reader);
        QVERIFY(n > 0);
        received.truncate(n);
        QVERIFY2(received.contains("HOSTA,Per minute,2,220,,45,"), received.constData());
        struct stat st
        {};
        QCOMPARE(stat(QFile::encodeName(fifo).constData(), &st), 0);
        QVERIFY(S_ISFIFO(st.st_mode));
    }

    void outputIntoAFullDevice()
    {
        const Scene scene;
        // A copy of /dev/full, which only root can make.
        const QString full = scene.env.dir.filePath(u"full"_s);
        if (mknod(QFile::encodeName(full).constData(), S_IFCHR | 0600, makedev(1, 7)) != 0)
            QSKIP("making a device node needs root");
        const ReportOutput out = scene.Run(Month({u"--output"_s, full}));
        QCOMPARE(out.ExitCode, 1);
        QCOMPARE(QString::fromUtf8(out.Err),
                 u"kelbrin-tally: cannot write %1: No space left on device\n"_s.arg(full));
        struct stat st
        {};
        QCOMPARE(stat(QFile::encodeName(full).constData(), &st), 0);
        QVERIFY(S_ISCHR(st.st_mode));
    }
};

QTEST_GUILESS_MAIN(TestReportFaults)
#include "test_report_faults.moc"
