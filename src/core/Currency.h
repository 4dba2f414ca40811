// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>
#include <compare>

// A signed 64-bit count of ten-thousandths: connection seconds (always whole) and
// yen amounts (fractional until shown).
class Currency
{
public:
    static constexpr qint64 Scale = 10000;

    constexpr Currency() = default;
    static constexpr Currency FromRaw(qint64 raw)
    {
        Currency c;
        c.raw_ = raw;
        return c;
    }
    static constexpr Currency FromWhole(qint64 whole) { return FromRaw(whole * Scale); }
    // Rounds to the nearest ten-thousandth, ties to even. Values beyond the
    // type's range saturate; NaN gives 0.
    static Currency FromDouble(double value);

    constexpr qint64 Raw() const { return raw_; }
    double ToDouble() const { return static_cast<double>(raw_) / Scale; }
    // Whole units, ties to even (the old tariff's conversion to whole yen).
    qint64 RoundedToEven() const;
    // Whole units, an exact half away from zero (every displayed amount).
    qint64 RoundedForDisplay() const;
    // The whole part, truncated toward zero (whole seconds).
    constexpr qint64 Whole() const { return raw_ / Scale; }
    constexpr bool IsZero() const { return raw_ == 0; }

    constexpr Currency& operator+=(Currency o)
    {
        raw_ += o.raw_;
        return *this;
    }
    constexpr Currency& operator-=(Currency o)
    {
        raw_ -= o.raw_;
        return *this;
    }
    friend constexpr Currency operator+(Currency a, Currency b) { return a += b; }
    friend constexpr Currency operator-(Currency a, Currency b) { return a -= b; }
    // clang-tidy 14 takes the 0 that a use of a defaulted <=> compares with for a null pointer.
    // NOLINTNEXTLINE(modernize-use-nullptr)
    friend constexpr auto operator<=>(Currency, Currency) = default;

private:
    qint64 raw_ = 0;
};
