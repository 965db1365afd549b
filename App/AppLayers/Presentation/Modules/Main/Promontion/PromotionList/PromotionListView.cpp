/*
 * Assembles the list screen's view from the table, the header and two loading indicators. Styles
 * come first, then the subviews, then the constraints that tie them to the parent and to each
 * other.
 */
#include "App/AppLayers/Presentation/Modules/Main/Promontion/PromotionList/PromotionListView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

using uikit::ConstraintMaker;

std::shared_ptr<PromotionListView> PromotionListView::create(uikit::CGRect frame) {
    std::shared_ptr<PromotionListView> view(
        new PromotionListView(frame, ContractInfoView::create(DependencyProvider::shared().container())));
    view->setupStyles();
    // The table goes in first so that the header and both indicators lie above it.
    view->addSubview(view->tvPromotionList_);
    view->addSubview(view->headerView_);
    view->addSubview(view->aivLoading_);
    view->addSubview(view->footerActivityView_);
    view->setupConstraints();
    return view;
}

void PromotionListView::setupStyles() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("promotion_PromotionList_title")});
    // The banner is placed through the header, which is why create() does not add it as a subview.
    headerView_->setTopContent(contractView_);
    tvPromotionList_->setTableFooterView(uikit::UIView::create());
    tvPromotionList_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    // Rows take their height from their content, so it is unknown until a cell is laid out.
    tvPromotionList_->setRowHeight(uikit::UITableView::automaticDimension);
    tvPromotionList_->setContentInset({20, 0, 20, 0});
    tvPromotionList_->setRefreshControl(refreshControl_);
}

void PromotionListView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // Kept so that the controller can hand it to the header's scroll observer.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    // The table fills the whole safe area instead of starting below the header, so the two overlap
    // at the top.
    tvPromotionList_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    aivLoading_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(tvPromotionList_); });
    footerActivityView_->makeConstraints([this](ConstraintMaker& make) {
        // The indicator covers the bottom 45 points of the table and is not one of its rows.
        make.left().right().bottom().equalTo(tvPromotionList_);
        make.height().equalTo(45);
    });
}
