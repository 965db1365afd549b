/*
 * Paints a navigation bar from the top controller's navigation item and works out where its back
 * button can be tapped. Drawing and hit testing both read the controller's stack anew, and they
 * share the back title, its font size and its width limit, so the tappable area fits what is
 * drawn. Drawing goes from the sides to the middle: background, back button or left items, right
 * items, and last the title in the room that remains.
 */
#include <algorithm>
#include <string>

#include "platform/uikit/controllers/BarDrawing.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/controllers/UINavigationController.h"

namespace uikit {
namespace {

constexpr CGFloat sideMargin = 16;

// Adds up the titles on one line with 8 points between them: titles 40 and 50 wide give 48 + 58 -
// 8 = 98. Without a measurer no room is reserved.
CGFloat itemsWidth(const std::vector<std::shared_ptr<UIBarButtonItem>>& items, const UIColor& tint) {
    const auto measurer = textMeasurer();
    if (!measurer) return 0;
    CGFloat width = 0;
    for (const auto& item : items) {
        if (const auto title = bars::itemTitle(*item, tint)) width += measurer->measure(*title, {.numberOfLines = 1}).width + 8;
    }
    return items.empty() ? 0 : width - 8;
}

// The phone's back chevron: 12 × 21 points, 3 thick, round ends.
void drawChevron(CGContext& context, CGPoint tip, const UIColor& color) {
    UIBezierPath chevron;
    chevron.moveTo({tip.x + 10, tip.y - 9.5});
    chevron.addLineTo(tip);
    chevron.addLineTo({tip.x + 10, tip.y + 9.5});
    chevron.lineWidth = 3;
    chevron.lineCapStyle = CGLineCap::round;
    chevron.lineJoinStyle = CGLineJoin::round;
    context.strokePath(chevron, color);
}

// The back button's title: the previous controller's back item's, else its title, else "Назад".
std::string backTitle(UINavigationItem& previous) {
    // A back item without a title gives an empty string, not the controller's title, so the
    // chevron stands alone.
    if (previous.backBarButtonItem) return previous.backBarButtonItem->title().value_or("");
    return previous.title.value_or("Назад");
}

// The chevron's part of the back button, and the width the back title takes beside it.
constexpr CGFloat chevronWidth = 26;

// At most a third of the bar, which leaves room for the current title: 200 points on a bar of 320
// become about 107, and drawing truncates the rest.
CGFloat backTitleWidth(const NSAttributedString& title, CGFloat barWidth) {
    const auto measurer = textMeasurer();
    if (title.string().empty() || !measurer) return 0;
    return std::min(measurer->measure(title, {.numberOfLines = 1}).width, barWidth / 3);
}

}  // namespace

// None for a lone root, a hidden back button or left items that take its place. `draw` tests the
// same conditions, so the two must change together. A title 60 wide gives 26 + 60 + 8 = 94, an
// empty one the minimum of 44.
std::optional<CGRect> bars::backButtonArea(const UINavigationController& navigation, CGRect bounds) {
    const auto& stack = navigation.viewControllers();
    if (stack.size() < 2) return std::nullopt;
    const UINavigationItem& top = stack.back()->navigationItem();
    if (top.hidesBackButton || !top.leftBarButtonItems.empty()) return std::nullopt;
    const NSAttributedString title(backTitle(stack[stack.size() - 2]->navigationItem()), {.font = UIFont::systemFont(17)});
    // At least a fingertip wide.
    return CGRect{bounds.minX(), bounds.minY(),
                  std::max<CGFloat>(44, chevronWidth + backTitleWidth(title, bounds.width()) + 8), bounds.height()};
}

void UINavigationBar::draw(CGContext& context, CGRect /*rect*/) const {
    const CGRect area = bounds();
    bars::drawBackground(context, area, backgroundColor() ? std::nullopt : std::optional(bars::background()),
                         bars::hairline(), false);
    // The background is already painted, so a bar whose controller is gone or has an empty stack
    // still shows as an empty bar.
    const auto controller = navigationController_.lock();
    if (!controller || controller->viewControllers().empty()) return;
    const auto& stack = controller->viewControllers();
    UINavigationItem& top = stack.back()->navigationItem();
    const UIColor tint = tintColor();
    const auto measurer = textMeasurer();

    // `left` and `right` move inwards as the sides fill; what lies between them is left for the
    // title.
    CGFloat left = area.minX() + sideMargin;
    const bool showsBack = stack.size() > 1 && !top.hidesBackButton && top.leftBarButtonItems.empty();
    if (showsBack) {
        const std::string title = backTitle(stack[stack.size() - 2]->navigationItem());
        drawChevron(context, {area.minX() + 9, area.midY()}, tint);
        left = area.minX() + chevronWidth;
        if (!title.empty() && measurer) {
            const NSAttributedString back(title, {.font = UIFont::systemFont(17), .foregroundColor = tint});
            const CGSize size = measurer->measure(back, {.numberOfLines = 1});
            const CGFloat width = backTitleWidth(back, area.width());
            context.drawText(back, {left, area.midY() - size.height / 2, width, size.height},
                             {.numberOfLines = 1, .lineBreakMode = NSLineBreakMode::byTruncatingTail});
            left += width + 8;
        }
    } else if (!top.leftBarButtonItems.empty()) {
        const CGFloat width = itemsWidth(top.leftBarButtonItems, tint);
        bars::drawItems(context, top.leftBarButtonItems, {left, area.minY(), width, area.height()}, tint);
        left += width + 8;
    }
    CGFloat right = area.maxX() - sideMargin;
    if (!top.rightBarButtonItems.empty()) {
        // Right items run from the right edge inwards, the first one outermost.
        std::vector<std::shared_ptr<UIBarButtonItem>> reversed(top.rightBarButtonItems.rbegin(),
                                                               top.rightBarButtonItems.rend());
        const CGFloat width = itemsWidth(reversed, tint);
        bars::drawItems(context, reversed, {right - width, area.minY(), width, area.height()}, tint);
        right -= width + 8;
    }
    if (!top.title || top.title->empty() || !measurer) return;
    NSParagraphStyle centred;
    centred.alignment = NSTextAlignment::center;
    const NSAttributedString title(*top.title, {.font = UIFont::systemFont(17, UIFont::Weight::semibold),
                                                .foregroundColor = UIColor::label(), .paragraphStyle = centred});
    // Centred on the bar while the items leave room, else between them.
    const CGFloat half = std::max(0.0, std::min(area.midX() - left, right - area.midX()));
    // With a back title 60 wide on a bar of 320, `left` is 94 and `right` 304, so `half` is
    // min(66, 144) = 66 and the title gets 132 points from x = 94. When one side reaches past the
    // middle, `half` is 0 and the title takes the gap, which may have shrunk to 0.
    const CGFloat width = half > 0 ? 2 * half : std::max(0.0, right - left);
    const CGFloat x = half > 0 ? area.midX() - half : left;
    const CGFloat height = measurer->measure(title, {.numberOfLines = 1}).height;
    context.drawText(title, {x, area.midY() - height / 2, width, height},
                     {.numberOfLines = 1, .lineBreakMode = NSLineBreakMode::byTruncatingTail});
}

}  // namespace uikit
