/*
 * Drives a RangeSlider in a window with simulated pans and checks its values, the order of its
 * control events, its thumb places and its drawn shapes. The fixture supplies a window, a slider
 * over 0…300 with step 10, and a log of events; tests set the frame they need, since the track's
 * length follows from the width. The last test stands outside the fixture and compares partial
 * repaints with full ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/kits/controls/RangeSlider.h"
#include "platform/kits/controls/tests/RecordingContext.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/IncrementalDisplay.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using kits::RangeSlider;
using uikit::CGPoint;
using uikit::CGRect;
using uikit::UIColor;
using Event = uikit::UIControl::Event;

// A slider whose track is 300 points long over the range 0…300, so a point of drag is one of value.
class RangeSliderTest : public ::testing::Test {
protected:
    // Runs once, before the first fixture and its window are built.
    static void SetUpTestSuite() { render::Backend::start(); }
    RangeSliderTest() {
        window->setBackgroundColor(UIColor::white());
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        window->addSubview(slider);
        // The maximum comes first because setValue clamps: under the default maximum of 1, {0,
        // 300} would become {0, 1}.
        slider->setMaximumValue(300);
        slider->setValue({0, 300});
        slider->setSnapStepSize(10);
        const std::pair<Event, const char*> events[] = {{Event::touchDown, "down"},
                                                        {Event::valueChanged, "value"},
                                                        {Event::touchUpInside, "up inside"},
                                                        {Event::touchUpOutside, "up outside"},
                                                        {Event::touchCancel, "cancel"}};
        for (const auto& [event, name] : events) {
            slider->addAction(event, [this, name = std::string(name)] {
                // A pan may send valueChanged many times; folding neighbours keeps the expected
                // logs independent of how many moves the driver makes.
                if (log.empty() || log.back() != name) log.push_back(name);
            });
        }
    }

    // The pan is aimed at a thumb's view, but the slider's hitTest answers with the slider, so its
    // own touch methods run.
    void drag(std::size_t thumb, CGPoint translation) { driver.pan(slider->thumbViews()[thumb], translation); }

    // Declared first, so the driver is built before the window and the slider and destroyed after
    // these pointers.
    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(CGRect{0, 0, 400, 200});
    std::shared_ptr<RangeSlider> slider = RangeSlider::create();
    // Control events in order, repeats of one event folded.
    std::vector<std::string> log;
};

TEST_F(RangeSliderTest, DraggingAThumbMovesItsValueInStepsAndLettingGoEndsTheChoice) {
    // 328 less a thumb's 28 leaves the track of 300.
    slider->setFrame({50, 20, 328, 28});
    struct Case {
        const char* name;
        std::vector<double> start;
        std::size_t thumb;
        CGPoint translation;
        std::vector<double> expected;
        const char* release = "up inside";
    };
    // In the first case 93 points are 9.3 steps, which round to 90. A thumb that meets the other
    // stops while the finger goes on: the upper one starts at x = 164, and 200 to the left is -36,
    // outside the slider, hence "up outside". The last case leaves downwards, so its value still
    // follows x alone.
    const Case cases[] = {
        {"lower thumb to the right, snapped", {0, 300}, 0, {93, 0}, {90, 300}},
        {"upper thumb to the left", {0, 300}, 1, {-120, 0}, {0, 180}},
        {"the lower thumb stops at the upper one", {100, 150}, 0, {200, 0}, {150, 150}},
        {"the upper thumb stops at the lower one, let go left of the slider", {100, 150}, 1, {-200, 0}, {100, 100},
         "up outside"},
        {"no further than the maximum, let go right of the slider", {100, 250}, 1, {200, 0}, {100, 300}, "up outside"},
        {"let go below the slider", {0, 300}, 1, {-50, 100}, {0, 250}, "up outside"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slider->setValue({c.start.begin(), c.start.end()});
        // One slider and one log serve all cases, so the events of the case before must go.
        log.clear();
        drag(c.thumb, c.translation);
        EXPECT_EQ(std::vector<double>(slider->value().begin(), slider->value().end()), c.expected);
        EXPECT_EQ(slider->draggedThumbIndex(), c.thumb);
        EXPECT_EQ(log, (std::vector<std::string>{"down", "value", c.release}));
        // The centre is in the slider's coordinates: half a thumb plus the value across, half the
        // height of 28 down.
        EXPECT_EQ(slider->thumbViews()[c.thumb]->center(), (CGPoint{14 + c.expected[c.thumb], 14}));
    }
}

TEST_F(RangeSliderTest, AThumbThatTakesNoTouchesLeavesTheDragToTheOther) {
    slider->setFrame({50, 20, 328, 28});
    // Both thumbs share one place, so only the switched-off touches of the upper one decide which
    // is taken.
    slider->setValue({150, 150});
    slider->thumbViews()[1]->setUserInteractionEnabled(false);

    // The pan starts on the upper thumb but grabs the lower one. That already stands at the upper
    // value and cannot go right, so the log has no "value".
    drag(1, {60, 0});
    EXPECT_EQ(slider->draggedThumbIndex(), 0u);
    EXPECT_EQ(slider->value(), (std::vector<double>{150, 150}));
    EXPECT_EQ(log, (std::vector<std::string>{"down", "up inside"}));

    // Leftwards the lower thumb has room: 150 - 60 = 90.
    drag(1, {-60, 0});
    EXPECT_EQ(slider->value(), (std::vector<double>{90, 150}));
}

// In a list that scrolls (a filter screen), a drag that grabs a thumb moves it all the way; one that begins on
// the bare track may still scroll the list.
TEST_F(RangeSliderTest, AListAroundTheSliderLeavesAThumbsDragToIt) {
    const auto list = uikit::UIScrollView::create(CGRect{0, 0, 400, 200});
    // The content is higher than the list but no wider, so it can scroll only up and down.
    list->setContentSize({400, 1000});
    window->addSubview(list);
    // The slider must lie inside the list, because allowsAncestorGesture concerns the gestures of
    // views above it.
    slider->removeFromSuperview();
    list->addSubview(slider);
    slider->setFrame({50, 20, 328, 28});

    drag(0, {150, 0});
    EXPECT_EQ(slider->value(), (std::vector<double>{150, 300}));
    // A sideways drag could not shift this list anyway; it is "up inside" in place of "cancel"
    // that shows the list did not take the touch.
    EXPECT_EQ(log, (std::vector<std::string>{"down", "value", "up inside"}));
    EXPECT_EQ(list->contentOffset(), (CGPoint{0, 0}));

    // Upwards from the middle of the track, far from both thumbs: the list scrolls.
    slider->setValue({0, 300});
    log.clear();
    // The middle is 150 points from either thumb's centre, beyond the 14 that count as a grab. The
    // nearest thumb is still chosen, hence "down"; x does not change, so no value does, and the
    // list's scrolling ends the drag with "cancel".
    driver.pan(slider, {0, -80});
    EXPECT_GT(list->contentOffset().y, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"down", "cancel"}));
}

TEST_F(RangeSliderTest, ValuesStayInTheRangeAndThumbsFollowTheWidth) {
    slider->setValue({-20, 400});
    EXPECT_EQ(slider->value(), (std::vector<double>{0, 300}));
    slider->setMinimumValue(100);
    EXPECT_EQ(slider->value(), (std::vector<double>{100, 300}));

    slider->setFrame({0, 0, 228, 40});
    slider->layoutIfNeeded();
    // The track is 228 - 28 = 200 long and the values stand at its ends, so the centres are at 14
    // and 214 and the left edges at 0 and 200. Vertically (40 - 28) / 2 gives 6.
    EXPECT_EQ(slider->thumbViews()[0]->frame(), (CGRect{0, 6, 28, 28}));
    EXPECT_EQ(slider->thumbViews()[1]->frame(), (CGRect{200, 6, 28, 28}));
    EXPECT_EQ(slider->intrinsicContentSize().height, RangeSlider::thumbSize);
}

TEST_F(RangeSliderTest, TheTrackBetweenTheThumbsIsDrawnInTheTintColour) {
    slider->setFrame({0, 0, 328, 28});
    slider->setTintColor(UIColor::red());
    slider->setOuterTrackColor(UIColor::gray());
    slider->setValue({100, 200});
    kits::testing::RecordingContext context;
    slider->draw(context, slider->bounds());
    // The thumbs are subviews and paint themselves, so draw() leaves two shapes. The outer track
    // comes first and the tinted band covers its part from 114 to 214.
    ASSERT_EQ(context.shapes.size(), 2u);
    EXPECT_EQ(context.shapes[0].bounds, (CGRect{14, 13, 300, 2}));
    EXPECT_EQ(context.shapes[0].color, UIColor::gray());
    EXPECT_EQ(context.shapes[1].bounds, (CGRect{114, 13, 100, 2}));
    EXPECT_EQ(context.shapes[1].color, UIColor::red());
}

// The thumbs stand between pixels and are repainted with whatever else changed around them: painted in part the
// window shows what a paint of all of it shows.
TEST(RangeSliderDisplay, MovedThumbsAndTheTrackBetweenThemRepaintAsAWholePaint) {
    render::Backend::start();
    uikit::TestDriver driver;
    const auto window = uikit::UIWindow::create(CGRect{0, 0, 390, 200});
    window->setBackgroundColor(UIColor::white());
    window->makeKeyAndVisible();
    const auto slider = RangeSlider::create();
    slider->setTintColor(UIColor::red());
    // A track of 322 over 80 values gives 4.025 points for each, so the value 20 has its centre at
    // 54.25, between pixels.
    slider->setFrame({20, 98, 350, 28});
    window->addSubview(slider);
    slider->setMinimumValue(10);
    slider->setMaximumValue(90);
    slider->setValue({20, 70});
    render::testing::IncrementalDisplay display(window);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    // The cases build on each other: each starts from the values the one before left, so their
    // order matters. No step is set, so the dragged thumb can land anywhere. The band in the last
    // case, from 110 to 114, cuts through thumbs that reach from 98 to 126.
    const Case cases[] = {
        {"the values set by code", [&] { slider->setValue({25, 60.5}); }},
        {"a drag of the lower thumb", [&] { driver.pan(slider->thumbViews()[0], {47, 0}); }},
        {"a wider range", [&] { slider->setMinimumValue(0); }},
        {"only the window's band across the thumbs", [&] { window->setNeedsDisplay({0, 110, 390, 4}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        // Pending work must be done before the comparison, since a change such as setValue only
        // asks for a repaint.
        driver.runUntilIdle();
        EXPECT_TRUE(display.matchesFullPaint());
    }
}

}  // namespace
