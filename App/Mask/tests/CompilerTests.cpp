/*
 * Checks how format strings become chains of states, and which formats are refused. Most
 * expectations are written as the text of description(), so one string covers both the kinds of
 * the states and their order. The type that an ellipsis inherits is tested directly on the
 * compiler, and the custom ellipsis by walking the compiled states, because its description shows
 * neither kind nor character set.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/Mask/Compiler.h"
#include "App/Mask/Mask.h"

namespace {

const Notation anyOptional{
    .character = "V", .characterSet = CharacterSet::illegalCharacters().inverted(), .isOptional = true};
const Notation digitsAsZero{.character = "0", .characterSet = CharacterSet::letters(), .isOptional = true};
// Makes a space inside brackets a slot of its own; without this notation the same format is
// refused.
const Notation space{.character = " ", .characterSet = CharacterSet::characters(" "), .isOptional = false};

TEST(Compiler, ChainsOfStates) {
    struct Case {
        const char* name;
        std::string format;
        std::vector<Notation> notations;
        std::optional<std::string> chain;  // nothing: refused
    };
    // A chain ends in "nil" after an ellipsis and in "EOL" otherwise. In "[0 0]" the space slot
    // comes out ahead of both digits, so slots of a block do not keep their written order. In the
    // escaped backslash case the second backslash is written and also escapes the bracket, so "["
    // and "0" become free characters and the closing bracket adds nothing.
    const Case cases[] = {
        {"empty format", "", {}, "EOL"},
        {"ellipsis inherits numeric", "[0…]", {}, "[0] -> […] -> nil"},
        {"nothing after an ellipsis is read", "[9…]x", {}, "[9] -> […] -> nil"},
        {"ellipsis right after the bracket is alphanumeric", "[…]", {}, "[…] -> nil"},
        {"a space is not a slot", "[0 0]", {}, std::nullopt},
        {"unless a notation names it", "[0 0]", {space}, "[ ] -> [0] -> [0] -> EOL"},
        {"optional custom slot and its mandatory ellipsis", "[V…]", {anyOptional}, "[V] -> […] -> nil"},
        {"built-in characters cannot be redefined", "[0]", {digitsAsZero}, "[0] -> EOL"},
        {"escaped braces are free characters", "\\{0\\}", {}, "{ -> 0 -> } -> EOL"},
        {"escaped brackets are free characters", "\\[00\\]", {}, "[ -> 0 -> 0 -> ] -> EOL"},
        {"value block inside a fixed block", "{[0]}", {}, "[0] -> EOL"},
        {"stray closing brace produces nothing", "[999]{.}[99]}", {}, "[9] -> [9] -> [9] -> {.} -> [9] -> [9] -> EOL"},
        {"escaped backslash is a character and still escapes", "\\\\[0]", {}, "\\ -> [ -> 0 -> EOL"},
        {"unknown slot character", "[x]", {}, std::nullopt},
        {"ellipsis after a character that names no kind", "[\\…]", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mask = Mask::create(c.format, c.notations);
        // Has to be an ASSERT: for a mask that was refused unexpectedly, value() below must not be
        // reached. A failure therefore also ends the remaining cases.
        ASSERT_EQ(mask.hasValue(), c.chain.has_value());
        if (c.chain) {
            EXPECT_EQ(mask.value()->description(), *c.chain);
        }
    }
}

TEST(Compiler, EllipsisInheritedTypes) {
    const Compiler compiler({anyOptional});
    struct Case {
        std::optional<std::string> lastCharacter;
        std::optional<SlotType::Kind> kind;
    };
    // The argument is the character in front of the ellipsis. An opening bracket means that the
    // block starts with the ellipsis and gives alphanumeric, whereas a missing or empty character
    // gives an error. "V" is known only through the notation passed to the compiler, and "x" is
    // not known at all.
    const Case cases[] = {
        {std::nullopt, std::nullopt},        {"", std::nullopt},
        {"0", SlotType::Kind::numeric},      {"9", SlotType::Kind::numeric},
        {"A", SlotType::Kind::literal},      {"a", SlotType::Kind::literal},
        {"_", SlotType::Kind::alphaNumeric}, {"-", SlotType::Kind::alphaNumeric},
        {"…", SlotType::Kind::alphaNumeric}, {"[", SlotType::Kind::alphaNumeric},
        {"V", SlotType::Kind::custom},       {"x", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lastCharacter.value_or("none"));
        const auto type = compiler.ellipsisInheritedType(c.lastCharacter);
        ASSERT_EQ(type.hasValue(), c.kind.has_value());
        if (c.kind) {
            EXPECT_EQ(type.value().kind, *c.kind);
        }
    }
}

TEST(Compiler, CustomEllipsisIsMandatoryWithTheNotationsSet) {
    const auto mask = Mask::create("[V…]", {anyOptional}).value();
    // A cast to a reference throws when the state has another type, so a wrong chain fails the
    // test here. Both references point into the chain, which `mask` keeps alive.
    const auto& first = dynamic_cast<const OptionalValueState&>(mask->initialState());
    const auto& ellipsis = dynamic_cast<const ValueState&>(*first.child());
    EXPECT_TRUE(ellipsis.isEllipsis());
    // The slot before it is optional, but the ellipsis is a mandatory ValueState that takes over
    // the letter and set of the notation.
    EXPECT_EQ(ellipsis.type().kind, SlotType::Kind::custom);
    EXPECT_EQ(ellipsis.type().character, "V");
    EXPECT_EQ(ellipsis.type().characterSet, anyOptional.characterSet);
}

}  // namespace
