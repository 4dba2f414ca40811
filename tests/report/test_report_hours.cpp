// SPDX-License-Identifier: GPL-3.0-or-later
// --view hours in every form: the tables held byte for byte against
// golden/hours.golden (KELBRIN_UPDATE_GOLDEN=1 writes it anew), their time
// against the monthly view's 合計 for every month of the sample data, the
// pictures against the hours window's own, and the options that do not go
// with it.
#include "TestSupport.h"
#include "core/History.h"
#include "core/Settings.h"
#include "graph/gfhours.h"
#include "report/Report.h"
#include "tally/PhoneRules.h"
#include "toolkit/SaveDialog.h"
#include "toolkit/paint/Fonts.h"
#include "views/Views.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSvgRenderer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Calls the report command in process through RunReport and judges its exit code and its two
// output streams. Run supplies the sample files and tariff 1, so a test adds only the options it
// is about; the usage errors go to RunReport directly. The picture test also loads the same files
// into an AppState and saves from a real window, to have something independent to compare with.
// Each test function makes its own TestEnv, so they share nothing but the constant paths.
const QString Examples = QStringLiteral(KELBRIN_EXAMPLES);

// The command over the sample data (its rule sets too), in process.
ReportOutput Run(const TestEnv& env, const QStringList& args)
{
    // The history path goes last, after the caller's options, as the command's one positional
    // argument. An option in args that takes a separate value must therefore bring it along, or it
    // would swallow the path.
    return RunReport(QStringList{u"--tariff"_s, u"1"_s, u"--host-dat"_s, Examples + u"/host.dat"_s,
                                 u"--phone-dat"_s, Examples + u"/phone.dat"_s, u"--rules"_s,
                                 QStringLiteral(KELBRIN_RULES)}
                         << args << Examples + u"/history.txt"_s,
                     {env.dir.path(), env.state->SettingsFile});
}

QByteArray Section(const QString& name, const ReportOutput& out)
{
    // Err is part of the section, so a new or lost warning changes the golden file as surely as a
    // changed table does.
    return "=== " + name.toUtf8() + "\nexit " + QByteArray::number(out.ExitCode) + "\n--- out\n" +
           out.Out + "\n--- err\n" + out.Err + "\n";
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestReportHours : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { tk::InstallFontSubstitutions(); }

    void tablesAreUnchanged()
    {
        // clang-format off
        const QList<std::pair<QString, QStringList>> cases{
            {u"1996-05 text"_s,           {u"--year=1996"_s, u"--month=5"_s}},
            {u"1996-05 tsv"_s,            {u"--year=1996"_s, u"--month=5"_s, u"--format=tsv"_s}},
            {u"1996-05 csv"_s,            {u"--year=1996"_s, u"--month=5"_s, u"--format=csv"_s}},
            {u"1996-05 csv cp932"_s,      {u"--year=1996"_s, u"--month=5"_s, u"--format=csv"_s, u"--encoding=cp932"_s}},
            {u"1996-05 json"_s,           {u"--year=1996"_s, u"--month=5"_s, u"--format=json"_s}},
            {u"1996-05 classes 1,2"_s,    {u"--year=1996"_s, u"--month=5"_s, u"--classes=1,2"_s}},
            {u"1996-01 text cp932"_s,     {u"--year=1996"_s, u"--month=1"_s, u"--encoding=cp932"_s}},
            {u"1995-12 json classes 0"_s, {u"--year=1995"_s, u"--month=12"_s, u"--format=json"_s, u"--classes=0"_s}},
        };
        // clang-format on
        const QString path = QStringLiteral(KELBRIN_GOLDEN "/hours.golden");
        TestEnv env;
        QByteArray all;
        for (const auto& [name, args] : cases) {
            ReportOutput out = Run(env, QStringList(args) << u"--view=hours"_s);
            // Checked before the update branch below, so a failing run ends the test and is never
            // written as the new golden file.
            QCOMPARE(out.ExitCode, 0);
            all += Section(name, out);
        }
        if (qEnvironmentVariableIntValue("KELBRIN_UPDATE_GOLDEN") == 1) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(all), all.size());
            // Nothing is compared in an update run; a second run without the variable does that.
            return;
        }
        const QList<QByteArray> want = ReadFile(path).split('\n');
        const QList<QByteArray> got = all.split('\n');
        // Runs to the longer list's end. value() gives an empty array past the end, so a text line
        // that only one side has is reported as a difference. The bytes are compared raw, as the
        // CP932 sections are not UTF-8; only the message decodes them.
        for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i)
            QVERIFY2(want.value(i) == got.value(i),
                     qPrintable(u"line %1:\n  want: %2\n  got:  %3"_s.arg(i + 1).arg(
                         QString::fromUtf8(want.value(i)), QString::fromUtf8(got.value(i)))));
    }

    // The hours' time is 合計's, every month of the sample data.
    void timeIsTheMonthsTotal_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::newRow("1995-12") << 1995 << 12;
        for (int m = 1; m <= 7; ++m)
            QTest::newRow(qPrintable(u"1996-%1"_s.arg(m))) << 1996 << m;
    }
    void timeIsTheMonthsTotal()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        TestEnv env;
        const QStringList when{u"--year=%1"_s.arg(year), u"--month=%1"_s.arg(month),
                               u"--format=json"_s};
        const QJsonObject hours =
            QJsonDocument::fromJson(Run(env, QStringList(when) << u"--view=hours"_s).Out).object();
        // Without --view the command gives the monthly view.
        const QJsonObject monthly = QJsonDocument::fromJson(Run(env, when).Out).object();
        const qint64 total = monthly[u"total"_s][u"seconds"_s].toInteger();
        QCOMPARE(hours[u"totalSeconds"_s].toInteger(), total);
        // The same seconds are added up in two ways: cells over every weekday of every hour,
        // hourTotals over the hours' own sums. A slip in one of them cannot hide behind a correct
        // grand total.
        qint64 cells = 0, hourTotals = 0;
        for (const auto& hour : hours[u"hours"_s].toArray()) {
            for (const auto& s : hour[u"seconds"_s].toArray())
                cells += s.toInteger();
            hourTotals += hour[u"totalSeconds"_s].toInteger();
        }
        QCOMPARE(hourTotals, total);
        // The sample's lines all fall on dates of their month.
        QCOMPARE(cells, total);
    }

    // The PNG and the SVG are the hours window's picture of the same month,
    // the night windows of its rule sets marked.
    void picturesAreTheWindows()
    {
        TestEnv env;
        const QStringList may{u"--year=1996"_s, u"--month=5"_s, u"--view=hours"_s};
        const ReportOutput png = Run(env, QStringList(may) << u"--format=png"_s);
        const ReportOutput svg = Run(env, QStringList(may) << u"--format=svg"_s);
        const ReportOutput twice =
            Run(env, QStringList(may) << u"--format=png"_s << u"--scale=2"_s);
        QCOMPARE(png.ExitCode, 0);
        QCOMPARE(png.Err, QByteArray());

        // From here the state gets by hand what Run passes as options. The paths, the year and the
        // month must stay the same as there, or the pictures differ.
        AppState& s = *env.state;
        s.HostFileOverride = Examples + u"/host.dat"_s;
        s.PhoneFileOverride = Examples + u"/phone.dat"_s;
        s.ExtraRuleDirs = {QStringLiteral(KELBRIN_RULES)};
        s.HistoryPath = Examples + u"/history.txt"_s;
        QVERIFY(LoadHistoryFiles(s, MissingHostFile::IsAnError).Ok());
        // Comes after ExtraRuleDirs is set, since the folders are worked out from the state.
        const PhoneRules rules = LoadPhoneRules(RuleSetFolders(s));
        ReportSource source(s, nullptr, 1996, 1, [](int) {});
        const auto shown = MakeShownMonth();
        shown->Figures = source.Tally(5);
        tk::MemorySaveDialog dialog;
        s.SaveFiles = &dialog;
        const QString saved = env.dir.filePath(u"hours.png"_s);
        const QString savedSvg = env.dir.filePath(u"hours.svg"_s);
        // The answers are used in the order queued: the first trigger of PicSave below saves the
        // PNG (0), the second the SVG (1).
        dialog.Queue({saved, 0});
        dialog.Queue({savedSvg, 1});
        gfhours window(s, *shown, &rules);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Equal pictures alone would also pass if neither side marked a night window, so the band
        // is counted on its own.
        QCOMPARE(window.Picture1->Bands.size(), 1);
        window.PicSave->trigger();
        window.PicSave->trigger();
        QCOMPARE(ReadFile(saved), png.Out);
        QCOMPARE(ReadFile(savedSvg), svg.Out);
        QVERIFY(QSvgRenderer(svg.Out).isValid());
        QImage larger;
        QVERIFY(larger.loadFromData(twice.Out, "PNG"));
        // Scale 2 doubles both sides: a picture of 600 by 400 would come out as 1200 by 800.
        QCOMPARE(larger.size(), window.Picture1->size() * 2);
    }

    void optionsThatDoNotGoWithIt_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("error");
        // h.txt is never created: the options have to be refused before the history is read.
        const QStringList hours{u"--view=hours"_s, u"h.txt"_s};
        // clang-format off
        QTest::newRow("scale, text")    << (QStringList(hours) << u"--scale=2"_s) << u"--scale goes with --format png only"_s;
        QTest::newRow("scale, svg")     << (QStringList(hours) << u"--format=svg"_s << u"--scale=2"_s) << u"--scale goes with --format png only"_s;
        QTest::newRow("class 7")        << (QStringList(hours) << u"--classes=7"_s) << u"--classes must be up to four different classes from 0 to 6, such as 1,2,4"_s;
        QTest::newRow("png, encoding")  << (QStringList(hours) << u"--format=png"_s << u"--encoding=cp932"_s) << u"--encoding goes with the text forms only"_s;
        // Written out in full, because appending to hours would give --view twice.
        QTest::newRow("png, the year")  << QStringList{u"--view=year"_s, u"--format=png"_s, u"h.txt"_s} << u"--format png and svg go with --view graph and hours only"_s;
        // clang-format on
    }
    void optionsThatDoNotGoWithIt()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, error);
        TestEnv env;
        const ReportOutput out = RunReport(args, {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 2);
        // The whole of standard error is compared, so no further message may come with the error.
        QCOMPARE(QString::fromUtf8(out.Err),
                 u"kelbrin-tally: "_s + error + u'\n' + ReportTryHelp());
    }
};

// The hours window is a widget and needs the QApplication that this macro makes; the guiless
// variant would not do.
QTEST_MAIN(TestReportHours)
#include "test_report_hours.moc"
