#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace uikit {

// A range of UTF-16 code units, the unit in which the platform reports text ranges and caret offsets. Texts
// themselves are UTF-8 strings.
struct NSRange {
    std::size_t location = 0;
    std::size_t length = 0;

    std::size_t end() const { return location + length; }
    bool operator==(const NSRange&) const = default;
};

// Number of UTF-16 code units of a UTF-8 text.
std::size_t utf16Length(std::string_view text);
// Byte offset in `text` of the UTF-16 offset, or none when the offset lies beyond the text or inside a
// character that takes two units.
std::optional<std::size_t> utf8Offset(std::string_view text, std::size_t utf16Offset);
// The part of `text` in `range`, or none when the range does not fall on character boundaries of the text.
std::optional<std::string> substring(std::string_view text, NSRange range);
// `text` with `range` replaced, or none when the range does not fall on character boundaries of the text.
std::optional<std::string> replacing(std::string_view text, NSRange range, std::string_view replacement);
// The range of the user-perceived character (grapheme cluster) that ends at `utf16Offset`, as removed by the
// delete key; none at the start of the text.
std::optional<NSRange> characterRangeBefore(std::string_view text, std::size_t utf16Offset);

// The user-perceived characters (grapheme clusters) of `text`, one keystroke each.
std::vector<std::string> composedCharacters(std::string_view text);

}  // namespace uikit
