/*
 * Creates the view in two steps: build() runs after a shared pointer owns it.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionView.h"

std::shared_ptr<ProfileRegionView> ProfileRegionView::create(uikit::CGRect frame) {
    std::shared_ptr<ProfileRegionView> view(new ProfileRegionView(frame));
    view->build();
    return view;
}
