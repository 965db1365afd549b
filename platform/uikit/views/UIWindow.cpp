/*
 * Keeps a root controller's view filling a window, and gathers what changes on screen into a short
 * list of rectangles for a display to paint. Showing the window or swapping its root wraps the
 * change to the view tree in the controllers' appearance transitions, with visible_ deciding
 * whether they run. On a commit, commitDisplay collects rectangles from the views and the
 * keyboard's bars, addDamage rounds and merges them, and the handler is called if there are any.
 * takeDamage then hands the list over.
 */
#include "platform/uikit/views/UIWindow.h"

#include <cmath>
#include <utility>

#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/controllers/UIViewController.h"

namespace uikit {

UIWindow::UIWindow(CGRect frame) : UIView(frame) { setHidden(true); }

UIWindow::UIWindow() : UIWindow(UIScreen::main().bounds()) {}

UIWindow::~UIWindow() = default;

void UIWindow::setRootViewController(std::shared_ptr<UIViewController> controller) {
    // The member is empty while the old controller is torn down, so a layout in between finds no
    // root. Setting the same controller again puts it back and runs no transition.
    const auto old = std::move(rootViewController_);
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
    CATransaction::addWindow(sharedAs<UIWindow>());
    if (visible_) return;
    // Set before the check for a root, so that a root given later runs its own appearance
    // transition in setRootViewController.
    visible_ = true;
    if (!rootViewController_) return;
    rootViewController_->beginAppearanceTransition(true, false);
    const auto rootView = rootViewController_->view();
    rootView->setFrame(bounds());
    // The view is often in place already from setRootViewController. Index 0 keeps it beneath the
    // window's other subviews.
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

namespace uikit {
namespace {

// Beyond this many separate parts, painting their bounding rectangle once is cheaper than each on its own.
constexpr std::size_t maximumDamageParts = 8;

// Rounds outwards, so no partly covered point is lost: x from 1.2 to 3.5 becomes left 1 and width
// 3.
CGRect wholePoints(const CGRect& rect) {
    const CGFloat left = std::floor(rect.minX()), top = std::floor(rect.minY());
    return {left, top, std::ceil(rect.maxX()) - left, std::ceil(rect.maxY()) - top};
}

}  // namespace

void UIWindow::setDisplayHandler(std::function<void()> handler) {
    displayHandler_ = std::move(handler);
    if (displayHandler_) CATransaction::addWindow(sharedAs<UIWindow>());
}

void UIWindow::addDamage(CGRect rect) {
    if (!displayHandler_) return;
    // Damage is in the screen's points, which the window's bounds leave when its content is moved.
    rect = wholePoints(rect.intersection({{0, 0}, bounds().size}));
    if (rect.isEmpty()) return;
    // Only the first part that overlaps grows. It may then overlap another part, but together they
    // still cover all the damage.
    for (CGRect& part : damage_) {
        if (!part.intersection(rect).isEmpty()) {
            part = part.unionWith(rect);
            return;
        }
    }
    damage_.push_back(rect);
    if (damage_.size() > maximumDamageParts) {
        CGRect all;
        for (const CGRect& part : damage_) all = all.unionWith(part);
        damage_ = {all};
    }
}

std::vector<CGRect> UIWindow::takeDamage() { return std::exchange(damage_, {}); }

void UIWindow::commitDisplay() {
    if (!displayHandler_) return;
    std::vector<CGRect> changed;
    // In the screen's points: the content of a window whose bounds have moved (above the keyboard) shows moved,
    // and while the move is animated it shows where the animation has brought it.
    const UIViewPresentation shown = presentation();
    const CGRect everything = shown.bounds;
    // The translation takes off the bounds' origin: with bounds starting at y = 200, content at y
    // = 250 lands at 50 on screen.
    collectDamage(shown, CGAffineTransform::translation(-everything.origin.x, -everything.origin.y),
                  {{0, 0}, everything.size}, false, changed);
    // The keyboard's bars show over the window's bottom, one under the other from the keyboard's top.
    const auto& keyboard = Keyboard::shared();
    // With a height of 800 and 300 of keyboard showing, the bars start at 500; an accessory view
    // 44 high puts the input view at 544.
    CGFloat top = everything.height() - keyboard.visibleHeight();
    for (const auto& bar : {keyboard.accessoryView(), keyboard.inputView()}) {
        if (!bar || !keyboard.isVisible()) continue;
        const CGRect barBounds = bar->bounds();
        bar->collectDamage(bar->presentation(), CGAffineTransform::translation(-barBounds.minX(), top - barBounds.minY()),
                           {0, top, everything.width(), bar->frame().height()}, false, changed);
        top += bar->frame().height();
    }
    for (const CGRect& rect : changed) addDamage(rect);
    // Damage left untaken from before counts too, so the handler is called on each commit until
    // takeDamage empties the list.
    if (!damage_.empty()) displayHandler_();
}

}  // namespace uikit
