#pragma once

#include <memory>

#include "platform/uikit/controls/UIActivityIndicatorView.h"

// The spinner under a paged list while its next page loads. The list screen starts the spinner and shows or
// hides the view.
class FooterActivityView : public uikit::UIView {
public:
    static std::shared_ptr<FooterActivityView> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UIActivityIndicatorView>& activityView() const { return activityView_; }

protected:
    explicit FooterActivityView(uikit::CGRect frame) : UIView(frame) {}

private:
    std::shared_ptr<uikit::UIActivityIndicatorView> activityView_ = uikit::UIActivityIndicatorView::create();
};
