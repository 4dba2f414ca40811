// SPDX-License-Identifier: GPL-3.0-or-later
// The values of a rule set's lines: amounts, units, days and times.
#include "RuleSetFields.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace ruleset {

// Turns the text of a rule set's fields into checked values: exact decimals, units of cost and
// length, sets of days, minutes of the day and known keys. The parsers that take a fault return
// nullopt on bad input and put the reason there, and leave it untouched on success. They build on
// one another: ParseUnit on ParseAmount and ParseNumber, ParseDays on ParseDay, which hands what
// begins with a digit to ParseDate. Blanks inside a number, date or time make it malformed, so
// they have to be removed beforehand, as WithoutBlanks does.
QString Quoted(QStringView text)
{
    if (text.size() > QuotedLength)
        return u"\"%1…\""_s.arg(text.left(QuotedLength));
    return u"\"%1\""_s.arg(text);
}

namespace {

bool IsDigits(QStringView text)
{
    // QChar::isDigit also accepts the digits of other scripts; the second test keeps only 0 to 9.
    // Empty text is not digits, which lets callers refuse a missing part with the same test.
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(),
                                          [](QChar c) { return c.isDigit() && c < u'\x80'; });
}

} // namespace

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
    // Only the first point splits the text. In "1.2.3" the second one stays in places and fails
    // the digit test; ".5" and "5." pass, "." alone does not.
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
    // The digits are joined without the point and nothing is rounded: "12.50" becomes 1250 with 2
    // places, trailing zero included.
    d.Digits = BigNatural::FromDigits(whole.toString().append(places));
    d.Places = static_cast<int>(places.size());
    return d;
}

std::optional<Decimal> ParseAmount(QStringView text, QString& fault)
{
    std::optional<Decimal> amount = ParseNumber(text, u"amount"_s, fault);
    // The limit is scaled up instead of the amount being divided, so the comparison is exact:
    // "1000000.01" is 100000001 against 100000000 and is refused, while "1000000.00" passes.
    if (amount &&
        amount->Digits > BigNatural(MaxAmountYen) * BigNatural::PowerOfTen(amount->Places)) {
        static_assert(MaxAmountYen == 1'000'000, "the message names the limit");
        fault = u"an amount over 1,000,000 yen "_s + Quoted(text);
        return std::nullopt;
    }
    return amount;
}

// The numbers between "(" and ")", split at the commas; nullopt when text is not that.
std::optional<QList<QStringView>> Parenthesized(QStringView text)
{
    if (!text.startsWith(u'(') || !text.endsWith(u')') || text.size() < 2)
        return std::nullopt;
    const QStringView inner = text.sliced(1, text.size() - 2);
    if (inner.contains(u'(') || inner.contains(u')'))
        return std::nullopt;
    // The parts are views into text, which must outlive them. Empty parts are kept, so "()" gives
    // one empty part and "(1,,2)" gives three.
    return inner.split(u',');
}

// The first two of (AMOUNT, SECONDS, ...), where (0, 0) is free and another
// unit of 0 seconds would cost without end.
std::optional<Unit> ParseUnit(const QList<QStringView>& parts, QString& fault)
{
    // The caller must pass at least two parts; their number is not checked here.
    Unit u;
    std::optional<Decimal> cost = ParseAmount(parts[0], fault);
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
        // Length must never be 0, since pricing divides by it and moves on by it. A free unit of 1
        // second costs the same nothing.
        u.Length = Decimal{BigNatural(1), 0};
    }
    // cost / length > MaxYenPerSecond, both sides brought to whole numbers.
    if (u.Cost.Digits * BigNatural::PowerOfTen(u.Length.Places) >
        BigNatural(MaxYenPerSecond) * u.Length.Digits * BigNatural::PowerOfTen(u.Cost.Places)) {
        static_assert(MaxYenPerSecond == 10'000, "the message names the limit");
        // For (100, 0.005) the length is 5 with 3 places: 100 * 1000 = 100000 exceeds 10000 * 5 =
        // 50000, so the unit is refused.
        fault = u"a unit dearer than 10,000 yen a second ("_s + parts[0].toString() + u", "_s +
                parts[1].toString() + u')';
        return std::nullopt;
    }
    return u;
}

namespace {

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
    // The first comparison is true when the text has both separators or neither. At most two
    // digits a side also keeps toInt from overflowing.
    if ((slash >= 0) == (dot >= 0) || !IsDigits(first) || !IsDigits(second) || first.size() > 2 ||
        second.size() > 2) {
        fault = u"a malformed date "_s + Quoted(text) + u" (dates are MM/DD or DD.MM)"_s;
        return std::nullopt;
    }
    // The separator decides the order: "12/24" and "24.12" both mean 24 December.
    const int month = slash >= 0 ? first.toInt() : second.toInt();
    const int day = slash >= 0 ? second.toInt() : first.toInt();
    // The month has to be checked first, because the QDate built below from a wrong month would be
    // invalid and have no days.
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
    // 24 December is stored as 12 * 32 + 24 = 408. Such values serve for comparing, not for
    // counting days.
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
        // "easter+" is refused here too, as its empty number is not digits. The limit on digits
        // keeps toLongLong in range.
        if ((offset.front() != u'+' && offset.front() != u'-') || !IsDigits(days) ||
            days.size() > MaxEasterDigits) {
            fault = u"a malformed day "_s + Quoted(text) +
                    u" (Easter is easter, easter+N or easter-N)"_s;
            return std::nullopt;
        }
        const qint64 n = days.toLongLong();
        // "easter-2" gives -2, the Friday before; DaySet::Matches goes back by the offset and asks
        // whether it lands on Easter Sunday.
        return Day{Day::Kind::Easter, offset.front() == u'-' ? -n : n};
    }
    for (size_t i = 0; i < WeekdayNames.size(); ++i) {
        // Only the full English name counts; "mon" ends as an unknown day.
        if (text.compare(WeekdayNames[i], Qt::CaseInsensitive) == 0)
            return Day{Day::Kind::Weekday, static_cast<qint64>(i)};
    }
    // front() needs text that is not empty. ParseDays sees to that by skipping empty items and
    // refusing a range that lacks an end.
    if (!text.front().isDigit()) {
        fault = u"an unknown day "_s + Quoted(text);
        return std::nullopt;
    }
    return ParseDate(text, fault);
}

} // namespace

std::optional<DaySet> ParseDays(QStringView text, QString& fault)
{
    DaySet set;
    for (const QStringView item : text.split(u',')) {
        // Empty items are passed over, so "" or "," leaves Every true and the rule applies on
        // every day.
        if (item.isEmpty())
            continue;
        set.Every = false;
        // A date's own point is single, so "24.12..26.12" splits at the double one.
        const qsizetype range = item.indexOf(u"..");
        if (range == 0 || (range > 0 && range == item.size() - 2)) {
            fault = u"a range of days "_s + Quoted(item) + u" without its first or last day"_s;
            return std::nullopt;
        }
        const std::optional<Day> first = ParseDay(range < 0 ? item : item.left(range), fault);
        if (!first)
            return std::nullopt;
        // A single day is treated as a range from itself to itself, so the code below needs no
        // separate case.
        std::optional<Day> last = first;
        if (range >= 0) {
            last = ParseDay(item.sliced(range + 2), fault);
            if (!last)
                return std::nullopt;
        }
        // A single Easter day passes, since range is then -1; only a range from or to Easter is
        // refused.
        if (first->Is != last->Is || (range >= 0 && first->Is == Day::Kind::Easter)) {
            fault = u"a range of days "_s + Quoted(item) +
                    u" that is not from a weekday to a weekday or from a date to a date"_s;
            return std::nullopt;
        }
        switch (first->Is) {
        case Day::Kind::Weekday:
            // The loop goes round the end of the week: friday..monday visits 4, 5, 6 and 0. Both
            // ends lie in 0..6, so it does reach last.
            for (qint64 w = first->Value;; w = (w + 1) % 7) {
                set.Weekdays |= static_cast<quint8>(1U << w);
                if (w == last->Value)
                    break;
            }
            break;
        case Day::Kind::Date:
            // A range over New Year is stored as it stands: 12/24..01/06 becomes 408 and 38, and
            // DaySet::Matches reads first > last as wrapping.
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
    // 24:00 alone is let through beyond 23:59. This test comes before the one for minutes, so
    // "25:75" is reported as past 24:00.
    if (h > 24 || (h == 24 && m > 0)) {
        fault = u"a time past 24:00: "_s + Quoted(text);
        return std::nullopt;
    }
    if (m > 59) {
        fault = u"minutes past 59 in "_s + Quoted(text);
        return std::nullopt;
    }
    // 24:00 would be 1440, one more than the last minute, and is held at 1439. It therefore equals
    // 23:59, which suits the end of a rule's times because that minute is included.
    return std::min(h * 60 + m, MinutesPerDay - 1);
}

// Gives the key in the lower-case spelling of the list, whatever case it was written in, so
// callers can compare it exactly; an unknown key gives an empty string.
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
        // Tabs go as well as spaces, and what stood apart is joined: "1 2" becomes "12".
        if (!c.isSpace())
            s += c;
    }
    return s;
}

// Reads a rule set line by line, going on after a bad line to find every fault.
} // namespace ruleset
