/*
 * Draws a row of bar items and turns touches into item actions. Drawing and hit testing take the
 * same items area, so taps land where the items are drawn. The item under the finger is remembered
 * when a touch begins and compared with the one under it when the touch ends.
 */
#include "platform/uikit/controllers/UIToolbar.h"

#include <utility>

#include "platform/uikit/controllers/BarDrawing.h"
#include "platform/uikit/input/UITouch.h"
#include "platform/uikit/views/UIScreen.h"

namespace uikit {

UIToolbar::UIToolbar() : UIView({0, 0, UIScreen::main().bounds().width(), 44}) {}

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool /*animated*/) {
    setNeedsDisplay();
    items_ = std::move(items);
}

CGRect UIToolbar::itemsArea() const { return bounds().insetBy(16, 0); }

void UIToolbar::draw(CGContext& context, CGRect /*rect*/) const {
    // A background colour of the view's own is painted under the drawing already.
    bars::drawBackground(context, bounds(), backgroundColor() ? std::nullopt : std::optional(bars::background()),
                         bars::hairline(), true);
    bars::drawItems(context, items_, itemsArea(), tintColor());
}

std::optional<CGRect> UIToolbar::tapArea(const UIBarButtonItem& item) const {
    const auto frames = bars::itemFrames(items_, itemsArea());
    for (std::size_t i = 0; i < items_.size(); ++i) {
        if (items_[i].get() != &item || !frames[i]) continue;
        // Half the gap to each neighbour belongs to the item, and the whole height of the bar.
        constexpr CGFloat halfGap = 4;
        // An item at x = 100 and 50 wide takes taps from 96 to 154, at any height in the bar.
        return CGRect{frames[i]->minX() - halfGap, bounds().minY(), frames[i]->width() + 2 * halfGap, bounds().height()};
    }
    return std::nullopt;
}

std::shared_ptr<UIBarButtonItem> UIToolbar::itemAt(CGPoint point) const {
    for (const auto& item : items_)
        if (const auto area = tapArea(*item); area && area->contains(point)) return item;
    return nullptr;
}

// Kept weakly, so an item that is replaced and released during the touch is not fired. A touch on
// no item stores an empty pointer.
void UIToolbar::touchesBegan(const UITouches& touches) { pressed_ = itemAt(touches.front()->location(this)); }

void UIToolbar::touchesEnded(const UITouches& touches) {
    // Cleared before the action runs, so the action finds no press left over, and the local strong
    // pointer keeps the item alive even if its action replaces the bar's items.
    const auto pressed = std::exchange(pressed_, {}).lock();
    if (pressed && itemAt(touches.front()->location(this)) == pressed) pressed->sendAction();
}

void UIToolbar::touchesCancelled(const UITouches&) { pressed_.reset(); }

}  // namespace uikit
