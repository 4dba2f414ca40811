// SPDX-License-Identifier: GPL-3.0-or-later
#include "RuleSet.h"

#include "BigNatural.h"
#include "core/TextFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int SecondsPerDay = 86400;
constexpr int MinutesPerDay = 1440;
constexpr int CurrencyPlaces = 4; // Currency counts ten-thousandths
constexpr qsizetype MaxEasterDigits = 9;
constexpr qsizetype QuotedLength = 40;

constexpr std::array<QStringView, 7> WeekdayNames{u"monday", u"tuesday",  u"wednesday", u"thursday",
                                                  u"friday", u"saturday", u"sunday"};

// The days a rule applies on; no item at all means every day.
struct DaySet
{
    bool Every = true;
    quint8 Weekdays = 0;                   // bit 0 Monday .. bit 6 Sunday
    QList<std::pair<int, int>> DateRanges; // MonthDay() of the first and last day; may wrap
    QList<qint64> EasterOffsets;           // days after Easter Sunday

    bool Matches(const QDate& date) const;
};

constexpr int MonthDay(int month, int day)
{
    return month * 32 + day;
}

qint64 FloorMod(qint64 a, qint64 b)
{
    const qint64 r = a % b;
    return r < 0 ? r + b : r;
}

bool IsEasterSunday(const QDate& date)
{
    if (!date.isValid())
        return false;
    // QDate has no year 0; the reckoning counts 1 BC as year 0. Its dates repeat
    // every 5,700,000 years, which brings any year to one it can take.
    const qint64 year = date.year() < 0 ? date.year() + 1 : date.year();
    const qint64 y = FloorMod(year, 5700000);
    // The anonymous Gregorian algorithm (Meeus, Jones, Butcher).
    const qint64 a = y % 19;
    const qint64 b = y / 100;
    const qint64 c = y % 100;
    const qint64 d = b / 4;
    const qint64 e = b % 4;
    const qint64 f = (b + 8) / 25;
    const qint64 g = (b - f + 1) / 3;
    const qint64 h = (19 * a + b - d - g + 15) % 30;
    const qint64 i = c / 4;
    const qint64 k = c % 4;
    const qint64 l = (32 + 2 * e + 2 * i - h - k) % 7;
    const qint64 m = (a + 11 * h + 22 * l) / 451;
    const qint64 month = (h + l - 7 * m + 114) / 31;
    const qint64 day = (h + l - 7 * m + 114) % 31 + 1;
    return date.month() == month && date.day() == day;
}

bool DaySet::Matches(const QDate& date) const
{
    if (Every)
        return true;
    if ((Weekdays & (1U << (date.dayOfWeek() - 1))) != 0)
        return true;
    const int md = MonthDay(date.month(), date.day());
    for (const auto& [first, last] : DateRanges) {
        if (first <= last ? (md >= first && md <= last) : (md >= first || md <= last))
            return true;
    }
    return std::any_of(EasterOffsets.cbegin(), EasterOffsets.cend(),
                       [&](qint64 offset) { return IsEasterSunday(date.addDays(-offset)); });
}

// An exact decimal as written: its digits, and how many of them follow the point.
struct Decimal
{
    BigNatural Digits;
    int Places = 0;
};

BigNatural Scaled(const Decimal& d, int places)
{
    return d.Digits * BigNatural::PowerOfTen(places - d.Places);
}

} // namespace

struct RuleSet::Data
{
    struct Rule
    {
        DaySet Days;
        int From = 0; // first and last minute of the day; From > To wraps midnight
        int To = MinutesPerDay - 1;
        BigNatural Cost;   // in amount units
        BigNatural Length; // in time units, never 0
        BigNatural After;  // in time units

        bool Covers(int minute) const
        {
            return From <= To ? (minute >= From && minute <= To) : (minute >= From || minute <= To);
        }
    };

    // The last rule that matches the moment, else the default. at: the time since
    // the log-in; date: invalid for a day that is no date.
    const Rule* Choose(const QDate& date, int minute, const BigNatural& at) const;

    QString Name;
    bool HasDefault = false;
    // Amounts count units of 10^-amountPlaces yen, times units of 10^-timePlaces s:
    // the most places any of them is written with.
    BigNatural TimeUnit;      // one second
    BigNatural CurrencyUnit;  // one ten-thousandth of a yen
    BigNatural PerConnection; // amounts
    BigNatural Minimum;
    BigNatural FlatCost;
    BigNatural FlatLength; // time
    Rule Default;
    std::vector<Rule> Rules;
    std::vector<int> Boundaries;    // minutes (1..1440) where some rule's times begin or end
    std::vector<BigNatural> Afters; // every rule's AFTER above 0, rising
};

const RuleSet::Data::Rule* RuleSet::Data::Choose(const QDate& date, int minute,
                                                 const BigNatural& at) const
{
    for (auto r = Rules.crbegin(); r != Rules.crend(); ++r) {
        if (!r->Days.Every && (!date.isValid() || !r->Days.Matches(date)))
            continue;
        if (r->Covers(minute) && r->After <= at)
            return &*r;
    }
    return &Default;
}

QString RuleSet::Name() const
{
    return d_ ? d_->Name : QString();
}

bool RuleSet::HasDefault() const
{
    return d_ && d_->HasDefault;
}

Currency RuleSet::Price(std::optional<QDate> day, int loginSeconds, qint64 durationSeconds) const
{
    if (!d_)
        return {};
    const Data& d = *d_;
    const qint64 login = std::clamp(loginSeconds, 0, SecondsPerDay - 1);
    const BigNatural end =
        BigNatural(static_cast<quint64>(std::max<qint64>(durationSeconds, 0))) * d.TimeUnit;
    // An invalid date stands for a day that is no date, all through the call.
    const QDate firstDay = day.value_or(QDate());

    BigNatural total = d.PerConnection + d.FlatCost;
    BigNatural at = d.FlatLength; // where the next unit begins, since the log-in
    // Without a flat start the first unit is paid even at 0 seconds.
    bool firstUnitDue = d.FlatLength.IsZero();
    while (at < end || firstUnitDue) {
        firstUnitDue = false;
        // The moment's whole second names its day and minute.
        const qint64 whole = *BigNatural::Divide(at, d.TimeUnit).Quotient.ToInt64();
        qint64 dayIndex = whole / SecondsPerDay;
        qint64 second = login + whole % SecondsPerDay;
        if (second >= SecondsPerDay) {
            second -= SecondsPerDay;
            ++dayIndex;
        }
        const int minute = static_cast<int>(second / 60);
        const Data::Rule& rule = *d.Choose(firstDay.addDays(dayIndex), minute, at);

        // Until the next moment where another rule could take over, every unit
        // that begins is this rule's.
        const int boundary = *std::upper_bound(d.Boundaries.cbegin(), d.Boundaries.cend(), minute);
        BigNatural until = (BigNatural(static_cast<quint64>(whole)) +
                            BigNatural(static_cast<quint64>(boundary * 60 - second))) *
                           d.TimeUnit;
        const auto after = std::upper_bound(d.Afters.cbegin(), d.Afters.cend(), at);
        if (after != d.Afters.cend() && *after < until)
            until = *after;
        if (end < until)
            until = end;
        const BigNatural units =
            until > at ? BigNatural::DivideRoundingUp(until - at, rule.Length) : BigNatural(1);
        total += units * rule.Cost;
        at += units * rule.Length;
    }
    if (total < d.Minimum)
        total = d.Minimum;
    const BigNatural raw = BigNatural::DivideToEven(total, d.CurrencyUnit);
    return Currency::FromRaw(raw.ToInt64().value_or(std::numeric_limits<qint64>::max()));
}

namespace {

QString Quoted(QStringView text)
{
    if (text.size() > QuotedLength)
        return u"\"%1…\""_s.arg(text.left(QuotedLength));
    return u"\"%1\""_s.arg(text);
}

bool IsDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(),
                                          [](QChar c) { return c.isDigit() && c < u'\x80'; });
}

// Digits, optionally a point and digits: an amount, a length of time, an AFTER.
std::optional<Decimal> ParseNumber(QStringView text, const QString& what, QString& fault)
{
    if (text.isEmpty()) {
        fault = u"a missing "_s + what;
        return std::nullopt;
    }
    if (text.front() == u'+' || text.front() == u'-') {
        fault = u"a signed "_s + what + u' ' + Quoted(text);
        return std::nullopt;
    }
    const qsizetype point = text.indexOf(u'.');
    const QStringView whole = point < 0 ? text : text.left(point);
    const QStringView places = point < 0 ? QStringView() : text.sliced(point + 1);
    const bool digitsOrNone =
        (whole.isEmpty() || IsDigits(whole)) && (places.isEmpty() || IsDigits(places));
    if (!digitsOrNone || (whole.isEmpty() && places.isEmpty())) {
        fault = u"a malformed "_s + what + u' ' + Quoted(text);
        return std::nullopt;
    }
    Decimal d;
    d.Digits = BigNatural::FromDigits(whole.toString().append(places));
    d.Places = static_cast<int>(places.size());
    return d;
}

// The numbers between "(" and ")", split at the commas; nullopt when text is not that.
std::optional<QList<QStringView>> Parenthesized(QStringView text)
{
    if (!text.startsWith(u'(') || !text.endsWith(u')') || text.size() < 2)
        return std::nullopt;
    const QStringView inner = text.sliced(1, text.size() - 2);
    if (inner.contains(u'(') || inner.contains(u')'))
        return std::nullopt;
    return inner.split(u',');
}

struct Unit
{
    Decimal Cost;
    Decimal Length;
};

// The first two of (AMOUNT, SECONDS, ...), where (0, 0) is free and another
// unit of 0 seconds would cost without end.
std::optional<Unit> ParseUnit(const QList<QStringView>& parts, QString& fault)
{
    Unit u;
    std::optional<Decimal> cost = ParseNumber(parts[0], u"amount"_s, fault);
    if (!cost)
        return std::nullopt;
    std::optional<Decimal> length = ParseNumber(parts[1], u"length of time"_s, fault);
    if (!length)
        return std::nullopt;
    u.Cost = std::move(*cost);
    u.Length = std::move(*length);
    if (u.Length.Digits.IsZero()) {
        if (!u.Cost.Digits.IsZero()) {
            fault = u"a unit of 0 seconds costs "_s + parts[0].toString();
            return std::nullopt;
        }
        u.Length = Decimal{BigNatural(1), 0};
    }
    return u;
}

struct Day
{
    enum class Kind
    {
        Weekday,
        Date,
        Easter
    };
    Kind Is = Kind::Weekday;
    qint64 Value = 0; // the weekday (0 Monday), MonthDay(), or the days after Easter
};

std::optional<Day> ParseDate(QStringView text, QString& fault)
{
    const qsizetype slash = text.indexOf(u'/');
    const qsizetype dot = text.indexOf(u'.');
    const qsizetype at = slash >= 0 ? slash : dot;
    const QStringView first = at < 0 ? text : text.left(at);
    const QStringView second = at < 0 ? QStringView() : text.sliced(at + 1);
    if ((slash >= 0) == (dot >= 0) || !IsDigits(first) || !IsDigits(second) || first.size() > 2 ||
        second.size() > 2) {
        fault = u"a malformed date "_s + Quoted(text) + u" (dates are MM/DD or DD.MM)"_s;
        return std::nullopt;
    }
    const int month = slash >= 0 ? first.toInt() : second.toInt();
    const int day = slash >= 0 ? second.toInt() : first.toInt();
    if (month < 1 || month > 12) {
        fault = u"no month "_s + QString::number(month) + u" in "_s + Quoted(text) +
                u" (dates are MM/DD or DD.MM)"_s;
        return std::nullopt;
    }
    // A leap year has every date.
    if (day < 1 || day > QDate(2000, month, 1).daysInMonth()) {
        fault = u"no year has the date "_s + Quoted(text);
        return std::nullopt;
    }
    return Day{Day::Kind::Date, MonthDay(month, day)};
}

std::optional<Day> ParseDay(QStringView text, QString& fault)
{
    constexpr QStringView easter = u"easter";
    if (text.startsWith(easter, Qt::CaseInsensitive)) {
        const QStringView offset = text.sliced(easter.size());
        if (offset.isEmpty())
            return Day{Day::Kind::Easter, 0};
        const QStringView days = offset.sliced(1);
        if ((offset.front() != u'+' && offset.front() != u'-') || !IsDigits(days) ||
            days.size() > MaxEasterDigits) {
            fault = u"a malformed day "_s + Quoted(text) +
                    u" (Easter is easter, easter+N or easter-N)"_s;
            return std::nullopt;
        }
        const qint64 n = days.toLongLong();
        return Day{Day::Kind::Easter, offset.front() == u'-' ? -n : n};
    }
    for (size_t i = 0; i < WeekdayNames.size(); ++i) {
        if (text.compare(WeekdayNames[i], Qt::CaseInsensitive) == 0)
            return Day{Day::Kind::Weekday, static_cast<qint64>(i)};
    }
    if (!text.front().isDigit()) {
        fault = u"an unknown day "_s + Quoted(text);
        return std::nullopt;
    }
    return ParseDate(text, fault);
}

std::optional<DaySet> ParseDays(QStringView text, QString& fault)
{
    DaySet set;
    for (const QStringView item : text.split(u',')) {
        if (item.isEmpty())
            continue;
        set.Every = false;
        const qsizetype range = item.indexOf(u"..");
        if (range == 0 || (range > 0 && range == item.size() - 2)) {
            fault = u"a range of days "_s + Quoted(item) + u" without its first or last day"_s;
            return std::nullopt;
        }
        const std::optional<Day> first = ParseDay(range < 0 ? item : item.left(range), fault);
        if (!first)
            return std::nullopt;
        std::optional<Day> last = first;
        if (range >= 0) {
            last = ParseDay(item.sliced(range + 2), fault);
            if (!last)
                return std::nullopt;
        }
        if (first->Is != last->Is || (range >= 0 && first->Is == Day::Kind::Easter)) {
            fault = u"a range of days "_s + Quoted(item) +
                    u" that is not from a weekday to a weekday or from a date to a date"_s;
            return std::nullopt;
        }
        switch (first->Is) {
        case Day::Kind::Weekday:
            for (qint64 w = first->Value;; w = (w + 1) % 7) {
                set.Weekdays |= static_cast<quint8>(1U << w);
                if (w == last->Value)
                    break;
            }
            break;
        case Day::Kind::Date:
            set.DateRanges.append({static_cast<int>(first->Value), static_cast<int>(last->Value)});
            break;
        case Day::Kind::Easter:
            set.EasterOffsets.append(first->Value);
            break;
        }
    }
    return set;
}

// H:MM as a minute of the day; 24:00 is the day's last minute.
std::optional<int> ParseTime(QStringView text, QString& fault)
{
    const qsizetype colon = text.indexOf(u':');
    const QStringView hours = colon < 0 ? text : text.left(colon);
    const QStringView minutes = colon < 0 ? QStringView() : text.sliced(colon + 1);
    if (!IsDigits(hours) || !IsDigits(minutes) || hours.size() > 2 || minutes.size() > 2) {
        fault = u"a malformed time "_s + Quoted(text) + u" (times are H:MM)"_s;
        return std::nullopt;
    }
    const int h = hours.toInt();
    const int m = minutes.toInt();
    if (h > 24 || (h == 24 && m > 0)) {
        fault = u"a time past 24:00: "_s + Quoted(text);
        return std::nullopt;
    }
    if (m > 59) {
        fault = u"minutes past 59 in "_s + Quoted(text);
        return std::nullopt;
    }
    return std::min(h * 60 + m, MinutesPerDay - 1);
}

QString KeyName(QStringView key)
{
    static const std::array<QStringView, 8> keys{
        u"name",           u"currency_symbol", u"currency_position", u"currency_digits",
        u"per_connection", u"minimum_costs",   u"flat_init_costs",   u"default"};
    for (const QStringView k : keys) {
        if (key.compare(k, Qt::CaseInsensitive) == 0)
            return k.toString();
    }
    return {};
}

// Removes the blanks: "easter + 1", "between()" and "8 : 00" read alike.
QString WithoutBlanks(QStringView line)
{
    QString s;
    s.reserve(line.size());
    for (const QChar c : line) {
        if (!c.isSpace())
            s += c;
    }
    return s;
}

// Reads a rule set line by line, going on after a bad line to find every fault.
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

    struct ReadRuleLine
    {
        DaySet Days;
        int From = 0;
        int To = MinutesPerDay - 1;
        Unit Use;
        Decimal After;
    };

    std::optional<QString> name_;
    Decimal perConnection_;
    Decimal minimum_;
    Unit flat_;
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
    if (equals >= 0 &&
        WithoutBlanks(line.left(equals)).compare(u"name", Qt::CaseInsensitive) == 0) {
        const QStringView name = line.sliced(equals + 1).trimmed();
        if (name.isEmpty())
            fail(u"an empty name"_s);
        else
            name_ = name.toString();
        return;
    }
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
    if (known == u"per_connection" || known == u"minimum_costs") {
        std::optional<Decimal> amount = ParseNumber(value, u"amount"_s, fault);
        if (amount)
            (known == u"per_connection" ? perConnection_ : minimum_) = std::move(*amount);
        return;
    }
    const std::optional<QList<QStringView>> parts = Parenthesized(value);
    if (!parts || parts->size() < 2 || parts->size() > 3) {
        fault = known + u" takes (AMOUNT, SECONDS), not "_s + Quoted(value);
        return;
    }
    if (parts->size() == 3 && !ParseNumber(parts->at(2), u"third value"_s, fault))
        return;
    if (known == u"flat_init_costs") {
        // (AMOUNT, 0) charges AMOUNT with no flat start.
        std::optional<Decimal> cost = ParseNumber(parts->at(0), u"amount"_s, fault);
        std::optional<Decimal> length =
            cost ? ParseNumber(parts->at(1), u"length of time"_s, fault) : std::nullopt;
        if (length)
            flat_ = Unit{std::move(*cost), std::move(*length)};
        return;
    }
    if (std::optional<Unit> unit = ParseUnit(*parts, fault))
        default_ = std::move(unit);
}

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

    d.TimeUnit = BigNatural::PowerOfTen(timePlaces);
    d.CurrencyUnit = BigNatural::PowerOfTen(amountPlaces - CurrencyPlaces);
    d.PerConnection = Scaled(perConnection_, amountPlaces);
    d.Minimum = Scaled(minimum_, amountPlaces);
    d.FlatCost = Scaled(flat_.Cost, amountPlaces);
    d.FlatLength = Scaled(flat_.Length, timePlaces);
    d.Default.Cost = Scaled(def.Cost, amountPlaces);
    d.Default.Length = Scaled(def.Length, timePlaces);
    d.Boundaries.push_back(MinutesPerDay);
    for (const ReadRuleLine& r : rules_) {
        RuleSet::Data::Rule rule;
        rule.Days = r.Days;
        rule.From = r.From;
        rule.To = r.To;
        rule.Cost = Scaled(r.Use.Cost, amountPlaces);
        rule.Length = Scaled(r.Use.Length, timePlaces);
        rule.After = Scaled(r.After, timePlaces);
        if (rule.From > 0)
            d.Boundaries.push_back(rule.From);
        d.Boundaries.push_back(rule.To + 1);
        if (!rule.After.IsZero())
            d.Afters.push_back(rule.After);
        d.Rules.push_back(std::move(rule));
    }
    std::sort(d.Boundaries.begin(), d.Boundaries.end());
    d.Boundaries.erase(std::unique(d.Boundaries.begin(), d.Boundaries.end()), d.Boundaries.end());
    std::sort(d.Afters.begin(), d.Afters.end());
    d.Afters.erase(std::unique(d.Afters.begin(), d.Afters.end()), d.Afters.end());
    return d;
}

RuleSetReading Reader::Read(QStringView text)
{
    int number = 0;
    ForEachLine(text, [&](QStringView line) {
        ReadLine(++number, line);
        return true;
    });
    RuleSetReading reading;
    if (!name_)
        faults_.prepend({0, u"no name="_s});
    if (!default_)
        reading.Warnings.append({0, u"no default=; a moment that no rule covers costs 0"_s});
    reading.Faults = faults_;
    return reading;
}

} // namespace

RuleSetReading ParseRuleSet(const QByteArray& bytes)
{
    QByteArrayView body(bytes);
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
    const QByteArray bytes = file.read(MaxRuleSetFile + 1);
    if (file.error() != QFileDevice::NoError)
        return refuse(u"cannot read the file: "_s + file.errorString());
    if (bytes.size() > MaxRuleSetFile)
        return refuse(tooLarge);
    return ParseRuleSet(bytes);
}
