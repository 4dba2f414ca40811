// SPDX-License-Identifier: GPL-3.0-or-later
// Every view, form, tariff and encoding of the report command over the sample
// data and the hand-made histories in golden/, held byte for byte against the
// outputs kept there. KELBRIN_UPDATE_GOLDEN=1 writes them anew (then read the diff).
#include "TestSupport.h"
#include "report/Report.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A history with its host.dat and the year and months to report from it. Name is also the test
// row's label, by which outputsAreUnchanged finds the input again.
struct Input
{
    QString Name;    // the golden file's name
    QString History; // paths under the source tree
    QString HostDat;
    int Year;
    QList<int> Months;
};

// Each entry needs a .golden file named after it. The two examples entries share the same files
// and differ in year, so that December 1995 is held apart from the months of 1996.
QList<Input> Inputs()
{
    const QString examples = QStringLiteral(KELBRIN_EXAMPLES);
    const QString golden = QStringLiteral(KELBRIN_GOLDEN);
    return {
        {u"examples"_s,
         examples + u"/history.txt"_s,
         examples + u"/host.dat"_s,
         1996,
         {1, 2, 3, 4, 5, 6, 7}},
        {u"examples-1995"_s, examples + u"/history.txt"_s, examples + u"/host.dat"_s, 1995, {12}},
        {u"mixed"_s, golden + u"/mixed.txt"_s, golden + u"/mixed.dat"_s, 1996, {3, 8, 9, 10, 11}},
        {u"heavy"_s, golden + u"/heavy.txt"_s, golden + u"/heavy.dat"_s, 1997, {1, 2}},
    };
}

const QStringList MonthViews{u"monthly"_s, u"daily"_s, u"compare"_s, u"connections"_s};
const QStringList Forms{u"text"_s, u"tsv"_s, u"csv"_s, u"json"_s};

// One case's arguments (without --host-dat and the history file).
struct Case
{
    QString Name;
    QStringList Args;
};

// Builds the cases in a fixed order, which is also the order an update writes them in. An input of
// 7 months has 7 * 4 + 1 = 29 reports per tariff and form; with two encodings, less the JSON ones
// left out below, that makes 638 cases.
QList<Case> CasesOf(const Input& in)
{
    QList<Case> cases;
    const auto add = [&cases](const QString& name, const QStringList& args, const QString& form,
                              int tariff) {
        for (const QString& encoding : {u"utf-8"_s, u"cp932"_s}) {
            // JSON is UTF-8 whatever is asked; one CP932 run of it is enough.
            if (encoding == u"cp932"_s && form == u"json"_s && tariff != 0)
                continue;
            // The name keys the golden section, so it carries everything that varies: "t0 1996-03
            // daily csv cp932", for one. Two cases of equal name would overwrite each other in
            // ReadGolden's map.
            cases.append(
                {name + u' ' + form + u' ' + encoding,
                 QStringList(args) << u"--format"_s << form << u"--encoding"_s << encoding});
        }
    };
    for (int tariff = 0; tariff <= 2; ++tariff) {
        const QString t = u"t%1"_s.arg(tariff);
        const QStringList common{u"--year"_s, QString::number(in.Year), u"--tariff"_s,
                                 QString::number(tariff)};
        for (const QString& form : Forms) {
            for (const int m : in.Months)
                for (const QString& view : MonthViews)
                    add(u"%1 %2-%3 %4"_s.arg(t)
                            .arg(in.Year)
                            .arg(m, 2, 10, QLatin1Char('0'))
                            .arg(view),
                        QStringList(common)
                            << u"--month"_s << QString::number(m) << u"--view"_s << view,
                        form, tariff);
            // The year view takes no month, so it is added once per form, outside the month loop.
            add(u"%1 %2 year"_s.arg(t).arg(in.Year),
                QStringList(common) << u"--view"_s << u"year"_s, form, tariff);
        }
    }
    return cases;
}

// The newline after each stream puts the next marker at the start of a line even when the output
// does not end with one. ReadGolden depends on this layout.
QByteArray Section(const Case& c, const ReportOutput& out)
{
    return "=== " + c.Name.toUtf8() + "\nexit " + QByteArray::number(out.ExitCode) + "\n--- out\n" +
           out.Out + "\n--- err\n" + out.Err + "\n";
}

// The golden file's sections by case name.
QMap<QString, QByteArray> ReadGolden(const QString& path)
{
    // A file that cannot be opened gives an empty map, and the first case looked up then fails as
    // having no golden output.
    QMap<QString, QByteArray> sections;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return sections;
    const QByteArray all = f.readAll();
    qsizetype at = 0;
    while (at < all.size()) {
        // The newline found ends the current section and the next one starts just after it, at its
        // "=== ". This holds as long as no report prints a line that starts with "=== ".
        const qsizetype next = all.indexOf("\n=== ", at);
        const qsizetype end = next < 0 ? all.size() : next + 1;
        const QByteArray section = all.mid(at, end - at);
        const qsizetype nameEnd = section.indexOf('\n');
        // The 4 skips "=== ", leaving the case's name.
        sections.insert(QString::fromUtf8(section.mid(4, nameEnd - 4)), section);
        at = end;
    }
    return sections;
}

} // namespace

class TestReportGolden : public QObject
{
    Q_OBJECT
private slots:
    void outputsAreUnchanged_data()
    {
        QTest::addColumn<QString>("input");
        for (const Input& in : Inputs())
            QTest::newRow(qPrintable(in.Name)) << in.Name;
    }

    void outputsAreUnchanged()
    {
        QFETCH(QString, input);
        Input in;
        // The row carries a name alone, so the input itself is looked up here.
        for (const Input& i : Inputs())
            if (i.Name == input)
                in = i;
        const QString goldenPath = QStringLiteral(KELBRIN_GOLDEN) + u'/' + in.Name + u".golden"_s;
        TestEnv env;
        const bool update = qEnvironmentVariableIntValue("KELBRIN_UPDATE_GOLDEN") == 1;
        const QMap<QString, QByteArray> golden = ReadGolden(goldenPath);
        QByteArray all;
        int compared = 0;
        for (const Case& c : CasesOf(in)) {
            ReportOutput out =
                RunReport(QStringList(c.Args) << u"--host-dat"_s << in.HostDat << in.History,
                          {env.dir.path(), env.state->SettingsFile});
            // Warnings name the history and host.dat by the paths given, which are the build's.
            out.Err.replace(QFile::encodeName(QDir::toNativeSeparators(in.History)), "HISTORY");
            // Standard error alone is rewritten; standard output is compared as it comes. An
            // update goes through the same replacements, so the golden files do not depend on
            // where the source tree lies.
            out.Err.replace(QFile::encodeName(QDir::toNativeSeparators(in.HostDat)), "HOST.DAT");
            const QByteArray section = Section(c, out);
            all += section;
            if (update)
                continue;
            // A failed check returns from the function, so the first missing or differing case
            // reported ends this input's row.
            QVERIFY2(golden.contains(c.Name), qPrintable(u"no golden output for "_s + c.Name));
            if (golden.value(c.Name) != section) {
                // Show the first line that differs.
                const QList<QByteArray> want = golden.value(c.Name).split('\n');
                const QList<QByteArray> got = section.split('\n');
                for (qsizetype i = 0; i < qMax(want.size(), got.size()); ++i) {
                    const QByteArray w = want.value(i), g = got.value(i);
                    if (w != g)
                        QFAIL(qPrintable(
                            u"%1, line %2:\n  want: %3\n  got:  %4"_s.arg(c.Name).arg(i + 1).arg(
                                QString::fromUtf8(w), QString::fromUtf8(g))));
                }
            }
            ++compared;
        }
        if (update) {
            QFile f(goldenPath);
            // Opening for writing empties the old file, so this waits until every case has run.
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(all), all.size());
            return;
        }
        // Every case was found above, so a larger golden file holds sections that no case produces
        // any more, such as those of a view since renamed.
        QCOMPARE(compared, golden.size());
    }
};

QTEST_GUILESS_MAIN(TestReportGolden)
#include "test_report_golden.moc"
