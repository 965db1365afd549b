#pragma once

#include <string>
#include <string_view>

// The text in capitals by the Unicode rules (Cyrillic included), as the buttons show their titles.
std::string uppercased(std::string_view text);
