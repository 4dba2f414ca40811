// SPDX-License-Identifier: GPL-3.0-or-later
// The report's views and forms over an arbitrary history and host.dat.
//
// Input: byte 0 picks how the year and month are chosen, which view is checked
// and which form is also written in CP932; byte 1 the month or the line
// it is taken from, byte 2 the stored tariff setting, bytes 3-4 the length of
// the host.dat part that follows; the rest is the history file (the layout of
// fuzz_tally, so that each can start from the other's inputs).
//
// Checked for the view built:
// - the TSV form keeps one line per shown row and one field per shown column;
// - the CSV form parses (RFC 4180) into one record per CSV row, and where a
//   row and a column are in both forms the two say the same (a count grouped
//   or not, a duration as text or seconds, a flag as its text or 1);
// - the CP932 form decodes back to the UTF-8 form when every character has a
//   CP932 form;
// and the connections view's class totals equal the monthly view's figures,
// and the hours view's cells hold the month's time.
// The views are built as the report command builds them (ReportSource).

#include "FuzzSupport.h"
#include "core/Format.h"
#include "format/Forms.h"
#include "tally/HistoryRecord.h"
#include "views/Compare.h"
#include "views/Daily.h"
#include "views/HoursView.h"
#include "views/Monthly.h"
#include "views/Views.h"

#include <QList>
#include <QStringTokenizer>
#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

using namespace format;

namespace {

// A CSV text parsed: every field's content end to end in one string, so that
// a table of many cells is parsed without a string per field.
class CsvRecords
{
public:
    qsizetype Count() const { return qsizetype(recordEnds_.size()); }
    qsizetype Size(qsizetype r) const
    {
        return qsizetype(recordEnds_[size_t(r)] - (r == 0 ? 0 : recordEnds_[size_t(r - 1)]));
    }
    QStringView Field(qsizetype r, qsizetype f) const
    {
        const size_t i = (r == 0 ? 0 : recordEnds_[size_t(r - 1)]) + size_t(f);
        const qsizetype from = i == 0 ? 0 : ends_[i - 1];
        return QStringView(text_).sliced(from, ends_[i] - from);
    }

    // RFC 4180: records of fields, CR LF after each record; a quoted field may
    // hold anything, a quote doubled. Traps on anything else.
    void Parse(QStringView text)
    {
        text_.clear();
        text_.reserve(text.size());
        ends_.clear();
        recordEnds_.clear();
        qsizetype i = 0;
        const qsizetype n = text.size();
        while (i < n) {
            if (text[i] == u'"') {
                ++i;
                for (;;) {
                    FUZZ_CHECK(i < n); // a quoted field ends with its quote
                    if (text[i] == u'"') {
                        if (i + 1 < n && text[i + 1] == u'"') {
                            text_ += u'"';
                            i += 2;
                            continue;
                        }
                        ++i;
                        break;
                    }
                    text_ += text[i++];
                }
            } else {
                while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                    FUZZ_CHECK(text[i] != u'"'); // a quote only in a quoted field
                    text_ += text[i++];
                }
            }
            ends_.push_back(text_.size());
            FUZZ_CHECK(i < n); // every record ends with CR LF
            if (text[i] == u',') {
                ++i;
                continue;
            }
            FUZZ_CHECK(text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n');
            i += 2;
            recordEnds_.push_back(ends_.size());
        }
    }

private:
    QString text_;
    std::vector<qsizetype> ends_;    // per field, where its content ends in text_
    std::vector<size_t> recordEnds_; // per record, the index past its last field
};

// shown is text with each TAB or line end as one blank.
bool SameBlanked(QStringView shown, QStringView text)
{
    return shown.size() == text.size() &&
           std::equal(shown.begin(), shown.end(), text.begin(),
                      [](QChar a, QChar b) { return a == OneLineChar(b); });
}

// field is the shown figure without its unit and its grouping, as the CSV
// writes it.
bool SameUngrouped(QStringView shown, QStringView unit, QStringView field)
{
    if (!unit.isEmpty() && shown.endsWith(unit))
        shown.chop(unit.size());
    qsizetype f = 0;
    for (const QChar c : shown) {
        if (c == u',')
            continue;
        if (f == field.size() || field[f] != c)
            return false;
        ++f;
    }
    return f == field.size();
}

// What the TSV form shows for a CSV field of a cell of this kind.
void CheckSameCell(const Cell& cell, const Column& column, QStringView shown, QStringView field)
{
    switch (cell.Type()) {
    case Cell::Kind::Empty:
        FUZZ_CHECK(shown.isEmpty() && field.isEmpty());
        break;
    case Cell::Kind::Text:
        FUZZ_CHECK(cell.Text() == field);
        FUZZ_CHECK(SameBlanked(shown, field));
        break;
    case Cell::Kind::Id:
    case Cell::Kind::Count:
    case Cell::Kind::Yen:
        FUZZ_CHECK(SameUngrouped(shown, column.Unit, field));
        break;
    case Cell::Kind::Seconds: {
        bool ok = false;
        const qint64 seconds = field.toLongLong(&ok);
        char16_t duration[FormattedMax];
        FUZZ_CHECK(ok && shown == QStringView(duration, WriteDuration(duration, seconds)));
        break;
    }
    case Cell::Kind::Flag:
        FUZZ_CHECK(field == (cell.Number() ? u"1" : u"0"));
        FUZZ_CHECK(shown == (cell.Number() ? QStringView(column.FlagText) : QStringView()));
        break;
    case Cell::Kind::Clock:
        // A time written otherwise ("21\t32:41" on a damaged line) is kept as
        // written; the TSV form blanks its TAB as in any text.
        FUZZ_CHECK(SameBlanked(shown, field) && field.size() == 8);
        break;
    }
}

// The TSV form and the CSV form of one table agree where they overlap; also
// in the pairs of a shown column and a CSV column that hold the same text.
// Gives the CSV form.
QString CheckTsvAgainstCsv(const Table& t, const QList<std::pair<qsizetype, qsizetype>>& sameText)
{
    const QString tsv = QString::fromUtf8(WriteTable(t, Form::Tsv, Encoding::Utf8));
    const QString csv = QString::fromUtf8(WriteTable(t, Form::Csv, Encoding::Utf8));

    QList<qsizetype> shownCols, csvCols;
    bool headed = false;
    for (qsizetype c = 0; c < t.Columns.size(); ++c) {
        if (t.Columns[c].In & Tsv) {
            shownCols << c;
            headed = headed || !t.Columns[c].Heading.isEmpty();
        }
        if (t.Columns[c].In & Csv)
            csvCols << c;
    }
    headed = headed && t.HeadingInTsv;

    // The TSV lines, each ended by LF, each of the shown columns.
    FUZZ_CHECK(tsv.isEmpty() || tsv.endsWith(u'\n'));
    QList<QStringView> lines = QStringView(tsv).split(u'\n');
    lines.removeLast();
    qsizetype line = headed ? 1 : 0;
    for (const QStringView l : lines)
        FUZZ_CHECK(l.count(u'\t') + 1 == shownCols.size() || (shownCols.isEmpty() && l.isEmpty()));

    static CsvRecords records; // its buffers serve every input
    records.Parse(csv);
    FUZZ_CHECK(records.Count() > 0 && records.Size(0) == csvCols.size());
    for (qsizetype f = 0; f < csvCols.size(); ++f)
        FUZZ_CHECK(records.Field(0, f) == t.Columns[csvCols[f]].Key);
    qsizetype record = 1;
    ShownBuffer buffer;
    QList<QStringView> shown;

    for (const QList<Row>* part : {&t.Rows, &t.Totals, &t.Total}) {
        for (const Row& row : *part) {
            const bool inTsv = row.In & Tsv, inCsv = row.In & Csv;
            FUZZ_CHECK(!inTsv || line < lines.size());
            FUZZ_CHECK(!inCsv || record < records.Count());
            if (inCsv)
                FUZZ_CHECK(records.Size(record) == csvCols.size());
            shown.clear(); // keeps its room for the next row
            if (inTsv) {
                // Each field is the cell as shown, a TAB or line end in it blank.
                for (const QStringView field : lines[line].tokenize(u'\t'))
                    shown.append(field);
                for (qsizetype k = 0; k < shownCols.size(); ++k) {
                    const qsizetype c = shownCols[k];
                    FUZZ_CHECK(
                        SameBlanked(shown[k], ShownView(row.Cells[c], t.Columns[c], buffer)));
                }
            }
            if (inTsv && inCsv) {
                for (qsizetype k = 0; k < shownCols.size(); ++k) {
                    const qsizetype c = shownCols[k];
                    const qsizetype f = csvCols.indexOf(c);
                    if (f >= 0)
                        CheckSameCell(row.Cells[c], t.Columns[c], shown[k],
                                      records.Field(record, f));
                }
                for (const auto& [shownCol, csvCol] : sameText) {
                    if (row.Cells[csvCol].IsEmpty())
                        continue;
                    const QStringView field = records.Field(record, csvCols.indexOf(csvCol));
                    FUZZ_CHECK(SameBlanked(shown[shownCols.indexOf(shownCol)], field));
                }
            }
            line += inTsv ? 1 : 0;
            record += inCsv ? 1 : 0;
        }
    }
    FUZZ_CHECK(line == lines.size() && record == records.Count());
    return csv;
}

// A form written in CP932 reads back as the UTF-8 form, unless a character
// had no CP932 form (it became "?", and no byte of a character is "?").
void CheckCp932(const Table& t, Form form, const QString& utf8)
{
    const QByteArray cp932 = WriteTable(t, form, Encoding::Cp932);
    if (cp932.count('?') != utf8.count(u'?'))
        return;
    FUZZ_CHECK(DecodeCp932(cp932) == utf8);
}

// The forms of a table. The encoding step is the same for every form: each
// input checks it on one, the text form or CSV, and writes the text form only
// when it is the one.
void CheckForms(const Table& t, Form encoded,
                const QList<std::pair<qsizetype, qsizetype>>& sameText = {})
{
    const QString csv = CheckTsvAgainstCsv(t, sameText);
    if (encoded == Form::Csv) {
        CheckCp932(t, encoded, csv);
        return;
    }
    // The text form keeps one line per row: no TAB or line end inside a cell.
    const QString text = QString::fromUtf8(WriteTable(t, Form::Text, Encoding::Utf8));
    FUZZ_CHECK(text.isEmpty() || text.endsWith(u'\n'));
    if (t.Aligned)
        FUZZ_CHECK(!text.contains(u'\t') && !text.contains(u'\r'));
    CheckCp932(t, encoded, text);
}

qint64 CellNumber(const Row& row, int column)
{
    return row.Cells[column].Number();
}

// The connections view's totals rows against the monthly view's figures: a
// class's time, its connections as the monthly view counts them, and its
// charges added up (to within a yen under the old tariff, where the month
// rounds its four sums).
void CheckClassTotals(const Table& connections, const MonthFigures& f)
{
    enum
    {
        ClassNo = 5,
        Seconds = 9,
        Charge = 11,
        Connections = 12
    };
    std::array<bool, ClassCount> listed{};
    for (const Row& row : connections.Totals) {
        const qint64 cls = CellNumber(row, ClassNo);
        FUZZ_CHECK(cls >= 0 && cls < ClassCount);
        listed[size_t(cls)] = true;
        FUZZ_CHECK(CellNumber(row, Seconds) == f.ClassTime[size_t(cls)].Whole());
        if (cls >= 1 && cls <= 6)
            FUZZ_CHECK(CellNumber(row, Connections) == f.Connections[size_t(cls)]);
        const Cell& charge = row.Cells[Charge];
        if (charge.IsEmpty() || cls == 3 || cls == 6)
            continue;
        const Currency diff = charge.Amount() - f.ClassCharge[size_t(cls)];
        if (f.TariffSystem == 0 && (cls == 1 || cls == 2))
            FUZZ_CHECK(diff <= Currency::FromWhole(1) &&
                       Currency() - diff <= Currency::FromWhole(1));
        else
            FUZZ_CHECK(diff.IsZero());
    }
    for (size_t c = 0; c < ClassCount; ++c)
        FUZZ_CHECK(listed[c] || f.ClassTime[c].IsZero());
    FUZZ_CHECK(connections.Total.size() == 1);
    FUZZ_CHECK(CellNumber(connections.Total[0], Seconds) == f.TotalSeconds.Whole());
    FUZZ_CHECK(CellNumber(connections.Total[0], Connections) == f.TotalConnections);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 5)
        return 0;
    static FuzzEnv env;
    AppState& s = env.Fresh();
    const auto release = qScopeGuard([] { env.Release(); });
    const uint8_t how = data[0], which = data[1], tariff = data[2];
    const size_t hostSize = std::min<size_t>(size_t(data[3]) | size_t(data[4]) << 8, size - 5);
    const char* host = reinterpret_cast<const char*>(data + 5);
    if (!env.Load(host + hostSize, size - 5 - hostSize, host, hostSize).Ok())
        return 0; // the report stops there

    // Mostly a month that the history holds; sometimes a fixed one.
    static const int years[] = {1995, 1996, 1997, 2000, 0, 9999, 1, 1996};
    int year = years[(how >> 1) & 7], month = which % 12 + 1;
    if ((how & 1) && s.History.LineCount > 0) {
        const QString& line = s.History.LineStore[static_cast<size_t>(which % s.History.LineCount)];
        year = std::clamp(YearText(line).toInt(), 0, 9999);
        month = std::clamp(MonthText(line).toInt(), 1, 12);
    }
    const qint16 stored = tariff < 240 ? qint16(tariff % 3) : qint16(tariff - 248);
    qint64 damaged = 0;
    ReportSource source(s, nullptr, year, stored, [&](int index) {
        FUZZ_CHECK(index >= 0 && index < s.History.LineCount);
        ++damaged;
    });

    const Form encoded = how & 0x80 ? Form::Csv : Form::Text;
    // One view's checks for each input, the fuzzer finding each: mostly the
    // connections view against the monthly view; the year view tallies twelve
    // months.
    switch ((how >> 4) & 7) {
    case 4:
        CheckForms(DailyTable(source.Tally(month)), encoded);
        break;
    case 5: {
        const HourProfile hours = TallyHours(source, month);
        qint64 seconds = 0;
        for (int h = 0; h < HoursPerDay; ++h)
            seconds += hours.Hour(h).Seconds;
        FUZZ_CHECK(seconds == source.Month().TotalSeconds.Whole());
        FUZZ_CHECK(damaged == source.Month().DamagedLines);
        CheckForms(HoursTable(hours), encoded);
        break;
    }
    case 6:
        CheckForms(CompareTable(source.Tally(month)), encoded);
        break;
    case 7:
        CheckForms(YearTable(source), encoded);
        break;
    default: {
        const Table monthly = MonthlyTable(source.Tally(month));
        static const auto figures = std::make_unique<MonthFigures>();
        *figures = static_cast<const MonthFigures&>(source.Month());
        FUZZ_CHECK(damaged == figures->DamagedLines);
        const Table connections = ConnectionsTable(source, month);
        // Each tally of the month names the same damaged lines.
        FUZZ_CHECK(damaged == 2 * figures->DamagedLines);
        CheckClassTotals(connections, *figures);
        // Then the forms of one of the two.
        if (how & 0x40)
            CheckForms(monthly, encoded);
        else
            CheckForms(connections, encoded, {{3, 4}}); // the host shown and the host in CSV
        break;
    }
    }
    return 0;
}
