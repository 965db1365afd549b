/*
 * Runs masks over text and compares the whole outcome: formatted text, caret, extracted value,
 * affinity and completeness. One table covers left-to-right and right-to-left masks. Later tests
 * check the facts a mask derives from its format alone, the refusal of malformed formats, the two
 * mask caches, and the format reversal behind right-to-left masks. Cached masks outlive the call
 * that made them, so the cache tests use format texts of their own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Mask/Mask.h"
#include "App/Mask/RTLMask.h"

namespace {

using Gravity = CaretString::CaretGravity;

// Characters in braces belong to the extracted value, bare ones only to the text. A full text
// therefore has 18 characters but a full value 12: "+7" and ten digits.
constexpr const char* phone = "{+7} ([000]) [000]-[00]-[00]";
// Four mandatory digits, a point that is part of the value, and two optional digits: 5 characters
// are required and 7 fit. "1234" is not complete until the point has been written.
constexpr const char* amount = "[0000]{.}[99]";

struct FormatCase {
    const char* name;
    const char* format;
    bool rightToLeft;
    std::string text;
    std::size_t caret;
    // The flag is autocomplete for forward and autoskip for backward. Autocompletion needs the
    // caret at the end of the text: "1234" gets its point with the caret at 4 but not at 2. For a
    // right-to-left mask that end is position 0.
    Gravity gravity;
    std::string formatted;
    // Literals inserted before the caret push it on, and characters dropped before it pull it
    // back. In "+7 (9a1" a caret at 7 ends at 6 because the "a" is gone, while a caret at 5 stays,
    // as the "a" comes after it.
    std::size_t formattedCaret;
    std::string value;
    // One up for a character the mask takes, one down for a literal it has to insert or a
    // character it drops; what autocompletion adds or autoskip removes at the end does not count.
    // "9" in the phone mask costs four literals and gains one digit, hence -3. "[9…]" scores
    // "a1b2" as -1, not 0: the optional slot passes over the "a" and the ellipsis then drops it,
    // so that letter costs two.
    std::int64_t affinity;
    bool complete;
};

const FormatCase formatCases[] = {
    {"empty phone autocompletes the prefix", phone, false, "", 0, Gravity::forward(true), "+7 (", 4, "+7", 0, false},
    {"empty phone without autocomplete", phone, false, "", 0, Gravity::forward(false), "", 0, "", 0, false},
    {"first digit after the prefix", phone, false, "9", 1, Gravity::forward(true), "+7 (9", 5, "+79", -3, false},
    {"one digit too many", phone, false, "+7 (912) 345-67-890", 19, Gravity::forward(true), "+7 (912) 345-67-89", 18,
     "+79123456789", 17, true},
    {"pasted digits only", phone, false, "9123456789", 10, Gravity::forward(true), "+7 (912) 345-67-89", 18,
     "+79123456789", 2, true},
    {"typing in the middle keeps the caret after the digit", phone, false, "+7 (9812", 6, Gravity::forward(true),
     "+7 (981) 2", 6, "+79812", 6, false},
    {"typing before a literal jumps over it", phone, false, "+7 (9123", 8, Gravity::forward(true), "+7 (912) 3", 10,
     "+79123", 6, false},
    {"autoskip removes the literals at the end", phone, false, "+7 (912) ", 9, Gravity::backward(true), "+7 (912", 7,
     "+7912", 9, false},
    {"no autoskip keeps them", phone, false, "+7 (912) ", 9, Gravity::backward(false), "+7 (912) ", 9, "+7912", 9,
     false},
    {"autoskip back to nothing", phone, false, "+7 (", 4, Gravity::backward(true), "", 0, "", 4, false},
    {"autoskip in the middle steps the caret back", phone, false, "+7 (912) 3", 8, Gravity::backward(true),
     "+7 (912) 3", 7, "+79123", 10, false},
    {"literals inserted at the caret push it along", phone, false, "9", 0, Gravity::forward(true), "+7 (9", 4, "+79",
     -3, false},
    {"a rejected character at the caret leaves it", phone, false, "+7 (9a1", 5, Gravity::forward(true), "+7 (91", 5,
     "+791", 5, false},
    {"letters are dropped and the caret follows", phone, false, "+7 (9a1", 7, Gravity::forward(true), "+7 (91", 6,
     "+791", 5, false},
    {"fixed point written before the extra digit", amount, false, "12345", 5, Gravity::forward(true), "1234.5", 6,
     "1234.5", 4, true},
    {"two of four mandatory digits", amount, false, "12", 2, Gravity::forward(true), "12", 2, "12", 2, false},
    {"autocomplete writes the point", amount, false, "1234", 4, Gravity::forward(true), "1234.", 5, "1234.", 4, true},
    {"without autocomplete the point is missing", amount, false, "1234", 4, Gravity::forward(false), "1234", 4, "1234",
     4, false},
    {"no autocomplete with the caret inside the text", amount, false, "1234", 2, Gravity::forward(true), "1234", 2,
     "1234", 4, false},
    {"optional ellipsis keeps digits only", "[9…]", false, "a1b2", 4, Gravity::forward(true), "12", 2, "12", -1, true},
    {"optional ellipsis is complete when empty", "[9…]", false, "", 0, Gravity::forward(true), "", 0, "", 0, true},
    {"mandatory ellipsis is incomplete when empty", "[0…]", false, "", 0, Gravity::forward(true), "", 0, "", 0, false},
    {"mandatory ellipsis with one digit", "[0…]", false, "1", 1, Gravity::forward(true), "1", 1, "1", 1, true},
    {"empty format drops everything", "", false, "abc", 3, Gravity::forward(true), "", 0, "", -3, true},
    {"caret past the end counts as the end", "[00]", false, "12", 9, Gravity::forward(true), "12", 2, "12", 2, true},
    {"a letter with a combining mark is one character", "[A]-[A]", false, "e\u0301x", 2, Gravity::forward(true),
     "e\u0301-x", 3, "e\u0301x", 1, true},
    {"an emoji is not a letter", "[a…]", false, "a\U0001F600b", 3, Gravity::forward(true), "ab", 2, "ab", 1, true},
    {"right to left fills the rightmost slots", amount, true, "123456", 6, Gravity::forward(true), "1234.56", 7,
     "1234.56", 5, true},
    {"right to left adds nothing at the end", amount, true, "12", 2, Gravity::forward(true), "12", 2, "12", 2, false},
    {"right to left autocompletes at the start", amount, true, "12", 0, Gravity::forward(true), ".12", 0, ".12", 2,
     false},
};

TEST(MaskFormat, EdgeCases) {
    for (const FormatCase& c : formatCases) {
        SCOPED_TRACE(c.name);
        // Rewrapping the right-to-left mask as a base pointer gives both arms one type. Its
        // value() is taken before the assertion below, so the format of a right-to-left row has to
        // compile.
        auto mask = c.rightToLeft ? CompileResult<std::shared_ptr<const Mask>>(RTLMask::create(c.format, {}).value())
                                  : Mask::create(c.format, {});
        ASSERT_TRUE(mask);
        const Mask::Result result =
            mask.value()->format(CaretString{.string = c.text, .caretPosition = c.caret, .caretGravity = c.gravity});
        EXPECT_EQ(result.formattedText.string, c.formatted);
        EXPECT_EQ(result.formattedText.caretPosition, c.formattedCaret);
        EXPECT_EQ(result.formattedText.caretGravity, c.gravity);
        EXPECT_EQ(result.extractedValue, c.value);
        EXPECT_EQ(result.affinity, c.affinity);
        EXPECT_EQ(result.complete, c.complete);
    }
}

// A field hands its displayed text back on the next edit, so a formatted text must survive another
// pass. Affinity is left out on purpose of the comparison: it is 2 for the bare digits, but 18
// once every literal is already in place.
TEST(MaskFormat, FormattingTheFormattedTextChangesNothing) {
    auto mask = Mask::create(phone, {}).value();
    const Mask::Result first =
        mask->format(CaretString{.string = "9123456789", .caretPosition = 10, .caretGravity = Gravity::forward(true)});
    const Mask::Result second = mask->format(first.formattedText);
    EXPECT_EQ(second.formattedText, first.formattedText);
    EXPECT_EQ(second.extractedValue, first.extractedValue);
}

TEST(MaskFormat, ResultDescription) {
    auto mask = Mask::create("[00]", {}).value();
    const Mask::Result result =
        mask->format(CaretString{.string = "1", .caretPosition = 1, .caretGravity = Gravity::backward(false)});
    EXPECT_EQ(result.description(),
              "FORMATTED TEXT: STRING: 1\nCARET POSITION: 1\nCARET GRAVITY: backward(autoskip: false)\n"
              "EXTRACTED VALUE: 1\nAFFINITY: 1\nCOMPLETE: false");
}

// What a mask knows without any text. The required lengths leave optional slots out and the total
// ones include them; the value lengths also leave out bare literals.
struct FactsCase {
    const char* name;
    const char* format;
    std::string placeholder;
    std::size_t requiredTextLength;
    std::size_t totalTextLength;
    std::size_t requiredValueLength;
    std::size_t totalValueLength;
    std::string description;
};

// The ellipsis adds one to all four lengths, so "[0…]" reports 2 as required, although a single
// digit already completes that mask. Its description ends in "nil" rather than "EOL" because an
// ellipsis has no state after it.
TEST(MaskFacts, PlaceholderLengthsAndDescription) {
    const FactsCase cases[] = {
        {"phone", phone, "+7 (000) 000-00-00", 18, 18, 12, 12,
         "{+} -> {7} ->   -> ( -> [0] -> [0] -> [0] -> ) ->   -> [0] -> [0] -> [0] -> - -> [0] -> [0] -> - -> [0] -> "
         "[0] -> EOL"},
        {"amount", amount, "0000.00", 5, 7, 5, 7, "[0] -> [0] -> [0] -> [0] -> {.} -> [9] -> [9] -> EOL"},
        {"ellipsis counts once and ends the placeholder", "[0…]", "0", 2, 2, 2, 2, "[0] -> […] -> nil"},
        {"every built-in slot", "[_][-][A][a]", "--aa", 2, 4, 2, 4, "[_] -> [-] -> [A] -> [a] -> EOL"},
        {"empty format", "", "", 0, 0, 0, 0, "EOL"},
    };
    for (const FactsCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto mask = Mask::create(c.format, {}).value();
        EXPECT_EQ(mask->placeholder(), c.placeholder);
        EXPECT_EQ(mask->requiredTextLength(), c.requiredTextLength);
        EXPECT_EQ(mask->totalTextLength(), c.totalTextLength);
        EXPECT_EQ(mask->requiredValueLength(), c.requiredValueLength);
        EXPECT_EQ(mask->totalValueLength(), c.totalValueLength);
        EXPECT_EQ(mask->description(), c.description);
    }
}

TEST(MaskFacts, CustomNotationsShowTheirCharacterInThePlaceholder) {
    const std::vector<Notation> notations{
        {.character = "R", .characterSet = CharacterSet::characters("xyz"), .isOptional = false},
        {.character = "O", .characterSet = CharacterSet::characters("xyz"), .isOptional = true},
    };
    auto mask = Mask::create("[RO]", notations).value();
    EXPECT_EQ(mask->placeholder(), "OR");  // sorted: "O" before "R"
    EXPECT_EQ(mask->requiredTextLength(), 1u);
    EXPECT_EQ(mask->totalTextLength(), 2u);
}

// The first two formats nest a block in one of its own kind; the other three have balanced
// brackets and fail on what stands inside them. Validation, creation and the cached lookup must
// agree on each, and the error comes back as a value instead of ending the program.
TEST(MaskConstruction, MalformedFormatsAreReportedNotFatal) {
    for (const char* format : {"[0[0]]", "{{0}}", "[0 0]", "[\\…]", "[x]"}) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(Mask::isValid(format, {}));
        const auto mask = Mask::create(format, {});
        ASSERT_FALSE(mask);
        EXPECT_EQ(mask.error(), CompilerError::wrongFormat);
        EXPECT_FALSE(Mask::cachedMask(format, {}));
    }
    EXPECT_FALSE(RTLMask::create("[0[0]]", {}));
    EXPECT_FALSE(RTLMask::cachedMask("[0[0]]", {}));
    EXPECT_TRUE(Mask::isValid(phone, {}));
    EXPECT_TRUE(Mask::isValid("[0…]", {}));
}

// The cache key is the format alone. The second request passes letters for "R" and still gets the
// digit mask, which is why "12" is extracted. Code that needs other notations for the same format
// has to use create, which makes a new mask and bypasses the cache.
TEST(MaskCache, OneMaskPerFormatWhateverTheNotations) {
    const std::vector<Notation> digits{
        {.character = "R", .characterSet = CharacterSet::decimalDigits(), .isOptional = false}};
    const std::vector<Notation> letters{
        {.character = "R", .characterSet = CharacterSet::letters(), .isOptional = false}};
    auto first = Mask::cachedMask("[RR] cache test", digits).value();
    auto second = Mask::cachedMask("[RR] cache test", letters).value();
    EXPECT_EQ(first, second);
    // The notations of the first request stay in force.
    EXPECT_EQ(second->format(CaretString{.string = "12", .caretPosition = 2}).extractedValue, "12");
    EXPECT_NE(Mask::create("[RR] cache test", digits).value(), first);
}

// The same key fails while "Q" is unknown and succeeds once its notation is there. Keeping the
// failure would make the format unusable for later callers.
TEST(MaskCache, AFailedFormatIsNotCached) {
    std::vector<Notation> notations;
    EXPECT_FALSE(Mask::cachedMask("[Q] failed once", notations));
    notations.push_back({.character = "Q", .characterSet = CharacterSet::letters(), .isOptional = false});
    EXPECT_TRUE(Mask::cachedMask("[Q] failed once", notations));
}

TEST(MaskCache, RightToLeftMasksHaveTheirOwnCache) {
    auto rtl = RTLMask::cachedMask("[00]{.}[0] rtl cache", {}).value();
    EXPECT_EQ(RTLMask::cachedMask("[00]{.}[0] rtl cache", {}).value(), rtl);
    auto ltr = Mask::cachedMask("[00]{.}[0] rtl cache", {}).value();
    // The cast brings both pointers to one type for the comparison. The lookup after it shows that
    // the left-to-right request has not replaced the right-to-left entry under the same key.
    EXPECT_NE(static_cast<const Mask*>(rtl.get()), ltr.get());
    EXPECT_EQ(RTLMask::cachedMask("[00]{.}[0] rtl cache", {}).value(), rtl);
}

// Blocks swap places and their contents are mirrored, but each keeps its opening bracket in front:
// "{+7}" becomes "{7+}". A backslash stays before the character it escapes; mirrored blindly, "\["
// would turn into an opener that starts a block.
TEST(RTLMask, ReversedFormat) {
    EXPECT_EQ(reversedFormat(phone), "[00]-[00]-[000] )[000]( {7+}");
    EXPECT_EQ(reversedFormat(amount), "[99]{.}[0000]");
    EXPECT_EQ(reversedFormat("\\[[00]"), "[00]\\[");
    EXPECT_EQ(reversedFormat("{\\}}[0]"), "[0]{\\}}");
}

// The caret at 0 is the end of the mirrored text, so autocompletion may write the literal there.
// As a bare character, the bracket appears in the text but not in the value.
TEST(RTLMask, EscapedBracketStaysALiteral) {
    auto mask = RTLMask::create("\\[[00]", {}).value();
    const Mask::Result result =
        mask->format(CaretString{.string = "12", .caretPosition = 0, .caretGravity = Gravity::forward(true)});
    EXPECT_EQ(result.formattedText.string, "[12");
    EXPECT_EQ(result.extractedValue, "12");
    EXPECT_TRUE(result.complete);
}

}  // namespace
