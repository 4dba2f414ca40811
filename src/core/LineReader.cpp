// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineReader.h"

#include <algorithm>

namespace {

// A file smaller than a chunk is read through a buffer of its size; one still
// growing (a history being written) goes on in such reads to its end.
qsizetype ChunkFor(const QIODevice& device, qint64 chunkSize)
{
    constexpr qint64 smallest = 4096;
    if (device.isSequential() || chunkSize <= smallest)
        return qsizetype(chunkSize);
    return qsizetype(std::clamp(device.bytesAvailable() + 1, smallest, chunkSize));
}

// Where the first CR or LF at or after from is, or the text's size. Searched a
// stretch at a time, so that a text of CR-only (or LF-only) line ends is not
// searched to its end for the other one on every line.
qsizetype LineEnd(QStringView text, qsizetype from)
{
    constexpr qsizetype stretch = 256;
    for (qsizetype at = from; at < text.size(); at += stretch) {
        QStringView part = text.sliced(at, std::min(stretch, text.size() - at));
        const qsizetype lf = part.indexOf(u'\n');
        if (lf >= 0)
            part.truncate(lf);
        const qsizetype cr = part.indexOf(u'\r');
        if (cr >= 0)
            return at + cr;
        if (lf >= 0)
            return at + lf;
    }
    return text.size();
}

} // namespace

LineReader::LineReader(QIODevice& device, qint64 chunkSize)
    : device_(device), chunk_(ChunkFor(device, chunkSize), Qt::Uninitialized)
{}

LineReader::Status LineReader::Next()
{
    for (;;) {
        const qsizetype size = text_.size();
        const char16_t* text = reinterpret_cast<const char16_t*>(text_.constData());
        const qsizetype end = LineEnd(QStringView(text_), scan_);
        if (limit_ >= 0 && end - pos_ > limit_)
            return Status::LineTooLong;
        if (end < size) {
            // A CR at the end of what is decoded may be the first half of a CR LF.
            if (text[end] == u'\r' && end + 1 == size && !atEnd_) {
                scan_ = end;
                Fill();
                continue;
            }
            line_ = QStringView(text_).sliced(pos_, end - pos_);
            qsizetype next = end + 1;
            if (text[end] == u'\r' && next < size && text[next] == u'\n')
                ++next;
            pos_ = scan_ = next;
            return Status::Line;
        }
        scan_ = size;
        if (failed_)
            return Status::ReadFailed; // the unfinished line is not one
        if (atEnd_) {
            if (pos_ == size)
                return Status::End;
            line_ = QStringView(text_).sliced(pos_);
            pos_ = size;
            return Status::Line;
        }
        Fill();
    }
}

void LineReader::Fill()
{
    // What has been given out goes; the line being read moves to the front.
    if (pos_ > 0) {
        text_.remove(0, pos_);
        scan_ -= pos_;
        pos_ = 0;
    }
    const qint64 n = device_.read(chunk_.data(), chunk_.size());
    if (n < 0) {
        failed_ = atEnd_ = true;
        return;
    }
    if (n == 0) {
        // A lead byte that ends the text stands alone, as in the whole text
        // decoded at once.
        const qsizetype size = text_.size();
        text_.resize(size + 1);
        const QChar* end = decoder_.Finish(text_.data() + size);
        text_.truncate(end - text_.constData());
        atEnd_ = true;
        return;
    }
    // Decoded straight onto the end of the text, without a string of its own.
    const QByteArrayView bytes(chunk_.constData(), n);
    const qsizetype size = text_.size();
    text_.resize(size + Cp932Decoder::RequiredSpace(bytes.size()));
    const QChar* end = decoder_.AppendToBuffer(text_.data() + size, bytes);
    text_.truncate(end - text_.constData());
}
