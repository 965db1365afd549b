/*
 * Builds the applicant list's view tree and lays it out from top to bottom: header, scrolling
 * radio list, apply button. The factory constructs the view, then adds the subviews, then sets the
 * constraints, and that order matters because the constraints refer to superviews that exist only
 * once the tree is built.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Common/Extensions/ViewHelpers.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/layout/ConstraintMaker.h"

using uikit::ConstraintMaker;

std::shared_ptr<RequestFilterListView> RequestFilterListView::create(uikit::CGRect frame) {
    std::shared_ptr<RequestFilterListView> view(new RequestFilterListView(frame));
    view->setupViews();
    view->setupConstraints();
    return view;
}

void RequestFilterListView::setupViews() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    btnApply_->setTitle(LocalizationService::localized("filter_filterView_buttonApply_title"), uikit::UIControl::State::normal);
    addSubview(headerView_);
    addSubview(svContainer_);
    addSubview(btnApply_);
    svContainer_->addSubview(contentView_);
    // The radio list sits in a padding wrapper, 20 points in from the top and sides, so its
    // superview is the wrapper and not contentView_.
    contentView_->addSubview(wrapped(*rbStatusRequest_, uikit::UIEdgeInsets{20, 20, 0, 20}));
}

void RequestFilterListView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    svContainer_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(headerView_->bottomAnchor());
        make.left().right().equalToSuperview();
        // The scroll area ends 20 points above the button, so a long list scrolls instead of
        // running under it.
        make.bottom().equalTo(btnApply_->topAnchor()).offset(-20);
    });
    contentView_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // Matching the scroll view's width leaves only the height to the rows, which keeps the
        // scrolling vertical.
        make.width().equalTo(svContainer_);
    });
    rbStatusRequest_->superview()->makeConstraints([](ConstraintMaker& make) { make.edges().equalToSuperview(); });
    btnApply_->makeConstraints([this](ConstraintMaker& make) {
        make.left().right().equalToSuperview().inset(20);
        make.height().equalTo(40);
        make.bottom().equalTo(safeAreaLayoutGuide()).offset(-20);
    });
}
