/*
 * Keeps header fields in a plain list, repeated names included, and looks one up by scanning for
 * the first match.
 */
#include "platform/kits/net/HttpMessage.h"

#include <algorithm>
#include <cctype>

namespace kits {
namespace {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    // Compared as unsigned char, because std::tolower is undefined for negative values other than
    // EOF.
    return std::ranges::equal(a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

}  // namespace

void HttpHeaders::add(std::string name, std::string value) { fields_.emplace_back(std::move(name), std::move(value)); }

std::optional<std::string> HttpHeaders::value(std::string_view name) const {
    for (const auto& [fieldName, fieldValue] : fields_) {
        if (equalIgnoringCase(fieldName, name)) return fieldValue;
    }
    return std::nullopt;
}

}  // namespace kits
