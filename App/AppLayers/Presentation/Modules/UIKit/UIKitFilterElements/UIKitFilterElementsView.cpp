/*
 * Fills the view with a single filter container on a background colour from the shared UI
 * configuration, once construction is over.
 */
#include "App/AppLayers/Presentation/Modules/UIKit/UIKitFilterElements/UIKitFilterElementsView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using namespace uikit;

std::shared_ptr<UIKitFilterElementsView> UIKitFilterElementsView::create(CGRect frame) {
    std::shared_ptr<UIKitFilterElementsView> view(new UIKitFilterElementsView(frame));
    view->setupViews();
    return view;
}

void UIKitFilterElementsView::setupViews() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    // Must precede the constraints: they tie the container to this view's safe area, which
    // requires both to be in one view hierarchy.
    addSubview(filterView_);
    filterView_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
}
