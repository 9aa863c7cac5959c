#pragma once
// The decimal numbers of Write-form records read where they lie, without the general
// conversion: most items of a file are short numbers whose value a double holds exactly, and
// the digits of a fraction are taken eight at a time. Texts these routines refuse go to
// std::from_chars, which they match bit for bit (a test holds them to it).

#include <QtGlobal>
#include <bit>
#include <cmath>
#include <cstring>

// Eight digits at once read the bytes as one 64-bit number, lowest address lowest: on a
// machine that orders bytes the other way the digits would come out reversed.
static_assert(std::endian::native == std::endian::little,
              "leadingDigits reads eight digits as a little-endian number");

// A decimal number as the Write-form writes it, [-]digits[.digits][E[+-]digits]: the value
// is w * 10^q. Most fit the exact conversions below.
struct DecimalText {
    quint64 w = 0;
    int q = 0;
    bool negative = false;
};

namespace decimal {

inline constexpr quint64 kPow10Int[] = {1,      10,      100,      1000,     10000,
                                        100000, 1000000, 10000000, 100000000};

// The digits at the start of the eight bytes at p, as a number, and how many there are: all
// eight at once rather than one by one.
[[gnu::always_inline]] inline quint64 leadingDigits(const char* p, int& count) {
    quint64 v;
    std::memcpy(&v, p, sizeof v);
    // A byte is a digit when its high half is 3 and stays 3 with 6 added. A carry between
    // bytes comes only from a byte that is no digit, and reaches only the bytes after it.
    const quint64 notDigit =
        ((v & 0xF0F0F0F0F0F0F0F0) | (((v + 0x0606060606060606) & 0xF0F0F0F0F0F0F0F0) >> 4)) ^
        0x3333333333333333;
    count = notDigit == 0 ? 8 : std::countr_zero(notDigit) / 8;
    if (count == 0) return 0;
    // The digits moved to the top, zeros in front of them; the bytes after them (and what
    // borrowed from them) are shifted out. Then pairs, fours and eights are combined.
    v = (v - 0x3030303030303030) << (8 * (8 - count));
    v = v * 10 + (v >> 8);
    v = ((v & 0x000000FF000000FF) * 0x000F424000000064 +
         ((v >> 16) & 0x000000FF000000FF) * 0x0000271000000001) >>
        32;
    return quint32(v);
}

// Reads a decimal from p on. Returns where it ends, or null when its digits do not fit a
// double exactly (2^53) or its power of ten is not one a double holds exactly (10^22):
// the text then goes to the general conversion.
[[gnu::always_inline]] inline const char* scanDecimal(const char* p, const char* end,
                                                      DecimalText& dec) {
    dec.negative = p < end && *p == '-';
    p += dec.negative;
    const char* const first = p;
    quint64 w = 0; // nineteen digits fit; more are refused below
    unsigned d;
    while (p < end && (d = unsigned(*p - '0')) <= 9) {
        w = w * 10 + d;
        ++p;
    }
    qsizetype digits = p - first;
    int q = 0;
    if (p < end && *p == '.') {
        const char* const fraction = ++p;
        if (end - p >= 8) { // most fractions of a file have several digits
            int n;
            const quint64 digitsValue = leadingDigits(p, n);
            w = w * kPow10Int[n] + digitsValue;
            p += n;
        }
        while (p < end && (d = unsigned(*p - '0')) <= 9) {
            w = w * 10 + d;
            ++p;
        }
        q = -int(p - fraction);
        digits += p - fraction;
    }
    if (digits == 0 || digits > 19 || w >= (quint64(1) << 53)) return nullptr;
    if (p < end && (*p == 'E' || *p == 'e')) {
        ++p;
        const bool negativeExp = p < end && *p == '-';
        if (p < end && (*p == '-' || *p == '+')) ++p;
        const char* const expFirst = p;
        int x = 0;
        while (p < end && (d = unsigned(*p - '0')) <= 9) {
            if (x < 1000) x = x * 10 + int(d); // a longer exponent is refused below
            ++p;
        }
        if (p == expFirst || p - expFirst > 3) return nullptr;
        q += negativeExp ? -x : x;
    }
    if (q < -22 || q > 22) return nullptr;
    dec.w = w;
    dec.q = q;
    return p;
}

inline constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                    1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                    1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
inline constexpr double kInvPow10[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                       1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                       1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};

// Both factors exact, so one operation rounds once: the correctly rounded double, the value
// the general conversion gives.
inline double exactValue(const DecimalText& dec) {
    const double m = double(dec.w);
    const double v = dec.q < 0 ? m / kPow10[-dec.q] : m * kPow10[dec.q];
    return dec.negative ? -v : v;
}

// Where a double lies among the floats: its bits below a float's precision, 0x10000000
// exactly halfway between two floats. (All values here are normal floats: 1e-22..1e38.)
inline qint64 belowFloat(double v) {
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    return qint64(bits & 0x1FFFFFFF);
}

// The float nearest to the decimal, as the general conversion rounds. False when the
// decimal lies exactly halfway between two floats, for the general conversion to decide.
//
// The correctly rounded double lies on the same side of every float midpoint as the decimal,
// or on one (each midpoint is a double): only an exact midpoint is in doubt. A division is
// slow, and most values of a file are fractions: the product with the (rounded) reciprocal
// is off by less than two units in the last place, so where it lies further than that from a
// midpoint, it rounds to the same float.
inline bool floatValue(const DecimalText& dec, float& out) {
    constexpr qint64 kHalfway = 0x10000000, kMargin = 8;
    if (dec.q < 0) {
        const double v = double(dec.w) * kInvPow10[-dec.q];
        if (std::abs(belowFloat(v) - kHalfway) > kMargin) {
            out = float(dec.negative ? -v : v);
            return true;
        }
    }
    const double v = exactValue(dec);
    if (belowFloat(v) == kHalfway) return false;
    out = float(v);
    return true;
}

} // namespace decimal
