#pragma once

#include <map>
#include <string>
#include <string_view>

// The query items of a URL by name, in order: an item with a value stores it (a later one of the same name
// replaces it), an item without a value, or with escapes that are not UTF-8 text, removes its name. A "?" in the
// fragment starts no query. Not a URL, or no query: empty.
std::map<std::string, std::string> queryParameters(std::string_view url);
