/*
 * Checks the text made from amounts and counts: plain prices in kopecks, styled prices built from
 * runs, and the plural form picked for a number. The plain price and plural tests run tables of
 * cases, while the styled price test inspects the runs of the returned string. Both tables include
 * the most negative 64-bit value, which has no positive counterpart in its type.
 */
#include <gtest/gtest.h>

#include <climits>

#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/PluralForm.h"
#include "App/Common/Extensions/Price.h"
#include "App/Shell/Config/AppFonts.h"
#include "platform/uikit/text/UIFont.h"

namespace {

TEST(PriceTest, FormatsKopecksAsGroupedRoubles) {
    struct Case {
        const char* name;
        std::int64_t kopecks;
        std::optional<std::string> suffix;
        std::string expected;
    };
    // Kopecks are hundredths: 123456789 splits into 1234567 roubles and 89 kopecks, and the
    // fraction is dropped when it is zero, so 100 gives "1". For -50 the whole part is 0, which
    // has no sign of its own, so the minus has to come from the amount. INT64_MIN must keep all
    // its digits although negating it would overflow.
    const Case cases[] = {
        {"grouped with suffix", 123456789, kRoubleSuffix, "1 234 567.89 \u20BD"},
        {"whole thousand", 100000, std::nullopt, "1 000"},
        {"one rouble five", 105, std::nullopt, "1.05"},
        {"five kopecks", 5, std::nullopt, "0.05"},
        {"one rouble", 100, std::nullopt, "1"},
        {"zero", 0, std::nullopt, "0"},
        {"ninety-nine kopecks", 99, std::nullopt, "0.99"},
        {"three digits no group", 99900, std::nullopt, "999"},
        {"suffix unchanged", 250, "/m", "2.50/m"},
        // Negative amounts keep their kopecks and, below one rouble, their sign.
        {"negative with kopecks", -150, std::nullopt, "-1.50"},
        {"negative whole", -1000, std::nullopt, "-10"},
        {"negative below a rouble", -50, std::nullopt, "-0.50"},
        {"negative grouped", -1050, std::nullopt, "-10.50"},
        {"most negative", INT64_MIN, std::nullopt, "-92 233 720 368 547 758.08"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The suffix is added exactly as given, so any space before it belongs to the suffix
        // itself.
        EXPECT_EQ(formattedPrice(c.kopecks, c.suffix), c.expected);
    }
}

TEST(PriceTest, AttributedPriceSizesAndStrikesItsParts) {
    const uikit::UIColor color(1, 0, 0);
    const auto large = attributedPrice(123456, "kg", true, true, color);
    EXPECT_EQ(large.string(), "1 234.56 \u20BD/kg");
    const auto runs = large.runs();
    // A fatal check, since the lines below index the runs and would read past the end if there
    // were fewer.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].attributes.font->pointSize(), 20);
    EXPECT_EQ(runs[1].attributes.font->pointSize(), 14);
    EXPECT_EQ(runs[2].attributes.font->pointSize(), 16);
    // Size varies between the parts, but colour and strikethrough must cover the whole price
    // without a gap.
    for (const auto& run : runs) {
        EXPECT_EQ(run.attributes.foregroundColor, color);
        EXPECT_EQ(run.attributes.strikethroughStyle, uikit::NSUnderlineStyle::single);
        EXPECT_EQ(run.attributes.strikethroughColor, color);
    }

    // With both flags off and no unit, the smaller size applies and no strikethrough attribute is
    // set at all.
    const auto small = attributedPrice(100, std::nullopt, false, false, color);
    EXPECT_EQ(small.string(), "1 \u20BD");
    ASSERT_EQ(small.runs().size(), 1u);  // same font and size throughout
    EXPECT_EQ(small.runs()[0].attributes.font->pointSize(), 13);
    EXPECT_FALSE(small.runs()[0].attributes.strikethroughStyle);

    // An empty unit still adds the "/".
    EXPECT_EQ(attributedPrice(100, "", false, false, color).string(), "1 \u20BD/");
}

TEST(PluralFormTest, ChoosesTheFormByTheRussianRules) {
    struct Case {
        const char* name;
        const char* forms;
        std::vector<std::int64_t> counts;
        std::string expected;
    };
    // The last two digits decide before the last one: 111 ends in 11 and takes the third form,
    // while 101 and 21 end in 1 outside the teens and take the first. The sign is ignored, so -3
    // goes with 3. INT64_MIN ends in 08 and takes the third form. When the third form is absent,
    // the first stands in for it.
    const Case cases[] = {
        {"one", "товар;товара;товаров", {1, 21, 101, -1, -21}, "товар"},
        {"few", "товар;товара;товаров", {2, 22, 24, -3, 1002}, "товара"},
        {"many", "товар;товара;товаров", {0, 5, 11, 12, 14, 20, 112, 111, -11}, "товаров"},
        {"two forms: many falls back to the first", "a;b", {5, 0, 11}, "a"},
        {"two forms: few", "a;b", {3}, "b"},
        {"one form serves all", "only", {1, 3, 5}, "only"},
        {"forms beyond the third ignored", "a;b;c;d", {5}, "c"},
        {"empty text", "", {1, 2, 5}, ""},
        {"most negative count", "a;b;c", {INT64_MIN}, "c"},
    };
    for (const auto& c : cases) {
        for (auto count : c.counts) {
            // The count is part of the trace because one row covers several counts.
            SCOPED_TRACE(std::string(c.name) + " " + std::to_string(count));
            EXPECT_EQ(pluralForm(c.forms, count), c.expected);
        }
    }
}

}  // namespace
