/*
 * Builds the payment page's view tree: the header at the top of the safe area and the web view
 * filling the rest. Nothing is loaded here; the page address comes later through the controller.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<PaymentView> PaymentView::create(uikit::CGRect frame) {
    std::shared_ptr<PaymentView> view(new PaymentView(frame));
    // Runs once the shared_ptr exists, so the subviews are attached to an object that is already
    // owned.
    view->setupViews();
    return view;
}

void PaymentView::setupViews() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    addSubview(wkWebView_);
    addSubview(headerView_);
    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("requestDetails_payment_title")});
    headerView_->makeConstraints(
        [this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    wkWebView_->makeConstraints([this](ConstraintMaker& make) {
        // Hanging from the header's bottom edge, the web view follows any change in header height
        // and keeps a gap of 21 points.
        make.top().equalTo(headerView_->bottomAnchor()).offset(21);
        make.left().right().bottom().equalTo(safeAreaLayoutGuide());
    });
}
