#pragma once

#include <memory>

#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/views/UIView.h"

// A dimmed layer with a large spinner that covers a screen's content while work is under way. The view tree owns
// it: whoever shows or hides it finds it again among the subviews of the screen's root view.
class CustomActivityView : public uikit::UIView {
public:
    static constexpr uikit::TimeInterval fadeDuration = 0.3;

    static std::shared_ptr<CustomActivityView> create();

    const std::shared_ptr<uikit::UIActivityIndicatorView>& aivLoading() const { return aivLoading_; }

    // Covers `view` down to its bottom edge from its top, or from the bottom of the first header among its direct
    // subviews, fading in.
    virtual void show(uikit::UIView& view);
    // Fades out, then leaves its superview.
    virtual void hide();
    // Whether a fade-out runs that ends with the removal.
    bool isHiding() const { return hiding_; }
    // Shown again while it fades out: the removal is called off and it fades back in, so work never runs
    // without its overlay.
    void cancelHide();

protected:
    CustomActivityView();

private:
    void fade(uikit::CGFloat alpha, std::function<void(bool)> completion = {});

    std::shared_ptr<uikit::UIActivityIndicatorView> aivLoading_;
    bool hiding_ = false;
};
