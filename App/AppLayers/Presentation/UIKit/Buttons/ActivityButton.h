#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/PressFade.h"
#include "platform/rx/Binder.h"
#include "platform/uikit/controls/UIActivityIndicatorView.h"
#include "platform/uikit/controls/UIButton.h"

// A button with a spinner of its own. While it loads, the spinner replaces the title, and neither the button
// nor the part of the screen it names (`internalView`) takes touches. Every touch fades it briefly.
class ActivityButton : public uikit::UIButton {
public:
    static constexpr double loadingFadeDuration = 0.3;

    static std::shared_ptr<ActivityButton> create(uikit::CGRect frame = {});

    const std::shared_ptr<uikit::UIActivityIndicatorView>& indicator() const { return indicator_; }
    // Usually the screen's scroll view or root view. Held weakly: it is the button's own ancestor.
    std::shared_ptr<uikit::UIView> internalView() const { return internalView_.lock(); }
    void setInternalView(const std::shared_ptr<uikit::UIView>& view) { internalView_ = view; }

    // Ends editing anywhere in the window, locks the button and `internalView`, and shows the spinner.
    virtual void startLoading();
    // Unlocks both and shows the title again.
    virtual void stopLoading();
    // A fixed height; screens use 40 and 48.
    void setHeight(uikit::CGFloat height);

    // true starts loading, false stops it; main thread.
    rx::Binder<bool> activityBinding();

    void touchesBegan(const uikit::UITouches& touches) override;
    void touchesEnded(const uikit::UITouches& touches) override;
    void touchesCancelled(const uikit::UITouches& touches) override;

protected:
    explicit ActivityButton(uikit::CGRect frame);
    // Places the spinner; every create() runs it once the button is owned.
    void setupIndicator();
    // The alpha the button rests at, which a press fade returns to.
    void setRestingAlpha(uikit::CGFloat alpha) { pressFade_.setRestingAlpha(*this, alpha); }

private:
    std::shared_ptr<uikit::UIActivityIndicatorView> indicator_;
    std::weak_ptr<uikit::UIView> internalView_;
    PressFade pressFade_;
};
