#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace loopback {

// The longest first name, last name or patronymic, in characters.
inline constexpr std::size_t longestName = 100;
// The longest question to the supplier, in characters.
inline constexpr std::size_t longestQuestion = 4000;

// The number of user-perceived characters (grapheme clusters) of UTF-8 `text`, the way the app counts them:
// a Cyrillic letter is one, and so is an emoji with its skin tone.
std::size_t characterCount(std::string_view text);

// A customer's three names; last name and patronymic may be absent.
struct PersonNames {
    std::string firstName;
    std::optional<std::string> lastName;
    std::optional<std::string> patronymic;
};

// Refuses (400) names the store does not take: an empty first name, or a name longer than `longestName`, with a
// message naming the field. A name equal to the one in `stored` passes whatever its length, so that an account
// whose names were taken under an older rule can still save its other names and its region.
void checkPersonNames(const PersonNames& names, const std::optional<PersonNames>& stored = std::nullopt);

}  // namespace loopback
