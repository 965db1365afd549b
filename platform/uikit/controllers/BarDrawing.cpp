/*
 * Draws the background and the row of items that bars share. `itemTitle` settles the text and look
 * of an item, `itemFrames` measures those titles and lays them out from left to right, and
 * `drawItems` matches the two by index. For that, the list of frames holds an entry for every
 * item, empty for spaces.
 */
#include "platform/uikit/controllers/BarDrawing.h"

#include <algorithm>

#include "platform/uikit/text/TextMeasurement.h"

namespace uikit::bars {
namespace {

constexpr CGFloat itemSpacing = 8;
constexpr CGFloat fixedSpace = 8;

// Without a measurer every title counts as zero in size, and the items stand just their spacing
// apart.
CGSize measured(const NSAttributedString& text) {
    const auto measurer = textMeasurer();
    return measurer ? measurer->measure(text, {.numberOfLines = 1}) : CGSize{};
}

}  // namespace

void drawBackground(CGContext& context, CGRect bounds, const std::optional<UIColor>& fill,
                    const std::optional<UIColor>& line, bool lineAtTop) {
    if (fill) context.fill(bounds, *fill);
    if (!line) return;
    constexpr CGFloat thickness = 0.5;
    // The line lies inside the bounds and is drawn after the fill, which would otherwise cover it.
    context.fill({bounds.minX(), lineAtTop ? bounds.minY() : bounds.maxY() - thickness, bounds.width(), thickness},
                 *line);
}

std::optional<NSAttributedString> itemTitle(const UIBarButtonItem& item, const UIColor& tint) {
    if (item.isSpace()) return std::nullopt;
    std::string title = item.title().value_or("");
    if (item.systemItem() == UIBarButtonItem::SystemItem::done) title = "Готово";
    if (item.systemItem() == UIBarButtonItem::SystemItem::cancel) title = "Отменить";
    const UIColor color = item.tintColor().value_or(tint);
    // The weight follows the item's style, not its system item.
    const bool done = item.style() == UIBarButtonItem::Style::done;
    return NSAttributedString(title, {.font = UIFont::systemFont(17, done ? UIFont::Weight::semibold
                                                                          : UIFont::Weight::regular),
                                      .foregroundColor = item.isEnabled() ? color : color.withAlphaComponent(0.35)});
}

std::vector<std::optional<CGRect>> itemFrames(const std::vector<std::shared_ptr<UIBarButtonItem>>& items, CGRect area) {
    // The tint changes no size.
    std::vector<std::optional<CGSize>> sizes;
    CGFloat used = 0;
    int flexible = 0;
    for (const auto& item : items) {
        const auto title = itemTitle(*item, UIColor{});
        sizes.push_back(title ? std::optional(measured(*title)) : std::nullopt);
        if (sizes.back()) used += sizes.back()->width;
        if (item->systemItem() == UIBarButtonItem::SystemItem::fixedSpace) used += fixedSpace;
        if (item->systemItem() == UIBarButtonItem::SystemItem::flexibleSpace) ++flexible;
    }
    // The size is unsigned, so taking 1 from an empty list would wrap round to a huge number.
    if (!items.empty()) used += itemSpacing * CGFloat(items.size() - 1);
    // In a width of 300, two titles of 50 around one flexible space use 100 + 2 · 8 = 116, which
    // leaves 184. The second title then starts at 58 + 184 + 8 = 250 and ends at the edge. Items
    // too wide for the area get no stretch and run past its right side.
    const CGFloat stretch = flexible > 0 ? std::max(0.0, area.width() - used) / flexible : 0;
    std::vector<std::optional<CGRect>> frames;
    CGFloat x = area.minX();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto system = items[i]->systemItem();
        if (system == UIBarButtonItem::SystemItem::flexibleSpace) {
            frames.emplace_back();
            x += stretch + itemSpacing;
        } else if (system == UIBarButtonItem::SystemItem::fixedSpace) {
            frames.emplace_back();
            x += fixedSpace + itemSpacing;
        } else {
            const CGSize size = sizes[i].value_or(CGSize{});
            frames.push_back(CGRect{x, area.midY() - size.height / 2, size.width, size.height});
            x += size.width + itemSpacing;
        }
    }
    return frames;
}

void drawItems(CGContext& context, const std::vector<std::shared_ptr<UIBarButtonItem>>& items, CGRect area,
               const UIColor& tint) {
    const auto frames = itemFrames(items, area);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const auto title = itemTitle(*items[i], tint);
        if (title && frames[i]) context.drawText(*title, *frames[i], {.numberOfLines = 1});
    }
}

}  // namespace uikit::bars
