/*
 * Declares a view that owns its controls and lends them out through const accessors, so a
 * controller can bind to them but cannot replace them. The controls are created with the object,
 * before the two setup hooks arrange them.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "platform/uikit/lists/UIScrollView.h"

// The applicant list's root view: the header with the back button only, the scrolling radio list and the apply
// button under it.
class RequestFilterListView : public uikit::UIView {
public:
    // Runs the setup hooks after construction; the protected constructor alone would leave an
    // empty view with no layout.
    static std::shared_ptr<RequestFilterListView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<RadioGroupView>& rbStatusRequest() const { return rbStatusRequest_; }
    const std::shared_ptr<CommonButton>& btnApply() const { return btnApply_; }
    const std::shared_ptr<uikit::UIScrollView>& svContainer() const { return svContainer_; }

protected:
    explicit RequestFilterListView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    // Has a wrapper view as its direct parent, which setupConstraints() reaches through
    // superview().
    std::shared_ptr<RadioGroupView> rbStatusRequest_ = RadioGroupView::create();
    std::shared_ptr<CommonButton> btnApply_ = CommonButton::create(CommonButton::Style::solidRed);
    std::shared_ptr<uikit::UIScrollView> svContainer_ = uikit::UIScrollView::create();
    // Spans the scroll view's edges, so its height sets how far the list scrolls.
    std::shared_ptr<uikit::UIView> contentView_ = uikit::UIView::create();
};
