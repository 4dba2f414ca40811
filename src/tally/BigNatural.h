// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Natural numbers of any size: a rule set's amounts and lengths of time are
// decimals of any number of places, and its charges are summed from them exactly.

#include <QStringView>
#include <QtGlobal>
#include <compare>
#include <optional>
#include <vector>

class BigNatural
{
public:
    BigNatural() = default;
    explicit BigNatural(quint64 value);
    static BigNatural PowerOfTen(int exponent);
    // digits holds '0'..'9' only.
    static BigNatural FromDigits(QStringView digits);

    bool IsZero() const { return limbs_.empty(); }
    // The value, when it is no larger than a qint64 holds.
    std::optional<qint64> ToInt64() const;

    BigNatural& operator+=(const BigNatural& o);
    // Takes no more than *this holds: o <= *this.
    BigNatural& operator-=(const BigNatural& o);
    friend BigNatural operator+(BigNatural a, const BigNatural& b) { return a += b; }
    friend BigNatural operator-(BigNatural a, const BigNatural& b) { return a -= b; }
    friend BigNatural operator*(const BigNatural& a, const BigNatural& b);

    friend bool operator==(const BigNatural& a, const BigNatural& b) = default;
    friend std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b);

    struct Division;
    // divisor is not 0.
    static Division Divide(const BigNatural& dividend, const BigNatural& divisor);
    static BigNatural DivideRoundingUp(const BigNatural& dividend, const BigNatural& divisor);
    // To the nearest, ties to even.
    static BigNatural DivideToEven(const BigNatural& dividend, const BigNatural& divisor);

private:
    void MultiplyAdd(quint32 factor, quint32 addend);
    void Trim();
    quint64 Low64() const; // the lowest 64 bits
    int BitLength() const;

    std::vector<quint32> limbs_; // least significant first, never a 0 last
};

struct BigNatural::Division
{
    BigNatural Quotient;
    BigNatural Remainder;
};
