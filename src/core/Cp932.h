// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// CP932 as Windows reads and writes it, so that every byte sequence decodes to
// text that encodes back to the same bytes.
//
// - 0x00-0x7F are themselves (Qt's ICU converter swaps 0x1A, 0x1C and 0x7F);
// - the single bytes CP932 leaves undefined take Windows' round-trip code
//   points: 0x80 is U+0080, 0xA0 is U+F8F0, 0xFD-0xFF are U+F8F1-U+F8F3;
// - a double-byte character is what Windows reads (ICU's table, which agrees
//   with it for every defined pair), and the pair Windows writes for it: the
//   398 duplicates of the NEC and IBM extensions encode to one pair each;
// - a lead byte with no byte after it that can end a defined character (a byte
//   that cannot trail, a pair CP932 leaves undefined, or the end of the text)
//   stands alone as U+F700 + the byte, a private-use code point kept for it;
//   the byte after it is read afresh. Encoding turns it back into the byte,
//   and writes a duplicate right after it as the other pair where the usual one
//   would join the lead byte into a character.
// A character with no CP932 form encodes to "?", as Windows' default character.

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QString>
#include <QStringList>
#include <QStringView>

// The stand-in of a lead byte that starts no character.
constexpr char16_t UndecodableLeadBase = 0xF700;

// Decodes a text that arrives in pieces: a lead byte at the end of one piece
// waits for the first byte of the next.
class Cp932Decoder
{
public:
    Cp932Decoder();

    // Room AppendToBuffer needs for bytes (and a waiting lead byte).
    static qsizetype RequiredSpace(qsizetype bytes) { return bytes + 1; }
    // Writes the characters of bytes at out; returns the end of what it wrote.
    QChar* AppendToBuffer(QChar* out, QByteArrayView bytes);
    // The end of the text: a lead byte still waiting becomes its stand-in.
    QChar* Finish(QChar* out);

private:
    int pending_ = -1; // a lead byte that ended the last piece
};

// The whole text at once.
QString DecodeCp932(QByteArrayView bytes);
QByteArray EncodeCp932(QStringView text);

// The characters of text that CP932 cannot hold, each once in the order met
// (a character outside the basic plane as one): EncodeCp932 writes each as "?".
QStringList CharactersWithoutCp932(QStringView text);

// True when text holds a character that stands for bytes CP932 leaves
// undefined (0x80, 0xA0, 0xFD-0xFF, or a lead byte that starts no character):
// a history line that held such bytes.
bool HasUndecodableBytes(QStringView text);
