#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Texts of the server's table with placeholders ("%@", "%s", or numbered "%1$@", "%1$s") are filled as plain
// text, never used as printf formats: any other "%" sequence stays as it stands.

// One piece of such a text: literal text, or a placeholder with the index of its argument from 0 (unnumbered
// placeholders take the arguments in turn).
struct TextPiece {
    std::string_view text;
    std::optional<std::size_t> argument;
};

// `format` cut into its literal texts and placeholders, in order.
std::vector<TextPiece> textPieces(std::string_view format);

// `format` with every placeholder, numbered or not, replaced by `value`.
std::string replacingPlaceholders(std::string_view format, std::string_view value);
