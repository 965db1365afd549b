/*
 * Owns the controls of the screen and hands them out through const getters, so the controller can
 * bind data and taps to them but cannot swap them for others. Most controls are made by their
 * member initialisers; the contract strip and the header's top constraint start empty and have to
 * be filled while the view is built. The controller uses both without a check as soon as its view
 * loads, so a view must not be handed out before they are set.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/lists/UITableView.h"

// A level of the category tree: the header with the contract strip and the search button over the rows, and
// the filter button in a bar at the bottom.
class SubCategoriesView : public uikit::UIView {
public:
    static std::shared_ptr<SubCategoriesView> create(uikit::CGRect frame = {0, 0, 320, 480});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<ContractInfoView>& contractInfo() const { return contractInfo_; }
    const std::shared_ptr<uikit::UITableView>& tvItems() const { return tvItems_; }
    // Empty until the constraints are made. The controller dereferences it to tie the header to
    // the table's scrolling.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<CommonButton>& btnFilter() const { return btnFilter_; }
    const std::shared_ptr<uikit::UIView>& bottomContainer() const { return bottomContainer_; }
    const std::shared_ptr<HeaderButtonWithIcon>& btnSearch() const { return btnSearch_; }

protected:
    explicit SubCategoriesView(uikit::CGRect frame);
    void configureViews();
    void addSubviews();
    void makeConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    // Has no initialiser, unlike its neighbours, so it is null until the view's construction
    // assigns it.
    std::shared_ptr<ContractInfoView> contractInfo_;
    std::shared_ptr<uikit::UITableView> tvItems_ = uikit::UITableView::create();
    std::optional<uikit::Constraint> headerTop_;
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    std::shared_ptr<CommonButton> btnFilter_ = CommonButton::create(CommonButton::Style::solidBlue);
    std::shared_ptr<uikit::UIView> bottomContainer_ = uikit::UIView::create();
    std::shared_ptr<HeaderButtonWithIcon> btnSearch_ = HeaderButtonWithIcon::create();
};
