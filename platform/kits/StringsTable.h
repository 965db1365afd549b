#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

// A ".strings" table read as the platform reads a property-list dictionary of texts: `"key" = "value";`
// entries, C and C++ comments, backslash escapes (\n, \t, \", \\, \Uxxxx), UTF-8 or UTF-16 with its byte-order
// mark. None when the text is no such dictionary, or when a key or a value is not a text (an array or a
// nested dictionary).
std::optional<std::map<std::string, std::string>> parseStringsTable(std::string_view contents);
std::optional<std::map<std::string, std::string>> readStringsTable(const std::filesystem::path& path);

}  // namespace kits
