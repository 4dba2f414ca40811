// SPDX-License-Identifier: GPL-3.0-or-later
#include "Format.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Writes durations and comma-grouped numbers as UTF-16 into a buffer the caller supplies,
// returning the length and adding no terminator. The QString functions wrap these writers around a
// stack buffer, and both money overloads round to whole yen before sharing the same grouping.
qsizetype WriteNumber(char16_t* out, quint64 value)
{
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    for (const char* d = digits; d != end; ++d)
        *out++ = static_cast<char16_t>(*d);
    return end - digits;
}

// 0..59 as two digits.
qsizetype WriteTwoDigits(char16_t* out, qint64 value)
{
    out[0] = static_cast<char16_t>(u'0' + value / 10);
    out[1] = static_cast<char16_t>(u'0' + value % 10);
    return 2;
}

} // namespace

qsizetype WriteDuration(char16_t* out, qint64 s)
{
    // A negative s leaves h and m at 0, so it reaches the last branch whole: -75 gives -75秒, with
    // no minutes split off.
    const qint64 h = s >= 3600 ? s / 3600 : 0;
    s -= h * 3600;
    const qint64 m = s >= 60 ? s / 60 : 0;
    s -= m * 60;
    char16_t* p = out;
    // Units below the leading one are padded and kept even when zero: 3605 gives 1時間00分05秒.
    if (h > 0) {
        p += WriteNumber(p, static_cast<quint64>(h));
        *p++ = u'時';
        *p++ = u'間';
        p += WriteTwoDigits(p, m);
        *p++ = u'分';
        p += WriteTwoDigits(p, s);
    } else if (m > 0) {
        p += WriteNumber(p, static_cast<quint64>(m));
        *p++ = u'分';
        p += WriteTwoDigits(p, s);
    } else {
        if (s < 0)
            *p++ = u'-';
        // The cast comes before the negation because the smallest qint64 has no positive
        // counterpart.
        p += WriteNumber(p, s < 0 ? 0 - static_cast<quint64>(s) : static_cast<quint64>(s));
    }
    *p++ = u'秒';
    return p - out;
}

qsizetype WriteGrouped(char16_t* out, qint64 value)
{
    // Work on the magnitude as unsigned so that the smallest value is safe.
    const quint64 magnitude =
        value < 0 ? 0 - static_cast<quint64>(value) : static_cast<quint64>(value);
    char16_t digits[24];
    const qsizetype n = WriteNumber(digits, magnitude);
    char16_t* p = out;
    if (value < 0)
        *p++ = u'-';
    for (qsizetype i = 0; i < n; ++i) {
        // A comma goes where the digits left are a multiple of three: 1234567 has n = 7, so before
        // i = 1 and i = 4.
        if (i > 0 && (n - i) % 3 == 0)
            *p++ = u',';
        *p++ = digits[i];
    }
    return p - out;
}

QString DurationText(qint64 s)
{
    char16_t text[FormattedMax];
    return QString(reinterpret_cast<const QChar*>(text), WriteDuration(text, s));
}

QString GroupThousands(qint64 value)
{
    char16_t text[FormattedMax];
    return QString(reinterpret_cast<const QChar*>(text), WriteGrouped(text, value));
}

QString FormatMoney(Currency amount)
{
    return GroupThousands(amount.RoundedForDisplay());
}

qint64 RoundedYen(double amount)
{
    if (!std::isfinite(amount))
        return 0;
    // round() takes an exact half away from zero, as Currency::RoundedForDisplay.
    const double r = std::round(amount);
    // Casting a double outside qint64's range is undefined, so large values saturate here;
    // infinities have already returned 0.
    if (r >= 9.2e18 || r <= -9.2e18)
        return r > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
    return static_cast<qint64>(r);
}

Currency ExactYen(double amount)
{
    const Currency exact = Currency::FromDouble(amount);
    const qint64 shown = RoundedYen(amount);
    // Far beyond any bill the whole yen would not fit the ten-thousandths.
    if (!std::isfinite(amount) || std::abs(amount) > 1e14)
        return exact;
    // Within half a ten-thousandth of a half yen the nearest ten-thousandth is
    // the half itself, which may round the other way: one step back.
    if (exact.RoundedForDisplay() == shown)
        return exact;
    return Currency::FromRaw(exact.Raw() + (shown * Currency::Scale > exact.Raw() ? 1 : -1));
}

QString FormatMoney(double amount)
{
    return GroupThousands(RoundedYen(amount));
}
