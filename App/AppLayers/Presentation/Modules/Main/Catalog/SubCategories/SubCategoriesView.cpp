/*
 * Builds the screen for one level of the category tree: a list under an overlaid header, a loading
 * indicator and a bottom bar with the filter button. `create()` sets the looks, then adds the
 * subviews, then the constraints, which need the views in one hierarchy.
 */
#include "App/AppLayers/Presentation/Modules/Main/Catalog/SubCategories/SubCategoriesView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "App/Shell/DI/DependencyProvider.h"

using uikit::ConstraintMaker;

SubCategoriesView::SubCategoriesView(uikit::CGRect frame)
    : UIView(frame), contractInfo_(ContractInfoView::create(DependencyProvider::shared().container())) {}

std::shared_ptr<SubCategoriesView> SubCategoriesView::create(uikit::CGRect frame) {
    std::shared_ptr<SubCategoriesView> view(new SubCategoriesView(frame));
    view->configureViews();
    view->addSubviews();
    view->makeConstraints();
    return view;
}

void SubCategoriesView::configureViews() {
    const auto& look = UIConfig::shared();
    setBackgroundColor(look.colors.grayscale.white);
    tvItems_->setSeparatorStyle(uikit::UITableView::SeparatorStyle::none);
    // Leaves 20 points free below the last row.
    tvItems_->setContentInset({0, 0, 20, 0});
    headerView_->setTopContent(contractInfo_);
    headerView_->setRightButtons(std::vector<std::shared_ptr<HeaderButton>>{btnSearch_});
    bottomContainer_->setBackgroundColor(look.colors.grayscale.white);
    auto& shadow = bottomContainer_->layer();
    shadow.setShadowColor(uikit::UIColor::black().withAlphaComponent(0.25));
    // The negative height throws the shadow upwards, onto the list above the bar.
    shadow.setShadowOffset({0, -4});
    shadow.setShadowRadius(4);
    shadow.setShadowOpacity(0.2);
    btnFilter_->setTitle(LocalizationService::localized("catalog_subcategories_btnFilter_title"),
                         uikit::UIControl::State::normal);
    btnSearch_->setIcon(R::image::icn_reaserch().image());
}

// Later siblings are drawn over earlier ones, so the list must come first: the header overlaps it,
// and the bar's shadow falls on it.
void SubCategoriesView::addSubviews() {
    addSubview(tvItems_);
    addSubview(headerView_);
    addSubview(aivLoading_);
    addSubview(bottomContainer_);
    bottomContainer_->addSubview(btnFilter_);
}

void SubCategoriesView::makeConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        // Measured from the view's own top, not the safe area, and kept in `headerTop_` so that
        // this one constraint can be reached later.
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    // The list starts at the safe area's top, not below the header, and gets no bottom edge here;
    // the bar's constraints supply it.
    tvItems_->makeConstraints([this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    aivLoading_->makeConstraints([this](ConstraintMaker& make) { make.center().equalTo(tvItems_); });
    bottomContainer_->makeConstraints([this](ConstraintMaker& make) {
        // Ties the list's bottom to the bar, so the list takes the height the bar leaves.
        make.top().equalTo(tvItems_->bottomAnchor());
        make.bottom().left().right().equalTo(safeAreaLayoutGuide());
    });
    // The button gives the bar its height: 40 points plus 12 above and 12 below make 64.
    btnFilter_->makeConstraints([](ConstraintMaker& make) {
        make.height().equalTo(40);
        make.top().bottom().equalToSuperview().inset(12);
        make.left().right().equalToSuperview().inset(20);
    });
}
