// SPDX-License-Identifier: GPL-3.0-or-later
#include "BigNatural.h"

#include <algorithm>
#include <limits>

namespace {

// Half of a quint64, so a product of two limbs plus two more limbs still fits: (2^32-1)^2 +
// 2(2^32-1) = 2^64-1.
constexpr int LimbBits = 32;
constexpr quint32 Billion = 1000000000;

} // namespace

// The lowest limb comes first: 2^32 + 5 becomes {5, 1}. Zero has no limbs at all, a form that the
// comparison relies on.
BigNatural::BigNatural(quint64 value)
{
    while (value != 0) {
        limbs_.push_back(static_cast<quint32>(value));
        value >>= LimbBits;
    }
}

// Multiplies by 10^9 as often as it fits, then by what is left: 10^20 is 10^9 * 10^9 * 100. An
// exponent of zero or less gives 1.
BigNatural BigNatural::PowerOfTen(int exponent)
{
    BigNatural n(1);
    for (; exponent >= 9; exponent -= 9)
        n.MultiplyAdd(Billion, 0);
    quint32 rest = 1;
    for (; exponent > 0; --exponent)
        rest *= 10;
    n.MultiplyAdd(rest, 0);
    return n;
}

// The caller must pass only 0 to 9, as nothing is checked. Empty text gives zero. "1234567890" is
// read as 123456789, then times 10 plus 0.
BigNatural BigNatural::FromDigits(QStringView digits)
{
    BigNatural n;
    // Nine digits at a time fit a limb.
    qsizetype at = 0;
    while (at < digits.size()) {
        const qsizetype take = std::min<qsizetype>(9, digits.size() - at);
        quint32 chunk = 0;
        quint32 factor = 1;
        for (qsizetype i = at; i < at + take; ++i) {
            chunk = chunk * 10 + static_cast<quint32>(digits[i].unicode() - u'0');
            factor *= 10;
        }
        n.MultiplyAdd(factor, chunk);
        at += take;
    }
    return n;
}

std::optional<qint64> BigNatural::ToInt64() const
{
    // Low64 reads just two limbs, so longer numbers have to leave first.
    if (limbs_.size() > 2)
        return std::nullopt;
    const quint64 v = Low64();
    if (v > static_cast<quint64>(std::numeric_limits<qint64>::max()))
        return std::nullopt;
    return static_cast<qint64>(v);
}

BigNatural& BigNatural::operator+=(const BigNatural& o)
{
    if (limbs_.size() < o.limbs_.size())
        limbs_.resize(o.limbs_.size(), 0);
    quint64 carry = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        carry += limbs_[i];
        if (i < o.limbs_.size())
            carry += o.limbs_[i];
        limbs_[i] = static_cast<quint32>(carry);
        carry >>= LimbBits;
        // Past the end of o and with no carry, the higher limbs stay as they are.
        if (carry == 0 && i >= o.limbs_.size())
            break;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<quint32>(carry));
    return *this;
}

BigNatural& BigNatural::operator-=(const BigNatural& o)
{
    // o must not be larger; the assertion checks this in debug builds only.
    Q_ASSERT(o <= *this);
    quint64 borrow = 0;
    for (size_t i = 0; i < limbs_.size(); ++i) {
        const quint64 take = borrow + (i < o.limbs_.size() ? o.limbs_[i] : 0);
        if (take == 0 && i >= o.limbs_.size())
            break;
        const quint64 have = limbs_[i];
        borrow = have < take ? 1 : 0;
        // A borrow lends 2^32 to this limb and is taken from the next: 0 - 1 leaves 4294967295.
        limbs_[i] = static_cast<quint32>((borrow << LimbBits) + have - take);
    }
    Trim();
    return *this;
}

BigNatural operator*(const BigNatural& a, const BigNatural& b)
{
    BigNatural p;
    if (a.IsZero() || b.IsZero())
        return p;
    p.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (size_t i = 0; i < a.limbs_.size(); ++i) {
        quint64 carry = 0;
        for (size_t j = 0; j < b.limbs_.size(); ++j) {
            carry += static_cast<quint64>(a.limbs_[i]) * b.limbs_[j] + p.limbs_[i + j];
            p.limbs_[i + j] = static_cast<quint32>(carry);
            carry >>= LimbBits;
        }
        // No earlier row reached this limb, so it is set and not added to.
        p.limbs_[i + b.limbs_.size()] = static_cast<quint32>(carry);
    }
    p.Trim();
    return p;
}

std::strong_ordering operator<=>(const BigNatural& a, const BigNatural& b)
{
    // Numbers carry no zero limbs at the top, so more limbs means a larger number.
    if (a.limbs_.size() != b.limbs_.size())
        return a.limbs_.size() <=> b.limbs_.size();
    for (size_t i = a.limbs_.size(); i-- > 0;) {
        if (a.limbs_[i] != b.limbs_[i])
            return a.limbs_[i] <=> b.limbs_[i];
    }
    return std::strong_ordering::equal;
}

BigNatural::Division BigNatural::Divide(const BigNatural& dividend, const BigNatural& divisor)
{
    Q_ASSERT(!divisor.IsZero());
    Division d;
    if (dividend < divisor) {
        d.Remainder = dividend;
        return d;
    }
    // The lengths of a call and its counts of units fit 64 bits but for the
    // rarest rule sets, which take the long way.
    if (dividend.limbs_.size() <= 2) {
        const quint64 n = dividend.Low64();
        const quint64 m = divisor.Low64();
        d.Quotient = BigNatural(n / m);
        d.Remainder = BigNatural(n % m);
        return d;
    }
    // Binary long division from the top bit down. The remainder is below the divisor before each
    // step, so after doubling and adding a bit one subtraction is enough. 13 / 5 by bits 1101
    // gives remainders 1, 3, 1 (from 6), 3 and the quotient 2.
    d.Quotient.limbs_.assign(dividend.limbs_.size(), 0);
    BigNatural& r = d.Remainder;
    for (int bit = dividend.BitLength() - 1; bit >= 0; --bit) {
        const auto limb = static_cast<size_t>(bit / LimbBits);
        const quint32 mask = quint32(1) << (bit % LimbBits);
        r.MultiplyAdd(2, (dividend.limbs_[limb] & mask) != 0 ? 1 : 0);
        if (r >= divisor) {
            r -= divisor;
            d.Quotient.limbs_[limb] |= mask;
        }
    }
    d.Quotient.Trim();
    return d;
}

BigNatural BigNatural::DivideRoundingUp(const BigNatural& dividend, const BigNatural& divisor)
{
    Division d = Divide(dividend, divisor);
    if (!d.Remainder.IsZero())
        d.Quotient += BigNatural(1);
    return d.Quotient;
}

BigNatural BigNatural::DivideToEven(const BigNatural& dividend, const BigNatural& divisor)
{
    Division d = Divide(dividend, divisor);
    const BigNatural twice = d.Remainder + d.Remainder;
    // Zero has no limb 0 to read, hence the first test. Ties go to the even quotient: 5 / 2 gives
    // 2 and 7 / 2 gives 4.
    const bool odd = !d.Quotient.IsZero() && (d.Quotient.limbs_[0] & 1) != 0;
    if (divisor < twice || (twice == divisor && odd))
        d.Quotient += BigNatural(1);
    return d.Quotient;
}

void BigNatural::MultiplyAdd(quint32 factor, quint32 addend)
{
    quint64 carry = addend;
    for (quint32& limb : limbs_) {
        carry += static_cast<quint64>(limb) * factor;
        limb = static_cast<quint32>(carry);
        carry >>= LimbBits;
    }
    if (carry != 0)
        limbs_.push_back(static_cast<quint32>(carry));
    // A factor of zero leaves zero limbs behind.
    Trim();
}

void BigNatural::Trim()
{
    while (!limbs_.empty() && limbs_.back() == 0)
        limbs_.pop_back();
}

quint64 BigNatural::Low64() const
{
    quint64 v = 0;
    // Starts at the higher limb; limbs past the second are ignored, so the callers above check the
    // size first.
    for (size_t i = std::min<size_t>(limbs_.size(), 2); i-- > 0;)
        v = (v << LimbBits) | limbs_[i];
    return v;
}

int BigNatural::BitLength() const
{
    if (limbs_.empty())
        return 0;
    // {0, 1} has 32 + 1 = 33 bits, and Divide starts at bit 32.
    int bits = static_cast<int>(limbs_.size() - 1) * LimbBits;
    for (quint32 top = limbs_.back(); top != 0; top >>= 1)
        ++bits;
    return bits;
}
