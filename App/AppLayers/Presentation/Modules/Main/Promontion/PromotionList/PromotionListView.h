/*
 * Owns the subviews of the promotion list and hands them to the controller, which binds data and
 * events to them. The view itself only styles and lays them out. It is obtained from create(),
 * which finishes the set-up that the constructor leaves undone.
 */
#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Views/ContractInfoView/ContractInfoView.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/lists/UITableView.h"

// The promotion list: the header with the contract banner and the title over a table of promotion cards, a
// spinner while the first page loads and a footer spinner for further pages.
class PromotionListView final : public uikit::UIView {
public:
    // The banner takes the global settings from the shared container.
    static std::shared_ptr<PromotionListView> create(uikit::CGRect frame = {0, 0, 320, 480});

    // The getters are const, but the views they return can be changed; the controller binds and
    // configures them this way.
    const std::shared_ptr<ContractInfoView>& contractView() const { return contractView_; }
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UITableView>& tvPromotionList() const { return tvPromotionList_; }
    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }
    const std::shared_ptr<FooterActivityView>& footerActivityView() const { return footerActivityView_; }
    // Empty until setupConstraints has run, so a view from create() has it set.
    const std::optional<uikit::Constraint>& headerTop() const { return headerTop_; }
    const std::shared_ptr<uikit::UIRefreshControl>& refreshControl() const { return refreshControl_; }

protected:
    // Stores the banner and nothing more: subviews, styles and constraints are added by create()
    // once the object exists.
    PromotionListView(uikit::CGRect frame, std::shared_ptr<ContractInfoView> contractView)
        : UIView(frame), contractView_(std::move(contractView)) {}

private:
    void setupStyles();
    void setupConstraints();

    // Passed in, unlike the other subviews, because building it takes the container.
    std::shared_ptr<ContractInfoView> contractView_;
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UITableView> tvPromotionList_ = uikit::UITableView::create();
    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_ =
        uikit::UIActivityIndicatorView::create(uikit::UIActivityIndicatorView::Style::gray);
    std::shared_ptr<FooterActivityView> footerActivityView_ = FooterActivityView::create();
    std::optional<uikit::Constraint> headerTop_;
    // Attached to the table in setupStyles; the controller listens to it and ends its animation.
    std::shared_ptr<uikit::UIRefreshControl> refreshControl_ = uikit::UIRefreshControl::create();
};
