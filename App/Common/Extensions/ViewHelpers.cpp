#include "App/Common/Extensions/ViewHelpers.h"

#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIView.h"

void roundCorners(uikit::UIView& view, uikit::CGFloat radius) {
    view.setClipsToBounds(true);
    view.layer().setCornerRadius(radius);
    view.layer().setShouldRasterize(true);
    view.layer().setRasterizationScale(uikit::UIScreen::main().scale());
}

void removeAllSubviews(uikit::UIView& view) {
    // A copy: each removal changes the list.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
}
