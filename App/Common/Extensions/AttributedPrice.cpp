/*
 * Builds the price from separately styled pieces, so the amount, currency and unit can differ in
 * size.
 */
#include "App/Common/Extensions/AttributedPrice.h"

#include "App/Common/Extensions/Price.h"
#include "App/Shell/Config/UIConfig.h"

using uikit::NSAttributedString;
using uikit::NSAttributes;
using uikit::NSMutableAttributedString;
using uikit::NSUnderlineStyle;

NSAttributedString attributedPrice(std::int64_t kopecks, const std::optional<std::string>& unit, bool isLarge,
                                   bool isStrikethrough, const uikit::UIColor& color) {
    const auto& fonts = UIConfig::shared().fonts;
    // `largeSize` counts only in large type; otherwise each piece is 13. In large type 123450
    // kopecks with the unit "kg" give "1 234.50" at 20, the rouble sign at 14 and "/kg" at 16.
    auto part = [&](std::string text, double largeSize) {
        NSAttributes attributes{
            .font = fonts.font(AppFonts::Family::myriadPro(AppFonts::Weight::heavy), isLarge ? largeSize : 13),
            .foregroundColor = color};
        return NSAttributedString(std::move(text), std::move(attributes));
    };
    NSMutableAttributedString text(part(formattedPrice(kopecks), 20));
    text.append(part(kRoubleSuffix, 14));
    if (unit) text.append(part("/" + *unit, 16));
    // Comes after the last append, so the range covers the whole text.
    if (isStrikethrough) {
        text.addAttributes({.strikethroughStyle = NSUnderlineStyle::single, .strikethroughColor = color},
                           {0, text.length()});
    }
    return text;
}
