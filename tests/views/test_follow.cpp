// SPDX-License-Identifier: GPL-3.0-or-later
// Following the history file: lines appended one by one carry the month on to
// exactly the figures of a tally of the whole file, in every class and tariff,
// across the allowance, past lines of another month and damaged ones; a file
// replaced or cut is loaded whole with the classes chosen but not registered;
// a line still being written waits for its end.
#include "TestSupport.h"
#include "core/History.h"
#include "core/HostFile.h"
#include "core/PhoneFile.h"
#include "format/Forms.h"
#include "tally/PhoneRules.h"
#include "views/Compare.h"
#include "views/Daily.h"
#include "views/Follow.h"
#include "views/GraphScale.h"
#include "views/Phone.h"

#include <QRandomGenerator>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// Hosts of every rated class, one unrated (class 8) and one unset.
const char* const Hosts[] = {"ROAD1",  "ROAD2",  "PCVAN3", "PCVAN4",
                             "PCVAN5", "PCVAN6", "BBS",    "UNSET"};
const int Classes[] = {1, 2, 3, 4, 5, 6, 8, 0};

QByteArray HostDat()
{
    QByteArray bytes;
    for (size_t i = 0; i < std::size(Hosts); ++i)
        bytes += QByteArray(Hosts[i]).leftJustified(28, ' ') + "|" +
                 QByteArray::number(Classes[i]) + "\r\n";
    return bytes;
}

QString Clock(int seconds)
{
    return u"%1:%2:%3"_s.arg(seconds / 3600 % 24, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A month of connections, mostly of September 1996, long enough that classes
// 1 and 2 pass the allowance, with night ones, a line of August and a damaged one.
QList<QByteArray> Generated(quint32 seed)
{
    QRandomGenerator random(seed);
    QList<QByteArray> lines;
    for (int i = 0; i < 60; ++i) {
        const auto host = QLatin1String(Hosts[random.bounded(int(std::size(Hosts)))]);
        const int day = random.bounded(1, 31);
        const int in = random.bounded(86400);
        const int length = random.bounded(30, 5400);
        QString date = u"1996/%1/%2"_s.arg(i == 17 ? 8 : 9, 2, 10, QLatin1Char('0'))
                           .arg(day, 2, 10, QLatin1Char('0'));
        if (i == 33)
            date = u"1996/09/xx"_s; // damaged
        lines << HistoryLine(host, date, Clock(in), Clock(in + length)).toLatin1() + "\r\n";
    }
    return lines;
}

// A month as every view writes it: the monthly, daily and comparison tables.
QByteArray Figures(const TalliedMonth& month)
{
    using namespace format;
    return WriteTable(MonthlyTable(month), Form::Json, Encoding::Utf8) +
           WriteTable(DailyTable(month), Form::Json, Encoding::Utf8) +
           WriteTable(CompareTable(month), Form::Json, Encoding::Utf8);
}

// The same with the whole bill, telephone charges included: its rows in any
// order, as the hosts of a history loaded again keep their old places.
QByteArray BillFigures(const AppState& state, const TalliedMonth& month)
{
    QList<QByteArray> bill = format::WriteTable(PhoneTable(month, state.HostTable),
                                                format::Form::Csv, format::Encoding::Utf8)
                                 .split('\n');
    std::sort(bill.begin(), bill.end());
    return Figures(month) + bill.join('\n');
}

struct Window
{
    explicit Window(qint16 tariff)
    {
        ui.Label1.SetText(u"1996"_s);
        ui.Label3.SetText(u"09"_s);
        ui.Ui.TariffSetting = tariff;
    }
    // Its controls and the month they show.
    MemoryMainWindow ui;
    // The rule sets it read (none until it reads them).
    PhoneRuleSets phone;
};

// The whole file loaded and tallied afresh, as a new start of the program would.
QByteArray FreshFigures(const TestEnv& env, const QString& history, qint16 tariff)
{
    tk::MemoryMessageBox msg;
    const auto state = MakeAppState(msg);
    state->ProgramDir = env.dir.path();
    state->SettingsFile = env.state->SettingsFile;
    state->HistoryPath = history;
    LoadHistoryFiles(*state);
    Window w(tariff);
    ShowMonthly(*state, *w.ui.Shown, w.ui.Ui);
    return Figures(w.ui.Shown->Figures);
}

void Append(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::Append));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Writes the file in place: the same inode, opened, written and cut to length.
void Rewrite(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QCOMPARE(file.write(bytes), bytes.size());
    QVERIFY(file.resize(bytes.size()));
}

// The whole file, host.dat, phone.dat and the rule sets loaded and tallied
// afresh, as a new start of the program would.
QByteArray FreshBill(const TestEnv& env, qint16 tariff)
{
    tk::MemoryMessageBox msg;
    const auto state = MakeAppState(msg);
    state->ProgramDir = env.dir.path();
    state->ExecutableDir = env.state->ExecutableDir;
    state->SettingsFile = env.state->SettingsFile;
    state->HistoryPath = env.state->HistoryPath;
    LoadHistoryFiles(*state);
    Window w(tariff);
    ReloadPhoneRules(*state, w.phone);
    w.ui.Label3.SetText(u"05"_s);
    ShowMonthly(*state, *w.ui.Shown, w.ui.Ui, w.phone.Get());
    return BillFigures(*state, w.ui.Shown->Figures);
}

QByteArray Road(const char* date, const char* in, const char* out)
{
    return HistoryFileLine("ROAD1", date, in, out);
}

} // namespace

class TestFollow : public QObject
{
    Q_OBJECT
private slots:
    // Every way the files change under the window; after each step the figures
    // shown are those of a fresh load of the same files.
    void everyChangeEqualsAFreshLoad_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QList<int>>("followed"); // one Followed per part of the step
        const auto f = [](std::initializer_list<Followed> list) {
            QList<int> out;
            for (const Followed x : list)
                out << int(x);
            return out;
        };
        using F = Followed;
        // clang-format off
        QTest::newRow("append")                    << u"append"_s    << f({F::Appended});
        QTest::newRow("half a line, then the rest") << u"half"_s     << f({F::Nothing, F::Appended});
        QTest::newRow("CR, then LF")               << u"cr"_s        << f({F::Appended, F::Nothing});
        QTest::newRow("loaded unended, the rest")  << u"unended"_s   << f({F::Reloaded});
        QTest::newRow("truncate")                  << u"truncate"_s  << f({F::Reloaded});
        QTest::newRow("rename over")               << u"rename"_s    << f({F::Reloaded});
        QTest::newRow("delete and recreate")       << u"recreate"_s  << f({F::Nothing, F::Reloaded});
        QTest::newRow("same size, edited in place") << u"edit"_s     << f({F::Reloaded});
        QTest::newRow("first dropped, one appended") << u"shift"_s   << f({F::Reloaded});
        QTest::newRow("insert in the middle")      << u"insert"_s    << f({F::Reloaded});
        QTest::newRow("rule set edited")           << u"rules"_s     << f({F::Reloaded});
        QTest::newRow("phone.dat edited")          << u"phone"_s     << f({F::Reloaded});
        QTest::newRow("host.dat edited")           << u"hosts"_s     << f({F::Reloaded});
        QTest::newRow("nothing changed")           << u"none"_s      << f({F::Nothing});
        // clang-format on
    }
    void everyChangeEqualsAFreshLoad()
    {
        QFETCH(QString, step);
        QFETCH(QList<int>, followed);
        TestEnv env;
        AppState& s = *env.state;
        env.WriteFile(u"host.dat"_s, HostDat());
        env.WriteFile(u"phone.dat"_s, "ROAD1 |Per minute\r\nPCVAN4 |Per minute\r\n");
        QVERIFY(QDir(env.dir.path()).mkdir(u"rules"_s));
        env.WriteFile(u"rules/minutes.rst"_s, "name=Per minute\ndefault=(10,180)\n");
        const QByteArray a = Road("1996/05/02", "12:10:00", "13:00:00");
        const QByteArray b = HistoryFileLine("PCVAN4", "1996/05/03", "20:00:00", "20:10:00");
        const QByteArray c = Road("1996/05/04", "09:00:00", "09:50:00");
        // The terminal may be writing the last line as the file is loaded.
        const QString history =
            env.WriteFile(u"history.txt"_s, a + b + (step == u"unended" ? c.left(30) : c));
        s.HistoryPath = history;
        LoadHistoryFiles(s);
        Window w(1);
        ReloadPhoneRules(s, w.phone);
        w.ui.Label3.SetText(u"05"_s);
        ShowMonthly(s, *w.ui.Shown, w.ui.Ui, w.phone.Get());
        QCOMPARE(BillFigures(s, w.ui.Shown->Figures), FreshBill(env, 1));

        const QByteArray d = Road("1996/05/05", "10:00:00", "10:40:00");
        const QByteArray april = Road("1996/04/30", "10:00:00", "10:40:00");
        QList<std::function<void()>> parts;
        if (step == u"append")
            parts << [&] { Append(history, d); };
        if (step == u"half")
            parts << [&] { Append(history, d.left(30)); } << [&] { Append(history, d.mid(30)); };
        if (step == u"cr")
            parts << [&] { Append(history, d.chopped(1)); } << [&] { Append(history, "\n"); };
        if (step == u"unended")
            parts << [&] { Append(history, c.mid(30)); };
        if (step == u"truncate")
            parts << [&] { Rewrite(history, a); };
        if (step == u"rename")
            parts << [&] {
                env.WriteFile(u"new.txt"_s, c + a);
                QVERIFY(::rename(QFile::encodeName(env.dir.filePath(u"new.txt"_s)).constData(),
                                 QFile::encodeName(history).constData()) == 0);
            };
        if (step == u"recreate")
            parts << [&] { QVERIFY(QFile::remove(history)); }
                  << [&] { env.WriteFile(u"history.txt"_s, b + d); };
        if (step == u"edit")
            parts << [&] { Rewrite(history, Road("1996/05/02", "12:50:00", "13:00:00") + b + c); };
        if (step == u"shift")
            parts << [&] { Rewrite(history, b + c + Road("1996/05/06", "12:10:00", "13:00:00")); };
        if (step == u"insert")
            parts << [&] { Rewrite(history, a + april + b + c); };
        if (step == u"rules")
            parts << [&] {
                env.WriteFile(u"rules/minutes.rst"_s, "name=Per minute\ndefault=(20,180)\n");
            };
        if (step == u"phone")
            parts << [&] { env.WriteFile(u"phone.dat"_s, "ROAD1 |Per minute\r\n"); };
        if (step == u"hosts")
            parts << [&] { env.WriteFile(u"host.dat"_s, HostDat().replace("|4\r\n", "|5\r\n")); };
        if (step == u"none")
            parts << [] {};
        QCOMPARE(parts.size(), followed.size());
        for (qsizetype i = 0; i < parts.size(); ++i) {
            parts[i]();
            QCOMPARE(int(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui)), followed[i]);
            // A history that is gone leaves what is shown as it was.
            if (QFile::exists(history))
                QCOMPARE(BillFigures(s, w.ui.Shown->Figures), FreshBill(env, 1));
        }
        QVERIFY(env.msg.Messages().isEmpty());
    }

    // host.dat and phone.dat followed each on its own: a class chosen and not
    // registered stays unless host.dat itself changed; the program's own
    // saves are no change; a file read again says what it says at a load.
    void hostFilesFollowedEachOnItsOwn_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<int>("followed");
        QTest::addColumn<int>("pcvan4Class"); // chosen 5 in host2; host.dat says 4
        QTest::addColumn<QString>("message"); // a part of the one message, or ""
        const int nothing = int(Followed::Nothing), reloaded = int(Followed::Reloaded);
        // clang-format off
        QTest::newRow("phone.dat saved by the program") << u"savePhone"_s << nothing  << 5 << QString();
        QTest::newRow("phone.dat edited")               << u"phone"_s     << reloaded << 5 << QString();
        QTest::newRow("host.dat saved by the program")  << u"saveHosts"_s << nothing  << 5 << QString();
        QTest::newRow("host.dat edited")                << u"hosts"_s     << reloaded << 6 << QString();
        QTest::newRow("phone.dat, a line unread")       << u"badPhone"_s  << reloaded << 5 << u"2 行目"_s;
        QTest::newRow("host.dat, class 7")              << u"class7"_s    << reloaded << 7 << u"区分 7"_s;
        // clang-format on
    }
    void hostFilesFollowedEachOnItsOwn()
    {
        QFETCH(QString, step);
        QFETCH(int, followed);
        QFETCH(int, pcvan4Class);
        QFETCH(QString, message);
        TestEnv env;
        AppState& s = *env.state;
        env.WriteFile(u"host.dat"_s, HostDat());
        env.WriteFile(u"phone.dat"_s, "ROAD1 |Per minute\r\n");
        s.HistoryPath = env.WriteFile(
            u"history.txt"_s, Road("1996/05/02", "12:10:00", "13:00:00") +
                                  HistoryFileLine("PCVAN4", "1996/05/03", "20:00:00", "20:10:00"));
        LoadHistoryFiles(s);
        const int pcvan4 = s.HostTable.SlotOf(u"PCVAN4"_s.leftJustified(20));
        QVERIFY(pcvan4 >= 0);
        s.HostTable[pcvan4].Class = 5;
        Window w(1);
        w.ui.Label3.SetText(u"05"_s);
        ShowMonthly(s, *w.ui.Shown, w.ui.Ui);
        if (step == u"savePhone") {
            s.HostTable[pcvan4].Rules = u"Per minute"_s;
            QCOMPARE(SavePhoneFile(s), QString());
        }
        if (step == u"phone")
            env.WriteFile(u"phone.dat"_s, "PCVAN4 |Per minute\r\n");
        if (step == u"saveHosts")
            QCOMPARE(SaveHostFile(s), QString());
        if (step == u"hosts")
            env.WriteFile(u"host.dat"_s, HostDat().replace("|4\r\n", "|6\r\n"));
        if (step == u"badPhone")
            env.WriteFile(u"phone.dat"_s, "ROAD1 |Per minute\r\nPCVAN4 Per minute\r\n");
        if (step == u"class7")
            env.WriteFile(u"host.dat"_s, HostDat().replace("|4\r\n", "|7\r\n"));
        QCOMPARE(int(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui)), followed);
        QCOMPARE(int(s.HostTable[pcvan4].Class), pcvan4Class);
        const QStringList messages = env.msg.Texts();
        QCOMPARE(messages.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QVERIFY2(messages.first().contains(message), qPrintable(messages.first()));
        // Said once: nothing more until the file changes again.
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Nothing);
        QCOMPARE(env.msg.Messages().size(), messages.size());
    }

    void appendedLinesEqualAWholeTally_data()
    {
        QTest::addColumn<int>("tariff");
        QTest::addColumn<quint32>("seed");
        for (int tariff = 0; tariff <= 2; ++tariff)
            for (const quint32 seed : {7U, 1996U})
                QTest::addRow("tariff %d, seed %u", tariff, seed) << tariff << seed;
    }
    void appendedLinesEqualAWholeTally()
    {
        QFETCH(int, tariff);
        QFETCH(quint32, seed);
        TestEnv env;
        env.WriteFile(u"host.dat"_s, HostDat());
        const QList<QByteArray> lines = Generated(seed);
        const QString history = env.WriteFile(u"history.txt"_s, lines.first());
        AppState& s = *env.state;
        s.HistoryPath = history;
        LoadHistoryFiles(s);
        Window w(static_cast<qint16>(tariff));
        ShowMonthly(s, *w.ui.Shown, w.ui.Ui);
        bool crossed = false;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            Append(history, lines[i]);
            QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Appended);
            const QByteArray figures = Figures(w.ui.Shown->Figures);
            QCOMPARE(figures, FreshFigures(env, history, static_cast<qint16>(tariff)));
            crossed = crossed || w.ui.Shown->Figures.AllowanceExceeded;
        }
        QCOMPARE(s.History.LineCount, lines.size());
        QVERIFY(w.ui.Shown->Figures.DamagedLines == 1);
        // The grid shows the figures carried on, as a fresh tally writes it.
        MemoryMainWindow fresh;
        fresh.Label1.SetText(u"1996"_s);
        fresh.Label3.SetText(u"09"_s);
        fresh.Ui.TariffSetting = static_cast<qint16>(tariff);
        ShowMonthly(s, *fresh.Shown, fresh.Ui);
        QCOMPARE(w.ui.Grid1.Rows_(), fresh.Grid1.Rows_());
        if (tariff == 2)
            QVERIFY(crossed);
    }

    // The graph's series follow the month over an appended line of another
    // class, unless the user chose series of their own.
    void graphSeriesOverAnAppend_data()
    {
        QTest::addColumn<QList<int>>("chosen"); // the classes checked; none: the month's own
        QTest::addColumn<QList<qint16>>("series");
        const qint16 none = EmptyGraphSlot;
        QTest::newRow("the month's own") << QList<int>{} << QList<qint16>{none, 1, none, 3, none};
        QTest::newRow("chosen") << QList<int>{2, 4} << QList<qint16>{2, 4, none, none, none};
    }
    void graphSeriesOverAnAppend()
    {
        QFETCH(QList<int>, chosen);
        QFETCH(QList<qint16>, series);
        TestEnv env;
        env.WriteFile(u"host.dat"_s, HostDat());
        AppState& s = *env.state;
        s.HistoryPath = env.WriteFile(u"history.txt"_s, Road("1996/09/01", "10:00:00", "10:30:00"));
        LoadHistoryFiles(s);
        Window w(1);
        ShownMonth& shown = *w.ui.Shown;
        ShowMonthly(s, shown, w.ui.Ui);
        if (!chosen.isEmpty()) {
            GraphClassBoxes checked{};
            for (const int c : chosen)
                checked[static_cast<size_t>(c)] = true;
            tk::MemoryCaption label2, label3;
            QVERIFY(ApplyGraphSelection(s, shown, checked, label2, label3));
        }
        const auto legend = shown.GraphLegend;
        Append(s.HistoryPath, HistoryFileLine("PCVAN3", "1996/09/02", "10:00:00", "10:20:00"));
        QCOMPARE(FollowHistory(s, shown, w.phone, w.ui.Ui), Followed::Appended);
        QCOMPARE(QList<qint16>(shown.GraphSlots.begin(), shown.GraphSlots.end()), series);
        QCOMPARE(shown.GraphLegend, chosen.isEmpty() ? shown.Figures.DefaultLegend : legend);
    }

    // A line is read only once it has its end; a CR LF split between two writes
    // is one line end.
    void onlyWholeLinesAreRead()
    {
        TestEnv env;
        env.WriteFile(u"host.dat"_s, HostDat());
        const QByteArray first = HistoryFileLine("ROAD1", "1996/09/01", "10:00:00", "10:30:00");
        const QString history = env.WriteFile(u"history.txt"_s, first);
        AppState& s = *env.state;
        s.HistoryPath = history;
        LoadHistoryFiles(s);
        Window w(1);
        ShowMonthly(s, *w.ui.Shown, w.ui.Ui);
        const QByteArray second = HistoryFileLine("PCVAN4", "1996/09/02", "10:00:00", "10:01:00");
        Append(history, second.left(20));
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Nothing);
        QCOMPARE(s.History.LineCount, 1);
        Append(history, second.mid(20, second.size() - 21)); // up to its CR
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Appended);
        QCOMPARE(s.History.LineCount, 2);
        Append(history, "\n" + first);
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Appended);
        QCOMPARE(s.History.LineCount, 3);
        QCOMPARE(Figures(w.ui.Shown->Figures), FreshFigures(env, history, 1));
        QCOMPARE(w.ui.Grid1.CellText(1, 0), u"PC-VAN(9600/14400/28800bps従量制)"_s);
    }

    // Past 10,000 lines the loading message comes once, and no line more is stored.
    void tenThousandLinesAsALoad()
    {
        TestEnv env;
        env.WriteFile(u"host.dat"_s, HostDat());
        const QByteArray line = HistoryFileLine("ROAD1", "1996/09/01", "10:00:00", "10:30:00");
        const QString history = env.WriteFile(u"history.txt"_s, line.repeated(MaxLines - 1));
        AppState& s = *env.state;
        s.HistoryPath = history;
        LoadHistoryFiles(s);
        Window w(1);
        ShowMonthly(s, *w.ui.Shown, w.ui.Ui);
        Append(history, line.repeated(2));
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Appended);
        QCOMPARE(s.History.LineCount, MaxLines);
        QCOMPARE(env.msg.Texts(), QStringList{u"通信履歴ファイルが設定されていません：エラー"_s});
        QCOMPARE(w.ui.Shown->Figures.Connections[1], MaxLines);
        Append(history, line);
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Nothing);
        QCOMPARE(env.msg.Texts().size(), 1);
    }

    // A new file at the path, or a shorter one, is loaded whole; the class
    // chosen and not registered of a host still there stays.
    void replacedFileIsLoadedWhole()
    {
        TestEnv env;
        env.WriteFile(u"host.dat"_s, HostDat());
        const QByteArray a = HistoryFileLine("ROAD1", "1996/09/01", "10:00:00", "10:30:00");
        const QByteArray b = HistoryFileLine("PCVAN4", "1996/09/02", "10:00:00", "10:01:00");
        const QString history = env.WriteFile(u"history.txt"_s, a + b);
        AppState& s = *env.state;
        s.HistoryPath = history;
        LoadHistoryFiles(s);
        // Chosen in host2, not registered.
        s.HostTable[1].Class = 5;
        Window w(1);
        ShowMonthly(s, *w.ui.Shown, w.ui.Ui);
        QVERIFY(QFile::remove(history));
        // Gone: what is shown stays.
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Nothing);
        QCOMPARE(s.History.LineCount, 2);
        env.WriteFile(u"history.txt"_s, b);
        QCOMPARE(FollowHistory(s, *w.ui.Shown, w.phone, w.ui.Ui), Followed::Reloaded);
        QCOMPARE(s.History.LineCount, 1);
        // The hosts of a history stay known, as after a new pick.
        QCOMPARE(s.HostTable[1].Name, u"PCVAN4"_s.leftJustified(20));
        QCOMPARE(s.HostTable[1].Class, qint16(5));
        QCOMPARE(w.ui.Shown->Figures.ClassTime[5], Currency::FromWhole(60));
        QVERIFY(env.msg.Messages().isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestFollow)
#include "test_follow.moc"
