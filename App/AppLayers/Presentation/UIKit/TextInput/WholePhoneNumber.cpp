#include "App/AppLayers/Presentation/UIKit/TextInput/WholePhoneNumber.h"

#include <array>

namespace {

// Spaces, brackets and dashes as people and other programs write them: no-break and narrow spaces, the hyphen,
// the figure, en and em dashes and the minus sign.
constexpr std::array<std::string_view, 14> separators{
    " ", "\t", "\n", "\r", "(", ")", "-", "\u00A0", "\u202F", "\u2010", "\u2012", "\u2013", "\u2014", "\u2212"};

// The length of the separator `text` starts with, 0 when it starts with none.
std::size_t separatorAt(std::string_view text) {
    for (const auto separator : separators)
        if (text.starts_with(separator)) return separator.size();
    return 0;
}

}  // namespace

std::optional<std::string> wholePhoneNumber(std::string_view text) {
    std::string digits;
    bool plus = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c >= '0' && c <= '9') {
            if (digits.size() == 11) return std::nullopt;
            digits += c;
            ++at;
        } else if (c == '+' && digits.empty() && !plus) {
            plus = true;
            ++at;
        } else if (const auto length = separatorAt(text.substr(at))) {
            at += length;
        } else {
            return std::nullopt;
        }
    }
    if (digits.size() == 10 && !plus) return "+7" + digits;
    if (digits.size() == 11 && (digits[0] == '7' || (digits[0] == '8' && !plus))) return "+7" + digits.substr(1);
    return std::nullopt;
}
