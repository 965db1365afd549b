#include "App/Common/Extensions/Price.h"

#include <cstdio>

#include "App/Shell/Config/UIConfig.h"

using uikit::NSAttributedString;
using uikit::NSAttributes;
using uikit::NSMutableAttributedString;
using uikit::NSUnderlineStyle;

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

NSAttributedString attributedPrice(std::int64_t kopecks, const std::optional<std::string>& unit, bool isLarge,
                                   bool isStrikethrough, const uikit::UIColor& color) {
    const auto& fonts = UIConfig::shared().fonts;
    auto part = [&](std::string text, double largeSize) {
        NSAttributes attributes{.font = fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy),
                                                   isLarge ? largeSize : 13),
                                .foregroundColor = color};
        return NSAttributedString(std::move(text), std::move(attributes));
    };
    NSMutableAttributedString text(part(formattedPrice(kopecks), 20));
    text.append(part(kRoubleSuffix, 14));
    if (unit) text.append(part("/" + *unit, 16));
    if (isStrikethrough) {
        text.addAttributes({.strikethroughStyle = NSUnderlineStyle::single, .strikethroughColor = color},
                           {0, text.length()});
    }
    return text;
}
