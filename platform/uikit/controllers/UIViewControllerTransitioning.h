#pragma once

#include <memory>

#include "platform/uikit/animation/UIViewAnimation.h"

namespace uikit {

class UIView;
class UIViewController;

// What a custom presentation or dismissal animation works with.
class UIViewControllerContextTransitioning {
public:
    enum class Key { from, to };

    virtual ~UIViewControllerContextTransitioning() = default;
    // The view the presentation happens in; the animation adds the view it shows to it.
    virtual std::shared_ptr<UIView> containerView() const = 0;
    // The view of the controller that appears (to) or goes away (from); none where it takes no part.
    virtual std::shared_ptr<UIView> view(Key key) const = 0;
    virtual std::shared_ptr<UIViewController> viewController(Key key) const = 0;
    virtual bool transitionWasCancelled() const = 0;
    // The animation calls this once when it is done; the presentation or dismissal then completes.
    virtual void completeTransition(bool didComplete) = 0;
};

class UIViewControllerAnimatedTransitioning {
public:
    virtual ~UIViewControllerAnimatedTransitioning() = default;
    virtual TimeInterval transitionDuration(const UIViewControllerContextTransitioning* context) const = 0;
    virtual void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) = 0;
};

// Gives the animations of a controller's presentation and dismissal; none means the standard ones.
class UIViewControllerTransitioningDelegate {
public:
    virtual ~UIViewControllerTransitioningDelegate() = default;
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(
        UIViewController& /*presented*/, UIViewController& /*presenting*/, UIViewController& /*source*/) {
        return nullptr;
    }
    virtual std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(
        UIViewController& /*dismissed*/) {
        return nullptr;
    }
};

}  // namespace uikit
