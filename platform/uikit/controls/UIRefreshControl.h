#pragma once

#include "platform/uikit/controls/SpinnerTurns.h"
#include "platform/uikit/controls/UIControl.h"

namespace uikit {

// The spinner above a scroll view's content. Pulling the content down far enough starts it and sends value
// changed; the owner stops it with endRefreshing when the reload is done.
class UIRefreshControl : public UIControl {
public:
    static std::shared_ptr<UIRefreshControl> create() {
        return std::shared_ptr<UIRefreshControl>(new UIRefreshControl());
    }

    bool isRefreshing() const { return refreshing_; }
    // Starts the spinner without sending value changed, as when the program starts a reload itself.
    void beginRefreshing();
    void endRefreshing();
    // What a pull that passes the threshold does: starts the spinner and sends value changed once.
    void pullTriggered();

    // A spinner in the middle: turning while refreshing (on from here once it shows again after it was
    // hidden), else showing as many spokes as the pull has come towards the trigger distance.
    void draw(CGContext& context, CGRect rect) const override;

    // How far past the top of the content a pull must go to trigger.
    static constexpr CGFloat triggerDistance = 80;

protected:
    UIRefreshControl() : UIControl(CGRect{0, 0, 0, 60}) {}

    void didMoveToWindow() override;

private:
    bool refreshing_ = false;
    mutable SpinnerTurns turns_{*this};
};

}  // namespace uikit
