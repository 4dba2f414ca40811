// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The values of a rule set's lines, each read from its text without blanks;
// a value that does not read leaves its fault, in English, in fault.

#include "RuleSet_p.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <optional>

namespace ruleset {

// A text as a message quotes it, cut when long.
QString Quoted(QStringView text);

// An amount, a length of time or an AFTER: digits, optionally a point and digits.
std::optional<Decimal> ParseNumber(QStringView text, const QString& what, QString& fault);

// The largest amount a rule set may name, and the dearest unit per second: a
// month of calls priced by them (10,000 calls of up to a day, every rule
// crossed) still sums within the figures' range, so no total can wrap.
constexpr quint64 MaxAmountYen = 1'000'000;
constexpr quint64 MaxYenPerSecond = 10'000;

// An amount of yen, at most MaxAmountYen.
std::optional<Decimal> ParseAmount(QStringView text, QString& fault);

// The comma-separated parts of "(...)"; nothing when it is not one pair of them.
std::optional<QList<QStringView>> Parenthesized(QStringView text);

struct Unit
{
    Decimal Cost;
    Decimal Length;
};
// The first two of (AMOUNT, SECONDS, ...), where (0, 0) is free, another unit
// of 0 seconds would cost without end and one dearer than MaxYenPerSecond is
// no telephone's.
std::optional<Unit> ParseUnit(const QList<QStringView>& parts, QString& fault);

// The DAYS of a rule: weekdays, dates, Easter, ranges of them; empty for every day.
std::optional<DaySet> ParseDays(QStringView text, QString& fault);

// H:MM as a minute of the day; 24:00 is the day's last minute.
std::optional<int> ParseTime(QStringView text, QString& fault);

// A key as the format spells it, whatever its case; "" for no key of it.
QString KeyName(QStringView key);

// Removes the blanks: "easter + 1", "between()" and "8 : 00" read alike.
QString WithoutBlanks(QStringView line);

} // namespace ruleset
