/*
 * Pins two transforms between JSON values and numbers that treat text very differently. The
 * decimal one skips leading blanks and reads as far as the number goes, while the double one wants
 * the whole text to be a number. Both take a pointer, with null for a missing value, and answer
 * with an empty optional when there is nothing to read.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "Corvel/Common/DecimalTransform.h"
#include "Corvel/Common/DoubleTransform.h"

namespace corvel {
namespace {

// Reading stops at the first character that does not belong to the number, so "12.50 kg" gives
// 12.5 and "1,5" gives 1. Text that does not begin with a number gives no value, and booleans
// count as 1 and 0.
TEST(DecimalTransformTest, FromJson) {
    struct Case {
        const char* name;
        const char* json;  // nullptr: no value at all
        const char* expected;
    };
    // 18446744073709551615 is the largest unsigned 64-bit integer. A detour through a double, with
    // its 53 bits of precision, would change its last digits.
    const Case cases[] = {
        {"number 0.1 is exactly 0.1", "0.1", "0.1"},
        {"string 0.1", R"("0.1")", "0.1"},
        {"whole number", "2", "2"},
        {"negative whole number", "-3", "-3"},
        {"large unsigned", "18446744073709551615", "18446744073709551615"},
        {"number 2.5", "2.5", "2.5"},
        {"number with exponent", "1.5e-7", "0.00000015"},
        {"leading blanks", R"("   7")", "7"},
        {"letters behind", R"("12.50 kg")", "12.5"},
        {"comma", R"("1,5")", "1"},
        {"true", "true", "1"},
        {"false", "false", "0"},
        {"letters", R"("abc")", nullptr},
        {"empty string", R"("")", nullptr},
        {"object", R"({"a": 1})", nullptr},
        {"array", "[1]", nullptr},
        {"null", "null", nullptr},
        {"missing", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Held in a variable because the transform gets a pointer into it.
        const std::optional<Json> json = c.json ? parseJson(c.json) : std::nullopt;
        // The "null" row passes a pointer to a JSON null and the "missing" row a null pointer;
        // both must give no value.
        const auto value = DecimalTransform{}.fromJson(json ? &*json : nullptr);
        if (c.expected == nullptr) {
            EXPECT_FALSE(value);
        } else {
            ASSERT_TRUE(value);
            // Comparing text also pins the form: no exponent, and no trailing zeros.
            EXPECT_EQ(value->toString(), c.expected);
        }
    }
}

TEST(DecimalTransformTest, ToJsonPassesTheDecimalUnchanged) {
    const Decimal value = *Decimal::parse("2.5");
    EXPECT_EQ(DecimalTransform{}.toJson(value), value);
    EXPECT_FALSE(DecimalTransform{}.toJson(std::nullopt));
}

// Blanks on either side, a decimal comma or a second sign make the whole text unreadable. "1e999"
// lies beyond the range of a double and gives no value, not infinity.
TEST(DoubleTransformTest, FromJson) {
    struct Case {
        const char* name;
        const char* json;
        std::optional<double> expected;
    };
    const Case cases[] = {
        {"string", R"("55.75")", 55.75},
        {"string with sign and exponent", R"("-1.5e2")", -150.0},
        {"string with plus", R"("+3")", 3.0},
        {"number", "55.75", 55.75},
        {"whole number", "30", 30.0},
        {"true", "true", 1.0},
        {"leading blank", R"(" 55.75")", std::nullopt},
        {"trailing blank", R"("55.75 ")", std::nullopt},
        {"comma", R"("55,75")", std::nullopt},
        {"empty string", R"("")", std::nullopt},
        {"letters", R"("abc")", std::nullopt},
        {"sign only", R"("+")", std::nullopt},
        {"double sign", R"("+-1")", std::nullopt},
        {"not finite", R"("inf")", std::nullopt},
        {"out of range", R"("1e999")", std::nullopt},
        {"array", "[1]", std::nullopt},
        {"object", "{}", std::nullopt},
        {"null", "null", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Json json = *parseJson(c.json);
        // A JSON null is passed as a null pointer here, unlike in the decimal table.
        EXPECT_EQ(DoubleTransform{}.fromJson(json.is_null() ? nullptr : &json), c.expected);
    }
    EXPECT_FALSE(DoubleTransform{}.fromJson(nullptr));
}

// The result is JSON text, not a number, and a whole value keeps its fraction: 37.0 gives "37.0".
TEST(DoubleTransformTest, ToJsonGivesTheShortestTextThatReadsBack) {
    EXPECT_EQ(DoubleTransform{}.toJson(55.75), "55.75");
    EXPECT_EQ(DoubleTransform{}.toJson(37.0), "37.0");
    EXPECT_EQ(DoubleTransform{}.toJson(-0.1), "-0.1");
    EXPECT_FALSE(DoubleTransform{}.toJson(std::nullopt));
    // Awkward values for a shortest form: 1.0 / 3.0 has no finite decimal expansion and 5e-324 is
    // the smallest positive double. The comparison is exact, so one digit too few would fail.
    for (double value : {0.1, 59.93, 1e21, 1.0 / 3.0, 5e-324, -123456.789}) {
        SCOPED_TRACE(value);
        const Json text = *DoubleTransform{}.toJson(value);
        EXPECT_EQ(DoubleTransform{}.fromJson(&text), value);
    }
}

}  // namespace
}  // namespace corvel
