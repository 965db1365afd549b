/*
 * Pins down the format strings and notations that TextInputMaskType gives out, then builds masks
 * from some of them and runs text through. The formats are compared as exact strings, so a changed
 * slot or separator shows there even if the mask still accepts it. A type's format and notations
 * belong together: the mask for none is created from both, while the currency mask needs no
 * notations. The tests share no state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Mask/Characters.h"
#include "App/Mask/Mask.h"
#include "App/Mask/TextInputMaskType.h"

namespace {

TEST(TextInputMaskType, FormatsOfThePlainCases) {
    struct Case {
        const char* name;
        TextInputMaskType type;
        std::string format;
        std::size_t characters;
    };
    const Case cases[] = {
        {"none", TextInputMaskType::none(), "[V…]", 4},
        {"phone", TextInputMaskType::phone(), "[000] [000] [00] [00]", 21},
        {"phonePlus", TextInputMaskType::phonePlus(), "+[0] ([000]) [000]-[00]-[00]", 28},
        {"phonePlus7", TextInputMaskType::phonePlus7(), "{+7} ([000]) [000]-[00]-[00]", 28},
        {"numbers", TextInputMaskType::numbers(), "[9…]", 4},
        {"letters", TextInputMaskType::letters(), "[a…]", 4},
        {"creditCard", TextInputMaskType::creditCard(), "[0000] [0000] [0000] [0000] [0000]", 34},
        {"iban", TextInputMaskType::iban(), "[----] [----] [----] [----] [----] [----] [----] [----] [--]", 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type.format(), c.format);
        // Characters are counted, not bytes: "[V…]" has 4, though the ellipsis alone takes three
        // bytes in UTF-8.
        EXPECT_EQ(characterCount(c.type.format()), c.characters);
        // The type's own notations go along because a format may use a character that only they
        // define, as none does with V.
        EXPECT_TRUE(Mask::isValid(c.type.format(), c.type.notations()));
    }
}

TEST(TextInputMaskType, NumberFormats) {
    // Ends with the fraction's bracket already open, so the expectations below add only its nines
    // and the closing "]}".
    const std::string currencyPrefix = "[" + std::string(42, '9') + "0]{.}[";
    EXPECT_EQ(TextInputMaskType::currency(2).format(), "[9999999999999999999999999999999999999999990]{.}[99]}");
    EXPECT_EQ(TextInputMaskType::currency(1).format(), currencyPrefix + "9]}");
    EXPECT_EQ(TextInputMaskType::decimalNumber(3, 2).format(), "[999]{.}[99]}");
    EXPECT_EQ(TextInputMaskType::decimalNumber(2, 0).format(), "[99]{.}[]}");
    EXPECT_EQ(TextInputMaskType::decimalNumber(0, 0).format(), "[]{.}[]}");
    // Below one fraction digit the currency format has no fraction slots, as a decimal number of no fraction.
    EXPECT_EQ(TextInputMaskType::currency(0).format(), currencyPrefix + "]}");
    // A negative count gives the same format as zero.
    EXPECT_EQ(TextInputMaskType::currency(-3).format(), currencyPrefix + "]}");
    for (int count : {-1, 0, 1, 4}) EXPECT_TRUE(Mask::isValid(TextInputMaskType::currency(count).format(), {}));
    // Empty brackets and the last brace add no state to the mask: only the fixed point is left
    // before the end.
    EXPECT_EQ(Mask::create(TextInputMaskType::decimalNumber(0, 0).format(), {}).value()->description(), "{.} -> EOL");
}

TEST(TextInputMaskType, CurrencyTakesOneMandatoryAndUpToFortyTwoOptionalDigits) {
    const auto mask = Mask::create(TextInputMaskType::currency(2).format(), {}).value();
    // The caret stands after the last of the 8 characters. Both fraction slots are taken by 5 and
    // 6, so the 7 is dropped.
    const auto result = mask->format(CaretString{
        .string = "1234.567", .caretPosition = 8, .caretGravity = CaretString::CaretGravity::forward(true)});
    EXPECT_EQ(result.formattedText.string, "1234.56");
    EXPECT_EQ(result.extractedValue, "1234.56");
    EXPECT_TRUE(result.complete);
    // 42 optional digits, 1 mandatory digit, the point and 2 fraction digits make 46.
    EXPECT_EQ(mask->totalTextLength(), 46u);
}

TEST(TextInputMaskType, Notations) {
    EXPECT_TRUE(TextInputMaskType::phone().notations().empty());
    EXPECT_TRUE(TextInputMaskType::numbers().notations().empty());
    EXPECT_TRUE(TextInputMaskType::currency(2).notations().empty());

    const std::vector<Notation> none = TextInputMaskType::none().notations();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_EQ(none[0].character, "V");
    EXPECT_TRUE(none[0].isOptional);
    EXPECT_TRUE(none[0].characterSet.containsAllScalars("aЖ1 .😀"));
    // U+FFFF is a Unicode noncharacter, so even the set for any text leaves it out.
    EXPECT_FALSE(none[0].characterSet.contains(0xFFFF));

    // The notations come back in the order given, including V, which this format does not use.
    const auto custom = TextInputMaskType::custom(
        "[RRR]", {TFNotation::allowed(CharacterSet::decimalDigits(), false), TFNotation::all(true)});
    EXPECT_EQ(custom.format(), "[RRR]");
    const std::vector<Notation> notations = custom.notations();
    ASSERT_EQ(notations.size(), 2u);
    EXPECT_EQ(notations[0].character, "R");
    EXPECT_EQ(notations[0].characterSet, CharacterSet::decimalDigits());
    EXPECT_FALSE(notations[0].isOptional);
    EXPECT_EQ(notations[1].character, "V");
    EXPECT_TRUE(notations[1].isOptional);
}

TEST(TextInputMaskType, NoneAcceptsAnyLegalText) {
    const TextInputMaskType none = TextInputMaskType::none();
    const auto mask = Mask::create(none.format(), none.notations()).value();
    // The empty text must count as complete too, and the emoji joined by U+200D must come through
    // with its joiners.
    for (const std::string text : {"", "Привет, мир!", "a\U0001F468\u200D\U0001F469\u200D\U0001F467 b"}) {
        SCOPED_TRACE(text);
        // The caret is given in characters: the Russian greeting has 12 of them in 21 bytes.
        const auto result = mask->format(CaretString{.string = text, .caretPosition = characterCount(text)});
        EXPECT_EQ(result.formattedText.string, text);
        EXPECT_EQ(result.extractedValue, text);
        EXPECT_TRUE(result.complete);
    }
}

}  // namespace
