/*
 * Converts between optional doubles and JSON: reading accepts numbers, booleans and strings that
 * are numbers from end to end, and writing produces text.
 */
#include "Corvel/Common/DoubleTransform.h"

#include <charconv>
#include <cmath>

namespace corvel {

std::optional<double> DoubleTransform::fromJson(const Json* value) const {
    if (value == nullptr) return std::nullopt;
    if (value->is_string()) {
        std::string_view text = value->get_ref<const std::string&>();
        // from_chars takes no "+" of its own and reads no locale.
        if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
        double number = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), number);
        // The end check refuses trailing characters as in "12abc"; leading white space fails as
        // well, and "1e999" is out of range.
        if (text.empty() || result.ec != std::errc{} || result.ptr != text.data() + text.size()) return std::nullopt;
        // from_chars also accepts "inf" and "nan", which are turned away here.
        if (!std::isfinite(number)) return std::nullopt;
        return number;
    }
    if (value->is_number()) return value->get<double>();
    if (value->is_boolean()) return value->get<bool>() ? 1.0 : 0.0;
    return std::nullopt;
}

std::optional<std::string> DoubleTransform::toJson(const std::optional<double>& value) const {
    if (!value) return std::nullopt;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, *value);
    std::string text(buffer, result.ptr);
    // Gives 37 as "37.0"; "1e+22" needs no suffix.
    if (std::isfinite(*value) && text.find_first_of(".e") == std::string::npos) text += ".0";
    return text;
}

}  // namespace corvel
