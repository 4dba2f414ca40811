// SPDX-License-Identifier: GPL-3.0-or-later
// The report's writers over small tables made here: quoting, alignment and
// the typed cells, whatever view built the table.
#include "format/Forms.h"

#include <QTest>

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
};

QTEST_GUILESS_MAIN(TestForms)
#include "test_forms.moc"
