/*
 * Checks the text helpers that translate between three ways of counting: bytes of UTF-8, UTF-16
 * units and characters as a reader sees them. The samples are chosen so that the three counts
 * differ, since plain ASCII would hide a mix-up. Offsets inside a character and past the end are
 * covered as well, because both have a defined result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/Mask/Characters.h"

namespace {

const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one character, 8 UTF-16 units
const std::string thumb = "\U0001F44D\U0001F3FD";                         // one character, 4 UTF-16 units
const std::string flag = "\U0001F1F7\U0001F1FA";                          // one character, 4 UTF-16 units

TEST(Characters, CountsGraphemeClusters) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t characters;
        std::size_t utf16;
    };
    // Two flags in a row are four regional indicators, which must pair up into two characters of
    // four units each. CR LF counts as one character but two units.
    const Case cases[] = {
        {"empty", "", 0, 0},
        {"ascii", "+7 (912)", 8, 8},
        {"CR LF is one character", "a\r\nb", 3, 4},
        {"combining mark", "e\u0301", 1, 2},
        {"cyrillic", "Привет", 6, 6},
        {"cyrillic with a combining breve", "и\u0306 и", 3, 4},
        {"hangul syllables", "한국", 2, 2},
        {"hangul jamo join", "\u1100\u1161", 1, 2},
        {"zwj family", family, 1, 8},
        {"skin tone", thumb, 1, 4},
        {"flag", flag + flag, 2, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(characterCount(c.text), c.characters);
        // Boundaries include the start and the end, so there is one more than there are
        // characters, and empty text still has one.
        EXPECT_EQ(characterBoundaries(c.text).size(), c.characters + 1);
        EXPECT_EQ(utf16Length(c.text), c.utf16);
    }
}

TEST(Characters, OffsetsAndIndices) {
    // The family takes 18 bytes, three emoji of 4 and two joiners of 3, so "b" starts at byte 19
    // and the text ends at 20.
    const std::string text = "a" + family + "b";
    EXPECT_EQ(byteIndex(text, 0), 0u);
    EXPECT_EQ(byteIndex(text, 1), 1u);
    EXPECT_EQ(byteIndex(text, 2), 1 + family.size());
    EXPECT_EQ(byteIndex(text, 3), text.size());
    // An index beyond the last character is clamped to the end of the text.
    EXPECT_EQ(byteIndex(text, 9), text.size());
    EXPECT_EQ(characterOffset(text, 0), 0u);
    EXPECT_EQ(characterOffset(text, 3), 1u);  // inside the family: only "a" has ended
    EXPECT_EQ(characterOffset(text, 1 + family.size()), 2u);
    EXPECT_EQ(characterOffset(text, text.size()), 3u);
    EXPECT_EQ(firstCharacter(text), "a");
    EXPECT_EQ(lastCharacter(family + "e\u0301"), "e\u0301");
    EXPECT_EQ(firstCharacter(""), std::nullopt);
    EXPECT_EQ(lastCharacter(""), std::nullopt);
}

TEST(Characters, SharedPrefixComparesWholeCharacters) {
    EXPECT_EQ(sharedPrefix("12x", "12"), "12");
    EXPECT_EQ(sharedPrefix("x12", "12"), "");
    EXPECT_EQ(sharedPrefix("", "12"), "");
    // "e" and "é" share their first scalar but not their first character.
    EXPECT_EQ(sharedPrefix("ae", "ae\u0301"), "a");
}

TEST(Characters, ReversingKeepsCharactersWhole) {
    EXPECT_EQ(reversedCharacters("abc"), "cba");
    // Reversing scalar by scalar would put the accent before its letter, the skin tone before the
    // hand and LF before CR.
    EXPECT_EQ(reversedCharacters("e\u0301" + thumb + "\r\n"), "\r\n" + thumb + "e\u0301");
}

TEST(Characters, Utf16Offsets) {
    // The emoji takes bytes 1 to 4 and units 1 and 2, so "b" is at byte 5 and unit 3.
    const std::string text = "a\U0001F600b";  // UTF-16: a, two halves, b
    EXPECT_EQ(byteIndexAtUtf16Offset(text, 0), 0u);
    EXPECT_EQ(byteIndexAtUtf16Offset(text, 1), 1u);
    EXPECT_EQ(byteIndexAtUtf16Offset(text, 2), 1u);  // between the halves: the start of the pair
    EXPECT_EQ(byteIndexAtUtf16Offset(text, 3), 5u);
    EXPECT_EQ(byteIndexAtUtf16Offset(text, 4), 6u);
    // Offsets past the end are clamped to the 6 bytes of the text.
    EXPECT_EQ(byteIndexAtUtf16Offset(text, 40), 6u);
    EXPECT_EQ(utf16Offset(text, 5), 3u);
    EXPECT_EQ(utf16Offset(text, text.size()), 4u);
}

TEST(Characters, Utf16RangesCoverWholeCharacters) {
    const std::string text = "a" + thumb + "b";  // bytes 1, 8, 1; UTF-16 units 1, 4, 1
    struct Case {
        const char* name;
        std::size_t location;
        std::size_t length;
        ByteRange expected;
    };
    // A non-empty range widens outwards to whole characters: location 3 with length 1 lies inside
    // the thumb, so its start moves back to byte 1 and its end forward to byte 9. An empty range
    // stays empty and only moves to the start of its character. In the last case location plus
    // length wraps around in std::size_t, yet the range must still reach the end at byte 10.
    const Case cases[] = {
        {"insertion at the start", 0, 0, {0, 0}},
        {"insertion at the end", 6, 0, {10, 10}},
        {"insertion inside a character moves to its start", 3, 0, {1, 1}},
        {"the whole cluster", 1, 4, {1, 9}},
        {"half of the cluster widens to all of it", 3, 1, {1, 9}},
        {"one unit of the cluster's start", 1, 1, {1, 9}},
        {"past the end is clamped", 5, 10, {9, 10}},
        {"far past the end", 100, 5, {10, 10}},
        {"a length that overflows", 2, SIZE_MAX, {1, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ByteRange range = characterAlignedByteRange(text, c.location, c.length);
        EXPECT_EQ(range.begin, c.expected.begin);
        EXPECT_EQ(range.end, c.expected.end);
    }
}

}  // namespace
