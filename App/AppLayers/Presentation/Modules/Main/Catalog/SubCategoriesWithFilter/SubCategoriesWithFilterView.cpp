/*
 * Builds the view in a fixed order: the controls are configured, added as subviews and then
 * constrained, because the constraints refer to the superview and to other subviews. The last step
 * also stores the header's top constraint, which the controller needs.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategoriesWithFilter/SubCategoriesWithFilterView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Shell/Config/UIConfig.h"

using uikit::ConstraintMaker;

std::shared_ptr<SubCategoriesWithFilterView> SubCategoriesWithFilterView::create(uikit::CGRect frame) {
    std::shared_ptr<SubCategoriesWithFilterView> view(new SubCategoriesWithFilterView(frame));
    view->configureViews();
    // Added before the header so that it lies beneath it; both start at the top and the rows
    // scroll under the header.
    view->addSubview(view->tvItems_);
    view->addSubview(view->headerView_);
    view->addSubview(view->aivLoading_);
    view->makeConstraints();
    return view;
}

void SubCategoriesWithFilterView::configureViews() {
    setBackgroundColor(UIConfig::shared().colors.grayscale.white);
    tvItems_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    // Leaves 20 points free below the last row.
    tvItems_->setContentInset({0, 0, 20, 0});
    const auto title = LocalizationService::localized("filter_subcategoriesWithFilter_btnResetResult_title");
    btnHeaderReset_->setTitle(title);
    btnHeaderReset_->btnAction()->setTitle(title, uikit::UIControl::State::normal);
    headerView_->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{btnHeaderReset_});
}

void SubCategoriesWithFilterView::makeConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // Kept so that the header can be moved as the table scrolls.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    tvItems_->makeConstraints([this](ConstraintMaker& make) { make.edges().equalTo(safeAreaLayoutGuide()); });
    // Centred on the table, so it follows the rows' area and not the full view.
    aivLoading_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(tvItems_); });
}
