#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/uikit/UIViewAnimation.h"

namespace uikit {

// Keeps the running view animations: which view properties each one animates and when it completes. Internal
// to the toolkit; the public face is UIView::animate and UIView::runningAnimations.
class UIViewAnimator {
public:
    static UIViewAnimator& shared();

    void run(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
             const std::function<void()>& animations, std::function<void(bool)> completion);
    void runWithoutAnimation(const std::function<void()>& actions);
    // A property of `view` changed; inside an animation block the change is animated.
    void record(const std::shared_ptr<UIView>& view, AnimatableProperty property);
    std::vector<UIViewAnimation> running() const;

private:
    struct Running {
        UIViewAnimation animation;
        std::function<void(bool)> completion;
        platform::TimerHandle timer;
        bool ended = false;
    };

    static void interrupt(const std::shared_ptr<Running>& running);
    static void finish(const std::shared_ptr<Running>& running, bool finished);
    void prune();

    std::vector<std::shared_ptr<Running>> open_;
    std::vector<std::weak_ptr<Running>> running_;
};

}  // namespace uikit
