// SPDX-License-Identifier: GPL-3.0-or-later
// phone.dat: which rule set prices each host's calls. Read as host.dat's lines
// are matched (short names, names with "|", undefined bytes kept apart), written
// whole or not at all, and never lost: lines of other hosts stay.
#include "TestSupport.h"
#include "core/History.h"
#include "core/PhoneFile.h"

#include <QTest>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// A 20-character host as the history gives it, a short one, one with "|" in its
// name, and two that differ only in a byte CP932 leaves undefined.
const QString Full = u"NIFTY 東京 ROAD1"_s.leftJustified(20);
const QString Short = u"NIFTY"_s;
const QString Bar = u"A|B NET"_s;
const QString Undefined1 = u"BBS \uF780"_s;
const QString Undefined2 = u"BBS \uF781"_s;

void SetHosts(AppState& s)
{
    const QString hosts[] = {Full, Short, Bar, Undefined1, Undefined2};
    for (const QString& host : hosts)
        s.HostTable.Add(host);
}

// The rule set of every host there is, in slot order.
QStringList HostRules(const AppState& s)
{
    QStringList rules;
    for (const Host& host : s.HostTable)
        rules << host.Rules;
    return rules;
}

} // namespace

class TestPhoneFile : public QObject
{
    Q_OBJECT
private slots:
    void roundTrip()
    {
        TestEnv env;
        AppState& s = *env.state;
        SetHosts(s);
        s.HostTable[0].Rules = u"NTT 区域内"_s;
        s.HostTable[1].Rules = u"Local | night"_s;
        s.HostTable[2].Rules = u"X"_s;
        s.HostTable[4].Rules = u"Y"_s;
        s.OtherPhoneLines = {u"OTHER HOST          |Z"_s};
        const QByteArray bytes = PhoneFileBytes(s);
        // host.dat's layout: blanks to the next 14-column zone, "|", the name.
        QVERIFY(bytes.startsWith((Full + QString(8, u' ') + u"|NTT 区域内\r\n"_s).toUtf8()));
        QVERIFY(bytes.contains((Short + QString(9, u' ') + u"|Local | night\r\n"_s).toUtf8()));
        QVERIFY(bytes.endsWith("OTHER HOST          |Z\r\n"));

        TestEnv other;
        SetHosts(*other.state);
        QVERIFY(ReadPhoneBindings(*other.state, bytes).Ok());
        QCOMPARE(HostRules(*other.state), HostRules(s));
        QCOMPARE(other.state->OtherPhoneLines, s.OtherPhoneLines);
        QCOMPARE(PhoneFileBytes(*other.state), bytes);
    }

    // A line binds the longest host name it starts with, followed by blanks and "|".
    void linesNameTheirHosts_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("rules");
        // clang-format off
        QTest::newRow("full name")          << Full + u"        |R"_s    << 0 << u"R"_s;
        QTest::newRow("short name")         << u"NIFTY         | R "_s    << 1 << u"R"_s;
        QTest::newRow("short, no blanks")   << u"NIFTY|R"_s               << 1 << u"R"_s;
        QTest::newRow("bar in the name")    << u"A|B NET       |R"_s      << 2 << u"R"_s;
        QTest::newRow("undefined byte")     << Undefined2 + u"     |R"_s  << 4 << u"R"_s;
        QTest::newRow("full name, one blank") << u"NIFTY 東京 ROAD1 |R"_s << 0 << u"R"_s;
        QTest::newRow("full name, no blank")  << u"NIFTY 東京 ROAD1|R"_s  << 0 << u"R"_s;
        // An editor may start the file with a byte-order mark.
        QTest::newRow("after a byte-order mark") << u"\uFEFFNIFTY |R"_s     << 1 << u"R"_s;
        QTest::newRow("another host")       << u"NIFTYX        |R"_s      << -1 << QString();
        QTest::newRow("no bar")             << u"NIFTY          R"_s      << -1 << QString();
        QTest::newRow("no rule set")        << u"NIFTY |  "_s             << -1 << QString();
        // clang-format on
    }
    void linesNameTheirHosts()
    {
        QFETCH(QString, line);
        QFETCH(int, slot);
        QFETCH(QString, rules);
        TestEnv env;
        AppState& s = *env.state;
        SetHosts(s);
        QVERIFY(ReadPhoneBindings(s, (line + u"\r\n"_s).toUtf8()).Ok());
        for (int j = 0; j < 5; ++j)
            QCOMPARE(s.HostTable[j].Rules, j == slot ? rules : QString());
        QCOMPARE(s.OtherPhoneLines, slot < 0 ? QStringList{line} : QStringList());
    }

    // A line that binds nothing and cannot be read is named with its line, in
    // the command's words and in one message of the window's per load; the
    // lines are kept for the file's next writing.
    void unreadableLinesAreNamed_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("faults");
        // clang-format off
        QTest::newRow("no bar")      << QByteArray("NIFTY |R\r\nNIFTY R\r\n")
                                     << QStringList{u"phone.dat:2: no \"|\" between a host's name and a rule set's; line not read"_s};
        QTest::newRow("no host")     << QByteArray("\xEF\xBB\xBF  |R\r\nNIFTY |R\r\n")
                                     << QStringList{u"phone.dat:1: no host's name before \"|\"; line not read"_s};
        QTest::newRow("no rule set") << QByteArray("\r\nNIFTY |R\r\nOTHER |\r\nA|B NET |\r\n")
                                     << QStringList{u"phone.dat:3: no rule set's name after \"|\"; line not read"_s,
                                                    u"phone.dat:4: no rule set's name after \"|\"; line not read"_s};
        QTest::newRow("other host")  << QByteArray("NIFTY |R\r\nOTHER |S\r\n") << QStringList{};
        // clang-format on
    }
    void unreadableLinesAreNamed()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, faults);
        TestEnv env;
        AppState& s = *env.state;
        s.HistoryPath = env.WriteFile(
            u"history.txt"_s,
            (HistoryLine(Short) + u"\r\n"_s + HistoryLine(Bar) + u"\r\n"_s).toLatin1());
        env.WriteFile(u"phone.dat"_s, bytes);
        s.HostTable.Add(Short);
        s.HostTable.Add(Bar);
        const PhoneFileResult read = ReadPhoneBindings(s, bytes);
        QVERIFY(read.Ok());
        QStringList named;
        for (const PhoneLineFault& fault : read.LineFaults)
            named << fault.Text(u"phone.dat"_s);
        QCOMPARE(named, faults);
        // The bound host keeps its rule set whatever the lines around it.
        QCOMPARE(s.HostTable[0].Rules, u"R"_s);

        LoadHistory(s);
        QCOMPARE(env.msg.Texts().size(), faults.isEmpty() ? 0 : 1);
        if (!faults.isEmpty())
            QVERIFY2(env.msg.Texts()[0].contains(u"%1 行目："_s.arg(read.LineFaults[0].Line)),
                     qPrintable(env.msg.Texts()[0]));
        // Kept as they are when the file is written again.
        const QByteArray written = PhoneFileBytes(s);
        for (const PhoneLineFault& fault : read.LineFaults) {
            const QByteArray line =
                bytes.mid(bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0).split('\n').at(fault.Line - 1);
            QVERIFY2(written.contains(line), written.constData());
        }
    }

    void unreadableFiles_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("not UTF-8") << u"latin1"_s;
        QTest::newRow("a folder") << u"folder"_s;
        QTest::newRow("a FIFO") << u"fifo"_s;
        QTest::newRow("too large") << u"large"_s;
    }
    void unreadableFiles()
    {
        QFETCH(QString, kind);
        TestEnv env;
        AppState& s = *env.state;
        SetHosts(s);
        s.HostTable[0].Rules = u"kept until read"_s;
        const QString path = env.dir.filePath(u"phone.dat"_s);
        if (kind == u"latin1"_s)
            env.WriteFile(u"phone.dat"_s, "NIFTY |Caf\xe9\r\n");
        else if (kind == u"folder"_s)
            QVERIFY(QDir(env.dir.path()).mkdir(u"phone.dat"_s));
        else if (kind == u"fifo"_s)
            QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else
            env.WriteFile(u"phone.dat"_s, QByteArray(PhoneFileLimit + 1, ' '));
        const PhoneFileResult read = ReadPhoneFile(s);
        QVERIFY(!read.Ok());
        QVERIFY2(read.Message.contains(u"phone.dat"_s), qPrintable(read.Message));
        QCOMPARE(s.HostTable[0].Rules, QString());
    }

    void missingFileBindsNothing()
    {
        TestEnv env;
        SetHosts(*env.state);
        QVERIFY(ReadPhoneFile(*env.state).Ok());
        QCOMPARE(env.state->HostTable[0].Rules, QString());
    }

    // A write that fails leaves the old file as it was, and says so.
    void failedSaveKeepsTheOldFile()
    {
        TestEnv env;
        AppState& s = *env.state;
        SetHosts(s);
        const QByteArray old = "NIFTY |OLD\r\n";
        env.WriteFile(u"phone.dat"_s, old);
        s.HostTable[1].Rules = u"NEW"_s;
        const QString failure = SavePhoneFile(s, [](QIODevice& device, QByteArrayView bytes) {
            return device.write(bytes.data(), bytes.size() / 2) < 0;
        });
        QVERIFY(failure.contains(u"phone.dat"_s));
        QCOMPARE(env.ReadFile(u"phone.dat"_s), old);
        QVERIFY(SavePhoneFile(s).isEmpty());
        QVERIFY(env.ReadFile(u"phone.dat"_s).contains("|NEW"));
    }
};

QTEST_GUILESS_MAIN(TestPhoneFile)
#include "test_phone_file.moc"
