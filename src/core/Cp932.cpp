// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp932.h"

#include <QStringDecoder>
#include <QStringEncoder>
#include <algorithm>
#include <array>
#include <cstring>
#include <utility>
#include <vector>

namespace {

constexpr quint16 NoBytes = 0xFFFF; // no lead byte is 0xFF, so no pair is this

constexpr bool IsLead(int b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

constexpr bool IsTrail(int b)
{
    return (b >= 0x40 && b <= 0x7E) || (b >= 0x80 && b <= 0xFC);
}

// Windows' code points for the single bytes CP932 leaves undefined.
constexpr char16_t Byte80 = 0x0080;
constexpr char16_t ByteA0 = 0xF8F0; // 0xFD-0xFF follow it

struct Tables
{
    std::array<char16_t, 256> single{}; // the character of a byte that is no lead byte
    std::vector<char16_t> pair;         // lead << 8 | trail: the character, 0 for none
    std::vector<quint16> bytes;         // a character's bytes: < 0x100 one, else a pair
    // The pairs of characters of two or three pairs that are not the one
    // written, by character.
    std::vector<std::pair<char16_t, quint16>> otherPairs;
};

Tables BuildTables()
{
    Tables t;
    t.pair.assign(0x10000, 0);
    t.bytes.assign(0x10000, NoBytes);
    for (int b = 0; b < 0x80; ++b)
        t.single[b] = char16_t(b);
    t.single[0x80] = Byte80;
    t.single[0xA0] = ByteA0;
    for (int b = 0xA1; b <= 0xDF; ++b)
        t.single[b] = char16_t(0xFF61 + (b - 0xA1)); // half-width katakana
    for (int b = 0xFD; b <= 0xFF; ++b)
        t.single[b] = char16_t(ByteA0 + 1 + (b - 0xFD));
    for (int b = 0; b < 0x100; ++b) {
        if (IsLead(b))
            t.bytes[UndecodableLeadBase + b] = quint16(b);
        else
            t.bytes[t.single[b]] = quint16(b);
    }

    // Every pair whose bytes could form a character, decoded in one call: each
    // gives one character, U+FFFD where CP932 defines none.
    QByteArray all;
    std::vector<quint16> codes;
    for (int lead = 0x81; lead <= 0xFC; ++lead) {
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            if (!IsLead(lead) || !IsTrail(trail))
                continue;
            all.append(char(lead)).append(char(trail));
            codes.push_back(quint16(lead << 8 | trail));
        }
    }
    QStringDecoder decoder("Shift_JIS", QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(all);
    const auto defined = [](char16_t c) {
        return c != 0xFFFD && c != 0x1A && !QChar::isSurrogate(c);
    };
    std::vector<int> uses(0x10000, 0);
    for (size_t i = 0; i < codes.size(); ++i) {
        QString one;
        if (decoded.size() == qsizetype(codes.size())) {
            one = decoded[qsizetype(i)];
        } else { // not one character a pair: each on its own
            const char two[] = {char(codes[i] >> 8), char(codes[i] & 0xFF)};
            one = QStringDecoder("Shift_JIS", QStringDecoder::Flag::Stateless)
                      .decode(QByteArrayView(two, 2));
        }
        if (one.size() != 1 || !defined(one[0].unicode()))
            continue;
        const char16_t c = one[0].unicode();
        t.pair[codes[i]] = c;
        if (uses[c]++ == 0)
            t.bytes[c] = codes[i];
    }
    // A character of two pairs (the NEC and IBM extensions) is written as the
    // pair Windows writes, which is ICU's.
    QStringEncoder encoder("Shift_JIS", QStringEncoder::Flag::Stateless);
    for (int c = 0; c < 0x10000; ++c) {
        if (uses[c] < 2)
            continue;
        const QByteArray written = encoder.encode(QString(QChar(char16_t(c))));
        if (written.size() != 2)
            continue;
        const quint16 code = quint16(uchar(written[0]) << 8 | uchar(written[1]));
        if (t.pair[code] == c)
            t.bytes[c] = code;
    }
    for (size_t code = 0; code < t.pair.size(); ++code) {
        const char16_t c = t.pair[code];
        if (c && uses[c] > 1 && t.bytes[c] != code)
            t.otherPairs.emplace_back(c, quint16(code));
    }
    std::sort(t.otherPairs.begin(), t.otherPairs.end());
    return t;
}

// The pair to write for character c, whose pair is code, right after a lead
// byte written alone. That lead byte was followed by a byte it makes no
// character with; where c's usual pair would join it into one, one of c's
// other pairs (the one it was read from) keeps the two apart.
quint16 PairAfterLoneLead(const Tables& t, int lead, char16_t c, quint16 code)
{
    const auto joins = [&](quint16 pair) { return t.pair[size_t(lead << 8 | pair >> 8)] != 0; };
    if (!joins(code))
        return code;
    const auto others = std::equal_range(
        t.otherPairs.begin(), t.otherPairs.end(), std::pair<char16_t, quint16>(c, 0),
        [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto it = others.first; it != others.second; ++it)
        if (!joins(it->second))
            return it->second;
    return code;
}

// Whether the eight bytes at p are all below 0x80.
bool AllAscii8(const uchar* p)
{
    quint64 eight = 0;
    std::memcpy(&eight, p, sizeof eight);
    return (eight & 0x8080808080808080U) == 0;
}

const Tables& GetTables()
{
    static const Tables tables = BuildTables();
    return tables;
}

} // namespace

Cp932Decoder::Cp932Decoder()
{
    GetTables(); // built once, before the first piece
}

QChar* Cp932Decoder::AppendToBuffer(QChar* out, QByteArrayView bytes)
{
    const Tables& t = GetTables();
    const auto* p = reinterpret_cast<const uchar*>(bytes.data());
    const auto* const end = p + bytes.size();
    if (pending_ >= 0 && p < end) {
        const char16_t c = t.pair[size_t(pending_ << 8 | *p)];
        if (c) {
            *out++ = QChar(c);
            ++p;
        } else {
            *out++ = QChar(char16_t(UndecodableLeadBase + pending_));
        }
        pending_ = -1;
    }
    while (p < end) {
        // Eight ASCII bytes at a time: most of a history line is ASCII.
        while (end - p >= 8 && AllAscii8(p)) {
            for (int i = 0; i < 8; ++i)
                out[i] = QChar(char16_t(p[i]));
            out += 8;
            p += 8;
        }
        if (p == end)
            break;
        const uchar b = *p;
        if (b < 0x80) {
            *out++ = QChar(char16_t(b));
            ++p;
            continue;
        }
        if (!IsLead(b)) {
            *out++ = QChar(t.single[b]);
            ++p;
            continue;
        }
        if (p + 1 == end) {
            pending_ = b;
            break;
        }
        const char16_t c = t.pair[size_t(b << 8 | p[1])];
        if (c) {
            *out++ = QChar(c);
            p += 2;
        } else {
            *out++ = QChar(char16_t(UndecodableLeadBase + b));
            ++p;
        }
    }
    return out;
}

QChar* Cp932Decoder::Finish(QChar* out)
{
    if (pending_ >= 0)
        *out++ = QChar(char16_t(UndecodableLeadBase + pending_));
    pending_ = -1;
    return out;
}

QString DecodeCp932(QByteArrayView bytes)
{
    Cp932Decoder decoder;
    QString text(Cp932Decoder::RequiredSpace(bytes.size()), Qt::Uninitialized);
    QChar* end = decoder.AppendToBuffer(text.data(), bytes);
    end = decoder.Finish(end);
    text.truncate(end - text.constData());
    return text;
}

QByteArray EncodeCp932(QStringView text)
{
    const Tables& t = GetTables();
    QByteArray out;
    out.reserve(text.size() * 2);
    int loneLead = -1; // the byte just written, when it is a lead byte on its own
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int lead = std::exchange(loneLead, -1);
        if (c < 0x80) {
            out.append(char(c));
            continue;
        }
        quint16 code = t.bytes[c];
        if (code < 0x100 && IsLead(code))
            loneLead = code;
        else if (lead >= 0 && code != NoBytes && code >= 0x100)
            code = PairAfterLoneLead(t, lead, c, code);
        if (code == NoBytes) {
            // One "?" for a character outside the basic plane as for any other.
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                ++i;
            out.append('?');
        } else if (code < 0x100) {
            out.append(char(code));
        } else {
            out.append(char(code >> 8)).append(char(code & 0xFF));
        }
    }
    return out;
}

QStringList CharactersWithoutCp932(QStringView text)
{
    const Tables& t = GetTables();
    QStringList missing;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || t.bytes[c] != NoBytes)
            continue;
        const qsizetype size =
            QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2
                                                                                             : 1;
        const QString character = text.sliced(i, size).toString();
        if (!missing.contains(character))
            missing << character;
        i += size - 1;
    }
    return missing;
}

bool HasUndecodableBytes(QStringView text)
{
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80)
            continue;
        if (c == Byte80 || (c >= ByteA0 && c <= ByteA0 + 3) ||
            (c > UndecodableLeadBase && c <= UndecodableLeadBase + 0xFF &&
             IsLead(c - UndecodableLeadBase)))
            return true;
    }
    return false;
}
