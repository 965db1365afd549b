/*
 * Lays out the saved set list as a table that fills the space above a fixed apply button, with a
 * header drawn over the table's top. The factory adds the subviews first, then styles them, then
 * ties them together with constraints, and keeps the header's top constraint so that the
 * controller can hand it to the header for scrolling.
 */
#include "App/AppLayers/Presentation/Modules/Main/ProductFilters/UserFilterList/UserFilterListView.h"

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/uikit/lists/UITableView.h"

using namespace uikit;

UserFilterListView::UserFilterListView(CGRect frame)
    : UIView(frame),
      headerView_(HeaderView::create()),
      tvFilterList_(UITableView::create()),
      btnApply_(CommonButton::create(CommonButton::Style::solidRed)) {}

std::shared_ptr<UserFilterListView> UserFilterListView::create(CGRect frame) {
    std::shared_ptr<UserFilterListView> view(new UserFilterListView(frame));
    // The table goes in first so that the header, added after it, is drawn above the rows that
    // scroll beneath it. All three need a superview before the constraints are made.
    view->addSubview(view->tvFilterList_);
    view->addSubview(view->headerView_);
    view->addSubview(view->btnApply_);
    view->setupAppearance();
    view->setupConstraints();
    return view;
}

void UserFilterListView::setupAppearance() {
    const auto& white = UIConfig::shared().colors.grayscale.white;
    setBackgroundColor(white);
    tvFilterList_->setBackgroundColor(white);
    tvFilterList_->setSeparatorStyle(UITableView::SeparatorStyle::none);
    // Rows size themselves from their content; 52 is only the starting estimate.
    tvFilterList_->setRowHeight(UITableView::automaticDimension);
    tvFilterList_->setEstimatedRowHeight(52);
    headerView_->setTitle(HeaderViewTitle{LocalizationService::localized("filter_list_title")});
    btnApply_->setTitle(LocalizationService::localized("filter_list_apply"), UIControl::State::normal);
}

void UserFilterListView::setupConstraints() {
    headerView_->makeConstraints([this](ConstraintMaker& make) {
        headerTop_ = make.top().equalToSuperview().constraint();
        make.left().right().equalTo(safeAreaLayoutGuide());
    });
    tvFilterList_->makeConstraints([this](ConstraintMaker& make) { make.top().left().right().equalTo(safeAreaLayoutGuide()); });
    // The button's fixed height and margins decide where the table ends: in a safe area 600 high,
    // the table stops at 600 - 12 - 40 - 12 = 536.
    btnApply_->makeConstraints([this](ConstraintMaker& make) {
        make.top().equalTo(tvFilterList_->bottomAnchor()).offset(12);
        make.left().right().equalTo(safeAreaLayoutGuide()).inset(20);
        make.height().equalTo(40);
        make.bottom().equalTo(safeAreaLayoutGuide()).inset(12);
    });
}
