/*
 * Paints a tab bar from its controller's tabs and the look set on the bar. Colours fall back from
 * the more specific setting to a built-in default. The bar is cut into equal slots, and each is
 * filled around its centre line with image, title and badge, the image's right edge helping to
 * place the badge. Selection and items are read from the controller at each draw.
 */
#include "platform/uikit/controllers/UITabBar.h"

#include <algorithm>
#include <utility>

#include "platform/uikit/controllers/BarDrawing.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/controllers/UITabBarController.h"

namespace uikit {
namespace {

const UIColor unselectedGray{0.6, 0.6, 0.6};
const UIColor badgeRed{1, 59.0 / 255, 48.0 / 255};

// Needs a badge value. The width is never below the height, so a text 5 wide gives a circle of 18
// and one 20 wide a pill of 30; an empty value gives a dot of 10.
void drawBadge(CGContext& context, const UITabBarItem& item, CGPoint origin) {
    const NSAttributedString value(*item.badgeValue,
                                   {.font = UIFont::systemFont(13), .foregroundColor = UIColor::white()});
    const auto measurer = textMeasurer();
    const CGSize text = measurer && !item.badgeValue->empty() ? measurer->measure(value, {.numberOfLines = 1}) : CGSize{};
    // An empty value shows a dot.
    const CGFloat height = item.badgeValue->empty() ? 10 : 18;
    const CGRect badge{origin.x, origin.y, std::max(height, text.width + 10), height};
    context.fillRoundedRect(badge, height / 2, item.badgeColor.value_or(badgeRed));
    if (text.width > 0)
        context.drawText(value, {badge.midX() - text.width / 2, badge.midY() - text.height / 2, text.width, text.height},
                         {.numberOfLines = 1});
}

}  // namespace

void UITabBar::draw(CGContext& context, CGRect /*rect*/) const {
    const CGRect area = bounds();
    const UITabBarAppearance& look = standardAppearance;
    const bool transparent = look.background == UITabBarAppearance::Background::transparent;
    std::optional<UIColor> fill = look.backgroundColor ? look.backgroundColor : barTintColor;
    // The default fill comes in only if neither the look nor the bar names a colour, the look is
    // not transparent and the view has no background colour.
    if (!fill && !transparent && !backgroundColor()) fill = bars::background();
    std::optional<UIColor> line = look.shadowColor;
    if (!line && !transparent && !look.shadowImage && !shadowImage) line = bars::hairline();
    bars::drawBackground(context, area, fill, line, true);

    const auto controller = tabBarController_.lock();
    if (!controller || controller->viewControllers().empty()) return;
    const auto& tabs = controller->viewControllers();
    // The tab list is not empty here, so the divisor is never 0. Five tabs on 320 points get 64
    // each, with centres at 32, 96 and so on.
    const CGFloat slot = area.width() / CGFloat(tabs.size());
    const auto measurer = textMeasurer();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const UITabBarItem& item = std::as_const(*tabs[i]).tabBarItem();
        const bool selected = i == controller->selectedIndex();
        const UITabBarItemStateAppearance& state = selected ? look.stackedLayoutAppearance.selected
                                                            : look.stackedLayoutAppearance.normal;
        const UIColor color = state.iconColor.value_or(selected ? tintColor() : unselectedItemTintColor.value_or(unselectedGray));
        const CGFloat centre = area.minX() + slot * (CGFloat(i) + 0.5);
        const auto image = selected && item.selectedImage ? item.selectedImage : item.image;
        CGFloat imageRight = centre;
        if (image) {
            const CGSize size = image->size();
            // Images up to 25 high are centred in a band that starts 4 points down: one 20 high
            // starts at 6.5. Taller ones start at 4 and reach further down.
            const CGRect rect{centre - size.width / 2, area.minY() + 4 + std::max(0.0, (25 - size.height) / 2), size.width,
                              size.height};
            // Tab images take the tint unless they keep their own colours.
            const bool original = image->renderingMode() == UIImage::RenderingMode::alwaysOriginal;
            context.drawImage(*image, rect, original ? std::nullopt : std::optional(color));
            imageRight = rect.maxX();
        }
        if (item.title && !item.title->empty() && measurer) {
            // A copy, so filling the gaps leaves the look untouched. A font or colour set there
            // wins, but the paragraph style is replaced by the centred one.
            NSAttributes attributes = state.titleTextAttributes;
            attributes.font = attributes.font.value_or(UIFont::systemFont(10, UIFont::Weight::medium));
            attributes.foregroundColor = attributes.foregroundColor.value_or(color);
            NSParagraphStyle centred;
            centred.alignment = NSTextAlignment::center;
            attributes.paragraphStyle = centred;
            const NSAttributedString title(*item.title, attributes);
            const CGFloat height = measurer->measure(title, {.numberOfLines = 1}).height;
            context.drawText(title, {centre - slot / 2 + 2, area.minY() + 33 - height / 2 + 2, slot - 4, height},
                             {.numberOfLines = 1, .lineBreakMode = NSLineBreakMode::byTruncatingTail});
        }
        // Overlaps the image's right side by 6 points but starts at least 6 right of the centre:
        // with the centre at 32, an image 30 wide ends at 47 and puts the badge at 41; without an
        // image it starts at 38.
        if (item.badgeValue) drawBadge(context, item, {std::max(centre + 6, imageRight - 6), area.minY() + 2});
    }
}

}  // namespace uikit
