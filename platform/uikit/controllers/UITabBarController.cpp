/*
 * Holds a list of tabs and the index of the selected one, and keeps that tab's view behind the bar
 * in its own view. A tap becomes an index; an index change or a new list stores the selection
 * first, then hands the old and the new controller to show(), which swaps views and sends the
 * appearance calls. Tabs may be set before the view exists, since loading puts in whatever is
 * selected by then.
 */
#include "platform/uikit/controllers/UITabBarController.h"

#include <algorithm>

#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/views/UIScreen.h"

namespace uikit {

UITabBarController::UITabBarController() : tabBar_(UITabBar::create()) {}

UITabBarController::~UITabBarController() = default;

void UITabBarController::loadView() {
    auto root = UIView::create(UIScreen::main().bounds());
    const CGRect bounds = root->bounds();
    tabBar_->setFrame({0, bounds.height() - UITabBar::height, bounds.width(), UITabBar::height});
    root->addSubview(tabBar_);
    tabBar_->tabBarController_ = sharedAs<UITabBarController>();
    const auto tap = UITapGestureRecognizer::create();
    // Captured weakly because the bar, which this controller owns, keeps the recognizer: a strong
    // capture would close a cycle and the controller would never go away.
    tap->addTarget([weak = std::weak_ptr(sharedAs<UITabBarController>())](UIGestureRecognizer& recognizer) {
        const auto self = weak.lock();
        if (self && recognizer.state() == UIGestureRecognizer::recognized) self->tapTab(recognizer.location(self->tabBar_.get()).x);
    });
    tabBar_->addGestureRecognizer(tap);
    // Set before the selected tab's view is asked for, so a tab that reaches for this controller's
    // view while loading gets `root` instead of starting loadView again.
    setView(root);
    if (const auto selected = selectedViewController()) {
        selected->view()->setFrame(bounds);
        root->insertSubview(selected->view(), 0);
    }
    updateTabBarVisibility();
}

std::shared_ptr<UIViewController> UITabBarController::selectedViewController() const {
    // noSelection is the largest size_t, so it fails this test like any index past the end and
    // gives null.
    return selected_ < tabs_.size() ? tabs_[selected_] : nullptr;
}

std::vector<std::shared_ptr<UIViewController>> UITabBarController::childrenForAppearance() const {
    if (const auto selected = selectedViewController()) return {selected};
    return {};
}

void UITabBarController::setViewControllers(std::vector<std::shared_ptr<UIViewController>> controllers, bool) {
    // Read before `tabs_` is replaced, because the lookup goes through the old list and the old
    // index.
    const auto from = selectedViewController();
    std::vector<std::shared_ptr<UIViewController>> leaving;
    for (const auto& old : tabs_)
        if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) leaving.push_back(old);
    tabs_ = std::move(controllers);
    for (const auto& tab : tabs_) addChild(tab);
    for (const auto& gone : leaving) gone->removeFromParent();
    const auto kept = std::find(tabs_.begin(), tabs_.end(), from);
    // With A, B, C and B selected, the new list C, B gives index 1, while C, D gives 0.
    selected_ = kept != tabs_.end() ? std::size_t(kept - tabs_.begin()) : (tabs_.empty() ? noSelection : 0);
    show(from, selectedViewController());
}

void UITabBarController::setSelectedIndex(std::size_t index) {
    if (index >= tabs_.size()) return;
    const auto from = selectedViewController();
    selected_ = index;
    show(from, selectedViewController());
}

void UITabBarController::tapTab(CGFloat x) {
    const CGFloat width = tabBar_->bounds().width();
    if (tabs_.empty() || width <= 0 || x < 0 || x >= width) return;
    // On a bar 320 wide with 4 tabs a slot is 80 wide, so x = 170 gives 2.125 and selects index 2.
    const auto index = std::size_t(x / (width / CGFloat(tabs_.size())));
    if (index != selected_) return setSelectedIndex(index);
    // The selected tab's slot takes its stack back to its first screen.
    if (const auto navigation = std::dynamic_pointer_cast<UINavigationController>(selectedViewController()))
        navigation->popToRootViewController(true);
}

void UITabBarController::show(const std::shared_ptr<UIViewController>& from, const std::shared_ptr<UIViewController>& to) {
    // Done before the early return too, as a new list can leave the same controller selected.
    updateTabBarVisibility();
    if (from == to) return;
    if (to && isViewLoaded()) to->loadViewIfNeeded();
    const bool onScreen = appearance() == Appearance::appeared || appearance() == Appearance::appearing;
    if (onScreen) {
        // Both tabs hear that the change begins before any view moves, and that it ended once the
        // views are in place. Off screen neither is told; the selected tab hears when this
        // controller itself appears.
        if (from) from->beginAppearanceTransition(false, false);
        if (to) to->beginAppearanceTransition(true, false);
    }
    if (isViewLoaded()) {
        if (from && from->isViewLoaded()) {
            from->view()->removeFromSuperview();
            from->view()->setInsetsCoveredByBars({});
        }
        if (to) {
            to->view()->setFrame(view()->bounds());
            view()->insertSubview(to->view(), 0);
        }
    }
    if (onScreen) {
        if (from) from->endAppearanceTransition();
        if (to) to->endAppearanceTransition();
    }
    // Repeated because the first pass skips the insets of a view that was not loaded yet, and the
    // appearance calls may have changed the stack.
    updateTabBarVisibility();
}

void UITabBarController::updateTabBarVisibility() {
    bool hides = false;
    if (const auto navigation = std::dynamic_pointer_cast<UINavigationController>(selectedViewController())) {
        const auto& stack = navigation->viewControllers();
        // One such controller anywhere in the stack is enough, so the bar stays hidden when others
        // are pushed on top of it.
        hides = std::any_of(stack.begin(), stack.end(), [](const auto& c) { return c->hidesBottomBarWhenPushed(); });
    }
    tabBar_->setHidden(hides);
    // The bar is part of the selected tab's safe area, so nothing pinned to it hides under the bar.
    const auto selected = selectedViewController();
    if (selected && selected->isViewLoaded())
        selected->view()->setInsetsCoveredByBars({0, 0, hides ? 0 : UITabBar::height, 0});
}

}  // namespace uikit
