/*
 * Keeps a stack of controllers and swaps the visible view when its top changes. Push, pop and
 * replace edit the stack first and then hand the old and new top to `transition`, which updates
 * containment, places the views and starts the appearance calls. `finishTransition` closes what
 * `transition` opened, at once or when a timer fires. While the stack's own view is not loaded, no
 * view is placed; `loadView` later puts the current top in.
 */
#include "platform/uikit/controllers/UINavigationController.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Fatal.h"
#include "platform/uikit/controllers/BarDrawing.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/controllers/UITabBarController.h"

namespace uikit {

UINavigationController::UINavigationController()
    : navigationBar_(UINavigationBar::create()), popGesture_(UIPanGestureRecognizer::create()) {}

std::shared_ptr<UINavigationController> UINavigationController::withRoot(const std::shared_ptr<UIViewController>& root) {
    auto navigation = UINavigationController::create();
    navigation->setViewControllers({root}, false);
    return navigation;
}

UINavigationController::~UINavigationController() {
    pendingTimer_.cancel();
}

std::shared_ptr<UIViewController> UINavigationController::visibleViewController() const {
    const auto top = topViewController();
    if (!top) return nullptr;
    const auto presented = top->presentedViewController();
    return presented ? presented : top;
}

// The stack may have been filled before this runs, so the current top is placed here, at index 0
// to lie beneath the bar. The gesture handlers hold the controller weakly, since it owns the
// recognizers and a strong reference would keep it alive for ever.
void UINavigationController::loadView() {
    auto root = UIView::create(UIScreen::main().bounds());
    navigationBar_->setFrame({0, 0, root->bounds().width(), UINavigationBar::height});
    root->addSubview(navigationBar_);
    navigationBar_->navigationController_ = sharedAs<UINavigationController>();
    std::weak_ptr<UINavigationController> weakSelf = sharedAs<UINavigationController>();
    popGesture_->addTarget([weakSelf](UIGestureRecognizer& recognizer) {
        if (const auto self = weakSelf.lock()) self->popGestureChanged(recognizer);
    });
    popGesture_->setDelegate(sharedAs<UINavigationController>());
    root->addGestureRecognizer(popGesture_);
    // The bar's back button.
    const auto backTap = UITapGestureRecognizer::create();
    backTap->addTarget([weakSelf](UIGestureRecognizer& recognizer) {
        const auto self = weakSelf.lock();
        if (!self || recognizer.state() != UIGestureRecognizer::recognized) return;
        const auto& bar = *self->navigationBar_;
        // The recognizer covers the whole bar, so the area is worked out at each tap from the
        // stack as it is then; taps outside it do nothing.
        const auto back = bars::backButtonArea(*self, bar.bounds());
        if (back && back->contains(recognizer.location(&bar))) self->popViewController(true);
    });
    navigationBar_->addGestureRecognizer(backTap);
    setView(root);
    if (const auto top = topViewController()) {
        top->view()->setFrame(root->bounds());
        root->insertSubview(top->view(), 0);
    }
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::childrenForAppearance() const {
    if (const auto top = topViewController()) return {top};
    return {};
}

void UINavigationController::pushViewController(const std::shared_ptr<UIViewController>& controller, bool animated) {
    if (std::find(stack_.begin(), stack_.end(), controller) != stack_.end())
        platform::fatal("Pushing the same view controller instance more than once is not supported");
    const auto from = topViewController();
    addChild(controller);
    stack_.push_back(controller);
    transition(from, controller, animated, true, {});
}

std::shared_ptr<UIViewController> UINavigationController::popViewController(bool animated) {
    if (stack_.size() <= 1) return nullptr;
    // This reference keeps the controller alive once it is off the stack; by the time of the
    // transition the top is already the one uncovered.
    auto popped = stack_.back();
    stack_.pop_back();
    transition(popped, topViewController(), animated, false, {popped});
    return popped;
}

std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToRootViewController(bool animated) {
    if (stack_.empty()) return {};
    return popToViewController(stack_.front(), animated);
}

// Popping [A, B, C, D] to B returns C and D in stack order, with a single transition from D to B
// in which C's view is not touched. A controller that is already on top or not on the stack
// changes nothing and gives an empty list.
std::vector<std::shared_ptr<UIViewController>> UINavigationController::popToViewController(
    const std::shared_ptr<UIViewController>& controller, bool animated) {
    const auto found = std::find(stack_.begin(), stack_.end(), controller);
    if (found == stack_.end() || found + 1 == stack_.end()) return {};
    const auto from = topViewController();
    std::vector<std::shared_ptr<UIViewController>> popped(found + 1, stack_.end());
    stack_.erase(found + 1, stack_.end());
    transition(from, controller, animated, false, popped);
    return popped;
}

void UINavigationController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool animated) {
    const auto from = topViewController();
    std::vector<std::shared_ptr<UIViewController>> leaving;
    for (const auto& old : stack_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) leaving.push_back(old);
    // A new top arrives as a push; a top that was already on the stack is uncovered as by a pop.
    const bool push = controllers.empty() || std::find(stack_.begin(), stack_.end(), controllers.back()) == stack_.end();
    // `leaving` and `push` compare with the old stack, so they must be settled before it is
    // replaced. From [A, B, C] to [A, D], B and C leave and D is pushed; to [A, B], C leaves and B
    // is uncovered.
    stack_ = std::move(controllers);
    for (const auto& controller : stack_) addChild(controller);
    transition(from, topViewController(), animated, push, std::move(leaving));
}

void UINavigationController::setNavigationBarHidden(bool hidden, bool) { navigationBar_->setHidden(hidden); }

void UINavigationController::transition(const std::shared_ptr<UIViewController>& from,
                                        const std::shared_ptr<UIViewController>& to, bool animated, bool push,
                                        std::vector<std::shared_ptr<UIViewController>> leaving) {
    // Closes a running transition first; otherwise its `pendingFinish_` would be overwritten,
    // leaving the old view in place and its appearance calls without an end.
    finishTransition();
    // Controllers that left the stack leave the containment now; the transition keeps them until it ends.
    for (const auto& gone : leaving) gone->removeFromParent();
    stackDidChange();
    const bool changes = from != to;
    // Kept for the end as well, so the appearance calls begun here are ended even if the stack
    // leaves the screen meanwhile.
    const bool onScreen = appearance() == Appearance::appeared || appearance() == Appearance::appearing;
    if (changes && to && isViewLoaded()) {
        const auto toView = to->view();
        toView->setFrame(view()->bounds());
        const auto fromView = from && from->isViewLoaded() ? from->view() : nullptr;
        // The old top lies beneath the bar, so a view put next to it does too; with no old view in
        // place, the bar itself is the reference.
        if (fromView && fromView->superview() == view())
            push ? view()->insertSubviewAbove(toView, fromView) : view()->insertSubviewBelow(toView, fromView);
        else
            view()->insertSubviewBelow(toView, navigationBar_);
    }
    if (changes && onScreen) {
        if (from) from->beginAppearanceTransition(false, animated);
        if (to) to->beginAppearanceTransition(true, animated);
    }
    pendingFinish_ = [from, to, changes, onScreen, leaving = std::move(leaving)] {
        if (!changes) return;
        if (from && from->isViewLoaded() && to != from) from->view()->removeFromSuperview();
        if (onScreen) {
            if (from) from->endAppearanceTransition();
            if (to) to->endAppearanceTransition();
        }
    };
    // Without animation the end comes before this returns: the old view is out and the appearance
    // calls are complete.
    if (!animated || !changes) {
        finishTransition();
        return;
    }
    if (onScreen) ignoringTouches_ = UIApplication::shared().beginIgnoringInteractionEvents();
    std::weak_ptr<UINavigationController> weakSelf = sharedAs<UINavigationController>();
    pendingTimer_ = platform::RunLoop::main().postAfter(
        std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(navigationTransitionDuration)),
        [weakSelf] {
            if (const auto self = weakSelf.lock()) self->finishTransition();
        });
}

// Cancelling the timer keeps it from cutting short a later transition. The closure is taken out
// before it runs, so an appearance callback that pushes or pops cannot run it twice. With nothing
// pending there is nothing to finish.
void UINavigationController::finishTransition() {
    pendingTimer_.cancel();
    ignoringTouches_.reset();
    if (const auto finish = std::exchange(pendingFinish_, {})) finish();
}

void UINavigationController::stackDidChange() {
    if (const auto tabs = tabBarController()) tabs->updateTabBarVisibility();
}

// Limits only the pop swipe; a start at x = 20 still counts as the edge, 21 does not.
bool UINavigationController::gestureRecognizerShouldBegin(UIGestureRecognizer& recognizer) {
    if (&recognizer != popGesture_.get()) return true;
    // Fired by the system, outside a touch, it has no place to start from.
    const bool fromEdge = recognizer.numberOfTouches() == 0 || popGesture_->startLocation().x <= backSwipeEdgeWidth;
    return stack_.size() > 1 && fromEdge;
}

// Other states are ignored: the swipe pops in one step and does not follow the finger.
void UINavigationController::popGestureChanged(UIGestureRecognizer& recognizer) {
    if (recognizer.state() == UIGestureRecognizer::recognized && stack_.size() > 1) popViewController(true);
}

}  // namespace uikit
