// SPDX-License-Identifier: GPL-3.0-or-later
// Reading a rule set: its keys and rules, every fault with its line.
#include "RuleSet.h"

#include "RuleSetFields.h"
#include "RuleSet_p.h"
#include "core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <limits>

using namespace Qt::StringLiterals;
using namespace ruleset;

namespace {

// Turns a rule set's text into the data calls are priced from, or into a list of faults by line.
// ParseRuleSet decodes the bytes and runs Reader::Read, which hands the lines one by one to
// ReadLine; a line with "=" goes on to ReadKey, another to ReadRule, and both store into the
// Reader's fields. A fault does not end the reading, so one pass gathers those of many lines.
// Finish, called after Read and only without faults, brings the stored decimals to common scales.
// ReadRuleSetFile checks the file's kind and size before taking the same path.
class Reader
{
public:
    // The faults and warnings; the rule set is Finish()'s, when there is no fault.
    RuleSetReading Read(QStringView text);
    RuleSet::Data Finish() const;

private:
    void ReadLine(int number, QStringView line);
    void ReadKey(QStringView text, QString& fault);
    void ReadRule(QStringView text, QString& fault);

    // One rule with its decimals as written: the scale they share is known only after the last
    // line. From and To start as the whole day, 0 to 1439, which an empty between() leaves in
    // place.
    struct ReadRuleLine
    {
        DaySet Days;
        int From = 0;
        int To = MinutesPerDay - 1;
        Unit Use;
        Decimal After;
    };

    std::optional<QString> name_;
    int nameLine_ = 0;        // the last name= line, also an empty one
    bool sawDefault_ = false; // a default= line, also one that does not read
    Decimal perConnection_;
    Decimal minimum_;
    Unit flat_;
    // Unset until a default= line reads; Finish then puts a free unit in its place.
    std::optional<Unit> default_;
    std::vector<ReadRuleLine> rules_;
    QList<RuleSetFault> faults_;
};

void Reader::ReadLine(int number, QStringView line)
{
    const auto fail = [&](const QString& what) { faults_.append({number, what}); };
    if (line.size() > MaxRuleSetLine) {
        fail(u"a line longer than %1 characters"_s.arg(MaxRuleSetLine));
        return;
    }
    // Runs before the comment is cut off, so a control character behind "#" is a fault too. Tabs
    // pass as blanks.
    for (const QChar c : line) {
        if ((c < u' ' && !c.isSpace()) || c == u'\x7f') {
            fail(u"binary data: the control character U+%1 (is this a text file?)"_s.arg(
                static_cast<uint>(c.unicode()), 4, 16, QChar(u'0')));
            return;
        }
    }
    const qsizetype hash = line.indexOf(u'#');
    if (hash >= 0)
        line.truncate(hash);
    // The name keeps its inner blanks.
    const qsizetype equals = line.indexOf(u'=');
    // Only the key is stripped of blanks here. The first "=" divides the line, so "name = a=b"
    // names the set "a=b".
    if (equals >= 0 &&
        WithoutBlanks(line.left(equals)).compare(u"name", Qt::CaseInsensitive) == 0) {
        nameLine_ = number;
        const QStringView name = line.sliced(equals + 1).trimmed();
        if (name.isEmpty())
            fail(u"an empty name"_s);
        else
            name_ = name.toString();
        return;
    }
    // Owns the characters that ReadKey and ReadRule take views of, so it has to outlive both
    // calls. Removing blanks shifts positions: from here on equals only tells whether there is a
    // "=", and ReadKey looks for it again.
    const QString text = WithoutBlanks(line);
    if (text.isEmpty())
        return;
    QString fault;
    if (equals >= 0)
        ReadKey(text, fault);
    else
        ReadRule(text, fault);
    if (!fault.isEmpty())
        fail(fault);
}

void Reader::ReadKey(QStringView text, QString& fault)
{
    const qsizetype equals = text.indexOf(u'=');
    const QStringView key = text.left(equals);
    const QStringView value = text.sliced(equals + 1);
    const QString known = KeyName(key);
    if (known.isEmpty()) {
        fault = key.isEmpty() ? u"no key before \"=\""_s : u"unknown key "_s + Quoted(key);
        return;
    }
    if (known.startsWith(u"currency_"))
        return; // amounts are yen
    // Set before the value is read, so that a default= with a fault does not also bring the
    // warning that there is none.
    if (known == u"default")
        sawDefault_ = true;
    if (known == u"per_connection" || known == u"minimum_costs") {
        std::optional<Decimal> amount = ParseAmount(value, fault);
        if (amount)
            (known == u"per_connection" ? perConnection_ : minimum_) = std::move(*amount);
        return;
    }
    const std::optional<QList<QStringView>> parts = Parenthesized(value);
    if (!parts || parts->size() < 2 || parts->size() > 3) {
        fault = known + u" takes (AMOUNT, SECONDS), not "_s + Quoted(value);
        return;
    }
    // A third value has to be a number, but it is not kept.
    if (parts->size() == 3 && !ParseNumber(parts->at(2), u"third value"_s, fault))
        return;
    if (known == u"flat_init_costs") {
        // (AMOUNT, 0) charges AMOUNT with no flat start.
        std::optional<Decimal> cost = ParseAmount(parts->at(0), fault);
        std::optional<Decimal> length =
            cost ? ParseNumber(parts->at(1), u"length of time"_s, fault) : std::nullopt;
        if (length)
            flat_ = Unit{std::move(*cost), std::move(*length)};
        return;
    }
    if (std::optional<Unit> unit = ParseUnit(*parts, fault))
        default_ = std::move(unit);
}

// Splits the line into its three bracketed parts, then reads each. The rule is stored only at the
// very end, so a line with a fault adds nothing to rules_.
void Reader::ReadRule(QStringView text, QString& fault)
{
    qsizetype word = 0;
    while (word < text.size() && (text[word].isLetterOrNumber() || text[word] == u'_'))
        ++word;
    const QStringView first = text.left(word);
    if (first.compare(u"on", Qt::CaseInsensitive) != 0) {
        const QString known = KeyName(first);
        if (!known.isEmpty())
            fault = u"expected \"=\" after "_s + Quoted(first);
        else if (first.isEmpty())
            fault = u"neither key=value nor a rule: "_s + Quoted(text);
        else
            fault = u"unknown key "_s + Quoted(first);
        return;
    }
    // on (DAYS) between (TIMES) use (AMOUNT, SECONDS[, AFTER]), each part in turn.
    QStringView rest = text;
    std::array<QStringView, 3> parts;
    const std::array<QString, 3> words{u"on"_s, u"between"_s, u"use"_s};
    // "on(monday)between(8:00..18:00)use(10,180)" leaves "monday", "8:00..18:00" and "10,180" in
    // parts. The first ")" closes a part, so brackets cannot nest.
    for (size_t i = 0; i < words.size(); ++i) {
        const QString opening = words[i] + u'(';
        if (!rest.startsWith(opening, Qt::CaseInsensitive)) {
            fault = i == 0 ? u"expected \"(\" after \"on\""_s
                           : u"expected \""_s + words[i] + u" (...)\" after \""_s + words[i - 1] +
                                 u" (...)\""_s;
            return;
        }
        rest = rest.sliced(opening.size());
        const qsizetype close = rest.indexOf(u')');
        if (close < 0) {
            fault = u"missing \")\" after \""_s + words[i] + u" (\""_s;
            return;
        }
        parts[i] = rest.left(close);
        rest = rest.sliced(close + 1);
    }
    if (!rest.isEmpty()) {
        fault = u"unexpected "_s + Quoted(rest) + u" after \"use (...)\""_s;
        return;
    }

    ReadRuleLine rule;
    std::optional<DaySet> days = ParseDays(parts[0], fault);
    if (!days)
        return;
    rule.Days = std::move(*days);
    if (!parts[1].isEmpty()) {
        const qsizetype range = parts[1].indexOf(u"..");
        if (range < 0) {
            fault = u"a malformed range of times "_s + Quoted(parts[1]) + u" (H:MM..H:MM)"_s;
            return;
        }
        const std::optional<int> from = ParseTime(parts[1].left(range), fault);
        const std::optional<int> to =
            from ? ParseTime(parts[1].sliced(range + 2), fault) : std::nullopt;
        if (!to)
            return;
        // From may be later than To: 22:00..6:00 gives 1320 and 360, which Covers takes as running
        // past midnight. The minute To itself belongs to the range.
        rule.From = *from;
        rule.To = *to;
    }
    const QList<QStringView> use = parts[2].split(u',');
    if (use.size() < 2 || use.size() > 3) {
        fault = u"use takes (AMOUNT, SECONDS[, AFTER]), not "_s + Quoted(parts[2]);
        return;
    }
    std::optional<Unit> unit = ParseUnit(use, fault);
    if (!unit)
        return;
    rule.Use = std::move(*unit);
    if (use.size() == 3) {
        std::optional<Decimal> after = ParseNumber(use[2], u"AFTER"_s, fault);
        if (!after)
            return;
        rule.After = std::move(*after);
    }
    // The order of the lines has to be kept: Choose searches from the back, so of two rules that
    // match a moment the later one wins.
    rules_.push_back(std::move(rule));
}

RuleSet::Data Reader::Finish() const
{
    RuleSet::Data d;
    d.Name = name_.value_or(QString());
    d.HasDefault = default_.has_value();
    // A moment that no rule covers costs 0, counted in minutes.
    const Unit fallback{Decimal{}, Decimal{BigNatural(60), 0}};
    const Unit& def = default_ ? *default_ : fallback;

    // Starts at CurrencyPlaces so that the exponent of CurrencyUnit below cannot be negative.
    // Scaled likewise needs at least as many places as each number has, hence this pass over all
    // of them before the first is scaled.
    int amountPlaces = CurrencyPlaces;
    int timePlaces = 0;
    const auto amount = [&](const Decimal& a) { amountPlaces = std::max(amountPlaces, a.Places); };
    const auto time = [&](const Decimal& t) { timePlaces = std::max(timePlaces, t.Places); };
    amount(perConnection_);
    amount(minimum_);
    amount(flat_.Cost);
    time(flat_.Length);
    amount(def.Cost);
    time(def.Length);
    for (const ReadRuleLine& r : rules_) {
        amount(r.Use.Cost);
        time(r.Use.Length);
        time(r.After);
    }

    Numbers<BigNatural>& n = d.Exact;
    // With lengths of 60 and 1.5 seconds timePlaces is 1: a second counts 10 units, and the
    // lengths become 600 and 15. An amount of 10.5 at four places becomes 105000.
    n.TimeUnit = BigNatural::PowerOfTen(timePlaces);
    n.CurrencyUnit = BigNatural::PowerOfTen(amountPlaces - CurrencyPlaces);
    n.PerConnection = Scaled(perConnection_, amountPlaces);
    n.Minimum = Scaled(minimum_, amountPlaces);
    n.FlatCost = Scaled(flat_.Cost, amountPlaces);
    n.FlatLength = Scaled(flat_.Length, timePlaces);
    n.Default.Cost = Scaled(def.Cost, amountPlaces);
    n.Default.Length = Scaled(def.Length, timePlaces);
    d.Boundaries.push_back(MinutesPerDay);
    for (const ReadRuleLine& r : rules_) {
        // Both lists grow together, since one index finds a rule's days in d.Rules and its numbers
        // in n.Rules.
        d.Rules.push_back({r.Days, r.From, r.To});
        n.Rules.push_back({Scaled(r.Use.Cost, amountPlaces), Scaled(r.Use.Length, timePlaces),
                           Scaled(r.After, timePlaces)});
        if (r.From > 0)
            d.Boundaries.push_back(r.From);
        // To is included, so the change comes a minute later: 8:00..18:00 gives the boundaries 480
        // and 1081. A To of 1439 gives 1440, the end of the day.
        d.Boundaries.push_back(r.To + 1);
        if (!n.Rules.back().After.IsZero())
            n.Afters.push_back(n.Rules.back().After);
    }
    // std::unique drops only equal neighbours, so the sorting has to come first.
    std::sort(d.Boundaries.begin(), d.Boundaries.end());
    d.Boundaries.erase(std::unique(d.Boundaries.begin(), d.Boundaries.end()), d.Boundaries.end());
    std::sort(n.Afters.begin(), n.Afters.end());
    n.Afters.erase(std::unique(n.Afters.begin(), n.Afters.end()), n.Afters.end());
    // Comes last because Fast is made from the finished Exact.
    d.MakeFast();
    return d;
}

RuleSetReading Reader::Read(QStringView text)
{
    int number = 0;
    // Lines count from 1, which leaves 0 for faults and warnings about the file as a whole.
    ForEachLine(text, [&](QStringView line) {
        ReadLine(++number, line);
        return true;
    });
    RuleSetReading reading;
    // A name= or default= line that did not read has its own fault already.
    if (nameLine_ == 0)
        faults_.prepend({0, u"the file has no name= line"_s});
    if (!sawDefault_)
        reading.Warnings.append({0, u"no default=; a moment that no rule covers costs 0"_s});
    reading.Name = name_.value_or(QString());
    reading.NameLine = nameLine_;
    reading.Faults = faults_;
    return reading;
}

} // namespace

RuleSetReading ParseRuleSet(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
    // The decoder's ConvertInitialBom flag would keep the mark as a character, and it would then
    // stand before the first key.
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8,
                        QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = utf8.decode(body);
    // Older rule sets were written in Latin-1.
    if (utf8.hasError())
        text = QString::fromLatin1(body);
    Reader reader;
    RuleSetReading reading = reader.Read(text);
    if (reading.Faults.isEmpty())
        reading.Rules = RuleSet(std::make_shared<const RuleSet::Data>(reader.Finish()));
    return reading;
}

RuleSetReading ReadRuleSetFile(const QString& path)
{
    const auto refuse = [](const QString& what) {
        RuleSetReading r;
        r.Faults.append({0, what});
        return r;
    };
    // A FIFO is never opened: opening one waits for a writer.
    const QFileInfo info(path);
    // A path that does not exist passes on to open(), whose error text then tells the reason.
    if (info.exists() && !info.isFile()) {
        return refuse(info.isDir() ? u"a folder, not a rule set file"_s
                                   : u"not a regular file (a pipe, a device or a socket)"_s);
    }
    const QString tooLarge =
        u"larger than %1 KiB, which no rule set is"_s.arg(MaxRuleSetFile / 1024);
    if (info.exists() && info.size() > MaxRuleSetFile)
        return refuse(tooLarge);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(u"cannot read the file: "_s + file.errorString());
    // One byte more than allowed shows a file that outgrew the limit after its size was taken; one
    // of exactly MaxRuleSetFile bytes still passes.
    const QByteArray bytes = file.read(MaxRuleSetFile + 1);
    // A read that fails midway can return the bytes it got so far, which would otherwise be parsed
    // as a complete rule set.
    if (file.error() != QFileDevice::NoError)
        return refuse(u"cannot read the file: "_s + file.errorString());
    if (bytes.size() > MaxRuleSetFile)
        return refuse(tooLarge);
    return ParseRuleSet(bytes);
}
