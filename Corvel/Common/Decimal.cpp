/*
 * Implements decimal arithmetic on values held as a sign, an integer mantissa below 10^38 and a
 * power-of-ten exponent, with NaN as a separate flag. Most operations build a raw magnitude, in
 * 256 bits where 128 are not enough, and hand it to normalise, which rounds it, strips trailing
 * zeros and checks the exponent range. The arithmetic operators pass NaN on, and also return it
 * for a division by zero or an exponent that is too large.
 */
#include "Corvel/Common/Decimal.h"

#include <algorithm>
#include <array>

namespace corvel {

namespace {

using u128 = unsigned __int128;

// Ends at 10^38, the largest power of ten that 128 bits hold (2^128 is about 3.4 * 10^38), so
// callers must keep the index at 38 or below.
constexpr std::array<u128, 39> makePowersOfTen() {
    std::array<u128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
    return powers;
}
constexpr auto powerOfTen = makePowersOfTen();
constexpr u128 mantissaLimit = powerOfTen[38];

// Zero counts as one digit.
int digitCount(u128 value) {
    int count = 1;
    while (count < 39 && value >= powerOfTen[count]) ++count;
    return count;
}

// A 256-bit unsigned magnitude: wide enough for the product of two 38-digit mantissas.
struct Wide {
    u128 high = 0;
    u128 low = 0;

    bool isZero() const { return high == 0 && low == 0; }
    bool fitsMantissa() const { return high == 0 && low < mantissaLimit; }

    // Multiplies by 64-bit halves. The three parts of middle are each below 2^64, so their sum
    // cannot overflow, and its upper half is the carry into high.
    static Wide product(u128 a, u128 b) {
        const std::uint64_t a0 = static_cast<std::uint64_t>(a), a1 = static_cast<std::uint64_t>(a >> 64);
        const std::uint64_t b0 = static_cast<std::uint64_t>(b), b1 = static_cast<std::uint64_t>(b >> 64);
        const u128 p00 = static_cast<u128>(a0) * b0;
        const u128 p01 = static_cast<u128>(a0) * b1;
        const u128 p10 = static_cast<u128>(a1) * b0;
        const u128 p11 = static_cast<u128>(a1) * b1;
        const u128 middle = (p00 >> 64) + static_cast<std::uint64_t>(p01) + static_cast<std::uint64_t>(p10);
        Wide result;
        result.low = (middle << 64) | static_cast<std::uint64_t>(p00);
        result.high = p11 + (p01 >> 64) + (p10 >> 64) + (middle >> 64);
        return result;
    }

    void add(u128 value) {
        const u128 before = low;
        low += value;
        // Unsigned addition wraps, so a sum smaller than before means a carry.
        if (low < before) ++high;
    }

    void add(const Wide& other) {
        add(other.low);
        high += other.high;
    }

    // Adds eight times and twice the value. Bits beyond 256 are lost, so the value must stay below
    // 2^256 / 10.
    void multiplyByTen() {
        Wide twice{(high << 1) | (low >> 127), low << 1};
        Wide eightTimes{(high << 3) | (low >> 125), low << 3};
        eightTimes.add(twice);
        *this = eightTimes;
    }

    // The value must be at least other, or the result wraps. The borrow is taken first because it
    // needs the old low.
    void subtract(const Wide& other) {
        const bool borrow = low < other.low;
        low -= other.low;
        high -= other.high + (borrow ? 1 : 0);
    }

    bool operator>=(const Wide& other) const { return high != other.high ? high > other.high : low >= other.low; }

    // Divides by ten in place and returns the remainder.
    int divideByTen() {
        std::array<std::uint64_t, 4> limbs = {static_cast<std::uint64_t>(high >> 64), static_cast<std::uint64_t>(high),
                                              static_cast<std::uint64_t>(low >> 64), static_cast<std::uint64_t>(low)};
        // The remainder stays below 10, so each partial quotient fits its 64-bit limb.
        u128 remainder = 0;
        for (auto& limb : limbs) {
            const u128 current = (remainder << 64) | limb;
            limb = static_cast<std::uint64_t>(current / 10);
            remainder = current % 10;
        }
        high = (static_cast<u128>(limbs[0]) << 64) | limbs[1];
        low = (static_cast<u128>(limbs[2]) << 64) | limbs[3];
        return static_cast<int>(remainder);
    }
};

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

struct DecimalArithmetic {
    // Rounds a magnitude to 38 digits (a tie away from zero) and brings it into the exponent range.
    static Decimal normalise(bool negative, Wide magnitude, std::int64_t exponent) {
        if (magnitude.isZero()) return Decimal{};
        int lastDropped = 0;
        // Digits are cut unrounded and just the last one is remembered. It is enough for the
        // rounding: 5 or more means at least half a unit was dropped.
        while (!magnitude.fitsMantissa()) {
            lastDropped = magnitude.divideByTen();
            ++exponent;
        }
        // A 7 one step below minExponent becomes 0 with 7 dropped and rounds up to 1; two steps
        // below it gives zero. The zero check also ends the loop early for a huge negative
        // exponent.
        while (exponent < Decimal::minExponent) {
            // Far below the smallest step: not even the rounding digit reaches it.
            if (magnitude.isZero()) return Decimal{};
            lastDropped = magnitude.divideByTen();
            ++exponent;
        }
        u128 mantissa = magnitude.low;
        if (lastDropped >= 5) ++mantissa;
        if (mantissa == 0) return Decimal{};
        // Rounding up 38 nines gives 10^38, one digit too many; stripping zeros turns it into 1
        // with the exponent raised by 38. It also gives equal values one form: 1.50 is kept as 15
        // with exponent -1.
        while (mantissa % 10 == 0) {
            mantissa /= 10;
            ++exponent;
        }
        // Too large an exponent may still fit once zeros move into the mantissa, which stays below
        // 10^38 by this bound. What is still too large becomes NaN.
        while (exponent > Decimal::maxExponent && mantissa < powerOfTen[37]) {
            mantissa *= 10;
            --exponent;
        }
        if (exponent > Decimal::maxExponent) return Decimal::notANumber();
        Decimal result;
        result.magnitude_ = mantissa;
        result.exponent_ = static_cast<std::int32_t>(exponent);
        result.negative_ = negative;
        return result;
    }

    // Brings both operands to one exponent; negateB makes it a subtraction. For 1.5 + 0.25, 15
    // with exponent -1 is scaled to 150, and 150 + 25 = 175 with exponent -2 is 1.75.
    static Decimal add(const Decimal& a, const Decimal& b, bool negateB) {
        if (a.nan_ || b.nan_) return Decimal::notANumber();
        const bool bNegative = negateB ? !b.negative_ && b.magnitude_ != 0 : b.negative_;
        if (b.magnitude_ == 0) return a;
        if (a.magnitude_ == 0) return normalise(bNegative, Wide{0, b.magnitude_}, b.exponent_);

        // The operand with the larger exponent is scaled up by at most 39 digits; the other one is cut down by the
        // rest. When something is cut the result keeps at least 39 digits, and the cut rounds towards the exact
        // result (down for a sum, up for a difference), so the rounding to 38 digits decides as on the exact result.
        const bool aFirst = a.exponent_ >= b.exponent_;
        const u128 bigMantissa = aFirst ? a.magnitude_ : b.magnitude_;
        const u128 smallMantissa = aFirst ? b.magnitude_ : a.magnitude_;
        const bool bigNegative = aFirst ? a.negative_ : bNegative;
        const bool smallNegative = aFirst ? bNegative : a.negative_;
        const std::int64_t difference = std::abs(static_cast<std::int64_t>(a.exponent_) - b.exponent_);
        const std::int64_t scale = std::min<std::int64_t>(difference, 39);
        const std::int64_t exponent = std::max(a.exponent_, b.exponent_) - scale;

        Wide big = Wide::product(bigMantissa, powerOfTen[std::min<std::int64_t>(scale, 38)]);
        // The table ends at 10^38, so the 39th step is made separately. The product stays below
        // 10^77, which 256 bits hold.
        if (scale == 39) big.multiplyByTen();
        u128 small = smallMantissa;
        bool cut = false;
        if (const std::int64_t shift = difference - scale; shift > 0) {
            if (shift > 38) {
                small = 0;
                cut = true;
            } else {
                cut = small % powerOfTen[shift] != 0;
                small /= powerOfTen[shift];
            }
        }
        if (bigNegative == smallNegative) {
            big.add(small);
            return normalise(bigNegative, big, exponent);
        }
        const Wide smallWide{0, small + (cut ? 1 : 0)};
        // Equal magnitudes come this way and end as zero. After a cut, big has at least 40 digits,
        // so it is the larger one.
        if (big >= smallWide) {
            big.subtract(smallWide);
            return normalise(bigNegative, big, exponent);
        }
        Wide result = smallWide;
        result.subtract(big);
        return normalise(smallNegative, result, exponent);
    }
};

Decimal::Decimal(std::int64_t value) {
    const bool negative = value < 0;
    // Negating INT64_MIN directly would overflow. Adding 1 first gives -(2^63 - 1), which can be
    // negated, and the 1 is put back in 128 bits.
    const u128 magnitude = negative ? static_cast<u128>(-(value + 1)) + 1 : static_cast<u128>(value);
    *this = DecimalArithmetic::normalise(negative, Wide{0, magnitude}, 0);
}

Decimal Decimal::notANumber() {
    Decimal result;
    result.nan_ = true;
    return result;
}

// Reads a number at the start of the text and ignores what follows: "12abc" gives 12. Text without
// a digit, or a value too large, gives none.
std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i])) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    u128 mantissa = 0;
    int kept = 0;
    int firstDropped = -1;
    std::int64_t exponent = 0;
    bool anyDigit = false;
    auto takeDigit = [&](char c, bool fraction) {
        anyDigit = true;
        const int digit = c - '0';
        // Leading zeros use up none of the digit limit, but after the point they still shift the
        // exponent: "0.05" becomes 5 with exponent -2.
        if (kept == 0 && digit == 0) {
            if (fraction) --exponent;
            return;
        }
        if (kept < maxDigits) {
            mantissa = mantissa * 10 + digit;
            ++kept;
            if (fraction) --exponent;
        } else {
            if (firstDropped < 0) firstDropped = digit;
            // A dropped integer digit still counts as a place, so the exponent grows; a dropped
            // fraction digit changes nothing.
            if (!fraction) ++exponent;
        }
    };
    while (i < text.size() && isDigit(text[i])) takeDigit(text[i++], false);
    if (i + 1 < text.size() && text[i] == '.' && isDigit(text[i + 1])) {
        ++i;
        while (i < text.size() && isDigit(text[i])) takeDigit(text[i++], true);
    }
    if (!anyDigit) return std::nullopt;

    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool exponentNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponentNegative = text[j++] == '-';
        // Without a digit here the exponent is ignored, so "3e+" reads as 3.
        if (j < text.size() && isDigit(text[j])) {
            std::int64_t written = 0;
            for (; j < text.size() && isDigit(text[j]); ++j) {
                // The cap keeps a long run of exponent digits from overflowing.
                written = std::min<std::int64_t>(written * 10 + (text[j] - '0'), 1'000'000'000);
            }
            exponent += exponentNegative ? -written : written;
        }
    }
    // The first dropped digit goes along unrounded, so that the number is rounded once, where its exponent ends
    // up: rounding here first and again for a tiny exponent could round a ...49 up.
    Wide magnitude{0, mantissa};
    if (firstDropped >= 0) {
        magnitude = Wide::product(mantissa, 10);
        magnitude.add(static_cast<u128>(firstDropped));
        --exponent;
    }
    const Decimal result = DecimalArithmetic::normalise(negative, magnitude, exponent);
    if (result.isNaN()) return std::nullopt;
    return result;
}

// Writes plain notation without an exponent. The text "NaN" is not accepted back by parse.
std::string Decimal::toString() const {
    if (nan_) return "NaN";
    std::string digits;
    for (u128 rest = magnitude_; rest != 0 || digits.empty(); rest /= 10) {
        digits.push_back(static_cast<char>('0' + static_cast<int>(rest % 10)));
    }
    std::reverse(digits.begin(), digits.end());

    std::string text = negative_ ? "-" : "";
    if (exponent_ >= 0) {
        text += digits;
        if (magnitude_ != 0) text.append(static_cast<std::size_t>(exponent_), '0');
        return text;
    }
    // The number of digits before the point: 1234 with exponent -2 gives 2 and "12.34"; 5 with
    // exponent -3 gives -2, hence two zeros and "0.005".
    const std::int64_t point = static_cast<std::int64_t>(digits.size()) + exponent_;
    if (point > 0) {
        text.append(digits, 0, static_cast<std::size_t>(point));
        text += '.';
        text.append(digits, static_cast<std::size_t>(point));
    } else {
        text += "0.";
        text.append(static_cast<std::size_t>(-point), '0');
        text += digits;
    }
    return text;
}

Decimal Decimal::operator-() const {
    Decimal result = *this;
    // Zero must not become negative, since the comparison looks at the signs first and would put
    // it below plain zero.
    if (!nan_ && magnitude_ != 0) result.negative_ = !negative_;
    return result;
}

Decimal operator+(const Decimal& a, const Decimal& b) {
    return DecimalArithmetic::add(a, b, false);
}

Decimal operator-(const Decimal& a, const Decimal& b) {
    return DecimalArithmetic::add(a, b, true);
}

Decimal operator*(const Decimal& a, const Decimal& b) {
    if (a.nan_ || b.nan_) return Decimal::notANumber();
    return DecimalArithmetic::normalise(a.negative_ != b.negative_, Wide::product(a.magnitude_, b.magnitude_),
                                        static_cast<std::int64_t>(a.exponent_) + b.exponent_);
}

// For 1 / 8 the quotient starts at 0 with remainder 1, then takes the digits 1, 2 and 5: 125 with
// exponent -3, or 0.125.
Decimal operator/(const Decimal& a, const Decimal& b) {
    if (a.nan_ || b.nan_ || b.magnitude_ == 0) return Decimal::notANumber();
    if (a.magnitude_ == 0) return Decimal{};
    // Long division, one digit at a time, until the quotient holds 38 digits or the division is exact; the next
    // digit decides the rounding.
    u128 quotient = a.magnitude_ / b.magnitude_;
    u128 remainder = a.magnitude_ % b.magnitude_;
    std::int64_t exponent = static_cast<std::int64_t>(a.exponent_) - b.exponent_;
    const Wide divisor{0, b.magnitude_};
    auto nextDigit = [&] {
        // Ten times a 38-digit remainder can exceed 128 bits. The remainder is below the divisor,
        // so at most nine subtractions follow.
        Wide scaled = Wide::product(remainder, 10);
        int digit = 0;
        while (scaled >= divisor) {
            scaled.subtract(divisor);
            ++digit;
        }
        remainder = scaled.low;
        return digit;
    };
    while (remainder != 0 && quotient < powerOfTen[37]) {
        quotient = quotient * 10 + static_cast<u128>(nextDigit());
        --exponent;
    }
    if (remainder != 0 && nextDigit() >= 5) ++quotient;
    return DecimalArithmetic::normalise(a.negative_ != b.negative_, Wide{0, quotient}, exponent);
}

std::partial_ordering operator<=>(const Decimal& a, const Decimal& b) {
    if (a.nan_ || b.nan_) return std::partial_ordering::unordered;
    if (a.negative_ != b.negative_) return a.negative_ ? std::partial_ordering::less : std::partial_ordering::greater;
    std::strong_ordering magnitudeOrder = std::strong_ordering::equal;
    // Zero has no leading digit to compare: by the digit count below it would rank above 0.001.
    if (a.magnitude_ == 0 || b.magnitude_ == 0) {
        magnitudeOrder = (a.magnitude_ != 0) <=> (b.magnitude_ != 0);
    } else {
        // Compares the places of the leading digits first. When they match, the exponents differ
        // by at most 37 and scaling cannot overflow: for 1.5 and 1.49 it compares 150 with 149.
        const std::int64_t aTop = digitCount(a.magnitude_) + static_cast<std::int64_t>(a.exponent_);
        const std::int64_t bTop = digitCount(b.magnitude_) + static_cast<std::int64_t>(b.exponent_);
        if (aTop != bTop) {
            magnitudeOrder = aTop <=> bTop;
        } else if (a.exponent_ >= b.exponent_) {
            magnitudeOrder = a.magnitude_ * powerOfTen[a.exponent_ - b.exponent_] <=> b.magnitude_;
        } else {
            magnitudeOrder = a.magnitude_ <=> b.magnitude_ * powerOfTen[b.exponent_ - a.exponent_];
        }
    }
    // For negative numbers the larger magnitude is the smaller value, so the order is reversed.
    return a.negative_ ? 0 <=> magnitudeOrder : magnitudeOrder <=> 0;
}

Decimal Decimal::rounded(int scale, RoundingMode mode) const {
    const std::int64_t target = -static_cast<std::int64_t>(scale);
    if (nan_ || exponent_ >= target) return *this;
    const std::int64_t dropped = target - exponent_;
    // Beyond 38 dropped digits the whole mantissa is remainder and below half a unit, yet up and
    // down can still step by one.
    const u128 quotient = dropped > 38 ? 0 : magnitude_ / powerOfTen[dropped];
    const u128 remainder = dropped > 38 ? magnitude_ : magnitude_ % powerOfTen[dropped];
    // Against half of the dropped unit: below, a tie, or above.
    const int half = dropped > 38                           ? -1
                     : remainder * 2 < powerOfTen[dropped]  ? -1
                     : remainder * 2 == powerOfTen[dropped] ? 0
                                                            : 1;
    bool increment = false;
    switch (mode) {
        case RoundingMode::plain:
            increment = half >= 0;
            break;
        case RoundingMode::bankers:
            increment = half > 0 || (half == 0 && quotient % 2 == 1);
            break;
        case RoundingMode::up:
            // up goes towards positive infinity and down towards negative infinity, so -1.5 at
            // scale 0 gives -1 and -2.
            increment = remainder != 0 && !negative_;
            break;
        case RoundingMode::down:
            increment = remainder != 0 && negative_;
            break;
    }
    return DecimalArithmetic::normalise(negative_, Wide{0, quotient + (increment ? 1 : 0)}, target);
}

// Cuts towards zero: 1.5 gives 1 and -1.5 gives -1.
Decimal Decimal::integerPart() const {
    if (nan_ || exponent_ >= 0) return *this;
    const std::int64_t dropped = -static_cast<std::int64_t>(exponent_);
    const u128 quotient = dropped > 38 ? 0 : magnitude_ / powerOfTen[dropped];
    return DecimalArithmetic::normalise(negative_, Wide{0, quotient}, 0);
}

std::optional<std::int64_t> Decimal::toInt64() const {
    if (nan_) return std::nullopt;
    const Decimal whole = integerPart();
    // From 10^19 on, a value is beyond 2^63, about 9.22 * 10^18.
    if (whole.exponent_ > 18) return std::nullopt;
    const u128 limit = negative_ ? static_cast<u128>(1) << 63 : (static_cast<u128>(1) << 63) - 1;
    const u128 scale = powerOfTen[whole.exponent_];
    // Tested by division before multiplying, because a 38-digit mantissa times the scale could
    // overflow 128 bits.
    if (whole.magnitude_ > limit / scale) return std::nullopt;
    const u128 magnitude = whole.magnitude_ * scale;
    if (magnitude > limit) return std::nullopt;
    if (!negative_) return static_cast<std::int64_t>(magnitude);
    // 2^63 does not fit a positive int64, so the minimum is returned directly, not by negation.
    return magnitude == limit ? INT64_MIN : -static_cast<std::int64_t>(magnitude);
}

}  // namespace corvel
