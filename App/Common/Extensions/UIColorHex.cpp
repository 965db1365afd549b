/*
 * Reads a colour in two steps: the text is scanned into one number, then the text's length without
 * "#" decides which bits belong to which channel. The length counts characters, not digits read,
 * so "12g" is the number 0x12 in the three-digit form.
 */
#include "App/Common/Extensions/UIColorHex.h"

#include <cstdint>
#include <optional>

namespace {

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// A hexadecimal number at the start of `text`, read the way the platform's scanner reads one.
std::optional<std::uint64_t> scanHex(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
    const bool prefixed = text.substr(i, 2) == "0x" || text.substr(i, 2) == "0X";
    // The prefix is skipped only when a digit follows it; a bare "0x" reads as the number 0 and
    // stops at the "x".
    if (prefixed && i + 2 < text.size() && hexDigit(text[i + 2])) i += 2;
    std::uint64_t value = 0;
    bool any = false;
    for (; i < text.size(); ++i) {
        const auto digit = hexDigit(text[i]);
        if (!digit) break;
        // More than 64 bits saturate instead of wrapping round.
        value = value > (UINT64_MAX >> 4) ? UINT64_MAX : value << 4 | std::uint64_t(*digit);
        any = true;
    }
    if (!any) return std::nullopt;
    return value;
}

}  // namespace

uikit::UIColor colorFromHex(std::string_view hex) {
    if (!hex.empty() && hex.front() == '#') hex.remove_prefix(1);
    const auto scanned = scanHex(hex);
    if (!scanned) return uikit::UIColor::black();
    const std::uint64_t v = *scanned;
    // Dividing by 15 makes a short digit equal to the same digit doubled: 8 / 15 is 0x88 / 255.
    auto nibble = [v](int shift) { return double((v >> shift) & 0xF) / 15; };
    auto byte = [v](int shift) { return double((v >> shift) & 0xFF) / 255; };
    switch (hex.size()) {
        case 3: return {nibble(8), nibble(4), nibble(0), 1};
        case 4: return {nibble(12), nibble(8), nibble(4), nibble(0)};
        case 6: return {byte(16), byte(8), byte(0), 1};
        case 8: return {byte(24), byte(16), byte(8), byte(0)};
        default: return uikit::UIColor::black();
    }
}
