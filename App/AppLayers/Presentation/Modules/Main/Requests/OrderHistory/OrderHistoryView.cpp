/*
 * Builds the order history's view tree and its layout: a scroll view around a vertical stack, with
 * the header on top. The stack starts empty and the controller fills it later. Layout also yields
 * the header's top constraint, which the controller needs before it can link the header to the
 * scrolling.
 */
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"

using uikit::ConstraintMaker;

std::shared_ptr<OrderHistoryView> OrderHistoryView::create(uikit::CGRect frame) {
    std::shared_ptr<OrderHistoryView> view(new OrderHistoryView(frame));
    view->setupViews();
    return view;
}

void OrderHistoryView::setupViews() {
    stvContent_->setAxis(uikit::UILayoutAxis::vertical);
    stvContent_->setAlignment(uikit::UIStackView::Alignment::fill);
    stvContent_->setDistribution(uikit::UIStackView::Distribution::fill);
    stvContent_->setSpacing(20);
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("historyOrder_title")});
    // The header is added after the scroll view, so it is drawn over the blocks that scroll
    // beneath it.
    addSubview(svContent_);
    addSubview(headerView_);
    svContent_->addSubview(stvContent_);
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    svContent_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    stvContent_->makeConstraints([this](ConstraintMaker& make) {
        make.edges().equalToSuperview();
        // The edges only set the scrollable area; tying the width to the scroll view leaves
        // vertical scrolling alone.
        make.width().equalTo(svContent_);
    });
}
