/*
 * Creates the view in two steps, so `build` runs on a fully constructed object that a `shared_ptr`
 * already owns.
 */
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"

std::shared_ptr<ProfileContractView> ProfileContractView::create(uikit::CGRect frame) {
    std::shared_ptr<ProfileContractView> view(new ProfileContractView(frame));
    view->build();
    return view;
}
