#pragma once

#include <string>

namespace kits {

// Appends the UTF-8 form of `code`; a surrogate, zero or a value beyond Unicode appends U+FFFD instead.
void appendUtf8(std::string& out, char32_t code);

}  // namespace kits
