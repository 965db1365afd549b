/*
 * Formats the amount from its sign and magnitude in integer arithmetic, so nothing is rounded.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Common/RequestTexts.h"

#include <cstdlib>

std::string requestAmountText(std::int64_t kopecks, std::string_view decimalSeparator) {
    const bool negative = kopecks < 0;
    // Negated as unsigned, because the smallest int64 has no positive counterpart in its own type.
    const std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(kopecks) : static_cast<std::uint64_t>(kopecks);
    const std::string digits = std::to_string(magnitude / 100);
    std::string text = negative ? "-" : "";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where a multiple of three digits remains: 1234567 breaks at i = 1 and i
        // = 4, giving "1 234 567".
        if (i > 0 && (digits.size() - i) % 3 == 0) text += ' ';
        text += digits[i];
    }
    const auto fraction = magnitude % 100;
    if (fraction != 0) {
        text += decimalSeparator;
        // The tens digit is written even when it is 0, so 5 kopecks give "05" and 50 give "5".
        text += char('0' + fraction / 10);
        if (fraction % 10 != 0) text += char('0' + fraction % 10);
    }
    return text;
}
