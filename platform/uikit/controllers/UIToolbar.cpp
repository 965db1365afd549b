#include "platform/uikit/controllers/UIToolbar.h"

#include "platform/uikit/controllers/BarDrawing.h"
#include "platform/uikit/views/UIScreen.h"

namespace uikit {

UIToolbar::UIToolbar() : UIView({0, 0, UIScreen::main().bounds().width(), 44}) {}

void UIToolbar::setItems(std::vector<std::shared_ptr<UIBarButtonItem>> items, bool /*animated*/) {
    setNeedsDisplay();
    items_ = std::move(items);
}

void UIToolbar::draw(CGContext& context, CGRect /*rect*/) const {
    // A background colour of the view's own is painted under the drawing already.
    bars::drawBackground(context, bounds(), backgroundColor() ? std::nullopt : std::optional(bars::background()),
                         bars::hairline(), true);
    bars::drawItems(context, items_, bounds().insetBy(16, 0), tintColor());
}

}  // namespace uikit
