#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// A bar of items, 44 points high across the screen. A finger lifted over the item it went down on (anywhere in the
// bar's height, up to halfway to the next item) taps it.
class UIToolbar : public UIView {
public:
    static std::shared_ptr<UIToolbar> create() { return std::shared_ptr<UIToolbar>(new UIToolbar()); }
    static std::shared_ptr<UIToolbar> create(CGRect frame) { return std::shared_ptr<UIToolbar>(new UIToolbar(frame)); }

    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);

    // The bar with a hairline on top and its items in a row, 16 points from the sides.
    void draw(CGContext& context, CGRect rect) const override;
    // Where `item` takes taps, in the bar's coordinates; none for spaces and items not on the bar.
    std::optional<CGRect> tapArea(const UIBarButtonItem& item) const;

    void touchesBegan(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;

protected:
    UIToolbar();
    explicit UIToolbar(CGRect frame) : UIView(frame) {}

private:
    // Inside the 16-point margins at the sides.
    CGRect itemsArea() const;
    std::shared_ptr<UIBarButtonItem> itemAt(CGPoint point) const;

    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
    std::weak_ptr<UIBarButtonItem> pressed_;
};

}  // namespace uikit
