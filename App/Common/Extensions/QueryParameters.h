#pragma once

#include <map>
#include <string>
#include <string_view>

// The query items of a URL by name, in order: an item with a value stores it (a later one of the same name
// replaces it), an item without a value removes its name. Not a URL, or no query: empty.
std::map<std::string, std::string> queryParameters(std::string_view url);
