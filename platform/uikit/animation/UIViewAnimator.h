#pragma once

#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/uikit/animation/UIViewAnimation.h"

namespace uikit {

// Keeps the running view animations: which view properties each one animates, the values they started from,
// and when it completes. Internal to the toolkit; the public face is UIView::animate, UIView::presentation and
// UIView::runningAnimations.
class UIViewAnimator {
public:
    static UIViewAnimator& shared();

    void run(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
             const std::function<void()>& animations, std::function<void(bool)> completion);
    void runWithoutAnimation(const std::function<void()>& actions);
    // A property of `view` is about to change: inside an animation block the change is animated from what
    // shows now; outside one it shows at once.
    void record(const std::shared_ptr<UIView>& view, AnimatableProperty property);
    std::vector<UIViewAnimation> running() const;

    UIViewPresentation presentation(const UIView& view) const;
    // Whether what `view` shows is still moving between values.
    bool isAnimating(const UIView& view) const;
    // Whether any view is still moving: a display keeps drawing frames while it is.
    bool hasMovingViews() const;
    void viewDestroyed(const UIView& view) { moving_.erase(&view); }

private:
    struct Running {
        UIViewAnimation animation;
        std::function<void(bool)> completion;
        // The values shown when the block began, per animated target (same order as the targets).
        std::vector<UIViewPresentation> from;
        bool ended = false;
    };
    // One property of one view in flight.
    struct Motion {
        AnimatableProperty property;
        UIViewPresentation from;
        std::weak_ptr<Running> owner;
    };

    static void interrupt(const std::shared_ptr<Running>& running);
    static void complete(const std::shared_ptr<Running>& running, bool finished);
    static void end(const std::shared_ptr<Running>& running);
    void prune();
    // How far (0…1, along its curve) the animation owning `motion` has come; none once it is over.
    std::optional<CGFloat> progress(const Motion& motion) const;
    void stopMotion(const UIView& view, AnimatableProperty property);

    std::vector<std::shared_ptr<Running>> open_;
    std::vector<std::weak_ptr<Running>> running_;
    std::unordered_map<const UIView*, std::vector<Motion>> moving_;
};

}  // namespace uikit
