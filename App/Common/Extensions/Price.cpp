#include "App/Common/Extensions/Price.h"

#include <cstdio>

namespace {

// Digits of `value` in groups of three separated by a plain space, as the decimal style groups them.
std::string groupedDigits(std::uint64_t value) {
    const std::string digits = std::to_string(value);
    std::string grouped;
    grouped.reserve(digits.size() + digits.size() / 3);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ' ';
        grouped += digits[i];
    }
    return grouped;
}

}  // namespace

std::string formattedPrice(std::int64_t kopecks, const std::optional<std::string>& suffix) {
    // The magnitude as unsigned, so the most negative amount does not overflow.
    const std::uint64_t magnitude = kopecks < 0 ? 0 - std::uint64_t(kopecks) : std::uint64_t(kopecks);
    std::string text = kopecks < 0 ? "-" : "";
    text += groupedDigits(magnitude / 100);
    if (const auto rest = unsigned(magnitude % 100); rest > 0) {
        char cents[4];
        std::snprintf(cents, sizeof cents, "%02u", rest);
        text += '.';
        text += cents;
    }
    if (suffix) text += *suffix;
    return text;
}
