/*
 * Builds a white footer view with a spinner centred in it and leaves the spinner stopped.
 */
#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"

#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

std::shared_ptr<FooterActivityView> FooterActivityView::create(uikit::CGRect frame) {
    auto view = std::shared_ptr<FooterActivityView>(new FooterActivityView(frame));
    view->setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    // Comes before the constraints, which refer to the spinner's superview.
    view->addSubview(view->activityView_);
    view->activityView_->makeConstraints([](uikit::ConstraintMaker& make) { make.center().equalToSuperview(); });
    return view;
}
