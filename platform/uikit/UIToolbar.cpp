/*
 * Holds the bar button items of a toolbar as wide as the screen and 44 high; setItems replaces the
 * whole list.
 */
#include "platform/uikit/UIToolbar.h"

#include "platform/uikit/UIScreen.h"

namespace uikit {

UIToolbar::UIToolbar() : UIView({0, 0, UIScreen::main().bounds().width(), 44}) {}

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool /*animated*/) {
    setNeedsDisplay();
    items_ = std::move(items);
}

}  // namespace uikit
