#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/controllers/UIBarItems.h"
#include "platform/uikit/input/UIResponder.h"
#include "platform/uikit/controllers/UIViewControllerTransitioning.h"

namespace uikit {

class UINavigationController;
class UITabBarController;
class UIView;

// Manages one screen's view tree. The view is made on first use (loadView, then viewDidLoad). Containers
// hold their children strongly and tell them when their views appear and disappear; a presenting controller
// holds the controller it presents until the dismissal completes. Nothing else keeps a controller alive.
class UIViewController : public UIResponder {
public:
    enum class ModalPresentationStyle {
        fullScreen = 0, pageSheet = 1, formSheet = 2, currentContext = 3, custom = 4, overFullScreen = 5,
        overCurrentContext = 6, popover = 7, automatic = -2,
    };
    enum class Appearance { disappeared, appearing, appeared, disappearing };

    static std::shared_ptr<UIViewController> create() {
        return std::shared_ptr<UIViewController>(new UIViewController());
    }
    ~UIViewController() override;

    // The root view, loaded on first use.
    std::shared_ptr<UIView> view();
    void setView(std::shared_ptr<UIView> view);
    bool isViewLoaded() const { return view_ != nullptr; }
    void loadViewIfNeeded() { view(); }
    // Makes the root view; the default is a plain view as large as the screen.
    virtual void loadView();
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool /*animated*/) {}
    virtual void viewDidAppear(bool /*animated*/) {}
    virtual void viewWillDisappear(bool /*animated*/) {}
    virtual void viewDidDisappear(bool /*animated*/) {}
    Appearance appearance() const { return appearance_; }

    const std::optional<std::string>& title() const { return title_; }
    // Also the navigation item's title.
    void setTitle(std::optional<std::string> title);
    UINavigationItem& navigationItem() { return navigationItem_; }
    // The tab bar showing the item draws it again after any change made through these.
    UITabBarItem& tabBarItem();
    const UITabBarItem& tabBarItem() const { return tabBarItem_; }
    void setTabBarItem(UITabBarItem item);
    bool hidesBottomBarWhenPushed() const { return hidesBottomBarWhenPushed_; }
    void setHidesBottomBarWhenPushed(bool hides) { hidesBottomBarWhenPushed_ = hides; }

    // Containment.
    std::shared_ptr<UIViewController> parent() const { return parent_.lock(); }
    const std::vector<std::shared_ptr<UIViewController>>& children() const { return children_; }
    void addChild(const std::shared_ptr<UIViewController>& child);
    void removeFromParent();
    virtual void willMove(UIViewController* /*parent*/) {}
    virtual void didMove(UIViewController* /*parent*/) {}
    // The nearest navigation or tab bar controller above this one (or this one's own, for a child of it).
    std::shared_ptr<UINavigationController> navigationController() const;
    std::shared_ptr<UITabBarController> tabBarController() const;

    // Presentation. Presenting from a controller that already presents one does nothing and calls no
    // completion, as on the platform; so does presenting while the presenter's view is not in a window.
    // Touches land on nothing while a presentation or dismissal runs.
    ModalPresentationStyle modalPresentationStyle() const { return modalPresentationStyle_; }
    void setModalPresentationStyle(ModalPresentationStyle style) { modalPresentationStyle_ = style; }
    bool definesPresentationContext() const { return definesPresentationContext_; }
    void setDefinesPresentationContext(bool defines) { definesPresentationContext_ = defines; }
    std::shared_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate() const { return transitioningDelegate_.lock(); }
    void setTransitioningDelegate(const std::shared_ptr<UIViewControllerTransitioningDelegate>& delegate) {
        transitioningDelegate_ = delegate;
    }
    void present(const std::shared_ptr<UIViewController>& controller, bool animated, std::function<void()> completion = {});
    // Dismisses what this controller (or its root container) presents, else the presentation this controller
    // is part of; when there is neither, nothing happens and `completion` is not called. What the dismissed
    // controller presents in turn goes at once, each with its disappearance calls. Asked while the
    // presentation is still running, the dismissal follows as soon as it completes.
    void dismiss(bool animated, std::function<void()> completion = {});
    std::shared_ptr<UIViewController> presentedViewController() const;
    std::shared_ptr<UIViewController> presentingViewController() const;

    // Tells this controller and the children it shows that its view will appear or disappear, then that it
    // did. Containers and presentations call these; a repeated call in the same direction is ignored.
    void beginAppearanceTransition(bool appearing, bool animated);
    void endAppearanceTransition();

    // How long the standard push, pop and presentation animations take.
    static constexpr TimeInterval navigationTransitionDuration = 0.35;
    static constexpr TimeInterval presentationTransitionDuration = 0.5;

protected:
    UIViewController();

    // The children whose views show with this controller's own; by default every child whose view is in
    // this controller's view tree.
    virtual std::vector<std::shared_ptr<UIViewController>> childrenForAppearance() const;

private:
    friend class UIWindow;
    std::shared_ptr<UIViewController> rootAncestor();
    std::shared_ptr<UIViewController> presentationHost(ModalPresentationStyle style);
    enum class PresentationTransition { none, presenting, dismissing };
    struct PendingDismissal {
        std::shared_ptr<UIViewController> presented;
        bool animated;
        std::function<void()> completion;
    };

    // Takes down what this controller presents (and what that presents) at once, topmost first, each with
    // its disappearance calls; a transition of theirs still running then finishes as nothing.
    void tearDownPresentations();
    void beginPresentationTransition(PresentationTransition transition);
    void endPresentationTransition();
    void finishDismissal(const std::shared_ptr<UIViewController>& presented, bool covers, bool animated,
                         const std::function<void()>& completion);

    std::shared_ptr<UIView> view_;
    Appearance appearance_ = Appearance::disappeared;
    bool appearanceAnimated_ = false;
    std::optional<std::string> title_;
    UINavigationItem navigationItem_;
    UITabBarItem tabBarItem_;
    bool hidesBottomBarWhenPushed_ = false;
    std::weak_ptr<UIViewController> parent_;
    std::vector<std::shared_ptr<UIViewController>> children_;
    ModalPresentationStyle modalPresentationStyle_ = ModalPresentationStyle::automatic;
    bool definesPresentationContext_ = false;
    std::weak_ptr<UIViewControllerTransitioningDelegate> transitioningDelegate_;
    std::shared_ptr<UIViewController> presented_;
    std::weak_ptr<UIViewController> presenting_;
    // The view the presented controller's view lies in, above the presenter's.
    std::shared_ptr<UIView> presentationContainer_;
    // Of what this controller presents.
    PresentationTransition presentationTransition_ = PresentationTransition::none;
    std::shared_ptr<void> ignoringTouches_;
    std::optional<PendingDismissal> pendingDismissal_;
};

}  // namespace uikit
