#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// A bar of items, 44 points high across the screen.
class UIToolbar : public UIView {
public:
    static std::shared_ptr<UIToolbar> create() { return std::shared_ptr<UIToolbar>(new UIToolbar()); }
    static std::shared_ptr<UIToolbar> create(CGRect frame) { return std::shared_ptr<UIToolbar>(new UIToolbar(frame)); }

    const std::vector<std::shared_ptr<UIBarButtonItem>>& items() const { return items_; }
    void setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool animated = false);

    // The bar with a hairline on top and its items in a row, 16 points from the sides.
    void draw(CGContext& context, CGRect rect) const override;

protected:
    UIToolbar();
    explicit UIToolbar(CGRect frame) : UIView(frame) {}

private:
    std::vector<std::shared_ptr<UIBarButtonItem>> items_;
};

}  // namespace uikit
