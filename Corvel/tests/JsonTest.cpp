/*
 * Pins down the JSON helpers: which texts parse, which exact bytes are printed, how dotted paths
 * reach into a tree and how a value is described in a few words. Results are compared either as
 * exact text, where member order and spacing count, or as trees, where they do not. Dereferencing
 * parseJson directly relies on the literal being valid, since refused text gives an empty result.
 */
#include <gtest/gtest.h>

#include <string>

#include "Corvel/Common/Json.h"

namespace corvel {
namespace {

TEST(JsonTest, ParseRefusesBrokenTextAndDeepNesting) {
    // 1e400 lies above the largest double, about 1.8e308, and must be refused instead of becoming
    // infinity.
    for (const char* text : {"", "{", "[1,]", "{\"a\" 1}", "nul", "1 2", "\"\xff\"", "1e400", "[\"a\" \"b\"]"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseJson(text));
    }
    const std::string deepest = std::string(maxJsonDepth, '[') + std::string(maxJsonDepth, ']');
    EXPECT_TRUE(parseJson(deepest));
    const std::string tooDeep = std::string(maxJsonDepth + 1, '[') + std::string(maxJsonDepth + 1, ']');
    EXPECT_FALSE(parseJson(tooDeep));
    // A thousand brackets inside one string add no depth, and the escaped quote must not end that
    // string early.
    const std::string bracketsInStrings = "[\"" + std::string(1000, '[') + "\\\"\"]";
    EXPECT_TRUE(parseJson(bracketsInStrings));
    EXPECT_FALSE(parseJson(std::string(100000, '[')));
}

TEST(JsonTest, TextIsCompact) {
    // The last number is 2^64 - 1, which neither a signed 64-bit integer nor a double can hold.
    const Json value = *parseJson(R"({"b": [1, -2, 3.5, true, null], "a": {"c": "d"}, "e": 18446744073709551615})");
    EXPECT_EQ(jsonText(value), R"({"a":{"c":"d"},"b":[1,-2,3.5,true,null],"e":18446744073709551615})");
    EXPECT_EQ(jsonText(Json(37.0)), "37.0");
    EXPECT_EQ(jsonText(Json(1e300)), "1e+300");
}

TEST(JsonTest, StringsAreEscapedAndBrokenUtf8IsReplaced) {
    EXPECT_EQ(jsonText(Json("quote \" backslash \\ newline \n tab \t bell \x07")),
              R"("quote \" backslash \\ newline \n tab \t bell \u0007")");
    EXPECT_EQ(jsonText(Json("Кирпич €")), "\"Кирпич €\"");
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(jsonText(Json(std::string("a\xff"
                                        "b"))),
              "\"a\xEF\xBF\xBD"
              "b\"");
    // In this cut-off three-byte sequence each of the two bytes gets its own U+FFFD.
    EXPECT_EQ(jsonText(Json(std::string("\xE2\x82"))), "\"\xEF\xBF\xBD\xEF\xBF\xBD\"");
    EXPECT_EQ(jsonText(Json(std::string("\xED\xA0\x80"))), "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"");  // surrogate
    const std::string text = jsonText(Json(std::string("\xC0\xAF")));
    EXPECT_TRUE(parseJson(text)) << text;
}

TEST(JsonTest, DecimalNodesPrintTheirDigits) {
    // These 29 digits are more than a double can hold.
    const Decimal value = *Decimal::parse("-0.12345678901234567890123456789");
    Json object{{"q", decimalJson(value)}};
    EXPECT_EQ(jsonText(object), R"({"q":-0.12345678901234567890123456789})");
    EXPECT_EQ(decimalInJson(object["q"]), value);
    EXPECT_FALSE(decimalInJson(Json(1)));
    EXPECT_FALSE(decimalInJson(Json::binary({1, 2})));
    EXPECT_EQ(jsonText(decimalJson(Decimal::notANumber())), "null");
}

TEST(JsonTest, LookupFollowsDottedPathsAndTreatsNullAsMissing) {
    const Json object = *parseJson(R"({"a": {"b": {"c": 1}, "n": null}, "x": 2, "s": "t"})");
    EXPECT_EQ(*lookup(object, "a.b.c"), 1);
    EXPECT_EQ(*lookup(object, "x"), 2);
    EXPECT_EQ(lookup(object, "a.n"), nullptr);
    EXPECT_EQ(lookup(object, "a.n.z"), nullptr);
    EXPECT_EQ(lookup(object, "s.t"), nullptr);
    EXPECT_EQ(lookup(object, "a.missing"), nullptr);
    EXPECT_EQ(lookup(Json::array(), "a"), nullptr);
}

TEST(JsonTest, SlotsShareTheirFirstLevel) {
    Json object = Json::object();
    slotFor(object, "query.sort") = Json::array();
    // This must add to the object made by the line above, not replace it.
    slotFor(object, "query.conditions") = 1;
    slotFor(object, "type") = "t";
    EXPECT_EQ(object, *parseJson(R"({"query": {"sort": [], "conditions": 1}, "type": "t"})"));
}

TEST(JsonTest, DescriptionsAreShort) {
    EXPECT_EQ(describeJson(*parseJson("[1, 2]")), "an array of 2 elements");
    EXPECT_EQ(describeJson(*parseJson(R"({"a": 1})")), "an object of 1 members");
    EXPECT_EQ(describeJson(Json("x")), "\"x\"");
    EXPECT_EQ(describeJson(Json(std::string(100, 'y'))).size(), 43u);
    // Two-byte letters: the cut falls before the twentieth, not inside it.
    std::string letters;
    for (int i = 0; i < 30; ++i) letters += "ж";
    // A cut at 39 bytes would split a letter, so 19 letters, 38 bytes, remain.
    EXPECT_EQ(describeJson(Json(letters)), "\"" + letters.substr(0, 38) + "...");
}

}  // namespace
}  // namespace corvel
