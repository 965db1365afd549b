/*
 * Checks view controllers and their containers against a shared log of lifecycle calls: the
 * window's root, navigation stacks, modal presentation and tab bars. A test usually sets the
 * scene, clears the log, starts a transition and moves TestDriver's clock past the animation, so
 * the log holds just what the action caused, in order. Further tests watch where taps land during
 * transitions, which controllers are released, how insets follow the tab bar and what the window
 * reports as damaged. The last ones cover the application object's URL opening and its foreground
 * notifications.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UIBarButtonItem.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIView.h"
#include "platform/uikit/controllers/UIViewController.h"
#include "platform/uikit/input/TouchSequence.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;
using namespace std::chrono_literals;
using Log = std::vector<std::string>;

namespace {

// Writes "<name> <event>" for each lifecycle call into a shared log.
class Screen : public UIViewController {
public:
    // The constructor is protected, which std::make_shared cannot reach, so the object is made
    // with new and wrapped here.
    static std::shared_ptr<Screen> create(std::string name, std::shared_ptr<Log> log) {
        return std::shared_ptr<Screen>(new Screen(std::move(name), std::move(log)));
    }

    void viewDidLoad() override { log_->push_back(name_ + " didLoad"); }
    void viewWillAppear(bool) override { log_->push_back(name_ + " willAppear"); }
    void viewDidAppear(bool) override { log_->push_back(name_ + " didAppear"); }
    void viewWillDisappear(bool) override { log_->push_back(name_ + " willDisappear"); }
    void viewDidDisappear(bool) override { log_->push_back(name_ + " didDisappear"); }

protected:
    Screen(std::string name, std::shared_ptr<Log> log) : name_(std::move(name)), log_(std::move(log)) {}

private:
    std::string name_;
    // Shared by the screens of a test, which is what makes the order of calls between two
    // controllers visible.
    std::shared_ptr<Log> log_;
};

// Controllers that no window shows.
class OffScreenControllerTest : public ::testing::Test {
protected:
    // The new screen writes to the fixture's log. Its view is not loaded yet, so a test sees the
    // didLoad line when something first needs the view.
    std::shared_ptr<Screen> screen(const std::string& name) { return Screen::create(name, log); }

    TestDriver driver;
    std::shared_ptr<Log> log = std::make_shared<Log>();
};

// Adds a 375 by 812 window and a running render backend. The window has a member initialiser, so
// it already exists when the constructor body sets its colour, although it is declared further
// down.
class ControllerTest : public OffScreenControllerTest {
protected:
    // Shown by each test, as what it shows first is part of what it tests.
    ControllerTest() {
        render::Backend::start();
        window->setBackgroundColor(UIColor::white());
        render::testing::checkScreenAfterEachStep(driver);
    }
    // Puts `root` on screen and forgets what that logged.
    void show(const std::shared_ptr<UIViewController>& root) {
        // Setting the root loads its view and showing the window makes it appear. Both are logged
        // at once, so clearing the log comes last.
        window->setRootViewController(root);
        window->makeKeyAndVisible();
        log->clear();
    }

    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 375, 812});
};

// The view loads when the root is set and appears only when the window is shown. The second log
// still holds a single didLoad, so showing the window does not load the view again.
TEST_F(ControllerTest, WindowShowsItsRootAndLoadsItsViewOnce) {
    auto a = screen("A");
    window->setRootViewController(a);
    EXPECT_EQ(*log, (Log{"A didLoad"}));
    window->makeKeyAndVisible();
    EXPECT_EQ(*log, (Log{"A didLoad", "A willAppear", "A didAppear"}));
    EXPECT_TRUE(window->isKeyWindow());
    EXPECT_EQ(UIApplication::shared().keyWindow(), window);
    EXPECT_EQ(a->view()->window(), window);
    EXPECT_EQ(a->view()->frame(), window->bounds());
}

// One action on a navigation stack that holds A with B on top; C is a spare screen in the list
// handed to the action. The expected log is complete, not a selection.
struct NavigationCase {
    const char* name;
    bool animated;
    std::function<void(UINavigationController&, ControllerTest&, std::vector<std::shared_ptr<Screen>>&)> action;
    Log expected;
};

class NavigationOrderTest : public ControllerTest {
protected:
    // Builds fresh screens for each case, so that no view has been loaded by an earlier one. B
    // goes on without animation and the log is cleared after it, leaving only the lines of the
    // action.
    void run(const NavigationCase& c) {
        SCOPED_TRACE(c.name);
        std::vector<std::shared_ptr<Screen>> screens{screen("A"), screen("B"), screen("C")};
        auto navigation = UINavigationController::withRoot(screens[0]);
        show(navigation);
        navigation->pushViewController(screens[1], false);
        log->clear();
        c.action(*navigation, *this, screens);
        // For "C didLoad" both searches give 2, and for "B willDisappear" both give npos, so these
        // lines pass. "B didDisappear" gives 2 and npos and fails: before the clock moves, loading
        // is the only thing that may be finished.
        if (c.animated) {
            // Nothing has finished before the animation has.
            for (const auto& line : *log) EXPECT_EQ(line.find("did"), line.find("didLoad")) << line;
            driver.advance(400ms);
        }
        EXPECT_EQ(*log, c.expected);
    }
};

TEST_F(NavigationOrderTest, LifecycleOrder) {
    // A new top loads before any appearance call. The old one then starts to leave, the new one
    // starts to come, and they finish in that order, animated or not. A and B are loaded already
    // and log no didLoad. Setting a stack with the same top logs nothing: C goes in beneath B
    // without even loading.
    const NavigationCase cases[] = {
        {"push", false, [](auto& nav, auto&, auto& s) { nav.pushViewController(s[2], false); },
         {"C didLoad", "B willDisappear", "C willAppear", "B didDisappear", "C didAppear"}},
        {"push animated", true, [](auto& nav, auto&, auto& s) { nav.pushViewController(s[2], true); },
         {"C didLoad", "B willDisappear", "C willAppear", "B didDisappear", "C didAppear"}},
        {"pop", false, [](auto& nav, auto&, auto&) { nav.popViewController(false); },
         {"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}},
        {"pop animated", true, [](auto& nav, auto&, auto&) { nav.popViewController(true); },
         {"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}},
        {"set a new stack", false, [](auto& nav, auto&, auto& s) { nav.setViewControllers({s[2]}, false); },
         {"C didLoad", "B willDisappear", "C willAppear", "B didDisappear", "C didAppear"}},
        {"set with the same top", false, [](auto& nav, auto&, auto& s) { nav.setViewControllers({s[2], s[1]}, false); }, {}},
        {"pop to root", false, [](auto& nav, auto&, auto&) { nav.popToRootViewController(false); },
         {"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}},
    };
    for (const auto& c : cases) run(c);
}

// Unlike a push, a full-screen presentation finishes the arriving controller before the leaving
// one: P didAppear comes ahead of A didDisappear, and the dismissal mirrors this. The two "over"
// styles leave the presenter showing, so A gets no calls. The completion comes last in both
// directions.
TEST_F(ControllerTest, PresentAndDismissOrder) {
    struct Case {
        const char* name;
        UIViewController::ModalPresentationStyle style;
        bool animated;
        Log presenting;
        Log dismissing;
    };
    using Style = UIViewController::ModalPresentationStyle;
    const Case cases[] = {
        {"full screen", Style::fullScreen, false,
         {"P didLoad", "A willDisappear", "P willAppear", "P didAppear", "A didDisappear", "presented"},
         {"P willDisappear", "A willAppear", "A didAppear", "P didDisappear", "dismissed"}},
        {"full screen animated", Style::fullScreen, true,
         {"P didLoad", "A willDisappear", "P willAppear", "P didAppear", "A didDisappear", "presented"},
         {"P willDisappear", "A willAppear", "A didAppear", "P didDisappear", "dismissed"}},
        {"over full screen keeps the presenter", Style::overFullScreen, true,
         {"P didLoad", "P willAppear", "P didAppear", "presented"},
         {"P willDisappear", "P didDisappear", "dismissed"}},
        {"over current context", Style::overCurrentContext, false,
         {"P didLoad", "P willAppear", "P didAppear", "presented"},
         {"P willDisappear", "P didDisappear", "dismissed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = screen("A");
        show(a);
        // Only a weak pointer outlives the inner scope, so that being presented is what keeps P
        // alive. With a strong one the expired() check after the dismissal would see the test's
        // own reference.
        std::weak_ptr<UIViewController> weakPresented;
        {
            auto p = screen("P");
            p->setModalPresentationStyle(c.style);
            weakPresented = p;
            a->present(p, c.animated, [this] { log->push_back("presented"); });
        }
        driver.advance(1s);
        EXPECT_EQ(*log, c.presenting);
        EXPECT_EQ(a->presentedViewController(), weakPresented.lock());
        EXPECT_EQ(weakPresented.lock()->presentingViewController(), a);
        EXPECT_EQ(weakPresented.lock()->view()->window(), window);
        log->clear();

        // P is asked to dismiss itself, and the request takes it off A, which presents it. The
        // pointer from lock() lasts for this statement only and does not keep P alive afterwards.
        weakPresented.lock()->dismiss(c.animated, [this] { log->push_back("dismissed"); });
        driver.advance(1s);
        EXPECT_EQ(*log, c.dismissing);
        EXPECT_TRUE(weakPresented.expired()) << "the dismissed controller is let go";
        EXPECT_EQ(a->presentedViewController(), nullptr);
        // Takes A off the window before the next case; whatever this logs is dropped by the next
        // show().
        window->setRootViewController(nullptr);
    }
}

// The second request is dropped, not queued: its completion does not run, Q is released once the
// test lets go of it, and the first presentation stays.
TEST_F(ControllerTest, PresentingWhileAlreadyPresentingDoesNothing) {
    auto a = screen("A");
    show(a);
    a->present(screen("P"), false);
    bool called = false;
    std::weak_ptr<UIViewController> second;
    {
        auto q = screen("Q");
        second = q;
        a->present(q, false, [&] { called = true; });
    }
    driver.advance(1s);
    EXPECT_FALSE(called);
    EXPECT_TRUE(second.expired());
    EXPECT_NE(a->presentedViewController(), nullptr);
}

// Neither call has anything to work on, since A is in no window and presents nothing. The clock
// still runs for a second, so that a late completion would be caught.
TEST_F(OffScreenControllerTest, PresentingOffScreenOrDismissingNothingCallsNoCompletion) {
    auto a = screen("A");
    bool called = false;
    a->present(screen("P"), false, [&] { called = true; });
    a->dismiss(false, [&] { called = true; });
    driver.advance(1s);
    EXPECT_FALSE(called);
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

// The inner screen was not presented itself; the navigation controller around it was. Both the
// question of who presents it and its dismissal pass up to that stack, so the whole stack goes.
// Without animation the completion has run by the time dismiss returns.
TEST_F(ControllerTest, ChildOfAPresentedStackDismissesTheStack) {
    auto a = screen("A");
    show(a);
    auto inner = screen("I");
    auto navigation = UINavigationController::withRoot(inner);
    navigation->setModalPresentationStyle(UIViewController::ModalPresentationStyle::fullScreen);
    a->present(navigation, false);
    EXPECT_EQ(inner->presentingViewController(), a);
    bool dismissed = false;
    inner->dismiss(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(a->presentedViewController(), nullptr);
}

// Fades the presented view in and out, as the app's alert does.
class Fade : public UIViewControllerAnimatedTransitioning, public UIViewControllerTransitioningDelegate,
             public std::enable_shared_from_this<Fade> {
public:
    // The same 0.3 seconds as in the animation below. The number is written in both places, so
    // change them together.
    TimeInterval transitionDuration(const UIViewControllerContextTransitioning*) const override { return 0.3; }
    void animateTransition(const std::shared_ptr<UIViewControllerContextTransitioning>& context) override {
        auto view = context->view(UIViewControllerContextTransitioning::Key::to);
        // With the overFullScreen style the presenter's view stays where it is, so a dismissal
        // offers no "to" view. That is how one method serves both directions: a "to" view fades
        // in, and without one the "from" view fades out.
        const bool in = view != nullptr;
        if (!view) view = context->view(UIViewControllerContextTransitioning::Key::from);
        context->containerView()->addSubview(view);
        // Set outside the animation, so that the fade has 0 to start from.
        if (in) view->setAlpha(0);
        // The first closure captures local variables by reference, so it has to run before animate
        // returns, as it does in UIKit. The completion runs later and therefore holds context by
        // value. The transition ends when completeTransition is called.
        UIView::animate(0.3, [&] { view->setAlpha(in ? 1 : 0); },
                        [context](bool) { context->completeTransition(!context->transitionWasCancelled()); });
    }
    // One object animates both directions. Calling shared_from_this requires that a shared_ptr
    // already owns the Fade, so create it with make_shared.
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForPresented(UIViewController&, UIViewController&,
                                                                                           UIViewController&) override {
        return shared_from_this();
    }
    std::shared_ptr<UIViewControllerAnimatedTransitioning> animationControllerForDismissed(UIViewController&) override {
        return shared_from_this();
    }
};

// Starts an animated transition among screens A and B, A on screen in a navigation stack; `landing` is the
// screen whose view a tap at the centre reaches once the transition is over.
struct TransitionCase {
    const char* name;
    std::function<void(UINavigationController&, UIViewController& a, const std::shared_ptr<UIViewController>& b)> start;
    // False for the pop and the dismissal, which uncover A again.
    bool landsOnB;
};

// Looks at each transition three times: right after its start, when events must already be
// ignored; 100 ms in, when taps must reach nothing; and a second later, when the screen on top
// must get them again.
TEST_F(ControllerTest, TouchesLandOnNothingFromTheStartOfATransitionUntilItCompletes) {
    using Style = UIViewController::ModalPresentationStyle;
    const TransitionCase cases[] = {
        {"push", [](auto& nav, auto&, const auto& b) { nav.pushViewController(b, true); }, true},
        {"pop",
         [](auto& nav, auto&, const auto& b) {
             // The push is not animated, so the pop is the only transition under way when the
             // checks begin. The dismissal case below presents B without animation for the same
             // reason.
             nav.pushViewController(b, false);
             nav.popViewController(true);
         },
         false},
        {"presentation", [](auto&, auto& a, const auto& b) { a.present(b, true); }, true},
        {"custom presentation",
         [](auto&, auto& a, const auto& b) {
             // Being static, the delegate stays alive after the lambda returns, while the
             // transition still needs it.
             static const auto fade = std::make_shared<Fade>();
             b->setModalPresentationStyle(Style::overFullScreen);
             b->setTransitioningDelegate(fade);
             a.present(b, true);
         },
         true},
        {"dismissal",
         [](auto&, auto& a, const auto& b) {
             a.present(b, false);
             a.dismiss(true);
         },
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = screen("A");
        auto b = screen("B");
        auto navigation = UINavigationController::withRoot(a);
        show(navigation);
        c.start(*navigation, *a, b);
        EXPECT_TRUE(UIApplication::shared().isIgnoringInteractionEvents());
        driver.advance(100ms);
        EXPECT_EQ(driver.tap(window), nullptr);
        int barTaps = 0;
        // Tapped as an item, without a point in the window, so it is checked apart from the tap on
        // the window: its action must not run during the transition either.
        const auto item = UIBarButtonItem::create("Готово", UIBarButtonItem::Style::plain, [&] { ++barTaps; });
        driver.tap(*item);
        EXPECT_EQ(barTaps, 0);
        driver.advance(1s);
        EXPECT_FALSE(UIApplication::shared().isIgnoringInteractionEvents());
        // Given no point, the tap goes to the window's centre. It returns the view it reached,
        // here the root view of the screen on top.
        EXPECT_EQ(driver.tap(window), (c.landsOnB ? b : a)->view());
        window->setRootViewController(nullptr);
    }
}

TEST_F(ControllerTest, APushedViewLiesAboveTheOldTopAndAPoppedOneAboveTheViewItUncovers) {
    auto a = screen("A");
    auto b = screen("B");
    auto navigation = UINavigationController::withRoot(a);
    show(navigation);
    // Held by reference, so that position() sees the current order of the subviews after each
    // change.
    const auto& views = navigation->view()->subviews();
    const auto position = [&](const std::shared_ptr<UIViewController>& c) {
        // A later index means nearer the front. A view that is missing gets the list's size, so
        // the comparison with the navigation bar below also shows that B is really in the list.
        return std::find(views.begin(), views.end(), c->view()) - views.begin();
    };
    navigation->pushViewController(b, true);
    EXPECT_GT(position(b), position(a));
    EXPECT_LT(position(b), std::find(views.begin(), views.end(), navigation->navigationBar()) - views.begin())
        << "below the navigation bar";
    EXPECT_FALSE(driver.popWithBackGesture(*navigation)) << "the back swipe waits for the push";
    driver.advance(1s);
    navigation->popViewController(true);
    // Checked while the pop is still under way: A is back in the list beneath B, which is leaving.
    EXPECT_LT(position(a), position(b));
    driver.advance(1s);
}

TEST_F(ControllerTest, ASecondTapIntoAnAnimatedPushReachesNothing) {
    auto a = screen("A");
    auto navigation = UINavigationController::withRoot(a);
    auto button = UIControl::create(CGRect{100, 300, 100, 44});
    a->view()->addSubview(button);
    button->addAction(UIControl::Event::touchUpInside, [&] {
        navigation->pushViewController(screen("pushed"), true);
    });
    show(navigation);
    const CGPoint onButton{150, 322};
    // The first tap reaches the button and starts the push. The second falls into the animation
    // and reaches nothing, so the stack ends with two controllers, not three. The third, at the
    // same point, finds the new screen covering the button.
    EXPECT_EQ(driver.tap(window, onButton), button);
    driver.advance(100ms);
    EXPECT_EQ(driver.tap(window, onButton), nullptr);
    driver.advance(1s);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
    EXPECT_EQ(driver.tap(window, onButton), navigation->topViewController()->view()) << "the new screen is on top";
}

// An alert-like screen over full screen with a fade, whose button dismisses it at once, as the app's alert does.
class AlertTransitionTest : public ControllerTest {
protected:
    // Presents a fresh alert with animation and points button and token at it, so after a second
    // call they belong to the newer alert.
    std::shared_ptr<Screen> presentAlert(const std::shared_ptr<UIViewController>& root) {
        auto alert = screen("Alert");
        alert->setModalPresentationStyle(UIViewController::ModalPresentationStyle::overFullScreen);
        alert->setTransitioningDelegate(fade);
        button = UIControl::create(CGRect{100, 300, 100, 44});
        alert->view()->addSubview(button);
        // The alert owns its view, the view owns the button, and the button owns the action. A
        // strong pointer in the action would close that circle and keep the alert alive.
        std::weak_ptr<UIViewController> weak = alert;
        token = button->addAction(UIControl::Event::touchUpInside, [weak] {
            if (const auto self = weak.lock()) self->dismiss(false);
        });
        root->present(alert, true);
        return alert;
    }

    std::shared_ptr<Fade> fade = std::make_shared<Fade>();
    std::shared_ptr<UIControl> button;
    UIControl::Token token{};
};

// The fade takes 300 ms. At 100 ms the button cannot be reached; at 500 ms it can, and its
// dismissal without animation has cleared the presentation when tap returns. The second alert
// checks that nothing left over from the first blocks a new presentation.
TEST_F(AlertTransitionTest, ATapWhileTheAlertFadesInLeavesItsDismissalWorking) {
    auto root = screen("Root");
    show(root);
    presentAlert(root);
    driver.advance(100ms);
    EXPECT_EQ(driver.tap(button), nullptr);
    driver.advance(400ms);
    EXPECT_EQ(driver.tap(button), button);
    EXPECT_EQ(root->presentedViewController(), nullptr);
    const auto next = presentAlert(root);
    driver.advance(400ms);
    EXPECT_EQ(root->presentedViewController(), next) << "the next alert is shown";
}

// A dismissal asked for in the middle of the fade waits its turn. The alert is still presented
// right after the call, gets its didAppear when the fade ends, and only then goes through its
// disappearance and the completion.
TEST_F(AlertTransitionTest, ADismissalAskedWhileTheAlertFadesInFollowsItsPresentation) {
    auto root = screen("Root");
    show(root);
    const auto alert = presentAlert(root);
    driver.advance(100ms);
    log->clear();
    alert->dismiss(false, [this] { log->push_back("dismissed"); });
    EXPECT_EQ(root->presentedViewController(), alert);
    driver.advance(400ms);
    EXPECT_EQ(*log, (Log{"Alert didAppear", "Alert willDisappear", "Alert didDisappear", "dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_EQ(alert->view()->window(), nullptr);
}

// A dismisses B while B itself presents C, so both have to go, the top one first. If C is full
// screen, B had its disappearance when C covered it and gets none now. If C merely lies over it, B
// is still showing, and its calls interleave with A's return.
TEST_F(ControllerTest, DismissingFromBelowRunsTheDisappearanceOfEveryControllerItRemoves) {
    using Style = UIViewController::ModalPresentationStyle;
    struct Case {
        const char* name;
        Style top;
        Log expected;
    };
    const Case cases[] = {
        {"the top one covers the middle one", Style::fullScreen,
         {"C willDisappear", "C didDisappear", "A willAppear", "A didAppear", "dismissed"}},
        {"the middle one shows under the top one", Style::overFullScreen,
         {"C willDisappear", "C didDisappear", "B willDisappear", "A willAppear", "A didAppear", "B didDisappear",
          "dismissed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = screen("A");
        show(a);
        auto b = screen("B");
        b->setModalPresentationStyle(Style::fullScreen);
        a->present(b, false);
        auto top = screen("C");
        top->setModalPresentationStyle(c.top);
        b->present(top, false);
        log->clear();
        a->dismiss(true, [this] { log->push_back("dismissed"); });
        driver.advance(1s);
        EXPECT_EQ(*log, c.expected);
        EXPECT_EQ(top->view()->window(), nullptr);
        EXPECT_EQ(top->presentingViewController(), nullptr);
        window->setRootViewController(nullptr);
    }
}

// Swapping the root in the middle of a transition has to bring B's lifecycle to an end at once.
// During a presentation B has begun to appear, so it gets willDisappear and didDisappear. During a
// dismissal willDisappear is already behind it, and only didDisappear is left.
TEST_F(ControllerTest, ReplacingTheRootMidTransitionEndsTheTornDownControllersAndNothingFiresLater) {
    using Style = UIViewController::ModalPresentationStyle;
    struct Case {
        const char* name;
        // The log is passed in for the completions to write to, so that one which fires late shows
        // up in it.
        std::function<void(UIViewController& a, const std::shared_ptr<Screen>& b, Log& log)> start;
        Log torndown;
    };
    const auto fade = std::make_shared<Fade>();
    const Case cases[] = {
        {"animated presentation",
         [](auto& a, const auto& b, Log& log) { a.present(b, true, [&log] { log.push_back("presented"); }); },
         {"B willDisappear", "B didDisappear"}},
        {"custom presentation",
         [&fade](auto& a, const auto& b, Log& log) {
             b->setModalPresentationStyle(Style::overFullScreen);
             b->setTransitioningDelegate(fade);
             a.present(b, true, [&log] { log.push_back("presented"); });
         },
         {"B willDisappear", "B didDisappear"}},
        {"animated dismissal",
         [](auto& a, const auto& b, Log& log) {
             a.present(b, false);
             a.dismiss(true, [&log] { log.push_back("dismissed"); });
         },
         {"B didDisappear"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = screen("A");
        show(a);
        auto b = screen("B");
        c.start(*a, b, *log);
        driver.advance(100ms);
        log->clear();
        window->setRootViewController(screen("D"));
        // The new root D logs its own calls here too, so B's lines are picked out before
        // comparing.
        Log torndown;
        for (const auto& line : *log)
            if (line.starts_with("B ")) torndown.push_back(line);
        EXPECT_EQ(torndown, c.torndown);
        // From here on the log must stay empty for longer than the transition would have needed,
        // and touches must be let through again.
        log->clear();
        driver.advance(1s);
        EXPECT_EQ(*log, Log{}) << "no appearance or completion of the torn-down controller";
        EXPECT_FALSE(UIApplication::shared().isIgnoringInteractionEvents());
        window->setRootViewController(nullptr);
    }
}

// The end of a custom transition is set by Fade calling completeTransition, 300 ms in: the
// completion has not run at 200 ms and has at 400.
TEST_F(ControllerTest, CustomTransitionRunsUntilTheAnimationCompletes) {
    auto a = screen("A");
    show(a);
    auto fade = std::make_shared<Fade>();
    std::weak_ptr<UIViewController> weakAlert;
    bool presented = false;
    {
        auto alert = screen("Alert");
        weakAlert = alert;
        alert->setModalPresentationStyle(UIViewController::ModalPresentationStyle::overFullScreen);
        alert->setTransitioningDelegate(fade);
        a->present(alert, true, [&] { presented = true; });
    }
    // Holds the view but not the controller, so the view can be examined after the dismissal while
    // weakAlert can still expire.
    const auto alertView = weakAlert.lock()->view();
    EXPECT_EQ(alertView->window(), window);
    // The property takes its final value as soon as the animation is set up, long before the fade
    // is over. The same holds for the 0 read right after the dismissal starts.
    EXPECT_EQ(alertView->alpha(), 1);
    driver.advance(200ms);
    EXPECT_FALSE(presented);
    driver.advance(200ms);
    EXPECT_TRUE(presented);

    bool dismissed = false;
    a->dismiss(true, [&] { dismissed = true; });
    EXPECT_EQ(alertView->alpha(), 0);
    driver.advance(400ms);
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(alertView->window(), nullptr);
    EXPECT_TRUE(weakAlert.expired());
}

TEST_F(ControllerTest, NonAnimatedDismissalSkipsTheCustomAnimation) {
    auto a = screen("A");
    show(a);
    auto fade = std::make_shared<Fade>();
    auto alert = screen("Alert");
    alert->setModalPresentationStyle(UIViewController::ModalPresentationStyle::overFullScreen);
    alert->setTransitioningDelegate(fade);
    a->present(alert, true);
    // Lets the 300 ms fade finish, since a dismissal asked for earlier would wait for it.
    driver.advance(400ms);
    bool dismissed = false;
    // No clock step follows: without animation the completion runs and the view leaves the window
    // before dismiss returns, although a transitioning delegate is set.
    alert->dismiss(false, [&] { dismissed = true; });
    EXPECT_TRUE(dismissed);
    EXPECT_EQ(alert->view()->window(), nullptr);
}

// Follows three ways out of the hierarchy with weak pointers: an animated pop, a replaced stack
// and a replaced window root. The inner scope drops the test's own pointer to B, which would keep
// it alive.
TEST_F(ControllerTest, PoppedAndReplacedControllersAreReleasedWithTheirViews) {
    auto navigation = UINavigationController::withRoot(screen("A"));
    show(navigation);
    std::weak_ptr<UIViewController> pushed;
    std::weak_ptr<UIView> pushedView;
    {
        auto b = screen("B");
        pushed = b;
        pushedView = b->view();
        navigation->pushViewController(b, true);
    }
    driver.advance(400ms);
    navigation->popViewController(true);
    EXPECT_FALSE(pushed.expired()) << "kept until the pop animation ends";
    driver.advance(400ms);
    EXPECT_TRUE(pushed.expired());
    EXPECT_TRUE(pushedView.expired());

    std::weak_ptr<UIViewController> root = navigation->viewControllers().front();
    // Without animation the old root is released before the call returns.
    navigation->setViewControllers({screen("C")}, false);
    EXPECT_TRUE(root.expired());

    std::weak_ptr<UIViewController> weakNavigation = navigation;
    // Drops the test's own pointer, so that replacing the window's root is what has to release the
    // navigation controller.
    navigation.reset();
    window->setRootViewController(screen("D"));
    EXPECT_TRUE(weakNavigation.expired());
}

// The controller is already in the stack as its root, and pushing it again ends the process with
// this message. EXPECT_DEATH runs the push in a child process, so the test itself goes on.
TEST_F(OffScreenControllerTest, PushingTheSameControllerTwiceStops) {
    auto a = screen("A");
    auto navigation = UINavigationController::withRoot(a);
    EXPECT_DEATH(navigation->pushViewController(a, false), "Pushing the same view controller instance more than once");
}

// Takes the obstacles one at a time and lifts each before the next: a stack with only its root, a
// disabled recognizer, a delegate that says no. With them gone the swipe pops, and the log has the
// same order as after popViewController.
TEST_F(ControllerTest, BackGestureNeedsASecondControllerItsFlagAndItsDelegate) {
    auto navigation = UINavigationController::withRoot(screen("A"));
    show(navigation);
    EXPECT_FALSE(driver.popWithBackGesture(*navigation));
    navigation->pushViewController(screen("B"), false);
    navigation->interactivePopGestureRecognizer()->setEnabled(false);
    EXPECT_FALSE(driver.popWithBackGesture(*navigation));
    navigation->interactivePopGestureRecognizer()->setEnabled(true);
    auto refusing = GestureRecognizerDelegatePolicy::create();
    refusing->beginning = [](UIGestureRecognizer&) { return false; };
    navigation->interactivePopGestureRecognizer()->setDelegate(refusing);
    EXPECT_FALSE(driver.popWithBackGesture(*navigation));
    navigation->interactivePopGestureRecognizer()->setDelegate(nullptr);
    log->clear();
    EXPECT_TRUE(driver.popWithBackGesture(*navigation));
    driver.advance(400ms);
    EXPECT_EQ(*log, (Log{"B willDisappear", "A willAppear", "B didDisappear", "A didAppear"}));
}

// The chevron and the title beside it go back; the rest of the bar and a press that slides off the button do not.
TEST_F(ControllerTest, ATapOnTheBarsBackButtonGoesBack) {
    auto a = screen("A");
    // The back button shows this title of the previous screen beside the chevron; the tap at x =
    // 60 below aims at it.
    a->setTitle("Каталог");
    auto navigation = UINavigationController::withRoot(a);
    show(navigation);
    const auto& bar = navigation->navigationBar();
    auto b = screen("B");
    navigation->pushViewController(b, false);

    driver.tap(bar, {bar->bounds().midX(), 22});
    driver.tap(bar, {bar->bounds().maxX() - 10, 22});
    {
        // Pressed beside the window's edge, where a drag would be the back swipe.
        TouchSequence slidOff(window, {bar->convert(CGPoint{30, 22}, nullptr)});
        // The touch goes down on the button but comes up in the middle of the bar, so it must not
        // count as a press.
        slidOff.moveTo({bar->convert(CGPoint{bar->bounds().midX(), 22}, nullptr)});
        slidOff.end();
    }
    driver.advance(1s);
    EXPECT_EQ(navigation->viewControllers().size(), 2u);

    // The point at x = 12 lies on the chevron, the one at x = 60 on the title. A fresh C goes on
    // each time, so a tap that works leads back to B, and one that popped twice would show A.
    for (const CGPoint at : {CGPoint{12, 22}, CGPoint{60, 22}}) {
        SCOPED_TRACE(at.x);
        navigation->pushViewController(screen("C"), false);
        driver.tap(bar, at);
        driver.advance(1s);
        EXPECT_EQ(navigation->topViewController(), b);
    }
    // Nothing to go back to from the root.
    navigation->popViewController(false);
    driver.tap(bar, {12, 22});
    driver.advance(1s);
    EXPECT_EQ(navigation->topViewController(), a);
}

// B's view loads only when its tab is first selected, and the switch logs in the order of a push.
// An index past the end, 7 with two tabs, changes nothing and logs nothing.
TEST_F(ControllerTest, TabChangesAndBottomBarHiding) {
    auto first = UINavigationController::withRoot(screen("A"));
    auto second = screen("B");
    auto tabs = UITabBarController::create();
    tabs->setViewControllers({first, second}, false);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    show(tabs);
    EXPECT_EQ(first->tabBarController(), tabs);

    tabs->setSelectedIndex(1);
    EXPECT_EQ(*log, (Log{"B didLoad", "A willDisappear", "B willAppear", "A didDisappear", "B didAppear"}));
    log->clear();
    tabs->setSelectedIndex(7);
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_TRUE(log->empty());

    tabs->setSelectedIndex(0);
    auto card = screen("Card");
    card->setHidesBottomBarWhenPushed(true);
    first->pushViewController(card, false);
    // The flag belongs to the pushed card: the bar hides while the card is on top and returns with
    // the pop.
    EXPECT_TRUE(tabs->tabBar()->isHidden());
    first->popViewController(false);
    EXPECT_FALSE(tabs->tabBar()->isHidden());

    // A new list that keeps the selected tab keeps it selected.
    tabs->setViewControllers({second, first}, false);
    // The selected controller stood at index 0 and now stands at 1, so the index moves with it.
    EXPECT_EQ(tabs->selectedIndex(), 1u);
    EXPECT_EQ(tabs->selectedViewController(), first);
}

// While the bar shows, a tab's bottom inset is the bar's height, which takes the place of the
// window's 34 and is not added to it. A card that hides the bar falls back to 34.
TEST_F(ControllerTest, TheTabBarIsPartOfItsTabsSafeAreaWhileItShows) {
    window->setSafeAreaInsets({47, 0, 34, 0});
    auto list = screen("List");
    auto first = UINavigationController::withRoot(list);
    auto second = screen("B");
    auto tabs = UITabBarController::create();
    tabs->setViewControllers({first, second}, false);
    show(tabs);
    // What a screen pins to its safe area's bottom, as the bottom buttons do.
    const auto pinned = UIView::create();
    list->view()->addSubview(pinned);
    pinned->makeConstraints([&](ConstraintMaker& make) {
        make.left().right().bottom().equalTo(list->view()->safeAreaLayoutGuide());
        make.height().equalTo(48);
    });
    auto card = screen("Card");
    card->setHidesBottomBarWhenPushed(true);
    const auto bottomInset = [](const std::shared_ptr<UIViewController>& controller) {
        return controller->view()->safeAreaInsets().bottom;
    };
    struct Case {
        std::string name;
        std::function<void()> step;
        std::shared_ptr<UIViewController> shown;
        CGFloat bottom;
    };
    // The steps build on each other and have to run in this order: the card pushed by the second
    // is popped by the third.
    const std::vector<Case> cases = {
        {"the first tab above the bar", [] {}, list, UITabBar::height},
        {"a card that hides the bar has the screen's own", [&] { first->pushViewController(card, false); }, card, 34},
        {"back under the bar", [&] { first->popViewController(false); }, list, UITabBar::height},
        {"another tab", [&] { tabs->setSelectedIndex(1); }, second, UITabBar::height},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.step();
        window->layoutIfNeeded();
        EXPECT_EQ(bottomInset(c.shown), c.bottom);
    }
    tabs->setSelectedIndex(0);
    window->layoutIfNeeded();
    // Passing nullptr converts to window coordinates. The root's view fills the window from its
    // origin, so the bar's frame can be compared directly.
    EXPECT_EQ(pinned->convert(pinned->bounds(), nullptr).maxY(), tabs->tabBar()->frame().minY());
}

// Each of the three tabs has a third of the bar: 2.5 slots lies in the middle of the third tab,
// 0.1 near the edge of the first. A tap on the tab that is already selected takes its navigation
// stack back to the root.
TEST_F(ControllerTest, ATapOnATabsSlotSelectsItAndOnTheSelectedOneGoesBackToItsFirstScreen) {
    auto first = UINavigationController::withRoot(screen("A"));
    auto tabs = UITabBarController::create();
    tabs->setViewControllers({first, screen("B"), screen("C")}, false);
    show(tabs);
    const auto& bar = tabs->tabBar();
    const CGFloat slot = bar->bounds().width() / 3;

    driver.tap(bar, {slot * 2.5, 20});
    EXPECT_EQ(tabs->selectedIndex(), 2u);
    driver.tap(bar, {slot * 0.1, 20});
    EXPECT_EQ(tabs->selectedIndex(), 0u);

    first->pushViewController(screen("Card"), false);
    driver.tap(bar, {slot * 0.5, 20});
    driver.advance(1s);
    EXPECT_EQ(tabs->selectedIndex(), 0u);
    EXPECT_EQ(first->viewControllers().size(), 1u);
}

// Title and badge can be set without loading the view; only loadViewIfNeeded does that here.
TEST_F(OffScreenControllerTest, TitleAndItems) {
    auto a = screen("A");
    a->setTitle("Каталог");
    EXPECT_EQ(a->navigationItem().title, "Каталог");
    a->tabBarItem().badgeValue = "3";
    EXPECT_EQ(a->tabBarItem().badgeValue, "3");
    EXPECT_FALSE(a->isViewLoaded());
    a->loadViewIfNeeded();
    EXPECT_TRUE(a->isViewLoaded());
}

// A badge is drawn by the tab bar, not by its screen: a change to a tab's item, made in place or whole, has the
// bar drawn again.
TEST_F(ControllerTest, AChangedTabItemHasTheTabBarDrawnAgain) {
    auto first = UINavigationController::withRoot(screen("A"));
    auto tabs = UITabBarController::create();
    tabs->setViewControllers({first, screen("B")}, false);
    window->setDisplayHandler([] {});
    show(tabs);
    driver.runUntilIdle();
    // Empties what showing the window left behind, so that the damage read in the loop comes from
    // the change alone. The takeDamage there does the same for the case after it.
    window->takeDamage();
    const CGRect bar = tabs->tabBar()->convert(tabs->tabBar()->bounds(), nullptr);
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"a badge set in place", [&] { first->tabBarItem().badgeValue = "3"; }},
        {"a badge removed in place", [&] { first->tabBarItem().badgeValue.reset(); }},
        {"a whole item", [&] { tabs->viewControllers()[1]->setTabBarItem(UITabBarItem("Б", std::nullopt, std::nullopt)); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        driver.runUntilIdle();
        const auto damage = window->takeDamage();
        // One damaged rectangle has to cover the bar completely, as only then is its intersection
        // with the bar the bar itself. Several partial ones would not pass.
        EXPECT_TRUE(std::any_of(damage.begin(), damage.end(), [&](const CGRect& part) { return part.intersection(bar) == bar; }));
    }
}

// Takes tel: addresses only; open() refuses others before they are recorded.
class RecordingOpener : public UrlOpener {
public:
    std::vector<std::string> opened;
    bool canOpen(const std::string& url) override { return url.starts_with("tel:"); }
    bool open(const std::string& url) override {
        if (!canOpen(url)) return false;
        opened.push_back(url);
        return true;
    }
};

TEST_F(OffScreenControllerTest, ApplicationOpensThroughItsOpener) {
    auto& application = UIApplication::shared();
    std::optional<bool> result;
    application.setUrlOpener(nullptr);
    EXPECT_FALSE(application.canOpenURL("tel:123"));
    // Without an opener the completion is still called, with false, once the driver has run what
    // is queued.
    application.open("tel:123", [&](bool opened) { result = opened; });
    driver.runUntilIdle();
    EXPECT_EQ(result, false);

    auto opener = std::make_shared<RecordingOpener>();
    application.setUrlOpener(opener);
    application.open("tel:123", [&](bool opened) { result = opened; });
    // The value is still the false of the first call, which shows that the new answer has not come
    // yet; after runUntilIdle it turns true.
    EXPECT_EQ(result, false) << "answers on the next turn";
    driver.runUntilIdle();
    EXPECT_EQ(result, true);
    EXPECT_EQ(opener->opened, (std::vector<std::string>{"tel:123"}));
    // The application object is shared between tests, so the opener must not stay behind.
    application.setUrlOpener(nullptr);
}

}  // namespace

namespace {

// Screens that wait for the customer's return listen for the foreground, which launch never announces.
TEST(ApplicationTest, ReturningToTheForegroundAnnouncesItBeforeBecomingActive) {
    Log heard;
    auto& app = UIApplication::shared();
    // Declared after heard, so it is destroyed first and ends the subscriptions before the list
    // they write to is gone.
    rx::DisposeBag bag;
    app.willEnterForegroundNotification()
        .subscribe([&](rx::Unit) { heard.push_back("willEnterForeground"); })
        .disposed(bag);
    app.didBecomeActiveNotification().subscribe([&](rx::Unit) { heard.push_back("didBecomeActive"); }).disposed(bag);

    // Becoming active by itself, as at launch, brings no foreground notice. Coming back announces
    // the foreground first and then activity, so the list grows by two.
    app.becomeActive();
    EXPECT_EQ(heard, (Log{"didBecomeActive"}));
    app.enterForeground();
    EXPECT_EQ(heard, (Log{"didBecomeActive", "willEnterForeground", "didBecomeActive"}));
}

}  // namespace
