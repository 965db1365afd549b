/*
 * Checks the caret bookkeeping that formatting relies on: what an iterator reports at each
 * position, that it hands out whole characters, and how a CaretString is mirrored, compared and
 * described. The iterator cases all go through walk(), which records the answers up to and
 * including the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Mask/CaretString.h"
#include "App/Mask/CaretStringIterator.h"

namespace {

using Gravity = CaretString::CaretGravity;

// What an iterator answers at each position, the end included.
struct Walk {
    // Both flag lists end up one longer than `characters`, because the end position answers too:
    // "abc" gives four flags and three characters.
    std::vector<bool> insertionAffectsCaret;
    std::vector<bool> beforeCaret;
    std::vector<std::string> characters;
};

Walk walk(CaretStringIterator& iterator) {
    Walk result;
    for (;;) {
        // The flags have to be read before next(), which moves the iterator on; afterwards they
        // would belong to the following position.
        result.insertionAffectsCaret.push_back(iterator.insertionAffectsCaret());
        result.beforeCaret.push_back(iterator.beforeCaret());
        auto character = iterator.next();
        if (!character) return result;
        result.characters.emplace_back(*character);
    }
}

struct IteratorCase {
    const char* name;
    CaretString text;
    bool rightToLeft;
    std::vector<bool> insertionAffectsCaret;
    std::vector<bool> beforeCaret;
};

TEST(CaretStringIterator, AnswersPerPosition) {
    // With the caret at 1 in "abc", forward gravity lets an insertion at positions 0 and 1 move
    // the caret, backward gravity only one at position 0. At the caret itself the gravity decides,
    // which is why empty text gives true for forward and false for backward. `beforeCaret` holds
    // only for positions below the caret, whatever the gravity.
    const IteratorCase cases[] = {
        {"empty text, forward", {"", 0, Gravity::forward(false)}, false, {true}, {false}},
        {"empty text, backward", {"", 0, Gravity::backward(false)}, false, {false}, {false}},
        {"caret at the end, forward",
         {"abc", 3, Gravity::forward(true)},
         false,
         {true, true, true, true},
         {true, true, true, false}},
        {"caret at 1, backward",
         {"abc", 1, Gravity::backward(true)},
         false,
         {true, false, false, false},
         {true, false, false, false}},
        {"caret at 1, forward",
         {"abc", 1, Gravity::forward(true)},
         false,
         {true, true, false, false},
         {true, false, false, false}},
        {"right to left ignores the gravity",
         {"abc", 1, Gravity::backward(true)},
         true,
         {true, true, false, false},
         {true, false, false, false}},
    };
    for (const IteratorCase& c : cases) {
        SCOPED_TRACE(c.name);
        CaretStringIterator leftToRight(c.text);
        RTLCaretStringIterator rightToLeft(c.text);
        // The conditional yields a reference to the base class, so walk() reaches the
        // right-to-left behaviour through the base interface.
        const Walk result = walk(c.rightToLeft ? rightToLeft : leftToRight);
        EXPECT_EQ(result.insertionAffectsCaret, c.insertionAffectsCaret);
        EXPECT_EQ(result.beforeCaret, c.beforeCaret);
    }
}

TEST(CaretStringIterator, HandsOutWholeCharacters) {
    CaretStringIterator iterator(CaretString{"e\u0301\U0001F468\u200D\U0001F469\u200D\U0001F467\r\n", 0});
    const Walk result = walk(iterator);
    EXPECT_EQ(result.characters,
              (std::vector<std::string>{"e\u0301", "\U0001F468\u200D\U0001F469\u200D\U0001F467", "\r\n"}));
    // The index counts characters: an accented letter, a joined family and a CR LF pair make
    // three, although they take many more bytes.
    EXPECT_EQ(iterator.currentIndex(), 3u);
}

TEST(CaretString, ReversedMirrorsTheCaret) {
    const CaretString text{"abc", 1, Gravity::backward(true)};
    const CaretString reversed = text.reversed();
    // The mirrored caret is the length minus the old position, 3 - 1 = 2, and the gravity is kept.
    EXPECT_EQ(reversed, (CaretString{"cba", 2, Gravity::backward(true)}));
    EXPECT_EQ(reversed.reversed(), text);
    // Three characters with the caret at the end, so it lands at 3 - 3 = 0; a count in bytes or
    // scalars would give another result.
    EXPECT_EQ((CaretString{"é👍🏽x", 3, Gravity::forward(false)}.reversed()),
              (CaretString{"x👍🏽é", 0, Gravity::forward(false)}));
}

TEST(CaretString, GravityEqualityAndDescription) {
    EXPECT_EQ(Gravity::forward(true), Gravity::forward(true));
    EXPECT_NE(Gravity::forward(true), Gravity::forward(false));
    // The direction takes part in the comparison even when the flags are equal.
    EXPECT_NE(Gravity::forward(false), Gravity::backward(false));
    EXPECT_TRUE(Gravity::forward(true).autocomplete());
    // The flag of a forward gravity is reported as autocomplete only, that of a backward one as
    // autoskip.
    EXPECT_FALSE(Gravity::forward(true).autoskip());
    EXPECT_TRUE(Gravity::backward(true).autoskip());
    EXPECT_EQ((CaretString{"+7 (", 4, Gravity::forward(true)}.description()),
              "STRING: +7 (\nCARET POSITION: 4\nCARET GRAVITY: forward(autocomplete: true)");
}

}  // namespace
