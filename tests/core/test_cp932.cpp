// SPDX-License-Identifier: GPL-3.0-or-later
// CP932 as Windows reads and writes it: every byte sequence decodes to text
// that encodes back to the same bytes.
#include "core/Cp932.h"

#include <QRandomGenerator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

bool IsLead(int b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

QByteArray Bytes(std::initializer_list<int> values)
{
    QByteArray bytes;
    for (const int b : values)
        bytes.append(char(b));
    return bytes;
}

// Decoded a byte at a time, as a reader does over pieces of a file.
QString DecodeBytewise(const QByteArray& bytes)
{
    Cp932Decoder decoder;
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    QChar* out = text.data();
    for (const char b : bytes)
        out = decoder.AppendToBuffer(out, QByteArrayView(&b, 1));
    out = decoder.Finish(out);
    text.truncate(out - text.constData());
    return text;
}

} // namespace

class TestCp932 : public QObject
{
    Q_OBJECT
private slots:
    void singleBytes_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("undecodable");
        // clang-format off
        QTest::newRow("0x1A")           << Bytes({0x1A}) << u"\x1a"_s   << false;
        QTest::newRow("0x1C")           << Bytes({0x1C}) << u"\x1c"_s   << false;
        QTest::newRow("0x7F")           << Bytes({0x7F}) << u"\x7f"_s   << false;
        QTest::newRow("backslash")      << Bytes({0x5C}) << u"\\"_s     << false;
        QTest::newRow("0x80")           << Bytes({0x80}) << u"\u0080"_s << true;
        QTest::newRow("0xA0")           << Bytes({0xA0}) << u"\uF8F0"_s << true;
        QTest::newRow("0xA1 katakana")  << Bytes({0xA1}) << u"\uFF61"_s << false;
        QTest::newRow("0xDF katakana")  << Bytes({0xDF}) << u"\uFF9F"_s << false;
        QTest::newRow("0xFD")           << Bytes({0xFD}) << u"\uF8F1"_s << true;
        QTest::newRow("0xFE")           << Bytes({0xFE}) << u"\uF8F2"_s << true;
        QTest::newRow("0xFF")           << Bytes({0xFF}) << u"\uF8F3"_s << true;
        QTest::newRow("lead at end")    << Bytes({0x81}) << u"\uF781"_s << true;
        QTest::newRow("lead, bad trail") << Bytes({0x82, 0x7F}) << u"\uF782\x7f"_s << true;
        QTest::newRow("lead, lead")     << Bytes({0x85, 0x81, 0x40}) << u"\uF785\u3000"_s << true;
        QTest::newRow("undefined pair") << Bytes({0x85, 0x40}) << u"\uF785@"_s << true;
        QTest::newRow("defined pair")   << Bytes({0x82, 0xA0}) << u"あ"_s  << false;
        QTest::newRow("NEC extension")  << Bytes({0x87, 0x40}) << u"①"_s  << false;
        QTest::newRow("user-defined")   << Bytes({0xF0, 0x40}) << u"\uE000"_s << false;
        // A lone lead's state ends with the next character: ∵ (two pairs) is
        // written as its own pair, not as one that would follow a lead byte.
        QTest::newRow("lone lead, blank, ∵") << Bytes({0x81, 0x20, 0x81, 0xE6}) << u"\uF781 ∵"_s << true;
        QTest::newRow("lone lead, blank, A, ∵") << Bytes({0x81, 0x20, 0x41, 0x81, 0xE6}) << u"\uF781 A∵"_s << true;
        // clang-format on
    }
    void singleBytes()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QFETCH(bool, undecodable);
        QCOMPARE(DecodeCp932(bytes), text);
        QCOMPARE(DecodeBytewise(bytes), text);
        QCOMPARE(EncodeCp932(text), bytes);
        QCOMPARE(HasUndecodableBytes(text), undecodable);
    }

    void everySingleByteComesBack()
    {
        for (int b = 0; b < 0x100; ++b) {
            const QByteArray one(1, char(b));
            const QString text = DecodeCp932(one);
            QCOMPARE(text.size(), 1);
            if (b < 0x80)
                QCOMPARE(text[0].unicode(), char16_t(b));
            QCOMPARE(EncodeCp932(text), one);
        }
    }

    // Every lead byte with every byte after it, whole and split between two
    // pieces. Windows reads 398 pairs of the NEC and IBM extensions as
    // characters that another pair also stands for, and writes that other pair.
    void everyPairComesBack()
    {
        QSet<QString> seen;
        int duplicates = 0;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLead(lead))
                continue;
            for (int trail = 0; trail < 0x100; ++trail) {
                const QByteArray pair = Bytes({lead, trail});
                const QString text = DecodeCp932(pair);
                QCOMPARE(DecodeBytewise(pair), text);
                const QByteArray back = EncodeCp932(text);
                if (back != pair) {
                    ++duplicates;
                    QCOMPARE(text.size(), 1);
                    QVERIFY(lead == 0x87 || lead == 0xED || lead == 0xEE || lead == 0xFA);
                    QCOMPARE(DecodeCp932(back), text);
                    continue;
                }
                // Different bytes, different text.
                QVERIFY2(!seen.contains(text), pair.toHex().constData());
                seen.insert(text);
            }
        }
        QCOMPARE(duplicates, 398);
    }

    // Runs of bytes where lead bytes, bad trails and pairs meet in every way;
    // every other run mostly ASCII, which is decoded eight bytes at a time.
    void randomBytesComeBack()
    {
        QRandomGenerator random(932);
        for (int run = 0; run < 2000; ++run) {
            const bool mostlyAscii = run % 2 == 1;
            QByteArray bytes;
            for (int i = 0, n = int(random.bounded(1, 40)); i < n; ++i) {
                int b = int(random.bounded(0x100));
                if (mostlyAscii && random.bounded(8) != 0)
                    b &= 0x7F;
                // The duplicates' leads, which come back as another pair.
                if (b == 0x87 || b == 0xED || b == 0xEE || b == 0xFA)
                    b = 0x81;
                bytes.append(char(b));
            }
            const QString text = DecodeCp932(bytes);
            QCOMPARE(DecodeBytewise(bytes), text);
            QVERIFY2(EncodeCp932(text) == bytes, bytes.toHex(' ').constData());
        }
    }

    // A lead byte read alone, then a character of the extensions read from the
    // pair that Windows does not write (0xEE 0x46 is written 0xFB 0x62): the pair
    // written must not join the lead byte into another character.
    void loneLeadBeforeAnExtensionCharacterComesBack()
    {
        QList<QByteArray> otherPairs;
        for (int lead = 0x81; lead <= 0xFC; ++lead)
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                const QByteArray pair = Bytes({lead, trail});
                const QString text = DecodeCp932(pair);
                if (IsLead(lead) && text.size() == 1 && EncodeCp932(text) != pair)
                    otherPairs << pair;
            }
        QCOMPARE(otherPairs.size(), 398);
        int kept = 0;
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (!IsLead(lead))
                continue;
            for (const QByteArray& pair : otherPairs) {
                const QByteArray bytes = Bytes({lead}) + pair;
                const QString text = DecodeCp932(bytes);
                if (text.size() != 2)
                    continue; // the lead byte took the pair's first byte
                ++kept;
                QVERIFY2(DecodeCp932(EncodeCp932(text)) == text, bytes.toHex(' ').constData());
            }
        }
        QVERIFY(kept > 0);
        QCOMPARE(EncodeCp932(DecodeCp932("X\xee\xee\x46")), QByteArray("X\xee\xee\x46"));
    }

    void textWithoutCp932FormIsAQuestionMark()
    {
        QCOMPARE(EncodeCp932(u"é😀A"_s), QByteArray("??A"));
        QCOMPARE(EncodeCp932(u"ホスト～"_s), QByteArray("\x83\x7a\x83\x58\x83\x67\x81\x60"));
    }

    // What is written as "?" is named, each character once (a pair of
    // surrogates as one): every "?" of the encoding and nothing else.
    void charactersWithoutCp932AreNamed_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("named");
        QTest::newRow("none") << u"ホスト～ A?"_s << QStringList{};
        QTest::newRow("each once") << u"€a😀€é"_s << QStringList{u"€"_s, u"😀"_s, u"é"_s};
        QTest::newRow("stand-ins of bytes") << DecodeCp932("\x80\xa0\xfd\x81") << QStringList{};
    }
    void charactersWithoutCp932AreNamed()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, named);
        QCOMPARE(CharactersWithoutCp932(text), named);
        qsizetype marks = 0;
        for (const QString& c : named)
            marks += text.count(c);
        QCOMPARE(EncodeCp932(text).count('?'), text.count(u'?') + marks);
    }
};

QTEST_GUILESS_MAIN(TestCp932)
#include "test_cp932.moc"
