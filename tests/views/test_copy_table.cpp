// SPDX-License-Identifier: GPL-3.0-or-later
// What a copy from the windows carries: the headings first, the selected block
// or the whole view, as TSV and as an HTML table, from the figures.
#include "TestSupport.h"
#include "core/History.h"
#include "format/CopyTable.h"
#include "report/Report.h"
#include "views/Compare.h"
#include "views/Daily.h"
#include "views/ViewCopy.h"
#include "views/Views.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Follows rows of text on their way out of the window: CopiedRows picks a block or the whole view,
// and CopiedTsv or CopiedHtml writes it. The first test uses the small table below, whose last two
// rows hold no text but one space. The later ones take their rows from a month, through
// ShownViewRows for the view that ViewMode names and through CompareCopyView, and compare the
// window's CSV with what RunReport gives for the same files.
const QList<QStringList> View = {
    {u"ホスト名"_s, u"通信時間"_s, u"課金"_s, u"接続回数"_s},
    {u"A"_s, u"1秒"_s, u"10"_s, u"1"_s},
    {u"B"_s, u"2秒"_s, u"20"_s, u"2"_s},
    {u"合計"_s, u"3秒"_s, u"30"_s, u"3"_s},
    {{}, {}, {}, {}},
    {{}, u" "_s, {}, {}},
};

} // namespace

class TestCopyTable : public QObject
{
    Q_OBJECT
private slots:
    void copiedRows_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QList<int>>("range"); // top, left, bottom, right
        QTest::addColumn<QString>("tsv");
        // The row with a lone space counts as empty as well: the text ends after row 3.
        QTest::newRow("nothing selected: the whole view, no trailing empty rows")
            << false << QList<int>{}
            << u"ホスト名\t通信時間\t課金\t接続回数\nA\t1秒\t10\t1\nB\t2秒\t20\t2\n合計\t3秒\t30\t3\n"_s;
        // Ranges take in both ends and count the heading row as 0, so row 2, column 2 is the 20 of
        // B, with the heading of its column put above it.
        QTest::newRow("one cell") << true << QList<int>{2, 2, 2, 2} << u"課金\n20\n"_s;
        QTest::newRow("a block") << true << QList<int>{1, 1, 2, 2}
                                 << u"通信時間\t課金\n1秒\t10\n2秒\t20\n"_s;
        QTest::newRow("the heading row selected is not repeated")
            << true << QList<int>{0, 0, 1, 0} << u"ホスト名\nA\n"_s;
        // Rows 3 and 4 of the last column: the empty row 4 is kept as a bare newline, since
        // trailing rows are cut only in a copy without a selection.
        QTest::newRow("empty rows selected stay")
            << true << QList<int>{3, 3, 4, 3} << u"接続回数\n3\n\n"_s;
    }

    void copiedRows()
    {
        QFETCH(bool, selected);
        QFETCH(QList<int>, range);
        QFETCH(QString, tsv);
        std::optional<tk::CellRange> r;
        // The range may be read only when selected is set: the row without a selection has an
        // empty list, where range[0] is out of bounds. An r without a value asks for the whole
        // view.
        if (selected)
            r = tk::CellRange{range[0], range[1], range[2], range[3]};
        QCOMPARE(tk::CopiedTsv(tk::CopiedRows(View, r)), tsv);
    }

    void tsvKeepsEveryCellInItsPlace()
    {
        // A tab or line break inside a cell would start a new cell or row where it is pasted, so
        // each such character becomes one space and CR LF gives two. The empty cell still leaves
        // its tab before e.
        QCOMPARE(tk::CopiedTsv({{u"a\tb"_s, u"c\r\nd"_s}, {u""_s, u"e"_s}}), u"a b\tc  d\n\te\n"_s);
    }

    void htmlIsOneTableWithHeadings()
    {
        // HTML runs spaces together; white-space:pre keeps the two before 1,000. The markup
        // characters are escaped, so that <A&B> arrives as text.
        const QString html = tk::CopiedHtml({{u"名前"_s, u"額"_s}, {u"<A&B>"_s, u"  1,000"_s}});
        QVERIFY(html.contains(u"<table>"_s));
        QVERIFY(html.contains(u"<tr><th style=\"white-space:pre\">名前</th>"
                              u"<th style=\"white-space:pre\">額</th></tr>"_s));
        QVERIFY(html.contains(u"<td style=\"white-space:pre\">&lt;A&amp;B&gt;</td>"
                              u"<td style=\"white-space:pre\">  1,000</td>"_s));
        QVERIFY(html.trimmed().endsWith(u"</table>"_s));
    }

    // The views come from the same figures as the grid and the report.
    void viewsComeFromTheFigures()
    {
        const std::unique_ptr<ShownMonth> shown = MakeShownMonth();
        ShownMonth& s = *shown;
        s.Figures.Key.Year = 1996;
        s.Figures.Key.Month = 9;
        s.Figures.TariffSystem = 1;
        s.Figures.ClassPresent[1] = 1;
        s.Figures.NoData = false;
        // No tally runs here, so the same hour is put by hand into the class total, the month's
        // total and day 2, which have to agree.
        s.Figures.ClassTime[1] = Currency::FromWhole(3600);
        s.Figures.TotalSeconds = Currency::FromWhole(3600);
        s.Figures.DayTable[1][2] = Currency::FromWhole(3600);

        const QList<QStringList> monthly = ShownViewRows(s);
        QCOMPARE(monthly.first(), MonthlyHeadings());
        // The charge is 0 in spite of the hour: this row shows the charge held in the figures,
        // which the test leaves unset, while the daily cell below works its own out from the
        // seconds.
        QCOMPARE(monthly[1],
                 QStringList({MonthlyClassLabel(1), u"1時間00分00秒"_s, u"0"_s, u"0"_s}));
        QCOMPARE(monthly[2], QStringList({u"ニフティー管理費"_s, {}, u"0"_s, {}}));
        QCOMPARE(monthly[3],
                 QStringList({u"            合計"_s, u"1時間00分00秒"_s, u"0"_s, u"0"_s}));
        QCOMPARE(CsvFileName(s), u"kelbrin-1996-09.csv"_s);
        // The monthly grid's first row is the view's second: the headings stand above it.
        const tk::CellRange cell = GridToView(s, {0, 1, 0, 1});
        QCOMPARE(tk::CopiedTsv(tk::CopiedRows(monthly, cell)), u"通信時間\n1時間00分00秒\n"_s);

        s.ViewMode = MainView::Daily;
        const QList<QStringList> daily = ShownViewRows(s);
        QCOMPARE(daily.size(), 32);
        QCOMPARE(daily[0], QStringList({u"日"_s, DailyHeader(1)}));
        // Row 2 is day 2, as row 0 holds the headings: 60 min at 8 yen = 480.
        QCOMPARE(daily[2], QStringList({u"2"_s, u"1時間00分00秒   (480)"_s}));
        QCOMPARE(CsvFileName(s), u"kelbrin-1996-09-daily.csv"_s);
        // The daily grid has a heading row of its own, so its rows need no shift, unlike those of
        // the monthly grid.
        QCOMPARE(GridToView(s, {2, 1, 2, 1}).Top, 2);

        const QList<QStringList> compare = CompareCopyView(s.Figures);
        QCOMPARE(compare.size(), 10);
        for (const QStringList& row : compare)
            QCOMPARE(row.size(), 7);
        QStringList cells;
        for (const QStringList& row : compare)
            cells << row;
        // Checks only that each text stands somewhere in the table; equal texts such as 0円 are not
        // told apart by place.
        for (const auto& [name, text] : ComputeCompareValues(s.Figures))
            QVERIFY2(cells.contains(text), qPrintable(name + u' ' + text));
        QCOMPARE(compare[0][1], u"通常（96年3月まで)"_s);
        QCOMPARE(compare[1][0], u"ROAD 1,2"_s);
    }

    // The window's CSV is the report command's --format csv of the same view and
    // month, byte for byte, in either encoding.
    void viewCsvIsTheReportsCsv_data()
    {
        QTest::addColumn<QString>("view");
        QTest::addColumn<QString>("encoding");
        for (const char* view : {"monthly", "daily"})
            for (const char* encoding : {"utf-8", "cp932"})
                QTest::addRow("%s %s", view, encoding)
                    << QString::fromLatin1(view) << QString::fromLatin1(encoding);
    }

    void viewCsvIsTheReportsCsv()
    {
        QFETCH(QString, view);
        QFETCH(QString, encoding);
        TestEnv env;
        const QString history = env.WriteFile(
            u"history.txt"_s, HistoryFileLine("NIFTY", "1996/09/01", "20:00:00", "21:00:00") +
                                  HistoryFileLine("PCVAN", "1996/09/02", "10:00:00", "10:01:40"));
        const QString hostDat =
            env.WriteFile(u"classes.dat"_s, "NIFTY                       |1\r\n"
                                            "PCVAN                       |5\r\n");
        const ReportOutput out = RunReport(
            {u"--year=1996"_s, u"--month=9"_s, u"--tariff=2"_s, u"--host-dat="_s + hostDat,
             u"--view="_s + view, u"--format=csv"_s, u"--encoding="_s + encoding, history},
            {env.dir.path(), env.state->SettingsFile});
        QCOMPARE(out.ExitCode, 0);

        // The same month tallied as the window tallies it, then written from the month shown.
        tk::MemoryMessageBox messages;
        const auto state = MakeAppState(messages);
        state->ProgramDir = env.dir.path();
        state->SettingsFile = env.state->SettingsFile;
        state->HostFileOverride = hostDat;
        state->HistoryPath = history;
        QVERIFY(LoadHistoryFiles(*state, MissingHostFile::IsAnError).Ok());
        // Year 1996 and tariff 2 here and month 9 below must match the options given to RunReport,
        // as the history, settings and host file do, or the two CSVs would be of different months
        // or charges.
        ReportSource source(*state, nullptr, 1996, 2, [](int) {});
        const auto shown = MakeShownMonth();
        shown->Figures = source.Tally(9);
        shown->ViewMode = view == u"daily"_s ? MainView::Daily : MainView::Monthly;
        QCOMPARE(ViewCsv(*shown, encoding == u"cp932"_s), out.Out);
    }
};

QTEST_GUILESS_MAIN(TestCopyTable)
#include "test_copy_table.moc"
