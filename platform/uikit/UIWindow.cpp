/*
 * Keeps the root controller's view at the back of the window and sized to its bounds, and tells
 * the controller when it appears or disappears. Those appearance calls start with
 * `makeKeyAndVisible`, which sets `visible_`; a root set before that is put in place silently and
 * hears of appearing once the window is shown.
 */
#include "platform/uikit/UIWindow.h"

#include "platform/uikit/UIApplication.h"
#include "platform/uikit/UIScreen.h"
#include "platform/uikit/UIViewController.h"

namespace uikit {

UIWindow::UIWindow(CGRect frame) : UIView(frame) { setHidden(true); }

UIWindow::UIWindow() : UIWindow(UIScreen::main().bounds()) {}

UIWindow::~UIWindow() = default;

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    const auto old = std::move(rootViewController_);
    // The move has emptied the member, so setting the same controller again must put it back
    // before returning.
    if (old == controller) {
        rootViewController_ = old;
        return;
    }
    if (old) {
        old->tearDownPresentations();
        if (visible_) old->beginAppearanceTransition(false, false);
        if (old->isViewLoaded()) old->view()->removeFromSuperview();
        if (visible_) old->endAppearanceTransition();
    }
    rootViewController_ = std::move(controller);
    if (!rootViewController_) return;
    if (visible_) rootViewController_->beginAppearanceTransition(true, false);
    const auto rootView = rootViewController_->view();
    rootView->setFrame(bounds());
    insertSubview(rootView, 0);
    if (visible_) rootViewController_->endAppearanceTransition();
}

void UIWindow::makeKeyAndVisible() {
    setHidden(false);
    UIApplication::shared().setKeyWindow(sharedAs<UIWindow>());
    // A second call makes the window key again, but the root has already appeared and isn't told
    // twice.
    if (visible_) return;
    visible_ = true;
    if (!rootViewController_) return;
    rootViewController_->beginAppearanceTransition(true, false);
    const auto rootView = rootViewController_->view();
    rootView->setFrame(bounds());
    // A root set before the window was shown already has its view here.
    if (rootView->superview().get() != this) insertSubview(rootView, 0);
    rootViewController_->endAppearanceTransition();
}

bool UIWindow::isKeyWindow() const { return UIApplication::shared().keyWindow().get() == this; }

std::shared_ptr<UIView> UIWindow::hitTest(CGPoint point) {
    if (UIApplication::shared().isIgnoringInteractionEvents()) return nullptr;
    return UIView::hitTest(point);
}

void UIWindow::layoutSubviews() {
    if (rootViewController_ && rootViewController_->isViewLoaded()) rootViewController_->view()->setFrame(bounds());
}

}  // namespace uikit
