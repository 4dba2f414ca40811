// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/LineReader.h"
#include "core/TextFile.h"

#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The lines of bytes as decoding the whole text at once and splitting it gives.
QStringList WholeLines(const QByteArray& bytes)
{
    QStringList lines;
    // The decoded text is a temporary that lives only until this statement ends, so each view is
    // copied with toString before it goes into the list.
    ForEachLine(DecodeCp932(bytes), [&](QStringView line) {
        lines << line.toString();
        return true;
    });
    return lines;
}

// Every line the reader gives, and how it stopped.
struct ReadOut
{
    QStringList Lines;
    LineReader::Status Stop = LineReader::Status::End;
};

// Calls Next until it returns something other than Line, copying each line out before the
// following call. The default limit of -1 goes straight to SetLineLimit; tests that use it expect
// lines of any length to come through.
ReadOut ReadAll(QIODevice& device, qint64 chunkSize, qsizetype limit = -1)
{
    ReadOut out;
    LineReader reader(device, chunkSize);
    reader.SetLineLimit(limit);
    for (;;) {
        const LineReader::Status status = reader.Next();
        if (status != LineReader::Status::Line) {
            // This branch is never entered with Line, so that value is free to mark a broken stop:
            // if a second Next answers differently, Stop becomes Line and a caller comparing it
            // with End, ReadFailed or LineTooLong fails.
            out.Stop = status;
            // A stop is final.
            if (reader.Next() != status)
                out.Stop = LineReader::Status::Line;
            return out;
        }
        out.Lines << reader.Line().toString();
    }
}

ReadOut ReadBytes(const QByteArray& bytes, qint64 chunkSize, qsizetype limit = -1)
{
    QBuffer buffer;
    // Must come before open, because QBuffer ignores setData while it is open.
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return ReadAll(buffer, chunkSize, limit);
}

// Gives `good` bytes of its data and then fails, as a disk does on a bad sector.
class FailingReader : public QIODevice
{
public:
    FailingReader(QByteArray data, qint64 good) : data_(std::move(data)), good_(good)
    {
        // Unbuffered keeps QIODevice from reading ahead into a buffer of its own, so at_ counts
        // just what the reader asked for. The bound on Consumed() in longLineStopsWithoutReadingOn
        // depends on this.
        open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }
    qint64 Consumed() const { return at_; }

protected:
    qint64 readData(char* out, qint64 max) override
    {
        // The failure comes on the call after the last good byte, not together with it. With good_
        // at 6 and requests of 4, the calls return 4, then 2, then -1.
        if (at_ >= good_)
            return -1;
        const qint64 n = std::min({max, good_ - at_, qint64(data_.size()) - at_});
        memcpy(out, data_.constData() + at_, size_t(n));
        at_ += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray data_;
    qint64 good_;
    qint64 at_ = 0;
};

} // namespace

// Qt Test runs each slot ending in _data first, then the slot of the same name once per row. The
// names and types in QFETCH must match those given to addColumn.
class TestLineReader : public QObject
{
    Q_OBJECT
private slots:
    void sameLinesAsWholeText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // Three characters of two bytes each. The trail bytes 7a, 58 and 67 are also ASCII
        // letters, so a reader that lost a lead byte between two reads would give wrong text.
        const QByteArray hosuto = QByteArray::fromHex("837a83588367"); // ホスト
        // clang-format off
        QTest::newRow("empty")                 << QByteArray();
        QTest::newRow("CR LF")                 << QByteArray("ab\r\ncd\r\n");
        QTest::newRow("CR alone")              << QByteArray("ab\rcd\r");
        QTest::newRow("LF alone")              << QByteArray("ab\ncd\n");
        QTest::newRow("LF then CR")            << QByteArray("a\n\rb");
        QTest::newRow("CR CR LF")              << QByteArray("a\r\r\nb");
        QTest::newRow("only line ends")        << QByteArray("\r\n\r\n\n\r");
        QTest::newRow("no final end")          << QByteArray("ab\r\ncd");
        QTest::newRow("double-byte")           << hosuto + "\r\n" + hosuto + hosuto;
        QTest::newRow("NEC extension")         << QByteArray::fromHex("87400d0a8754");
        // The literal is split because a hex escape takes in every hex digit that follows, and A
        // and B are hex digits. The bad trail row is split for the same reason.
        QTest::newRow("invalid bytes")         << QByteArray("\xff\xfd" "AB\r\nC");
        QTest::newRow("lead byte before CR")   << QByteArray("A\x82\r\nB");
        QTest::newRow("lead byte at the end")  << QByteArray("AB\x83");
        QTest::newRow("lead byte after CR")    << QByteArray("AB\r\x83");
        QTest::newRow("lead byte alone")       << QByteArray("\x83");
        QTest::newRow("lead byte, bad trail")  << QByteArray("\x83\x20" "A\r\n");
        QTest::newRow("half-width kana")       << QByteArray("\xb1\xb2\xb3\r\n");
        // The length is passed because the constructor would otherwise stop at the NUL and keep
        // only "A".
        QTest::newRow("NUL")                   << QByteArray("A\0B\r\n", 5);
        QTest::newRow("long lines")            << QByteArray(255, 'a') + "\r" + QByteArray(256, 'b') + "\n" +
                                                  QByteArray(257, 'c') + "\r\n" + QByteArray(600, 'd') + "\n\r" +
                                                  QByteArray(512, 'e');
        // clang-format on
    }
    void sameLinesAsWholeText()
    {
        QFETCH(QByteArray, bytes);
        const QStringList expected = WholeLines(bytes);
        // Small chunks put read boundaries inside CR LF pairs and double-byte characters; the
        // largest holds any row whole. With 3, the first read of the double-byte row ends on 83 7a
        // 83, halfway through the second character.
        for (qint64 chunk : {1, 2, 3, 5, 64 * 1024}) {
            const ReadOut out = ReadBytes(bytes, chunk);
            QCOMPARE(out.Lines, expected);
            QCOMPARE(out.Stop, LineReader::Status::End);
        }
    }

    void sameLinesAsWholeTextForAnyBytes()
    {
        // Bytes that matter to CP932 and to line ends, in random order.
        const QByteArray alphabet = QByteArray::fromHex("0d0a818283879fe0eafc40417a7e7f80a0dfff20");
        // The fixed seed makes every run test the same sequences, so a failure can be repeated.
        QRandomGenerator random(1996);
        for (int round = 0; round < 3000; ++round) {
            // The upper bound is exclusive, giving 1 to 39 bytes. The array starts uninitialized,
            // and the loop below fills every byte.
            QByteArray bytes(random.bounded(1, 40), Qt::Uninitialized);
            for (char& b : bytes)
                b = alphabet[random.bounded(alphabet.size())];
            const qint64 chunk = random.bounded(1, 8);
            const ReadOut out = ReadBytes(bytes, chunk);
            if (out.Lines != WholeLines(bytes))
                QFAIL(qPrintable(
                    u"bytes %1, chunk %2"_s.arg(QString::fromLatin1(bytes.toHex())).arg(chunk)));
        }
    }

    void failedReadGivesTheLinesBeforeIt_data()
    {
        QTest::addColumn<int>("good");
        QTest::addColumn<QStringList>("lines");
        // "AB\r\nCD\r\nEF": fails after `good` bytes.
        // clang-format off
        QTest::newRow("at once")          << 0  << QStringList();
        QTest::newRow("inside line 1")    << 1  << QStringList();
        // A CR ends the line by itself: after "AB\r" the line is given although the LF was never
        // read.
        QTest::newRow("between CR, LF")   << 3  << QStringList{u"AB"_s};
        QTest::newRow("after line 1")     << 4  << QStringList{u"AB"_s};
        // "CD" has been read in full here but has no line end, so it is dropped; an unfinished
        // line is given only when the data ends normally.
        QTest::newRow("inside line 2")    << 6  << QStringList{u"AB"_s};
        QTest::newRow("in the last line") << 9  << QStringList{u"AB"_s, u"CD"_s};
        // clang-format on
    }
    void failedReadGivesTheLinesBeforeIt()
    {
        QFETCH(int, good);
        QFETCH(QStringList, lines);
        for (qint64 chunk : {1, 4, 64 * 1024}) {
            // A new device for each chunk size, since at_ never goes back.
            FailingReader device("AB\r\nCD\r\nEF", good);
            const ReadOut out = ReadAll(device, chunk);
            QCOMPARE(out.Lines, lines);
            QCOMPARE(out.Stop, LineReader::Status::ReadFailed);
        }
    }

    void longLineStopsWithoutReadingOn()
    {
        // A file without line ends: the reader stops once the line passes the
        // limit, long before the end.
        const QByteArray bytes = "short\r\n" + QByteArray(4 * 1024 * 1024, 'x') + "\r\nafter\r\n";
        FailingReader device(bytes, bytes.size());
        const ReadOut out = ReadAll(device, 1024, 10000);
        QCOMPARE(out.Lines, QStringList{u"short"_s});
        QCOMPARE(out.Stop, LineReader::Status::LineTooLong);
        // "short\r\n" and 10001 x's make 10008 bytes, which is 10 chunks or 10240 bytes. The bound
        // of 12048 leaves room for one more chunk, yet is far below the 4 MiB line.
        QVERIFY2(device.Consumed() <= 10000 + 2 * 1024,
                 qPrintable(QString::number(device.Consumed())));
    }

    // The limit is inclusive and counts decoded characters, not bytes: 8 bytes of double-byte text
    // pass a limit of 4. A line over it is not given, not even cut short, and nothing after it is
    // read out.
    void lineLimit_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<bool>("tooLong");
        // clang-format off
        QTest::newRow("at the limit")          << QByteArray("abcd\r\nef")   << 4 << QStringList{u"abcd"_s, u"ef"_s} << false;
        QTest::newRow("one over")              << QByteArray("abcde\r\nef")  << 4 << QStringList()                   << true;
        QTest::newRow("last line at the limit") << QByteArray("ab\r\nabcd")  << 4 << QStringList{u"ab"_s, u"abcd"_s} << false;
        QTest::newRow("last line over")        << QByteArray("ab\r\nabcde")  << 4 << QStringList{u"ab"_s}            << true;
        QTest::newRow("double-byte counts one") << QByteArray::fromHex("837a837a837a837a") << 4 << QStringList{u"ホホホホ"_s} << false;
        // clang-format on
    }
    void lineLimit()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, limit);
        QFETCH(QStringList, lines);
        QFETCH(bool, tooLong);
        // A long line must be caught both when it grows over several reads and when one read
        // brings it in complete with its line end.
        for (qint64 chunk : {1, 3, 64 * 1024}) {
            const ReadOut out = ReadBytes(bytes, chunk, limit);
            QCOMPARE(out.Lines, lines);
            QCOMPARE(out.Stop, tooLong ? LineReader::Status::LineTooLong : LineReader::Status::End);
        }
    }
};

// No test needs a GUI, so a core application is enough. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestLineReader)
#include "test_line_reader.moc"
