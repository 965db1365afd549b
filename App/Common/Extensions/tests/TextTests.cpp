/*
 * Checks the small text helpers: regular expression matching, placeholder filling, query reading,
 * label line spacing and bundle version lookup. Most are pure functions run over tables of cases;
 * the label and bundle tests build an object and read back the result. A common thread is bad or
 * missing input, which must give a plain result such as false, an empty map or an empty string.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Common/Extensions/BundleVersion.h"
#include "App/Common/Extensions/LabelLineSpacing.h"
#include "App/Common/Extensions/QueryParameters.h"
#include "App/Common/Extensions/RegexMatch.h"
#include "App/Common/Extensions/TextPlaceholders.h"
#include "platform/kits/Bundle.h"
#include "platform/uikit/text/UILabel.h"

namespace {

TEST(RegexMatchTest, SearchesAnywhereAndFailsSafely) {
    struct Case {
        const char* name;
        const char* text;
        const char* pattern;
        bool expected;
    };
    // Empty text gives false even for "^$", which would match it by the usual rules. The search
    // may match anywhere, so a rule for the whole text has to bring its own anchors. A pattern
    // that does not compile counts as no match.
    const Case cases[] = {
        {"empty text never matches", "", "^$", false},
        {"empty text with any pattern", "", ".*", false},
        {"unanchored search", "abc123", "[0-9]+", true},
        {"anchored pattern kept", "abc123", "^[0-9]+$", false},
        {"password rule", "Passw0rd", "^(?=.*[A-Z])(?=.*[0-9]).{8,}$", true},
        {"password rule fails", "password", "^(?=.*[A-Z])(?=.*[0-9]).{8,}$", false},
        {"cyrillic", "пароль", "\\p{Cyrillic}{6}", true},
        {"pattern that does not compile", "abc", "([a-", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(matchesRegex(c.text, c.pattern), c.expected);
    }
}

TEST(TextPlaceholdersTest, PlaceholdersAreFilledAsPlainText) {
    struct Case {
        const char* format;
        const char* filled;
        std::vector<std::optional<std::size_t>> arguments;  // of the pieces, in order
    };
    // Numbers in the format start at 1 and the stored arguments at 0, so "%2$s" gives 1.
    // Placeholders without a number take 0, 1, 2 in order. Position 0 and the unsupported letters
    // are no placeholders, so that text stays one literal piece.
    const Case cases[] = {
        {"Через %1$@", "Через 5", {std::nullopt, 0}},
        {"%2$s и %1$@", "5 и 5", {1, std::nullopt, 0}},
        {"%@, %s и %@", "5, 5 и 5", {0, std::nullopt, 1, std::nullopt, 2}},
        {"100% скидка, %d %n %0$@ %1$x", "100% скидка, %d %n %0$@ %1$x", {std::nullopt}},
        {"в конце %", "в конце %", {std::nullopt}},
        {"", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The same value goes into each placeholder, whatever its argument number.
        EXPECT_EQ(replacingPlaceholders(c.format, "5"), c.filled);
        std::vector<std::optional<std::size_t>> arguments;
        std::string joined;
        for (const auto& piece : textPieces(c.format)) {
            arguments.push_back(piece.argument);
            joined += piece.text;
        }
        EXPECT_EQ(arguments, c.arguments);
        // Joining the pieces must restore the format exactly, so no character is lost or repeated
        // between them.
        EXPECT_EQ(joined, c.format) << "the pieces make up the text";
    }
}

TEST(RegexMatchTest, CatastrophicPatternStopsAtTheTimeLimit) {
    // Forty letters can be split among the nested repeats in 2^39 ways, and the final "!" makes
    // each of them fail. The case shows that the call comes back at all, with false as its answer.
    const std::string text(40, 'a');
    EXPECT_FALSE(matchesRegex(text + "!", "^(a+)+$"));
}

TEST(QueryParametersTest, ReadsItemsInOrder) {
    struct Case {
        const char* name;
        const char* url;
        std::map<std::string, std::string> expected;
    };
    // Items apply from left to right. In "a=1&b&a=2" the later 2 replaces 1, and "b" without "="
    // leaves no entry, whereas "a=" keeps an empty value. Bytes that are not UTF-8 after decoding
    // count as no value and also remove an earlier one: "%C3" needs a continuation byte and "%28"
    // is not one. A malformed escape such as "%G1" rejects the whole address.
    const Case cases[] = {
        {"later value replaces, no value removes", "https://h/p?a=1&b&a=2", {{"a", "2"}}},
        {"value then no value", "https://h/p?b=1&b", {}},
        {"percent decoded", "https://h/p?name=%D0%98%20x&s=a%2Bb", {{"name", "И x"}, {"s", "a+b"}}},
        {"empty value kept", "https://h/p?a=", {{"a", ""}}},
        {"fragment excluded", "https://h/p?a=1#b=2", {{"a", "1"}}},
        {"no query", "https://h/p", {}},
        {"not a url", "https://h/p q?a=1", {}},
        {"broken escape", "https://h/p?a=%G1", {}},
        {"payment return", "vedra://pay/success?orderId=42&status=ok", {{"orderId", "42"}, {"status", "ok"}}},
        {"a question mark in the fragment starts no query", "https://h/p#frag?status=ok", {}},
        {"query before a fragment with its own question mark", "https://h/p?a=1#x?status=ok", {{"a", "1"}}},
        {"escapes that are not UTF-8 give no value", "https://h/p?status=%FF&a=%C3%28&b=1", {{"b", "1"}}},
        {"no value removes an earlier one", "https://h/p?status=ok&status=%FF", {}},
        {"an overlong form is not UTF-8", "https://h/p?a=%C0%AF", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(queryParameters(c.url), c.expected);
    }
}

TEST(LineSpacingTest, AppliesOverTheWholeTextKeepingAttributes) {
    // A label without text must stay without it and not gain an empty string.
    const auto empty = uikit::UILabel::create();
    setLineSpacing(*empty, 4, 1.2);
    EXPECT_FALSE(empty->text());

    const auto label = uikit::UILabel::create();
    // Two runs with different attributes, so that a style set on the first run alone would be
    // noticed.
    uikit::NSMutableAttributedString text("Red", {.foregroundColor = uikit::UIColor::red()});
    text.append(uikit::NSAttributedString(" plain"));
    label->setAttributedText(text);
    setLineSpacing(*label, 4, 1.2);
    const auto result = label->attributedText();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->string(), "Red plain");
    EXPECT_EQ(result->attributes(0).foregroundColor, uikit::UIColor::red());
    // In "Red plain" offset 0 lies in the red run and offset 5 in the plain one.
    for (std::size_t i : {0u, 5u}) {
        const auto style = result->attributes(i).paragraphStyle;
        ASSERT_TRUE(style);
        EXPECT_EQ(style->lineSpacing, 4);
        EXPECT_EQ(style->lineHeightMultiple, 1.2);
    }

    const auto plain = uikit::UILabel::create();
    plain->setText("Plain");
    setLineSpacing(*plain, 2, 1);
    // Text set as a plain string has to become attributed text, since the spacing is carried by a
    // paragraph style.
    ASSERT_TRUE(plain->attributedText());
    EXPECT_EQ(plain->attributedText()->attributes(0).paragraphStyle->lineSpacing, 2);
}

TEST(BundleVersionTest, ReadsVersionAndBuildOrEmpty) {
    // A local bundle is passed in, so the process-wide main bundle is left alone and needs no
    // restoring.
    kits::Bundle bundle;
    EXPECT_EQ(appVersion(bundle), "");
    EXPECT_EQ(buildNumber(bundle), "");
    bundle.info["CFBundleShortVersionString"] = "2.3.1";
    bundle.info["CFBundleVersion"] = "145";
    EXPECT_EQ(appVersion(bundle), "2.3.1");
    EXPECT_EQ(buildNumber(bundle), "145");
}

}  // namespace
