/*
 * Pins down the decimal number type: parsing from text, printing, comparing, arithmetic, rounding
 * and conversion to 64-bit integers. Most tests run a table of text operands through the helper
 * `d` and compare the printed result, so they rely on `parse` and `toString`, which have tables
 * and checks of their own. Results carry at most 38 significant digits, and ties in that rounding
 * go away from zero. Too large a magnitude gives no value when parsed and NaN when calculated,
 * while too small a one becomes zero in both.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Corvel/Common/Decimal.h"

namespace corvel {
namespace {

// Turns a literal into a value for the other tests. Text that does not parse is recorded as a
// failure and replaced by NaN, so the test goes on without reading an empty optional. A fatal
// assertion is not possible here, because googletest allows those only in functions returning
// void.
Decimal d(std::string_view text) {
    const auto value = Decimal::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal::notANumber());
}

TEST(DecimalTest, ParseTakesTheLongestLeadingNumber) {
    struct Case {
        const char* name;
        const char* text;
        const char* expected;  // nullptr: no number
    };
    // Scanning stops at the first character that cannot extend the number, so "1,5" gives 1. An
    // exponent mark counts only with a digit after it or after its sign: "2e+x" gives 2. Blanks
    // are skipped before the sign but not after it. With 39 digits the last one decides the
    // rounding: ...6789 becomes ...6790. The smallest step is 1e-128, so 5e-129 rounds up to it
    // and 4e-129 becomes 0. Zero stays zero under an exponent that makes other numbers overflow.
    const Case cases[] = {
        {"integer", "12", "12"},
        {"fraction", "12.5", "12.5"},
        {"trailing zeros dropped", "12.50", "12.5"},
        {"text behind", "12.50 kg", "12.5"},
        {"comma is not a separator", "1,5", "1"},
        {"leading blanks", "   7", "7"},
        {"leading tab and newline", "\t\n7", "7"},
        {"plus sign", "+5", "5"},
        {"minus sign", "-0.25", "-0.25"},
        {"negative zero", "-0", "0"},
        {"leading zeros", "007.100", "7.1"},
        {"no integer digits", ".5", "0.5"},
        {"dot without digits", "3.", "3"},
        {"exponent", "1.5e3", "1500"},
        {"capital exponent with sign", "25E-3", "0.025"},
        {"exponent without digits", "2e", "2"},
        {"exponent with sign only", "2e+x", "2"},
        {"small", "0.001", "0.001"},
        {"38 digits", "12345678901234567890123456789012345678", "12345678901234567890123456789012345678"},
        {"39 digits rounded", "123456789012345678901234567890123456789", "123456789012345678901234567890123456790"},
        {"long fraction rounded", "0.123456789012345678901234567890123456789",
         "0.12345678901234567890123456789012345679"},
        {"rounding carries", "99999999999999999999999999999999999999.9", "100000000000000000000000000000000000000"},
        {"tiny underflows to zero", "1e-200", "0"},
        {"far below the smallest step", "-99999999999999999999000093235602471151206e-999999999", "0"},
        {"rounds up to the smallest step", "6e-129",
         "0."
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000001"},
        {"half the smallest step rounds up", "5e-129",
         "0."
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "0000000000000000001"},
        {"below half the smallest step", "4e-129", "0"},
        // 39 digits ending in 49 that must lose two digits: rounded once the 4 decides, not a 5 from rounding the 9.
        {"rounded once for a tiny exponent", "100000000000000000000000000000000000049e-130",
         "0."
         "0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "1"},
        {"zero with huge exponent", "0e999999999999", "0"},
        {"letters", "abc", nullptr},
        {"empty", "", nullptr},
        {"blanks only", "   ", nullptr},
        {"sign only", "-", nullptr},
        {"dot only", ".", nullptr},
        {"blank after sign", "- 5", nullptr},
        {"overflow", "1e200", nullptr},
        {"huge exponent", "1e99999999999999999999", nullptr},
    };
    for (const Case& c : cases) {
        // Adds the row name to failure messages, since the assertions below are shared by all
        // rows.
        SCOPED_TRACE(c.name);
        const auto value = Decimal::parse(c.text);
        if (c.expected == nullptr) {
            // The streamed text is evaluated only if the expectation fails, which means that
            // `value` holds a number at that point.
            EXPECT_FALSE(value) << value->toString();
        } else {
            // A failure here leaves the whole test, so the rows after it are not run.
            ASSERT_TRUE(value);
            EXPECT_EQ(value->toString(), c.expected);
        }
    }
}

TEST(DecimalTest, TextHasNoExponentAndNoTrailingZeros) {
    EXPECT_EQ(Decimal(10).toString(), "10");
    EXPECT_EQ(Decimal(0).toString(), "0");
    EXPECT_EQ(Decimal(-7).toString(), "-7");
    // Large and small values are both written out in full, with zeros in place of the exponent.
    EXPECT_EQ(d("1e5").toString(), "100000");
    EXPECT_EQ(d("1e-5").toString(), "0.00001");
    // The magnitude of INT64_MIN does not fit in a signed 64-bit integer, so a conversion that
    // negates first would overflow.
    EXPECT_EQ(Decimal(INT64_MIN).toString(), "-9223372036854775808");
    EXPECT_EQ(Decimal::notANumber().toString(), "NaN");
}

TEST(DecimalTest, EqualValuesCompareEqualWhateverTheirText) {
    // Equality goes by value, not by the digits and exponent a number was written with: 100 and
    // 1e2 are equal.
    EXPECT_EQ(d("2.50"), d("2.5"));
    EXPECT_EQ(d("100"), d("1e2"));
    EXPECT_EQ(d("-0"), Decimal(0));
    // These two texts give the same double, so the check would fail if values passed through
    // binary floating point.
    EXPECT_NE(d("0.1"), d("0.10000000000000001"));
}

TEST(DecimalTest, Ordering) {
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // The pairs are chosen so that comparing digits alone misleads: 1e30 is above 9e29 although 1
    // is below 9, and 10 is above 9.99 with fewer digits. For two negatives the larger magnitude
    // is the smaller value, as in -2 and -1.
    const Case cases[] = {
        {"1", "2", -1},     {"2", "1", 1},     {"0.5", "1", -1},      {"-1", "0.5", -1},
        {"-2", "-1", -1},   {"10", "9.99", 1}, {"0.001", "0.01", -1}, {"0", "-0.1", 1},
        {"1.10", "1.1", 0}, {"100", "99", 1},  {"1e30", "9e29", 1},   {"-1e-10", "-2e-10", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " vs " + c.b);
        const auto order = d(c.a) <=> d(c.b);
        // An ordering can be compared only with literal zero, so its sign is checked in three
        // steps against the sign of `expected`.
        EXPECT_EQ(order < 0, c.expected < 0);
        EXPECT_EQ(order == 0, c.expected == 0);
        EXPECT_EQ(order > 0, c.expected > 0);
    }
    // NaN has no place in the order: both `<` and `>` are false, so code that sorts or picks a
    // maximum has to deal with NaN first.
    EXPECT_EQ(Decimal::notANumber() <=> Decimal(1), std::partial_ordering::unordered);
    EXPECT_FALSE(Decimal::notANumber() < Decimal(1));
    EXPECT_FALSE(Decimal::notANumber() > Decimal(1));
}

TEST(DecimalTest, AdditionAndSubtractionAreExact) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
    };
    // Sums are exact while they fit in 38 digits and are rounded once after that. 1e38 - 0.6 is 38
    // nines followed by .4, which rounds down to the nines; 1e38 - 0.1 ends in .9 and rounds back
    // up to 1e38. In the last row both results are ties: ...678.5 goes to ...679 and ...677.5 to
    // ...678. A small term may therefore vanish from the sum but still change the difference, as
    // 1e-38 does beside 1.
    const Case cases[] = {
        {"0.1", "0.2", "0.3", "-0.1"},
        {"1", "0.001", "1.001", "0.999"},
        {"-2.5", "2.5", "0", "-5"},
        {"1e20", "1", "100000000000000000001", "99999999999999999999"},
        {"99999999999999999999999999999999999999", "1", "100000000000000000000000000000000000000",
         "99999999999999999999999999999999999998"},
        // The small term is far below the 38th digit of the large one.
        {"1e50", "1e-50", "100000000000000000000000000000000000000000000000000",
         "100000000000000000000000000000000000000000000000000"},
        {"1e38", "1e-1", "100000000000000000000000000000000000000", "100000000000000000000000000000000000000"},
        {"1e38", "6e-1", "100000000000000000000000000000000000000", "99999999999999999999999999999999999999"},
        {"1", "1e-38", "1", "0.99999999999999999999999999999999999999"},
        {"1", "5e-38", "1.0000000000000000000000000000000000001", "0.99999999999999999999999999999999999995"},
        // A tie at the 39th digit rounds away from zero; cutting the small term must not change that.
        {"1e38", "5", "100000000000000000000000000000000000010", "99999999999999999999999999999999999995"},
        {"12345678901234567890123456789012345678", "0.5", "12345678901234567890123456789012345679",
         "12345678901234567890123456789012345678"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " and " + c.b);
        EXPECT_EQ((d(c.a) + d(c.b)).toString(), c.sum);
        EXPECT_EQ((d(c.a) - d(c.b)).toString(), c.difference);
    }
    Decimal quantity = d("0.1");
    // Ten tenths make exactly 1 here, whereas adding 0.1 ten times as a double ends just below 1.
    for (int i = 0; i < 9; ++i) quantity += d("0.1");
    EXPECT_EQ(quantity, Decimal(1));
}

TEST(DecimalTest, MultiplicationRoundsTo38Digits) {
    EXPECT_EQ((d("2.5") * d("4")).toString(), "10");
    EXPECT_EQ((d("0.1") * d("0.1")).toString(), "0.01");
    EXPECT_EQ((d("-1.5") * d("2")).toString(), "-3");
    EXPECT_EQ((d("-1.5") * d("-2")).toString(), "3");
    // Zero has no sign, so a negative factor does not print as "-0".
    EXPECT_EQ((d("0") * d("-2")).toString(), "0");
    // The exact product has 39 digits and ends in 321; its last digit is rounded away, leaving
    // 320.
    EXPECT_EQ((d("11111111111111111111") * d("11111111111111111111")).toString(),
              "123456790123456790120987654320987654320");
    // The exact product has 76 digits: 37 nines, an 8, 37 zeros and a 1. Keeping 38 of them leaves
    // the nines and the 8, and zeros fill the other places.
    EXPECT_EQ((d("99999999999999999999999999999999999999") * d("99999999999999999999999999999999999999")).toString(),
              "9999999999999999999999999999999999999800000000000000000000000000000000000000");
    // The two ends of the range differ: 1e200 is too large and becomes NaN, while 1e-200 is too
    // small and becomes plain zero.
    EXPECT_TRUE((d("1e100") * d("1e100")).isNaN());
    EXPECT_EQ((d("1e-100") * d("1e-100")), Decimal(0));
}

TEST(DecimalTest, DivisionGives38SignificantDigits) {
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;
    };
    // The 38 digits are counted from the first non-zero digit, not from the decimal point. 2/3
    // rounds its last digit up to 7, and -2/3 does the same in magnitude. Dividing 1 by 38 nines
    // gives 1e-38 plus a remainder whose first digit is far beyond the 38th, so only 1e-38 is
    // left.
    const Case cases[] = {
        {"1", "3", "0.33333333333333333333333333333333333333"},
        {"2", "3", "0.66666666666666666666666666666666666667"},
        {"-2", "3", "-0.66666666666666666666666666666666666667"},
        {"10", "4", "2.5"},
        {"1", "8", "0.125"},
        {"7.5", "2.5", "3"},
        {"1", "1e-20", "100000000000000000000"},
        {"0", "5", "0"},
        {"99999999999999999999999999999999999999", "0.3", "333333333333333333333333333333333333330"},
        {"1", "99999999999999999999999999999999999999", "0.00000000000000000000000000000000000001"},
        {"1", "7", "0.14285714285714285714285714285714285714"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ((d(c.a) / d(c.b)).toString(), c.quotient);
    }
    // Dividing by zero gives NaN instead of throwing, and NaN on either side carries through, so a
    // caller may check once at the end of a calculation.
    EXPECT_TRUE((Decimal(1) / Decimal(0)).isNaN());
    EXPECT_TRUE((Decimal::notANumber() + Decimal(1)).isNaN());
    EXPECT_TRUE((Decimal(1) * Decimal::notANumber()).isNaN());
}

TEST(DecimalTest, RoundingToAScale) {
    using Mode = Decimal::RoundingMode;
    struct Case {
        const char* value;
        int scale;
        Mode mode;
        const char* expected;
    };
    // The scale is the number of digits kept after the point; a negative one rounds to the left of
    // it, so 1250 at -2 gives 1300. `down` and `up` go towards minus and plus infinity, not
    // towards or away from zero: -1.2345 becomes -1.24 and -1.23. `plain` sends ties away from
    // zero. `bankers` sends them to the even digit, 1.225 to 1.22 and 1.235 to 1.24, but 1.2251 is
    // no tie and gives 1.23. A scale finer than the value adds no zeros.
    const Case cases[] = {
        {"1.2345", 2, Mode::plain, "1.23"},  {"1.2345", 2, Mode::down, "1.23"},
        {"1.2345", 2, Mode::up, "1.24"},     {"1.2345", 2, Mode::bankers, "1.23"},
        {"1.235", 2, Mode::plain, "1.24"},   {"1.235", 2, Mode::bankers, "1.24"},
        {"1.225", 2, Mode::bankers, "1.22"}, {"1.2251", 2, Mode::bankers, "1.23"},
        {"-1.235", 2, Mode::plain, "-1.24"}, {"-1.2345", 2, Mode::down, "-1.24"},
        {"-1.2345", 2, Mode::up, "-1.23"},   {"-1.225", 2, Mode::bankers, "-1.22"},
        {"2.5", 0, Mode::plain, "3"},        {"2.5", 0, Mode::bankers, "2"},
        {"3.5", 0, Mode::bankers, "4"},      {"0.4", 0, Mode::plain, "0"},
        {"0.0001", 2, Mode::up, "0.01"},     {"-0.0001", 2, Mode::up, "0"},
        {"1234", -2, Mode::plain, "1200"},   {"1250", -2, Mode::plain, "1300"},
        {"1.5", 3, Mode::plain, "1.5"},      {"0.000001", 2, Mode::plain, "0"},
        {"9.999", 2, Mode::plain, "10"},     {"0.12345678901234567890123456789012345678", 0, Mode::up, "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.value) + " at " + std::to_string(c.scale) + " mode " +
                     std::to_string(static_cast<int>(c.mode)));
        EXPECT_EQ(d(c.value).rounded(c.scale, c.mode).toString(), c.expected);
    }
}

TEST(DecimalTest, IntegerPartAndWholeNumbers) {
    EXPECT_EQ(d("2.7").integerPart(), Decimal(2));
    // The fraction is cut off towards zero, unlike `down` rounding, which would give -3.
    EXPECT_EQ(d("-2.7").integerPart(), Decimal(-2));
    EXPECT_EQ(d("0.9").integerPart(), Decimal(0));
    EXPECT_EQ(d("1e5").integerPart(), Decimal(100000));

    EXPECT_EQ(d("42.9").toInt64(), 42);
    EXPECT_EQ(d("-42.9").toInt64(), -42);
    EXPECT_EQ(d("9223372036854775807").toInt64(), INT64_MAX);
    EXPECT_EQ(d("-9223372036854775808").toInt64(), INT64_MIN);
    // The fraction is dropped before the range is checked, so .9 above the maximum still fits,
    // while one whole unit above it does not.
    EXPECT_EQ(d("9223372036854775807.9").toInt64(), INT64_MAX);
    EXPECT_FALSE(d("9223372036854775808").toInt64());
    EXPECT_FALSE(d("-9223372036854775809").toInt64());
    // 1e19 would still fit in an unsigned 64-bit integer, so the limit has to be the signed one.
    EXPECT_FALSE(d("1e19").toInt64());
    EXPECT_FALSE(d("1e100").toInt64());
    EXPECT_FALSE(Decimal::notANumber().toInt64());
    for (std::int64_t value :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, INT64_MAX, INT64_MIN, std::int64_t{1000000}}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Decimal(value).toInt64(), value);
        // The same integers also have to survive the way through text, including both ends of the
        // range.
        EXPECT_EQ(Decimal::parse(Decimal(value).toString()), Decimal(value));
    }
}

TEST(DecimalTest, TextReadsBackToTheSameValue) {
    // The long negative number uses all 38 digits. 1e127 prints as a 1 with 127 zeros, so parsing
    // has to take far more than 38 digits when the rest are zeros; 1e-128 is the smallest step.
    for (const char* text : {"0.1", "-12345678901234567890.123456789012345678", "1e127", "1e-128", "0.5"}) {
        SCOPED_TRACE(text);
        const Decimal value = d(text);
        EXPECT_EQ(Decimal::parse(value.toString()), value);
    }
}

}  // namespace
}  // namespace corvel
