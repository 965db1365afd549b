/*
 * Holds the views of the request card and exposes those that a controller fills or listens to,
 * while the stacks and page wrappers used for layout stay private. The view takes no model and
 * makes no decisions about visibility: whoever owns it sets texts, hides parts and connects the
 * tabs to the pages through the accessors.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoBaseView.h"
#include "App/AppLayers/Presentation/UIKit/Badges/StatusView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderButtons.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/SegmentContentView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"

// The request card: the header with the title, the status badge and the two tabs, over the tab shown.
class RequestInfoView : public uikit::UIView {
public:
    // Returns the card with its subviews, styles and constraints in place, but without request
    // data.
    static std::shared_ptr<RequestInfoView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleHeaderView() const { return lblTitleHeaderView_; }
    const std::shared_ptr<StatusView>& statusView() const { return statusView_; }
    const std::shared_ptr<HeaderButtonWithIcon>& btnOrderHistory() const { return btnOrderHistory_; }
    const std::shared_ptr<RequestInfoBaseView>& baseView() const { return baseView_; }
    const std::shared_ptr<RequestInfoOrdersView>& ordersView() const { return ordersView_; }
    const std::shared_ptr<TabSegmentView>& tabSegment() const { return tabSegment_; }
    // The pages under the header. A tab's index has to be sent to its input for the page to
    // change.
    const std::shared_ptr<SegmentContentView>& contentSegment() const { return contentSegment_; }

protected:
    explicit RequestInfoView(uikit::CGRect frame) : UIView(frame) {}
    void setupStyles();
    void setupViews();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<uikit::UIStackView> stvTitleContentContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> stvTitleContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UILabel> lblTitleHeaderView_ = uikit::UILabel::create();
    std::shared_ptr<StatusView> statusView_ = StatusView::create();
    std::shared_ptr<HeaderButtonWithIcon> btnOrderHistory_ = HeaderButtonWithIcon::create();
    std::shared_ptr<RequestInfoBaseView> baseView_ = RequestInfoBaseView::create();
    // Null until setupViews creates it around baseView_; it is this wrapper, not the view itself,
    // that becomes the page. The same holds for the orders wrapper below.
    std::shared_ptr<uikit::UIView> wrapAlignedBaseView_;
    std::shared_ptr<RequestInfoOrdersView> ordersView_ = RequestInfoOrdersView::create();
    std::shared_ptr<uikit::UIView> wrapAlignedOrderView_;
    std::shared_ptr<TabSegmentView> tabSegment_ = TabSegmentView::create();
    // Must stay declared after tabSegment_: members are initialised in the order of declaration,
    // and this one is built from the tabs.
    std::shared_ptr<SegmentContentView> contentSegment_ = SegmentContentView::create(tabSegment_);
};
