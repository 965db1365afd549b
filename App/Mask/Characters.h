#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The mask engine counts positions in user-perceived characters (extended grapheme clusters) of UTF-8 text,
// while text controls count UTF-16 code units. These helpers translate between characters, bytes and
// UTF-16 units.

// Byte offsets of every character boundary of `text`, 0 and text.size() included.
std::vector<std::size_t> characterBoundaries(std::string_view text);

std::size_t characterCount(std::string_view text);

// The number of characters that end at or before `byteIndex`.
std::size_t characterOffset(std::string_view text, std::size_t byteIndex);

// The byte index `characterOffset` characters after the start; the end of the text when it is shorter.
std::size_t byteIndex(std::string_view text, std::size_t characterOffset);

// Nothing for an empty text.
std::optional<std::string_view> firstCharacter(std::string_view text);
std::optional<std::string_view> lastCharacter(std::string_view text);

// The longest leading run of characters that both texts share, as a part of `text`.
std::string_view sharedPrefix(std::string_view text, std::string_view other);

// The characters of `text` in reverse order; a character's own bytes keep their order.
std::string reversedCharacters(std::string_view text);

// The length of `text` in UTF-16 code units.
std::size_t utf16Length(std::string_view text);

// The byte index where the code point holding UTF-16 unit `utf16Offset` starts; the end of the text when the
// offset lies beyond it.
std::size_t byteIndexAtUtf16Offset(std::string_view text, std::size_t utf16Offset);

// The number of UTF-16 code units before `byteIndex`.
std::size_t utf16Offset(std::string_view text, std::size_t byteIndex);

// A part of a text in bytes.
struct ByteRange {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// The bytes of `text` that a range of UTF-16 code units covers, clamped to the text and widened to whole
// characters; an empty range stays empty, at the start of the character it falls into.
ByteRange characterAlignedByteRange(std::string_view text, std::size_t location, std::size_t length);
