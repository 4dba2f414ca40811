// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/Cp932.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringView>

// Reads the lines of a CP932 text from a device a chunk at a time, through one
// stateful decoder, so that memory stays bounded by the chunk and the longest
// line whatever the file's size. Gives the same lines as DecodeCp932 of the
// whole text walked by ForEachLine: a double-byte character split between two
// chunks decodes whole, and a lead byte at the very end of the text stands
// alone (see Cp932.h).
class LineReader
{
public:
    enum class Status
    {
        Line,        // Line() holds the next line
        End,         // no more lines
        ReadFailed,  // the device failed; the lines before it have been given
        LineTooLong, // the line being read passed the limit (see SetLineLimit)
    };

    static constexpr qint64 DefaultChunkSize = 64 * 1024;

    explicit LineReader(QIODevice& device, qint64 chunkSize = DefaultChunkSize);

    // Reads up to the end of the next line. After ReadFailed or LineTooLong it
    // gives the same status again.
    Status Next();
    // The line found by the last Next(), without its line end; valid until the
    // next call.
    QStringView Line() const { return line_; }

    // The longest line, in characters, that Next() gives before it stops with
    // LineTooLong; no more than that and one chunk is ever held.
    void SetLineLimit(qsizetype characters) { limit_ = characters; }

private:
    void Fill();

    QIODevice& device_;
    Cp932Decoder decoder_;
    QByteArray chunk_;
    QString text_;       // decoded text not yet given out, from pos_
    qsizetype pos_ = 0;  // start of the next line in text_
    qsizetype scan_ = 0; // where the search for its line end goes on
    QStringView line_;
    qsizetype limit_ = -1; // -1: no limit
    bool atEnd_ = false;
    bool failed_ = false;
};
