#pragma once

#include <optional>
#include <string>
#include <string_view>

// The number `text` spells when it is one whole Russian phone number, as "+7" and its ten digits: eleven digits
// beginning with 7 (with or without a leading "+") or 8, or ten digits alone, written with any of the usual
// separators (spaces, brackets, dashes). Nothing for any other text, so a digit typed on its own is never one.
std::optional<std::string> wholePhoneNumber(std::string_view text);
