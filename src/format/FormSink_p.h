// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the TSV and CSV forms write: a string, or UTF-8 bytes straight away,
// so that a view of 10,000 connections is not held twice (as UTF-16, then as
// UTF-8) nor converted in a pass of its own.

#include "Forms.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <algorithm>

namespace format {

struct StringSink
{
    QString Out;

    void Append(QStringView text) { Out += text; }
    void Append(char16_t ascii) { Out += QChar(ascii); }
    // text with a TAB, CR or LF in it as one blank.
    void AppendOneLine(QStringView text)
    {
        const qsizetype at = Out.size();
        Out += text;
        QChar* const begin = Out.data() + at;
        std::transform(begin, begin + text.size(), begin, OneLineChar);
    }
};

// Writes each character as QString::toUtf8 does, into room made ahead.
class Utf8Sink
{
public:
    void Append(char16_t ascii)
    {
        *Room(1) = char(ascii);
        ++used_;
    }
    void Append(QStringView text) { Write<false>(text); }
    void AppendOneLine(QStringView text) { Write<true>(text); }
    QByteArray Take()
    {
        out_.truncate(used_);
        return std::move(out_);
    }

private:
    char* Room(qsizetype bytes)
    {
        if (out_.size() - used_ < bytes)
            out_.resize(std::max(out_.size() * 2, used_ + bytes + 65536));
        return out_.data() + used_;
    }
    // A UTF-16 unit takes at most three bytes (a pair four for its two).
    template <bool OneLine>
    void Write(QStringView text)
    {
        char* const start = Room(text.size() * 3);
        char* p = start;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t c = text[i].unicode();
            if (c < 0x80) {
                *p++ = OneLine ? char(OneLineChar(c).unicode()) : char(c);
            } else if (c < 0x800) {
                *p++ = char(0xC0 | (c >> 6));
                *p++ = char(0x80 | (c & 0x3F));
            } else if (!QChar::isSurrogate(c)) {
                *p++ = char(0xE0 | (c >> 12));
                *p++ = char(0x80 | ((c >> 6) & 0x3F));
                *p++ = char(0x80 | (c & 0x3F));
            } else if (QChar::isHighSurrogate(c) && i + 1 < text.size() &&
                       text[i + 1].isLowSurrogate()) {
                const char32_t u = QChar::surrogateToUcs4(c, text[++i].unicode());
                *p++ = char(0xF0 | (u >> 18));
                *p++ = char(0x80 | ((u >> 12) & 0x3F));
                *p++ = char(0x80 | ((u >> 6) & 0x3F));
                *p++ = char(0x80 | (u & 0x3F));
            } else {
                // A surrogate alone: the text as Qt writes it.
                WriteAsQt<OneLine>(text);
                return;
            }
        }
        used_ += p - start;
    }
    template <bool OneLine>
    void WriteAsQt(QStringView text)
    {
        QByteArray bytes = text.toUtf8();
        if (OneLine)
            std::replace_if(
                bytes.begin(), bytes.end(),
                [](char b) { return b == '\t' || b == '\r' || b == '\n'; }, ' ');
        std::copy(bytes.cbegin(), bytes.cend(), Room(bytes.size()));
        used_ += bytes.size();
    }

    QByteArray out_;
    qsizetype used_ = 0;
};

} // namespace format
