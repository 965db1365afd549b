#pragma once

#include <algorithm>
#include <string>
#include <string_view>

// A text of the server's table with its first "%@" (or "%s") replaced by `argument` as plain text. The table's
// text is never read as a printf format, so any other "%" sequence in it stays as it is.
std::string fillingPlaceholder(std::string_view format, std::string_view argument);
