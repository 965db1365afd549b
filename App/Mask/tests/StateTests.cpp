/*
 * Tests the states a compiled mask is made of, one at a time, along with the character sets that
 * decide what a slot takes. A state is offered one character and either rejects it or names the
 * next state, the text to write, whether the character was used up, and what goes into the value.
 * Autocompletion asks the same without a character.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/Mask/State.h"

namespace {

// A state's answer, in a form that compares and prints.
struct Answer {
    const State* state;
    std::optional<std::string> insert;
    bool pass;
    std::optional<std::string> value;
    bool operator==(const Answer&) const = default;
};

// Copies the views in Next into strings that the Answer owns. An empty result means rejection; an
// Answer whose insert is empty means that the state moved on without writing.
std::optional<Answer> answer(const std::optional<Next>& next) {
    if (!next) return std::nullopt;
    auto text = [](std::optional<std::string_view> c) -> std::optional<std::string> {
        return c ? std::optional<std::string>(*c) : std::nullopt;
    };
    return Answer{next->state, text(next->insert), next->pass, text(next->value)};
}

class StateTest : public ::testing::Test {
protected:
    // The shared end of the chains built below. States point to their successor, and this one
    // outlives them because they are locals of the test bodies.
    EOLState eol;
};

// A pass of false means the character was not used up and goes on to the next state. That is how
// "12345" becomes "1234.5" in the amount mask: the point is written first, then the "5" is taken.
TEST_F(StateTest, FixedStateAlwaysWritesItsCharacter) {
    FixedState point(".", &eol);
    EXPECT_EQ(answer(point.accept("5")), (Answer{&eol, ".", false, "."}));
    EXPECT_EQ(answer(point.accept(".")), (Answer{&eol, ".", true, "."}));
    EXPECT_EQ(answer(point.autocomplete()), (Answer{&eol, ".", false, "."}));
}

TEST_F(StateTest, FreeStateIsNoPartOfTheValue) {
    FreeState dash("-", &eol);
    EXPECT_EQ(answer(dash.accept("5")), (Answer{&eol, "-", false, std::nullopt}));
    EXPECT_EQ(answer(dash.accept("-")), (Answer{&eol, "-", true, std::nullopt}));
    EXPECT_EQ(answer(dash.autocomplete()), (Answer{&eol, "-", false, std::nullopt}));
}

TEST_F(StateTest, ValueStateTakesItsKindOrRejects) {
    ValueState digit(SlotType::numeric(), &eol);
    EXPECT_EQ(answer(digit.accept("7")), (Answer{&eol, "7", true, "7"}));
    EXPECT_EQ(answer(digit.accept("x")), std::nullopt);
    EXPECT_EQ(answer(digit.accept("٣")), (Answer{&eol, "٣", true, "٣"}));  // Arabic-Indic three is a decimal digit
    EXPECT_EQ(digit.autocomplete(), std::nullopt);
    EXPECT_EQ(digit.nextState(), &eol);
}

// The ellipsis names itself as the next state, so it can take any number of characters, and it has
// no child.
TEST_F(StateTest, EllipsisStaysInPlace) {
    auto ellipsis = ValueState::ellipsis(SlotType::numeric());
    EXPECT_EQ(answer(ellipsis->accept("7")), (Answer{ellipsis.get(), "7", true, "7"}));
    EXPECT_EQ(answer(ellipsis->accept("x")), std::nullopt);
    EXPECT_EQ(ellipsis->nextState(), ellipsis.get());
    EXPECT_EQ(ellipsis->child(), nullptr);
}

// Where a mandatory slot rejects, an optional one answers with the next state, writes nothing and
// leaves the character unused.
TEST_F(StateTest, OptionalValueStateSkipsWhatDoesNotFit) {
    OptionalValueState letter(SlotType::literal(), &eol);
    EXPECT_EQ(answer(letter.accept("5")), (Answer{&eol, std::nullopt, false, std::nullopt}));
    EXPECT_EQ(answer(letter.accept("ж")), (Answer{&eol, "ж", true, "ж"}));
}

TEST_F(StateTest, EveryScalarOfACharacterMustFit) {
    ValueState letter(SlotType::literal(), &eol);
    EXPECT_TRUE(letter.accept("e\u0301").has_value());  // a letter and a combining mark (category M) both fit
    ValueState digit(SlotType::numeric(), &eol);
    EXPECT_FALSE(digit.accept("1\u20E3").has_value());  // a digit with a combining keycap does not
    ValueState custom(SlotType::custom("R", CharacterSet::characters("ab")), &eol);
    EXPECT_TRUE(custom.accept("a").has_value());
    EXPECT_FALSE(custom.accept("c").has_value());
}

TEST_F(StateTest, EndOfLineRejectsEverything) {
    EXPECT_EQ(eol.accept("a"), std::nullopt);
    EXPECT_EQ(eol.accept(""), std::nullopt);
    EXPECT_EQ(eol.nextState(), &eol);
    EXPECT_EQ(eol.autocomplete(), std::nullopt);
}

// A chain prints up to its last state, and a missing child prints as "nil". An ellipsis does not
// show which kind of slot it repeats.
TEST_F(StateTest, DebugDescriptions) {
    FixedState plus("+", &eol);
    FreeState space(" ", &plus);
    OptionalValueState optionalCustom(SlotType::custom("R", CharacterSet::letters()), &space);
    auto ellipsis = ValueState::ellipsis(SlotType::alphaNumeric());
    EXPECT_EQ(optionalCustom.debugDescription(), "[R] ->   -> {+} -> EOL");
    EXPECT_EQ(ellipsis->debugDescription(), "[…] -> nil");
    EXPECT_EQ(FixedState("x").debugDescription(), "{x} -> nil");
}

// An empty string passes, as no scalar in it fails; bytes that are not valid UTF-8 do not. Sets
// built from the same characters are equal whatever their order.
TEST(CharacterSet, ContainsAllScalars) {
    EXPECT_TRUE(CharacterSet::decimalDigits().containsAllScalars(""));
    EXPECT_TRUE(CharacterSet::alphanumerics().containsAllScalars("Ж"));
    EXPECT_TRUE(CharacterSet::alphanumerics().containsAllScalars("²"));  // category No
    EXPECT_FALSE(CharacterSet::decimalDigits().containsAllScalars("²"));
    EXPECT_FALSE(CharacterSet::letters().containsAllScalars("\xFF"));  // invalid UTF-8
    EXPECT_TRUE(CharacterSet::illegalCharacters().contains(0xFFFE));
    EXPECT_TRUE(CharacterSet::illegalCharacters().inverted().containsAllScalars("a😀"));
    EXPECT_EQ(CharacterSet::characters("ba"), CharacterSet::characters("ab"));
}

}  // namespace
