#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace corvel {

// A base-10 number with up to 38 significant digits: sign, magnitude and a power of ten. Quantities, unit sizes and
// counters use it so that 0.1 stays exactly 0.1. An operation whose result leaves the range (exponent -128 to 127), a
// division by zero, or any operation on "not a number" gives "not a number"; none of them throws.
class Decimal {
public:
    static constexpr int maxDigits = 38;
    static constexpr int minExponent = -128;
    static constexpr int maxExponent = 127;

    enum class RoundingMode {
        plain,    // to the nearest; a tie goes away from zero
        up,       // towards plus infinity
        down,     // towards minus infinity
        bankers,  // to the nearest; a tie goes to the even digit
    };

    constexpr Decimal() = default;
    Decimal(std::int64_t value);  // NOLINT(google-explicit-constructor): whole numbers are decimals
    Decimal(int value) : Decimal(static_cast<std::int64_t>(value)) {}

    static Decimal notANumber();

    // The longest number at the start of `text` after leading white space: optional sign, digits, an optional "."
    // with digits and an optional exponent. "." is the only separator whatever the locale. More than 38 significant
    // digits are rounded. None when the text does not begin with a number or the number is out of range.
    static std::optional<Decimal> parse(std::string_view text);

    bool isNaN() const { return nan_; }
    bool isZero() const { return !nan_ && magnitude_ == 0; }
    bool isNegative() const { return negative_; }

    // Plain text with no exponent and no trailing zeros: "12.5", "10", "0.001", "-3"; "NaN" for not a number.
    std::string toString() const;

    Decimal operator-() const;
    friend Decimal operator+(const Decimal& a, const Decimal& b);
    friend Decimal operator-(const Decimal& a, const Decimal& b);
    friend Decimal operator*(const Decimal& a, const Decimal& b);
    // Rounded to 38 significant digits; a zero divisor gives not a number.
    friend Decimal operator/(const Decimal& a, const Decimal& b);
    Decimal& operator+=(const Decimal& other) { return *this = *this + other; }
    Decimal& operator-=(const Decimal& other) { return *this = *this - other; }
    Decimal& operator*=(const Decimal& other) { return *this = *this * other; }
    Decimal& operator/=(const Decimal& other) { return *this = *this / other; }

    // Equal values are equal whatever the text they came from ("2.50" and "2.5"); not a number equals itself.
    friend bool operator==(const Decimal& a, const Decimal& b) = default;
    // Not a number is unordered against everything.
    friend std::partial_ordering operator<=>(const Decimal& a, const Decimal& b);

    // Rounded to `scale` digits after the separator (a negative scale rounds to tens, hundreds, ...).
    Decimal rounded(int scale, RoundingMode mode = RoundingMode::plain) const;
    // The whole part, cut towards zero: 2.7 gives 2, -2.7 gives -2.
    Decimal integerPart() const;
    // The whole part as a 64-bit integer; none for not a number or when it does not fit.
    std::optional<std::int64_t> toInt64() const;

private:
    // Builds a normalised value from any magnitude below 2^128 by rounding it to 38 digits.
    static Decimal make(bool negative, unsigned __int128 magnitude, int exponent);

    friend struct DecimalArithmetic;

    unsigned __int128 magnitude_ = 0;  // below 10^38, without trailing zeros
    std::int32_t exponent_ = 0;        // value = magnitude * 10^exponent
    bool negative_ = false;            // never set for zero
    bool nan_ = false;
};

}  // namespace corvel
