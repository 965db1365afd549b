/*
 * Splits the forms at ";" and chooses one by the Russian plural rule.
 */
#include "App/Common/Extensions/PluralForm.h"

#include <vector>

std::string pluralForm(std::string_view forms, std::int64_t count) {
    std::vector<std::string_view> parts;
    // Runs at least once, so even an empty text yields one part and parts[0] exists.
    for (std::size_t start = 0;;) {
        const auto end = forms.find(';', start);
        parts.push_back(forms.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    const std::string_view one = parts[0];
    const std::string_view few = parts.size() >= 2 ? parts[1] : one;
    const std::string_view many = parts.size() >= 3 ? parts[2] : one;

    // Negated as unsigned, because the lowest int64 has no positive counterpart.
    const std::uint64_t n = count < 0 ? 0 - std::uint64_t(count) : std::uint64_t(count);
    const auto lastDigit = n % 10;
    const auto lastTwo = n % 100;
    // The last two digits catch the teens: 21 takes the first form and 22 the second, but 11 and
    // 112 take the third.
    if (lastDigit == 1 && lastTwo != 11) return std::string(one);
    if (lastDigit >= 2 && lastDigit <= 4 && (lastTwo < 12 || lastTwo > 14)) return std::string(few);
    return std::string(many);
}
