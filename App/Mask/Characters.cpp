/*
 * Finds the boundaries between user-perceived characters in UTF-8 text and builds counting,
 * slicing, reversing and offset conversion on them. One boundary walker serves most of the
 * functions; it picks the cheapest method the text allows and lets its visitor stop early. The
 * UTF-16 conversions step through code points instead, since a character may span several units.
 * Texts are passed as views, and the views returned point into the caller's text.
 */
#include "App/Mask/Characters.h"

#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <memory>

#include "platform/core/Fatal.h"

namespace {

bool isAscii(std::string_view text) {
    // char may be signed, in which case bytes from 0x80 up would be negative and pass the
    // comparison without the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

icu::BreakIterator& characterBreaker() {
    // A break iterator holds its current text and position, so every thread keeps its own; it is
    // created once and then reused.
    thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::BreakIterator> created(
            icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status) || !created) platform::fatal("ICU has no character break rules");
        return created;
    }();
    return *breaker;
}

// Whether every code point of `text` is a character of its own: none of them takes part in the rules that join
// code points (controls, combining marks, joiners, Hangul jamo, regional indicators), as in most Cyrillic text.
bool codePointsStandAlone(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    for (int32_t index = 0; index < length;) {
        UChar32 codePoint;
        U8_NEXT(bytes, index, length, codePoint);
        // A malformed sequence decodes to a negative value and counts as not standing alone, which
        // leaves such text to ICU's iterator.
        if (codePoint < 0 || u_getIntPropertyValue(codePoint, UCHAR_GRAPHEME_CLUSTER_BREAK) != U_GCB_OTHER) {
            return false;
        }
    }
    return true;
}

// Calls `visit` with the byte offset of every character boundary after the start, in order, until it answers
// false. ICU's break rules are asked only about texts where code points join: in ASCII every byte is a
// character except the pair CR LF, and many other texts are one character per code point.
template <class Visit>
void forEachBoundaryAfterStart(std::string_view text, Visit visit) {
    if (isAscii(text)) {
        for (std::size_t i = 1; i <= text.size(); ++i) {
            // No boundary falls between CR and LF: "a\r\nb" reports 1, 3 and 4.
            if (i < text.size() && text[i - 1] == '\r' && text[i] == '\n') continue;
            if (!visit(i)) return;
        }
        return;
    }
    if (codePointsStandAlone(text)) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
        const auto length = static_cast<int32_t>(text.size());
        for (int32_t index = 0; index < length;) {
            U8_FWD_1(bytes, index, length);
            if (!visit(static_cast<std::size_t>(index))) return;
        }
        return;
    }
    UErrorCode status = U_ZERO_ERROR;
    UText utext = UTEXT_INITIALIZER;
    // Opening the bytes as UTF-8 makes the iterator report byte offsets. An icu::UnicodeString
    // would need a conversion and give UTF-16 offsets.
    utext_openUTF8(&utext, text.data(), static_cast<int64_t>(text.size()), &status);
    icu::BreakIterator& breaker = characterBreaker();
    breaker.setText(&utext, status);
    if (U_SUCCESS(status)) {
        for (int32_t boundary = breaker.next(); boundary != icu::BreakIterator::DONE; boundary = breaker.next()) {
            // Leaves the loop instead of returning, so that utext_close below still runs.
            if (!visit(static_cast<std::size_t>(boundary))) break;
        }
    }
    utext_close(&utext);
}

}  // namespace

std::vector<std::size_t> characterBoundaries(std::string_view text) {
    std::vector<std::size_t> boundaries;
    // A character takes at least one byte, so this is an upper bound and the vector does not grow
    // again. An empty text gives just {0}.
    boundaries.reserve(text.size() + 1);
    boundaries.push_back(0);
    forEachBoundaryAfterStart(text, [&](std::size_t boundary) {
        boundaries.push_back(boundary);
        return true;
    });
    return boundaries;
}

std::size_t characterCount(std::string_view text) {
    if (isAscii(text)) {
        std::size_t pairs = 0;
        // Each CR LF pair is one character in two bytes: "a\r\nb" has 4 bytes and 1 pair, hence 3
        // characters.
        for (std::size_t i = 1; i < text.size(); ++i) pairs += text[i - 1] == '\r' && text[i] == '\n';
        return text.size() - pairs;
    }
    std::size_t count = 0;
    forEachBoundaryAfterStart(text, [&](std::size_t) {
        ++count;
        return true;
    });
    return count;
}

std::size_t characterOffset(std::string_view text, std::size_t byteIndex) {
    std::size_t count = 0;
    forEachBoundaryAfterStart(text, [&](std::size_t boundary) {
        // In "aéb" the boundaries after the start are 1, 3 and 4, so byte index 2, inside "é",
        // gives 1.
        if (boundary > byteIndex) return false;
        ++count;
        return true;
    });
    return count;
}

std::size_t byteIndex(std::string_view text, std::size_t characterOffset) {
    // The walker starts with the boundary after the first character, so offset 0 has to be
    // answered here.
    if (characterOffset == 0) return 0;
    std::size_t index = text.size();
    std::size_t count = 0;
    forEachBoundaryAfterStart(text, [&](std::size_t boundary) {
        // For offset 2 in "aéb" the first boundary, 1, is passed over and the second, 3, is the
        // answer. If the boundaries run out, index keeps the text's size.
        if (++count < characterOffset) return true;
        index = boundary;
        return false;
    });
    return index;
}

std::optional<std::string_view> firstCharacter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    return text.substr(0, byteIndex(text, 1));
}

std::optional<std::string_view> lastCharacter(std::string_view text) {
    if (text.empty()) return std::nullopt;
    const auto boundaries = characterBoundaries(text);
    // The last boundary is the end of the text, so the one before it is where the last character
    // starts.
    return text.substr(boundaries[boundaries.size() - 2]);
}

std::string_view sharedPrefix(std::string_view text, std::string_view other) {
    const auto ours = characterBoundaries(text);
    const auto theirs = characterBoundaries(other);
    std::size_t shared = 0;
    for (std::size_t i = 1; i < ours.size() && i < theirs.size(); ++i) {
        // Both the boundary and the bytes must agree. "e" and "e" with a combining acute share
        // their first byte, but their first boundaries are 1 and 3, so they share no character.
        if (ours[i] != theirs[i] || text.substr(0, ours[i]) != other.substr(0, theirs[i])) break;
        shared = ours[i];
    }
    return text.substr(0, shared);
}

std::string reversedCharacters(std::string_view text) {
    const auto boundaries = characterBoundaries(text);
    std::string reversed;
    reversed.reserve(text.size());
    for (std::size_t i = boundaries.size() - 1; i > 0; --i) {
        reversed.append(text.substr(boundaries[i - 1], boundaries[i] - boundaries[i - 1]));
    }
    return reversed;
}

std::size_t utf16Length(std::string_view text) {
    return utf16Offset(text, text.size());
}

std::size_t byteIndexAtUtf16Offset(std::string_view text, std::size_t utf16Offset) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    std::size_t units = 0;
    while (index < length) {
        int32_t next = index;
        UChar32 codePoint;
        U8_NEXT(bytes, next, length, codePoint);
        // Code points above 0xFFFF take a surrogate pair in UTF-16. Malformed bytes decode to a
        // negative value and count as one unit. For offset 2 in "a😀b", "a" brings the total to 1
        // and the emoji to 3, so the result is byte 1, where the emoji starts.
        units += codePoint > 0xFFFF ? 2 : 1;
        // The code point at `index` reaches past the offset (or the offset falls between its two halves).
        if (units > utf16Offset) break;
        index = next;
    }
    return static_cast<std::size_t>(index);
}

std::size_t utf16Offset(std::string_view text, std::size_t byteIndex) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t index = 0;
    std::size_t units = 0;
    // A byte index inside a code point counts that code point in full: index 2 in "a😀b" gives 1 +
    // 2 = 3 units.
    while (index < length && static_cast<std::size_t>(index) < byteIndex) {
        UChar32 codePoint;
        U8_NEXT(bytes, index, length, codePoint);
        units += codePoint > 0xFFFF ? 2 : 1;
    }
    return units;
}

ByteRange characterAlignedByteRange(std::string_view text, std::size_t location, std::size_t length) {
    // Saturates instead of overflowing, so a huge length means up to the end of the text.
    const std::size_t end = length > SIZE_MAX - location ? SIZE_MAX : location + length;
    const auto boundaries = characterBoundaries(text);
    ByteRange range{.begin = 0, .end = text.size()};
    std::size_t units = 0;
    // begin follows the last boundary at or before the location, and end stops at the first one
    // that reaches the range's end. In "a😀b", location 2 and length 1 cover half of the emoji: its
    // boundaries stand at 1 and 3 units, so the result is bytes 1 to 5.
    for (std::size_t i = 0; i < boundaries.size(); ++i) {
        if (i > 0) units += utf16Length(text.substr(boundaries[i - 1], boundaries[i] - boundaries[i - 1]));
        if (units <= location) range.begin = boundaries[i];
        if (units >= end) {
            range.end = boundaries[i];
            break;
        }
    }
    // An empty range inside a character would otherwise have been widened to that character:
    // location 2 with length 0 gives bytes 1 to 5 in the same text before this line makes it 1 to
    // 1.
    if (length == 0 || range.end < range.begin) range.end = range.begin;
    return range;
}
