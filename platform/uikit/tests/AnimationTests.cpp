#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/uikit/TestDriver.h"
#include "platform/uikit/UIView.h"

using namespace std::chrono_literals;
using namespace uikit;

namespace {

class AnimationTest : public ::testing::Test {
protected:
    TestDriver driver;
    std::shared_ptr<UIView> view = std::make_shared<UIView>(CGRect{0, 0, 100, 100});
    std::vector<bool> completions;

    std::function<void(bool)> record() {
        return [this](bool finished) { completions.push_back(finished); };
    }
};

TEST_F(AnimationTest, ModelValuesChangeAtOnceAndCompletionWaitsForDelayAndDuration) {
    UIView::animate(0.15, 0.15, UIViewAnimationOptions::none, [&] { view->setAlpha(0.5); }, record());
    EXPECT_EQ(view->alpha(), 0.5);
    ASSERT_EQ(UIView::runningAnimations().size(), 1u);
    const auto running = UIView::runningAnimations().front();
    EXPECT_TRUE(running.animates(*view, AnimatableProperty::alpha));
    EXPECT_FALSE(running.animates(*view, AnimatableProperty::transform));
    EXPECT_EQ(running.delay, 0.15);

    driver.advance(299ms);
    EXPECT_TRUE(completions.empty());
    driver.advance(1ms);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    EXPECT_TRUE(UIView::runningAnimations().empty());
}

TEST_F(AnimationTest, LaterAnimationOfTheSamePropertyInterruptsTheEarlierOne) {
    UIView::animate(0.15, [&] { view->setAlpha(0.5); }, record());
    driver.advance(50ms);
    UIView::animate(0.15, 0.15, UIViewAnimationOptions::none, [&] { view->setAlpha(1); }, record());
    EXPECT_TRUE(completions.empty());  // told on the next turn of the main loop
    driver.runUntilIdle();
    EXPECT_EQ(completions, (std::vector<bool>{false}));
    EXPECT_EQ(view->alpha(), 1);
    driver.advance(300ms);
    EXPECT_EQ(completions, (std::vector<bool>{false, true}));
}

TEST_F(AnimationTest, OtherPropertiesAndOtherViewsDoNotInterrupt) {
    auto other = std::make_shared<UIView>();
    UIView::animate(0.3, [&] { view->setAlpha(0); }, record());
    UIView::animate(0.3, [&] { view->setTransform(CGAffineTransform::scale(0.96, 0.96)); }, record());
    UIView::animate(0.3, [&] { other->setAlpha(0); }, record());
    EXPECT_EQ(UIView::runningAnimations().size(), 3u);
    driver.advance(300ms);
    EXPECT_EQ(completions, (std::vector<bool>{true, true, true}));
}

TEST_F(AnimationTest, ChangesOutsideAnAnimationBlockAreNotAnimated) {
    view->setAlpha(0.2);
    UIView::animate(0.3, [&] { UIView::performWithoutAnimation([&] { view->setAlpha(0.4); }); }, record());
    ASSERT_EQ(UIView::runningAnimations().size(), 1u);
    EXPECT_TRUE(UIView::runningAnimations().front().targets.empty());
    view->setAlpha(0.6);
    driver.advance(300ms);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
}

TEST_F(AnimationTest, FrameChangesAnimateCenterAndBounds) {
    UIView::animate(0.25, [&] { view->setFrame({0, 300, 100, 100}); }, record());
    const auto running = UIView::runningAnimations().front();
    EXPECT_TRUE(running.animates(*view, AnimatableProperty::center));
    EXPECT_TRUE(running.animates(*view, AnimatableProperty::bounds));
    UIView::animate(0.25, [&] { view->setCenter({50, 50}); }, record());
    driver.runUntilIdle();
    EXPECT_EQ(completions, (std::vector<bool>{false}));
}

TEST_F(AnimationTest, CompletionCanHoldItsViewWeakly) {
    std::weak_ptr<UIView> weak = view;
    std::optional<bool> ran;
    UIView::animate(0.3, [&] { view->setAlpha(0); }, [weak, &ran](bool) { ran = weak.expired(); });
    view.reset();
    driver.advance(300ms);
    EXPECT_EQ(ran, true);
}

}  // namespace
