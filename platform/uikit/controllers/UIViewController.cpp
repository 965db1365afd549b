/*
 * Runs a controller's life: loading its view on demand, its place among parents and children, its
 * appearance state, and modal presentation. Appearance changes come in begin and end pairs that
 * pass from a controller to the children it shows. Presenting and dismissing are built on those
 * pairs: links and transition state are set first, the begin calls go out, and a finish step sends
 * the end calls later or at once. That step first checks that the transition it belongs to is
 * still the current one, so a teardown in between turns it into nothing.
 */
#include "platform/uikit/controllers/UIViewController.h"

#include <algorithm>
#include <chrono>
#include <typeinfo>
#include <utility>

#include "platform/core/Fatal.h"
#include "platform/core/Log.h"
#include "platform/core/RunLoop.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

platform::Duration seconds(TimeInterval duration) {
    return std::chrono::duration_cast<platform::Duration>(std::chrono::duration<double>(duration));
}

// Whether the presenter's view goes away under the presented one (and so disappears and appears again).
bool covers(UIViewController::ModalPresentationStyle style) {
    return style == UIViewController::ModalPresentationStyle::fullScreen ||
           style == UIViewController::ModalPresentationStyle::currentContext;
}

// Whether the presentation is hosted by the nearest controller that defines a context, rather than
// by the root. This is separate from covering: currentContext does both, overCurrentContext leaves
// the presenter's view showing, and fullScreen covers from the root.
bool inCurrentContext(UIViewController::ModalPresentationStyle style) {
    return style == UIViewController::ModalPresentationStyle::currentContext ||
           style == UIViewController::ModalPresentationStyle::overCurrentContext;
}

std::string describe(const UIViewController& controller) { return typeid(controller).name(); }

// What a custom animator works with. The two flags tell whose view changes place, and `finish_`
// carries the rest of the presentation or dismissal, to be run when the animator reports that it
// is done.
class TransitionContext : public UIViewControllerContextTransitioning {
public:
    TransitionContext(std::shared_ptr<UIView> container, std::shared_ptr<UIViewController> from,
                      std::shared_ptr<UIViewController> to, bool fromTakesPart, bool toTakesPart,
                      std::function<void(bool)> finish)
        : container_(std::move(container)),
          from_(std::move(from)),
          to_(std::move(to)),
          fromTakesPart_(fromTakesPart),
          toTakesPart_(toTakesPart),
          finish_(std::move(finish)) {}

    std::shared_ptr<UIView> containerView() const override { return container_; }
    std::shared_ptr<UIView> view(Key key) const override {
        // Null when the presenter's view stays where it is. Presenting with overFullScreen, for
        // example, gives no `from` view, though viewController() still returns the presenter.
        if (key == Key::from) return fromTakesPart_ ? from_->view() : nullptr;
        return toTakesPart_ ? to_->view() : nullptr;
    }
    std::shared_ptr<UIViewController> viewController(Key key) const override { return key == Key::from ? from_ : to_; }
    bool transitionWasCancelled() const override { return false; }
    void completeTransition(bool didComplete) override {
        if (!finish_) return;
        // Emptied before the call, so a second report, even one made from inside the first, does
        // nothing.
        std::exchange(finish_, {})(didComplete);
    }

private:
    std::shared_ptr<UIView> container_;
    std::shared_ptr<UIViewController> from_;
    std::shared_ptr<UIViewController> to_;
    bool fromTakesPart_;
    bool toTakesPart_;
    std::function<void(bool)> finish_;
};

}  // namespace

UIViewController::UIViewController() = default;

UIViewController::~UIViewController() {
    // The container is a subview of the window, so it is taken out here rather than left lying
    // over the presenter.
    if (presentationContainer_) presentationContainer_->removeFromSuperview();
}

// The view is stored before viewDidLoad runs, so that method may call view() freely. A loadView
// that calls view() before setting one would recurse without end.
std::shared_ptr<UIView> UIViewController::view() {
    if (!view_) {
        loadView();
        if (!view_) platform::fatal(describe(*this) + ": loadView did not set a view");
        viewDidLoad();
    }
    return view_;
}

void UIViewController::setView(std::shared_ptr<UIView> view) { view_ = std::move(view); }

void UIViewController::loadView() {
    view_ = UIView::create(UIScreen::main().bounds());
}

void UIViewController::setTitle(std::optional<std::string> title) {
    title_ = title;
    navigationItem_.title = std::move(title);
}

void UIViewController::addChild(const std::shared_ptr<UIViewController>& child) {
    // A child already here keeps its position and gets no calls. One that belongs to another
    // parent leaves it first, so it is never in two lists.
    if (child->parent().get() == this) return;
    child->removeFromParent();
    child->willMove(this);
    children_.push_back(child);
    child->parent_ = weakAs<UIViewController>();
}

void UIViewController::removeFromParent() {
    const auto owner = parent();
    if (!owner) return;
    // Keeps this controller alive until it has left.
    const auto self = sharedAs<UIViewController>();
    // Both links are cut before didMove, so the callback sees no parent and the old owner no
    // longer lists this controller.
    parent_.reset();
    std::erase(owner->children_, self);
    didMove(nullptr);
}

std::shared_ptr<UINavigationController> UIViewController::navigationController() const {
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent())
        if (auto navigation = std::dynamic_pointer_cast<UINavigationController>(ancestor)) return navigation;
    return nullptr;
}

UITabBarItem& UIViewController::tabBarItem() {
    // The item is changed in place, after this returns; the bar is drawn at the end of the turn, after the change.
    if (const auto tabs = tabBarController()) tabs->tabBar()->setNeedsDisplay();
    return tabBarItem_;
}

void UIViewController::setTabBarItem(UITabBarItem item) {
    tabBarItem_ = std::move(item);
    if (const auto tabs = tabBarController()) tabs->tabBar()->setNeedsDisplay();
}

std::shared_ptr<UITabBarController> UIViewController::tabBarController() const {
    for (auto ancestor = parent(); ancestor; ancestor = ancestor->parent())
        if (auto tabs = std::dynamic_pointer_cast<UITabBarController>(ancestor)) return tabs;
    return nullptr;
}

std::vector<std::shared_ptr<UIViewController>> UIViewController::childrenForAppearance() const {
    std::vector<std::shared_ptr<UIViewController>> shown;
    // Tests for loaded views instead of calling view(), so asking which children show does not
    // load anything.
    if (!view_) return shown;
    for (const auto& child : children_)
        if (child->isViewLoaded() && child->view_->isDescendant(*view_)) shown.push_back(child);
    return shown;
}

void UIViewController::beginAppearanceTransition(bool appearing, bool animated) {
    const auto target = appearing ? Appearance::appearing : Appearance::disappearing;
    // Ignored when already there or on the way. The opposite direction is accepted midway: a
    // controller that is disappearing can turn to appearing, and then gets viewWillAppear without
    // a viewDidDisappear.
    if (appearance_ == target || appearance_ == (appearing ? Appearance::appeared : Appearance::disappeared)) return;
    const auto self = sharedAs<UIViewController>();
    // Loads the view first, so viewDidLoad comes before viewWillAppear.
    view();
    appearance_ = target;
    // Remembered for endAppearanceTransition, which takes no argument but passes the same value to
    // the did-callbacks.
    appearanceAnimated_ = animated;
    if (appearing)
        viewWillAppear(animated);
    else
        viewWillDisappear(animated);
    for (const auto& child : childrenForAppearance()) child->beginAppearanceTransition(appearing, animated);
}

void UIViewController::endAppearanceTransition() {
    // Without a begin before it, an end does nothing, so containers may pass it on to children
    // that are already settled.
    if (appearance_ != Appearance::appearing && appearance_ != Appearance::disappearing) return;
    // The callbacks below may drop the last outside reference to this controller.
    const auto self = sharedAs<UIViewController>();
    const bool appearing = appearance_ == Appearance::appearing;
    appearance_ = appearing ? Appearance::appeared : Appearance::disappeared;
    if (appearing)
        viewDidAppear(appearanceAnimated_);
    else
        viewDidDisappear(appearanceAnimated_);
    for (const auto& child : childrenForAppearance()) child->endAppearanceTransition();
}

std::shared_ptr<UIViewController> UIViewController::rootAncestor() {
    auto root = sharedAs<UIViewController>();
    while (auto up = root->parent()) root = up;
    return root;
}

std::shared_ptr<UIViewController> UIViewController::presentationHost(ModalPresentationStyle style) {
    // The search starts at the presenter itself and goes up. When none defines a context, the root
    // hosts the presentation, as it does for the other styles.
    if (inCurrentContext(style))
        for (auto candidate = sharedAs<UIViewController>(); candidate; candidate = candidate->parent())
            if (candidate->definesPresentationContext_) return candidate;
    return rootAncestor();
}

std::shared_ptr<UIViewController> UIViewController::presentedViewController() const {
    const UIViewController* root = this;
    while (auto up = root->parent()) root = up.get();
    // What the root presents comes first; failing that, what this controller hosts itself as a
    // presentation context.
    return root->presented_ ? root->presented_ : presented_;
}

std::shared_ptr<UIViewController> UIViewController::presentingViewController() const {
    const UIViewController* root = this;
    while (auto up = root->parent()) root = up.get();
    return root->presenting_.lock();
}

void UIViewController::beginPresentationTransition(PresentationTransition transition) {
    presentationTransition_ = transition;
    // The token is held until endPresentationTransition lets it go, so each transition has to
    // reach that method, by finishing or by a teardown.
    ignoringTouches_ = UIApplication::shared().beginIgnoringInteractionEvents();
}

void UIViewController::endPresentationTransition() {
    presentationTransition_ = PresentationTransition::none;
    ignoringTouches_.reset();
}

// Finds the host, refuses with a log line and no completion when the presentation can't start,
// then puts a container in the window and links the two controllers. The rest happens in `finish`,
// which an animator, the run loop or this method itself calls.
void UIViewController::present(const std::shared_ptr<UIViewController>& controller, bool animated,
                               std::function<void()> completion) {
    const auto style = controller->modalPresentationStyle_;
    const auto host = presentationHost(style);
    // The host keeps `presented_` until a dismissal has finished, so presenting again during the
    // dismissal is refused as well.
    if (host->presented_ || host->presentationTransition_ != PresentationTransition::none) {
        platform::log("Attempt to present " + describe(*controller) + " on " + describe(*host) +
                      " which is already presenting " + (host->presented_ ? describe(*host->presented_) : "a view controller"));
        return;
    }
    if (controller->parent() || !controller->presenting_.expired()) {
        platform::log("Application tried to present modally a view controller " + describe(*controller) +
                      " that is already being presented or has a parent");
        return;
    }
    const auto window = host->isViewLoaded() ? host->view_->window() : nullptr;
    if (!window) {
        platform::log("Attempt to present " + describe(*controller) + " on " + describe(*host) +
                      " whose view is not in the window hierarchy");
        return;
    }
    const bool coversHost = covers(style);
    // A context presentation covers just the host's view: one 320 by 400 lying 80 points down the
    // window gives a container of that size at y = 80. The other styles take the whole window.
    auto container = UIView::create(inCurrentContext(style) ? host->view_->convert(host->view_->bounds(), window.get())
                                                            : window->bounds());
    window->addSubview(container);
    controller->presentationContainer_ = container;
    // Linked before the view loads and the appearance calls go out, so those callbacks can already
    // ask who presents whom, and a second present() on this host from inside them is refused.
    host->presented_ = controller;
    controller->presenting_ = host;
    host->beginPresentationTransition(PresentationTransition::presenting);
    controller->view()->setFrame(container->bounds());

    if (coversHost) host->beginAppearanceTransition(false, animated);
    controller->beginAppearanceTransition(true, animated);
    std::weak_ptr<UIViewController> weakHost = host;
    // The host is held weakly, because this may run after it is gone; the presented controller is
    // held strongly until then.
    auto finish = [weakHost, controller, coversHost, completion = std::move(completion)](bool didComplete) {
        const auto strongHost = weakHost.lock();
        // Torn down meanwhile (the window's root replaced, dismissed from below): nothing is left to finish.
        if (!strongHost || strongHost->presented_ != controller ||
            strongHost->presentationTransition_ != PresentationTransition::presenting)
            return;
        // The transition ends before any callback, so viewDidAppear or the completion may present
        // or dismiss at once. The pending dismissal is taken out here and started last, after the
        // completion.
        strongHost->endPresentationTransition();
        auto pending = std::exchange(strongHost->pendingDismissal_, std::nullopt);
        if (!didComplete) {
            // The presentation was called off: the presenter keeps its place.
            if (controller->presentationContainer_) controller->presentationContainer_->removeFromSuperview();
            controller->presentationContainer_.reset();
            controller->presenting_.reset();
            // The controller was already told that it will appear, so it now gets a full
            // disappearance to match. A covered host gets a full appearance below for the same
            // reason.
            controller->beginAppearanceTransition(false, false);
            controller->endAppearanceTransition();
            strongHost->presented_.reset();
            if (coversHost) {
                strongHost->beginAppearanceTransition(true, false);
                strongHost->endAppearanceTransition();
            }
            return;
        }
        controller->endAppearanceTransition();
        if (coversHost) strongHost->endAppearanceTransition();
        if (completion) completion();
        // viewDidAppear or the completion may have dismissed the controller already, and the
        // request must not hit another one presented in its place.
        if (pending && strongHost->presented_ == pending->presented)
            strongHost->dismiss(pending->animated, std::move(pending->completion));
    };
    const auto delegate = animated ? controller->transitioningDelegate() : nullptr;
    // The animator has to add the controller's view to the container itself, since this branch
    // returns before the line that does so. It must also call completeTransition: until then
    // touches stay ignored and the host refuses further presentations.
    if (const auto animator = delegate ? delegate->animationControllerForPresented(*controller, *host, *this) : nullptr) {
        animator->animateTransition(
            std::make_shared<TransitionContext>(container, host, controller, coversHost, true, std::move(finish)));
        return;
    }
    container->addSubview(controller->view());
    if (animated)
        platform::RunLoop::main().postAfter(seconds(presentationTransitionDuration), [finish] { finish(true); });
    else
        finish(true);
}

// Starts from the root ancestor. If A presents B and a child of B calls this, the root is B, which
// presents nothing, so the call goes on to A, which dismisses B.
void UIViewController::dismiss(bool animated, std::function<void()> completion) {
    const auto root = rootAncestor();
    if (!root->presented_) {
        if (const auto presenter = root->presenting_.lock()) presenter->dismiss(animated, std::move(completion));
        return;
    }
    if (root->presentationTransition_ == PresentationTransition::presenting) {
        // A tap or an answer that comes while the presentation runs must not leave it on screen for good.
        root->pendingDismissal_ = PendingDismissal{root->presented_, animated, std::move(completion)};
        return;
    }
    if (root->presentationTransition_ == PresentationTransition::dismissing) {
        platform::log("Attempt to dismiss from " + describe(*root) + " while a dismissal is in progress");
        return;
    }
    const auto presented = root->presented_;
    // Whatever the presented controller presents goes first and without animation, so nothing is
    // left above it when its own dismissal starts.
    presented->tearDownPresentations();
    const bool coversHost = covers(presented->modalPresentationStyle_);
    root->beginPresentationTransition(PresentationTransition::dismissing);
    presented->beginAppearanceTransition(false, animated);
    if (coversHost) root->beginAppearanceTransition(true, animated);
    const auto delegate = animated ? presented->transitioningDelegate() : nullptr;
    if (const auto animator = delegate ? delegate->animationControllerForDismissed(*presented) : nullptr) {
        std::weak_ptr<UIViewController> weakRoot = root;
        // The roles are swapped compared with presenting: the presented controller is `from` and
        // takes part, while the root's view is handed out only if it was covered. The animator's
        // result is ignored, so a dismissal can't be called off.
        animator->animateTransition(std::make_shared<TransitionContext>(
            presented->presentationContainer_, presented, root, true, coversHost,
            [weakRoot, presented, coversHost, animated, completion = std::move(completion)](bool) {
                if (const auto strongRoot = weakRoot.lock())
                    strongRoot->finishDismissal(presented, coversHost, animated, completion);
            }));
        return;
    }
    if (!animated) {
        root->finishDismissal(presented, coversHost, animated, completion);
        return;
    }
    std::weak_ptr<UIViewController> weakRoot = root;
    platform::RunLoop::main().postAfter(seconds(presentationTransitionDuration),
                                        [weakRoot, presented, coversHost, animated, completion = std::move(completion)] {
                                            if (const auto strongRoot = weakRoot.lock())
                                                strongRoot->finishDismissal(presented, coversHost, animated, completion);
                                        });
}

void UIViewController::finishDismissal(const std::shared_ptr<UIViewController>& presented, bool coversHost, bool,
                                       const std::function<void()>& completion) {
    // Torn down meanwhile: the controllers it would finish are gone.
    if (presented_ != presented || presentationTransition_ != PresentationTransition::dismissing) return;
    const auto self = sharedAs<UIViewController>();
    // State, views and links are all cleared before the callbacks below, so viewDidAppear or the
    // completion can present again, even the same controller.
    endPresentationTransition();
    if (presented->presentationContainer_) presented->presentationContainer_->removeFromSuperview();
    presented->presentationContainer_.reset();
    if (presented->isViewLoaded()) presented->view_->removeFromSuperview();
    presented->presenting_.reset();
    presented_.reset();
    if (coversHost) endAppearanceTransition();
    presented->endAppearanceTransition();
    if (completion) completion();
}

// Works at once and from the top down. If A presents B and B presents C, a call on A unlinks B,
// the nested call takes down C with its callbacks, and then B follows. The presenter at the bottom
// gets no appearance calls here, so a caller that uncovers it sends them itself.
void UIViewController::tearDownPresentations() {
    const auto root = rootAncestor();
    // Unlinked first, so a `finish` or finishDismissal that is still waiting finds another value
    // in `presented_` and leaves everything alone.
    const auto presented = std::exchange(root->presented_, nullptr);
    root->endPresentationTransition();
    // Dropped with its completion, which is not run.
    root->pendingDismissal_.reset();
    if (!presented) return;
    presented->tearDownPresentations();
    // The begin call goes out while the view is still in its container, the end call after it has
    // been removed. For a controller caught midway through disappearing the begin is ignored and
    // the end completes the pair.
    presented->beginAppearanceTransition(false, false);
    if (presented->presentationContainer_) presented->presentationContainer_->removeFromSuperview();
    presented->presentationContainer_.reset();
    if (presented->isViewLoaded()) presented->view_->removeFromSuperview();
    presented->presenting_.reset();
    presented->endAppearanceTransition();
}

}  // namespace uikit
