/*
 * Checks the score that each affinity strategy gives to a text against a mask. Every case compiles
 * its own mask and scores the text with the caret at the end, so the cases share no state.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "App/Mask/AffinityCalculationStrategy.h"
#include "App/Mask/Characters.h"
#include "App/Mask/Mask.h"

namespace {

constexpr std::int64_t doesNotFit = std::numeric_limits<std::int64_t>::min();

TEST(AffinityCalculationStrategy, Scores) {
    struct Case {
        const char* name;
        AffinityCalculationStrategy strategy;
        const char* format;
        std::string text;
        std::int64_t affinity;
    };
    using enum AffinityCalculationStrategy;
    // Capacity is characters minus slots: "1" in "[00]" gives 1 - 2 = -1. For the whole string,
    // "9" in the "+7" mask consumes one character and inserts the four of "+7 (", hence 1 - 4 =
    // -3. Its extracted value "+79" has 3 of 12 possible characters, hence -9.
    const Case cases[] = {
        {"capacity: too long", capacity, "[00]", "123", doesNotFit},
        {"capacity: one slot free", capacity, "[00]", "1", -1},
        {"capacity: exactly full", capacity, "[00]", "12", 0},
        {"capacity counts characters", capacity, "[00]", "\U0001F44D\U0001F3FD1", 0},
        {"capacity counts an ellipsis once", capacity, "[0…]", "123", doesNotFit},
        {"prefix: rejected tail", prefix, "[00]", "12x", 2},
        {"prefix: rejected head", prefix, "[00]", "x12", 0},
        {"whole string: two consumed, one rejected", wholeString, "[00]", "12x", 1},
        {"whole string: inserted literals", wholeString, "{+7} ([000]) [000]-[00]-[00]", "9", -3},
        {"extracted value capacity", extractedValueCapacity, "{+7} ([000]) [000]-[00]-[00]", "9", -9},
        {"extracted value capacity: too long", extractedValueCapacity, "[0…]", "123", doesNotFit},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mask = Mask::create(c.format, {}).value();
        // The caret position counts characters, not bytes, so the emoji case needs
        // characterCount().
        const CaretString text{.string = c.text,
                               .caretPosition = characterCount(c.text),
                               .caretGravity = CaretString::CaretGravity::forward(true)};
        EXPECT_EQ(calculateAffinity(c.strategy, *mask, text), c.affinity);
    }
}

}  // namespace
