/*
 * Checks block animations against a clock that the driver moves by hand. The tests change a view
 * inside UIView::animate and compare the model values, which take the new value at once, with the
 * presentation, which travels there over the delay and the duration. Completions are collected in
 * order, so a false shows an animation that another one interrupted and a true shows one that ran
 * its full time. An interruption is reported on the next turn of the main loop, so those tests let
 * the loop run before they look.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/views/UIView.h"

using namespace std::chrono_literals;
using namespace uikit;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    AnimationTest() { window->addSubview(view); }

    TestDriver driver;
    // Has to come after the driver, because members are built in declaration order and the window
    // is made with it. The view is added in the constructor body, when both exist.
    std::shared_ptr<UIWindow> window = uikit::testing::shownWindow(driver, CGRect{0, 0, 200, 200});
    std::shared_ptr<UIView> view = UIView::create(CGRect{0, 0, 100, 100});
    // One entry per finished or interrupted animation, in the order in which they were told.
    std::vector<bool> completions;

    // The returned callback keeps a pointer to the fixture, so it must not run after the test has
    // ended.
    std::function<void(bool)> record() {
        return [this](bool finished) { completions.push_back(finished); };
    }
};

TEST_F(AnimationTest, ModelValuesChangeAtOnceAndCompletionWaitsForDelayAndDuration) {
    UIView::animate(0.15, 0.15, UIViewAnimationOptions::none, [&] { view->setAlpha(0.5); }, record());
    EXPECT_EQ(view->alpha(), 0.5);
    ASSERT_EQ(UIView::runningAnimations().size(), 1u);
    // Copied on purpose: the entry leaves the running list when the animation ends, and the copy
    // stays readable.
    const auto running = UIView::runningAnimations().front();
    EXPECT_TRUE(running.animates(*view, AnimatableProperty::alpha));
    EXPECT_FALSE(running.animates(*view, AnimatableProperty::transform));
    EXPECT_EQ(running.delay, 0.15);

    // Delay and duration add up to 150 + 150 = 300 ms, so at 299 ms nothing may be told and the
    // next millisecond completes it.
    driver.advance(299ms);
    EXPECT_TRUE(completions.empty());
    driver.advance(1ms);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_TRUE(UIView::runningAnimations().empty());
}

TEST_F(AnimationTest, LaterAnimationOfTheSamePropertyInterruptsTheEarlierOne) {
    UIView::animate(0.15, [&] { view->setAlpha(0.5); }, record());
    driver.advance(50ms);
    // The new animation takes over alpha as soon as it is created: its own delay of 150 ms does
    // not put off the false for the first one.
    UIView::animate(0.15, 0.15, UIViewAnimationOptions::none, [&] { view->setAlpha(1); }, record());
    EXPECT_TRUE(completions.empty());  // told on the next turn of the main loop
    driver.runUntilIdle();
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_EQ(view->alpha(), 1);
    // The second animation needs the whole 150 ms delay plus 150 ms duration, counted from its own
    // start and not from the first one's.
    driver.advance(300ms);
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

// An interruption needs the same view and the same property. Alpha and transform of one view, and
// alpha of two views, run side by side and all complete with true.
TEST_F(AnimationTest, OtherPropertiesAndOtherViewsDoNotInterrupt) {
    auto other = UIView::create();
    UIView::animate(0.3, [&] { view->setAlpha(0); }, record());
    UIView::animate(0.3, [&] { view->setTransform(CGAffineTransform::scale(0.96, 0.96)); }, record());
    UIView::animate(0.3, [&] { other->setAlpha(0); }, record());
    EXPECT_EQ(UIView::runningAnimations().size(), 3u);
    driver.advance(300ms);
    EXPECT_EQ(completions, (std::vector<bool>{true, true, true}));
}

TEST_F(AnimationTest, ChangesOutsideAnAnimationBlockAreNotAnimated) {
    view->setAlpha(0.2);
    // The inner block switches animation off for its changes, so the outer animation ends up with
    // no targets. It still lasts its 0.3 s and completes with true.
    UIView::animate(0.3, [&] { UIView::performWithoutAnimation([&] { view->setAlpha(0.4); }); }, record());
    ASSERT_EQ(UIView::runningAnimations().size(), 1u);
    EXPECT_TRUE(UIView::runningAnimations().front().targets.empty());
    // A plain set while the empty animation runs has nothing to interrupt.
    view->setAlpha(0.6);
    driver.advance(300ms);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
}

// A frame is not animated as such but as center and bounds. Here the size stays 100 by 100 and
// only the center moves, from (50, 50) to (50, 350), yet bounds count as animated too.
TEST_F(AnimationTest, FrameChangesAnimateCenterAndBounds) {
    UIView::animate(0.25, [&] { view->setFrame({0, 300, 100, 100}); }, record());
    const auto running = UIView::runningAnimations().front();
    EXPECT_TRUE(running.animates(*view, AnimatableProperty::center));
    EXPECT_TRUE(running.animates(*view, AnimatableProperty::bounds));
    // Taking over the center alone is enough to end the whole frame animation with false. The
    // second animation is still running, so one completion is expected.
    UIView::animate(0.25, [&] { view->setCenter({50, 50}); }, record());
    driver.runUntilIdle();
    EXPECT_EQ(completions, (std::vector<bool>{false}));
}

TEST_F(AnimationTest, CompletionCanHoldItsViewWeakly) {
    std::weak_ptr<UIView> weak = view;
    // Starts empty, so a completion that never ran is told apart from one that ran and found the
    // view alive.
    std::optional<bool> ran;
    UIView::animate(0.3, [&] { view->setAlpha(0); }, [weak, &ran](bool) { ran = weak.expired(); });
    view->removeFromSuperview();
    // With the superview's and the fixture's references gone, the completion must still run and
    // find the view expired, so a running animation may not keep its view alive until then.
    view.reset();
    driver.advance(300ms);
    EXPECT_EQ(ran, true);
}

// What shows halfway through a linear animation from the view's values to the block's.
struct HalfwayCase {
    std::string name;
    std::function<void(UIView&)> change;
    // Called 200 ms into a linear animation of 400 ms, where each value should be midway.
    std::function<void(const UIViewPresentation&)> expectHalfway;
};

TEST_F(AnimationTest, WhatShowsMovesFromTheStartValuesToTheNewOnes) {
    // Every subject starts as a 100 by 100 view at the origin with alpha 1. For a background that
    // starts from none, red keeps its components and only its opacity grows, so halfway gives (1,
    // 0, 0, 0.5).
    const std::vector<HalfwayCase> cases = {
        {"alpha", [](UIView& v) { v.setAlpha(0); }, [](const UIViewPresentation& p) { EXPECT_DOUBLE_EQ(p.alpha, 0.5); }},
        {"frame", [](UIView& v) { v.setFrame({100, 200, 50, 300}); },
         [](const UIViewPresentation& p) {
             // The center goes from (50, 50) to (125, 350) and the size from 100x100 to 50x300.
             // Midway that is (87.5, 200) and 75x200, whose origin is (50, 100).
             EXPECT_EQ(toString(p.frame()), toString(CGRect{50, 100, 75, 200}));
         }},
        {"center", [](UIView& v) { v.setCenter({150, 50}); },
         [](const UIViewPresentation& p) { EXPECT_EQ(p.center, (CGPoint{100, 50})); }},
        {"bounds", [](UIView& v) { v.setBounds({0, 40, 100, 200}); },
         [](const UIViewPresentation& p) { EXPECT_EQ(toString(p.bounds), toString(CGRect{0, 20, 100, 150})); }},
        {"colour from none", [](UIView& v) { v.setBackgroundColor(UIColor::red()); },
         [](const UIViewPresentation& p) { EXPECT_EQ(p.backgroundColor, UIColor(1, 0, 0, 0.5)); }},
        {"turn", [](UIView& v) { v.setTransform(CGAffineTransform::rotation(std::numbers::pi / 2)); },
         [](const UIViewPresentation& p) {
             // Along the arc, not through a shrunken matrix.
             const auto expected = CGAffineTransform::rotation(std::numbers::pi / 4);
             // A 45 degree turn has a = 0.7071. Averaging the matrices of 0 and 90 degrees would
             // give 0.5 and shrink the view on its way.
             EXPECT_NEAR(p.transform.a, expected.a, 1e-9);
             EXPECT_NEAR(p.transform.b, expected.b, 1e-9);
             EXPECT_NEAR(p.transform.c, expected.c, 1e-9);
             EXPECT_NEAR(p.transform.d, expected.d, 1e-9);
         }},
        {"scale", [](UIView& v) { v.setTransform(CGAffineTransform::scale(0.5, 3)); },
         [](const UIViewPresentation& p) {
             // Scales mix by axis: 1 to 0.5 gives 0.75, and 1 to 3 gives 2.
             EXPECT_NEAR(p.transform.a, 0.75, 1e-9);
             EXPECT_NEAR(p.transform.d, 2, 1e-9);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto subject = UIView::create(CGRect{0, 0, 100, 100});
        const UIViewPresentation before = subject->presentation();
        UIView::animate(0.4, 0, UIViewAnimationOptions::curveLinear, [&] { c.change(*subject); });
        // Read straight after the block, when the model already holds the end values. The
        // presentation still shows the start, as the next checks require.
        const UIViewPresentation target{subject->center(), subject->bounds(), subject->transform(), subject->alpha(),
                                        subject->backgroundColor()};
        EXPECT_EQ(toString(subject->presentation().frame()), toString(before.frame()));
        EXPECT_EQ(subject->presentation().alpha, before.alpha);
        driver.advance(200ms);
        c.expectHalfway(subject->presentation());
        driver.advance(200ms);
        const auto after = subject->presentation();
        EXPECT_EQ(toString(after.frame()), toString(target.frame()));
        EXPECT_EQ(after.alpha, target.alpha);
        EXPECT_EQ(after.backgroundColor, target.backgroundColor);
        EXPECT_EQ(after.transform, target.transform);
    }
}

TEST_F(AnimationTest, CurvesShapeTheWayAndDelayHoldsTheStart) {
    struct CurveCase {
        std::string name;
        UIViewAnimationOptions options;
        // Alpha after a quarter of the duration, on the way from 0 to 1: less than 0.25 for curves
        // that start slowly, more for the one that starts fast.
        double atQuarter;
    };
    const std::vector<CurveCase> cases = {
        {"linear", UIViewAnimationOptions::curveLinear, 0.25},
        {"ease in and out", UIViewAnimationOptions::curveEaseInOut, 0.1291},
        {"ease in", UIViewAnimationOptions::curveEaseIn, 0.0936},
        {"ease out", UIViewAnimationOptions::curveEaseOut, 0.3781},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left alpha at 1. Setting it outside a block puts the start back to 0
        // without an animation.
        view->setAlpha(0);
        UIView::animate(0.4, 0.1, c.options, [&] { view->setAlpha(1); });
        // Each case takes 500 ms: 100 ms of delay that must still show the start, 100 ms to a
        // quarter of the 0.4 s, then 300 ms to the end.
        driver.advance(100ms);
        EXPECT_EQ(view->presentation().alpha, 0);
        driver.advance(100ms);
        EXPECT_NEAR(view->presentation().alpha, c.atQuarter, 1e-3);
        driver.advance(300ms);
        EXPECT_EQ(view->presentation().alpha, 1);
    }
}

TEST_F(AnimationTest, ATakeOverStartsFromWhatShowsAndASetOutsideABlockShowsAtOnce) {
    view->setAlpha(0);
    UIView::animate(1, 0, UIViewAnimationOptions::curveLinear, [&] { view->setAlpha(1); }, record());
    driver.advance(500ms);
    // The model is already 1 here while 0.5 shows. The new animation runs from 0.5 to 0, so its
    // midpoint is 0.25; starting from the model value would give 0.5.
    UIView::animate(1, 0, UIViewAnimationOptions::curveLinear, [&] { view->setAlpha(0); }, record());
    EXPECT_DOUBLE_EQ(view->presentation().alpha, 0.5);
    driver.advance(500ms);
    EXPECT_DOUBLE_EQ(view->presentation().alpha, 0.25);
    EXPECT_EQ(completions, (std::vector<bool>{false}));

    // The direct set replaces what shows but does not interrupt: the second animation keeps its
    // time and completes with true after its remaining 500 ms.
    view->setAlpha(0.8);
    EXPECT_EQ(view->presentation().alpha, 0.8);
    driver.advance(500ms);
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

}  // namespace
