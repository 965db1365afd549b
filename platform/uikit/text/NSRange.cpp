/*
 * Translates between UTF-8 strings and the UTF-16 offsets used for ranges and carets, and finds
 * the characters a person perceives. The offset functions walk the bytes from the start of the
 * text, so their cost grows with the offset. `substring` and `replacing` convert both ends of a
 * range with `utf8Offset` and give none if either fails. The character functions go through ICU
 * instead, since one perceived character may consist of several code points.
 */
#include "platform/uikit/text/NSRange.h"

#include <unicode/brkiter.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <memory>

namespace uikit {
namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`; malformed bytes count as one byte each.
std::size_t sequenceLength(unsigned char lead) {
    // The leading bits tell the length: 110 starts two bytes, 1110 three and 11110 four. A stray
    // continuation byte counts as one, so the walk always moves forward.
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

std::size_t utf16Length(std::string_view text) {
    std::size_t units = 0;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        // Four-byte sequences lie beyond U+FFFF and take a surrogate pair: "a€😀" is 8 bytes but 1
        // + 1 + 2 = 4 units.
        units += length == 4 ? 2 : 1;
        i += length;
    }
    return units;
}

std::optional<std::size_t> utf8Offset(std::string_view text, std::size_t utf16Offset) {
    std::size_t units = 0;
    std::size_t i = 0;
    while (units < utf16Offset && i < text.size()) {
        const std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
        units += length == 4 ? 2 : 1;
        i += length;
    }
    // Offset 1 in "😀" is refused because the count jumps from 0 to 2. An offset beyond the end is
    // refused as well, as the count stops short of it.
    if (units != utf16Offset) return std::nullopt;
    // A sequence cut off at the end of the text would carry `i` past the last byte.
    return std::min(i, text.size());
}

std::optional<std::string> substring(std::string_view text, NSRange range) {
    const auto start = utf8Offset(text, range.location);
    const auto end = utf8Offset(text, range.end());
    if (!start || !end) return std::nullopt;
    return std::string(text.substr(*start, *end - *start));
}

std::optional<std::string> replacing(std::string_view text, NSRange range, std::string_view replacement) {
    const auto start = utf8Offset(text, range.location);
    const auto end = utf8Offset(text, range.end());
    if (!start || !end) return std::nullopt;
    std::string result;
    result.reserve(text.size() - (*end - *start) + replacement.size());
    result.append(text.substr(0, *start)).append(replacement).append(text.substr(*end));
    return result;
}

namespace {

// Grapheme-cluster boundaries of `text` in UTF-16 offsets, 0 and the length included.
std::vector<int32_t> characterBoundaries(const icu::UnicodeString& text) {
    std::vector<int32_t> boundaries;
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::BreakIterator> characters(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    if (U_FAILURE(status)) {
        // Without break data, code points are the best approximation of characters.
        for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) boundaries.push_back(i);
        boundaries.push_back(text.length());
        return boundaries;
    }
    // The iterator reads `text` in place, so `text` must outlive the loop. Both the start and the
    // end of the text are reported as boundaries.
    characters->setText(text);
    for (int32_t i = characters->first(); i != icu::BreakIterator::DONE; i = characters->next()) boundaries.push_back(i);
    return boundaries;
}

icu::UnicodeString toUnicode(std::string_view text) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
}

}  // namespace

std::optional<NSRange> characterRangeBefore(std::string_view text, std::size_t utf16Offset) {
    if (utf16Offset == 0) return std::nullopt;
    const auto unicode = toUnicode(text);
    // An offset beyond the text counts as its end.
    const auto offset = int32_t(std::min<std::size_t>(utf16Offset, std::size_t(unicode.length())));
    const auto boundaries = characterBoundaries(unicode);
    // Finds the first boundary at or after the offset; the one before it starts the character. For
    // "e" with a combining accent the boundaries are 0 and 2, so offset 2 gives {0, 2} and both
    // code points go together.
    const auto after = std::lower_bound(boundaries.begin(), boundaries.end(), offset);
    // For an empty text the list is just 0, with nothing before it to step back to.
    const int32_t from = after == boundaries.begin() ? 0 : *(after - 1);
    return NSRange{std::size_t(from), std::size_t(offset - from)};
}

std::vector<std::string> composedCharacters(std::string_view text) {
    const auto unicode = toUnicode(text);
    const auto boundaries = characterBoundaries(unicode);
    std::vector<std::string> result;
    // Each pair of neighbouring boundaries encloses one character. An empty text has a single
    // boundary and gives an empty list.
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        std::string character;
        unicode.tempSubStringBetween(boundaries[i - 1], boundaries[i]).toUTF8String(character);
        result.push_back(std::move(character));
    }
    return result;
}

}  // namespace uikit
