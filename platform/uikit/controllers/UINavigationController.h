#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/RunLoop.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/views/UIView.h"
#include "platform/uikit/controllers/UIViewController.h"

namespace uikit {

class UINavigationController;

// The bar above a navigation stack; it shows the top controller's navigation item.
class UINavigationBar : public UIView {
public:
    static constexpr CGFloat height = 44;
    static std::shared_ptr<UINavigationBar> create() { return std::shared_ptr<UINavigationBar>(new UINavigationBar()); }

    // The top controller's title in the middle, its bar buttons at the sides, and the back button (a chevron
    // and the previous controller's back title) when there is one to go back to.
    void draw(CGContext& context, CGRect rect) const override;

protected:
    UINavigationBar() : UIView(CGRect{0, 0, 0, height}) {}

private:
    friend class UINavigationController;
    // The stack whose items the bar shows.
    std::weak_ptr<UINavigationController> navigationController_;
};

// A stack of controllers of which the top one shows. Pushing and popping tell the old and new top that
// their views disappear and appear (when the stack itself is on screen), and let a popped controller go.
class UINavigationController : public UIViewController, public UIGestureRecognizerDelegate {
public:
    static std::shared_ptr<UINavigationController> create() {
        return std::shared_ptr<UINavigationController>(new UINavigationController());
    }

    // A navigation controller with `root` as its whole stack.
    static std::shared_ptr<UINavigationController> withRoot(const std::shared_ptr<UIViewController>& root);
    ~UINavigationController() override;

    const std::vector<std::shared_ptr<UIViewController>>& viewControllers() const { return stack_; }
    std::shared_ptr<UIViewController> topViewController() const { return stack_.empty() ? nullptr : stack_.back(); }
    // The top controller, or what it presents.
    std::shared_ptr<UIViewController> visibleViewController() const;

    // Pushing a controller that is already on the stack stops the program, as on the platform.
    void pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated);
    // The popped controller; none when only the root is left.
    std::shared_ptr<UIViewController> popViewController(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToRootViewController(bool animated);
    std::vector<std::shared_ptr<UIViewController>> popToViewController(const std::shared_ptr<UIViewController>& controller,
                                                                       bool animated);
    void setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated);

    const std::shared_ptr<UINavigationBar>& navigationBar() const { return navigationBar_; }
    bool isNavigationBarHidden() const { return navigationBar_->isHidden(); }
    void setNavigationBarHidden(bool hidden, bool animated);
    // The edge swipe that pops the top controller. It begins only with more than one controller on the
    // stack, while it is enabled and its delegate (if any) agrees.
    const std::shared_ptr<UIPanGestureRecognizer>& interactivePopGestureRecognizer() const { return popGesture_; }
    // The back swipe starts only from the screen's left edge, with a screen to go back to, so that swipes and
    // drags elsewhere reach the views of the stack.
    bool gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) override;
    static constexpr CGFloat backSwipeEdgeWidth = 20;

    void loadView() override;

protected:
    UINavigationController();

    std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const override;

private:
    // Shows `to` in place of `from`, with the appearance calls when this stack is on screen. A pushed view
    // slides in above the old top; on the way back, the old top slides off the view it uncovers.
    void transition(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to,
                    bool animated, bool push, std::vector<std::shared_ptr<UIViewController>> leaving);
    void finishTransition();
    void stackDidChange();
    void popGestureChanged(UIGestureRecognizer& recognizer);

    std::vector<std::shared_ptr<UIViewController>> stack_;
    std::shared_ptr<UINavigationBar> navigationBar_;
    std::shared_ptr<UIPanGestureRecognizer> popGesture_;
    // The end of a running animated transition; finished early when another one starts.
    std::function<void()> pendingFinish_;
    platform::TimerHandle pendingTimer_;
    // Held while an animated transition runs on screen: touches land on nothing meanwhile.
    std::shared_ptr<void> ignoringTouches_;
};

}  // namespace uikit
