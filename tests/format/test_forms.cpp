// SPDX-License-Identifier: GPL-3.0-or-later
// The report's writers over small tables made here: quoting, alignment and
// the typed cells, whatever view built the table.
#include "format/Forms.h"

#include <QTest>
#include <limits>

using namespace Qt::StringLiterals;
using namespace format;

namespace {

// One text column to the left, one figure column, and one CSV-only column.
Table Small(const QList<QList<Cell>>& rows)
{
    Table t;
    t.Title = u"title"_s;
    t.Columns = {Column{u"名前"_s, u"name"_s, Everywhere, true}, Column{u"時間"_s, u"seconds"_s},
                 Column{{}, u"note"_s, Csv}};
    for (const QList<Cell>& cells : rows)
        t.Rows << Row{cells};
    return t;
}

} // namespace

Q_DECLARE_METATYPE(format::Cell)

class TestForms : public QObject
{
    Q_OBJECT
private slots:
    void csvQuotesWhatReadersWouldMisread_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("written");
        // clang-format off
        QTest::newRow("plain")          << u"NIFTY"_s     << u"NIFTY"_s;
        QTest::newRow("comma")          << u"a,b"_s       << u"\"a,b\""_s;
        QTest::newRow("quote")          << u"say \"x\""_s << u"\"say \"\"x\"\"\""_s;
        QTest::newRow("carriage return") << u"a\rb"_s     << u"\"a\rb\""_s;
        QTest::newRow("line feed")      << u"a\nb"_s      << u"\"a\nb\""_s;
        QTest::newRow("ends in blank")  << u"ROAD "_s     << u"\"ROAD \""_s;
        QTest::newRow("starts blank")   << u" ROAD"_s     << u"\" ROAD\""_s;
        QTest::newRow("inner blank")    << u"RO AD"_s     << u"RO AD"_s;
        // clang-format on
    }
    void csvQuotesWhatReadersWouldMisread()
    {
        QFETCH(QString, field);
        QFETCH(QString, written);
        const Table t = Small({{Cell(field), Cell::Seconds(5), Cell(field)}});
        QCOMPARE(CsvForm(t), u"name,seconds,note\r\n"_s + written + u",5,"_s + written + u"\r\n"_s);
    }

    // Wide characters take two columns, a character beyond the BMP is one
    // character made of two units; the lines still line up and fit.
    void textFormLinesUpWideAndSupplementaryCharacters()
    {
        const QString emoji = QString::fromUcs4(U"\U0001F600\U0001F600\U0001F600");
        const Table t = Small({{Cell(u"ねこ"_s), Cell::Seconds(3600), Cell()},
                               {Cell(emoji), Cell::Seconds(5), Cell()},
                               {Cell(), Cell(), Cell(u"only in CSV"_s)}});
        // Columns 4 and 13 wide, two blanks between; the row with only a CSV
        // figure is left out.
        QCOMPARE(TextForm(t), u"title\n"_s + u"名前"_s + QString(11, u' ') + u"時間\n"_s +
                                  u"ねこ  1時間00分00秒\n"_s + emoji + QString(13, u' ') +
                                  u"5秒\n"_s);
        QCOMPARE(TsvForm(t), u"名前\t時間\nねこ\t1時間00分00秒\n"_s + emoji + u"\t5秒\n\t\n"_s);
    }

    // Half-width katakana take one column each, as ASCII does.
    void textFormLinesUpHalfWidthKatakana()
    {
        const Table t = Small({{Cell(u"ﾆﾌﾃｨ"_s), Cell::Seconds(5), Cell()},
                               {Cell(u"NIFTY"_s), Cell::Seconds(5), Cell()}});
        QCOMPARE(TextForm(t), u"title\n名前   時間\nﾆﾌﾃｨ    5秒\nNIFTY   5秒\n"_s);
    }

    // Each kind of cell as every form writes it.
    void cellsInEveryForm_data()
    {
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("figure");
        // clang-format off
        QTest::newRow("empty")     << Cell()                                 << QString()         << QString();
        QTest::newRow("id")        << Cell::Id(12345)                        << u"12345円"_s      << u"12345"_s;
        QTest::newRow("count")     << Cell::Count(-1234567)                  << u"-1,234,567円"_s << u"-1234567"_s;
        QTest::newRow("seconds")   << Cell::Seconds(3725)                    << u"1時間02分05秒"_s << u"3725"_s;
        QTest::newRow("yen half")  << Cell::Yen(Currency::FromDouble(1234.5)) << u"1,235円"_s     << u"1235"_s;
        QTest::newRow("flag on")   << Cell::Flag(true)                       << u"深夜"_s         << u"1"_s;
        QTest::newRow("flag off")  << Cell::Flag(false)                      << QString()         << u"0"_s;
        QTest::newRow("clock")     << Cell::ClockText(u"03:04:59")           << u"03:04:59"_s     << u"03:04:59"_s;
        QTest::newRow("odd clock") << Cell::ClockText(u" 3:04:59")           << u" 3:04:59"_s     << u" 3:04:59"_s;
        QTest::newRow("odd clock read") << Cell::ClockText(u" 3:04:59", 11099) << u" 3:04:59"_s  << u" 3:04:59"_s;
        // clang-format on
    }
    void cellsInEveryForm()
    {
        QFETCH(Cell, cell);
        QFETCH(QString, shown);
        QFETCH(QString, figure);
        const Column column{u"h"_s, u"k"_s, Everywhere, false, u"円"_s, u"深夜"_s};
        QCOMPARE(ShownText(cell, column), shown);
        QCOMPARE(FigureText(cell), figure);
    }

    // A time of day written otherwise than "hh:mm:ss" is shown and written in
    // CSV as it was, and given in JSON as a time of day.
    void oddClockIsATimeInJson()
    {
        Table t = Small({{Cell(u"a"_s), Cell::Seconds(1), Cell()}});
        t.Columns << Column{u"ログイン"_s, u"login"_s};
        t.Rows[0].Cells << Cell::ClockText(u" 3:04:59", 11099);
        t.RowsKey = u"rows"_s;
        QVERIFY(TsvForm(t).endsWith(u"\t 3:04:59\n"_s));
        QVERIFY(CsvForm(t).endsWith(u",\" 3:04:59\"\r\n"_s));
        QCOMPARE(JsonForm(t).count(u"\"login\": \"03:04:59\""_s), 1);
    }

    // A cell keeps its kind, its number and its shown text together, a
    // number beyond Cell::Largest kept as the largest.
    void cellsKeepTheirFigures_data()
    {
        QTest::addColumn<Cell>("cell");
        QTest::addColumn<int>("kind");
        QTest::addColumn<qint64>("number");
        QTest::addColumn<qint64>("raw"); // of the amount
        const qint64 big = Cell::Largest;
        // clang-format off
        QTest::newRow("negative id")   << Cell::Id(-12345)                       << int(Cell::Kind::Id)      << qint64(-12345) << qint64(0);
        QTest::newRow("a yen amount")  << Cell::Yen(Currency::FromRaw(-33012))   << int(Cell::Kind::Yen)     << qint64(0)      << qint64(-33012);
        QTest::newRow("largest")       << Cell::Yen(Currency::FromRaw(big))      << int(Cell::Kind::Yen)     << qint64(0)      << big;
        QTest::newRow("beyond")        << Cell::Yen(Currency::FromRaw(big + 1))  << int(Cell::Kind::Yen)     << qint64(0)      << big;
        QTest::newRow("below")         << Cell::Count(std::numeric_limits<qint64>::min()) << int(Cell::Kind::Count) << -big << qint64(0);
        QTest::newRow("shown seconds") << Cell::Shown(Cell::Seconds(597), u"x"_s) << int(Cell::Kind::Seconds) << qint64(597)    << qint64(0);
        QTest::newRow("text")          << Cell(u"ねこ"_s)                         << int(Cell::Kind::Text)    << qint64(0)      << qint64(0);
        // clang-format on
    }
    void cellsKeepTheirFigures()
    {
        QFETCH(Cell, cell);
        QFETCH(int, kind);
        QFETCH(qint64, number);
        QFETCH(qint64, raw);
        QCOMPARE(int(cell.Type()), kind);
        QCOMPARE(cell.Number(), number);
        QCOMPARE(cell.Amount().Raw(), raw);
        QCOMPARE(cell.HasShownText(), !cell.Text().isEmpty() && kind != int(Cell::Kind::Text));
    }

    // The TSV and CSV forms written straight into UTF-8 are the bytes of the
    // forms' text as Qt converts it, whatever the text holds.
    void utf8FormsAreTheTextsBytes_data()
    {
        QTest::addColumn<QString>("text");
        // clang-format off
        QTest::newRow("ASCII")              << u"NIFTY 1,2"_s;
        QTest::newRow("two and three bytes") << u"é ねこBBS ～"_s;
        QTest::newRow("four bytes")         << u"a😀b"_s;
        QTest::newRow("blanked")            << u"a\tb\rc\nd \"q\""_s;
        QTest::newRow("high alone")         << u"x"_s + QChar(0xD83D) + u"y"_s;
        QTest::newRow("low alone")          << QChar(0xDE00) + u"z"_s;
        QTest::newRow("high at the end")    << u"ends "_s + QChar(0xD83D);
        QTest::newRow("stand-in of a byte") << QString(QChar(0xF781));
        // clang-format on
    }
    void utf8FormsAreTheTextsBytes()
    {
        QFETCH(QString, text);
        // Long enough that the bytes outgrow what was first reserved.
        QList<QList<Cell>> rows;
        for (int i = 0; i < 3000; ++i)
            rows << QList<Cell>{Cell(text), Cell::Seconds(i), Cell(text + text)};
        const Table t = Small(rows);
        QCOMPARE(WriteTable(t, Form::Tsv, Encoding::Utf8), TsvForm(t).toUtf8());
        QCOMPARE(WriteTable(t, Form::Csv, Encoding::Utf8), CsvForm(t).toUtf8());
    }
};

QTEST_GUILESS_MAIN(TestForms)
#include "test_forms.moc"
