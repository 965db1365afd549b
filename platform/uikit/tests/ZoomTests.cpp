/*
 * Checks how a scroll view zooms a 300-point picture, through pinches, zooming to a rect, setting
 * the scale and a double tap wired up as an app would do it. A test drives the view through the
 * driver or its setters, then compares scale, content offset and, for pinches, the content size,
 * the picture's frame and the delegate's log. With the 300-point window, the expected offsets
 * follow from one rule: a content point p held at window point w gives the offset p * scale - w,
 * within the content's bounds. The fixture is built anew for each test, but cases looped over
 * inside one test share its scroll view.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/lists/UIScrollView.h"

using namespace uikit;

namespace {

// Names the view to zoom and records the zoom callbacks as text, so one comparison checks their
// order, number and final scale. Clearing `content` makes the delegate offer no view for zooming.
class ZoomingDelegate : public UIScrollViewDelegate {
public:
    std::shared_ptr<UIView> content;
    std::vector<std::string> log;

    std::shared_ptr<UIView> viewForZooming(UIScrollView&) override { return content; }
    void scrollViewWillBeginZooming(UIScrollView&, UIView* view) override {
        log.push_back(view == content.get() ? "begin" : "begin with another view");
    }
    void scrollViewDidEndZooming(UIScrollView&, UIView*, CGFloat scale) override {
        // The scale is cut to whole percent: 2 is logged as "end at 200%".
        log.push_back("end at " + std::to_string(int(scale * 100)) + "%");
    }
};

// A 300-point picture in a 300-point window that zooms from 1 to 4 times.
class ZoomTest : public ::testing::Test {
protected:
    ZoomTest() {
        window->addSubview(scrollView);
        scrollView->addSubview(picture);
        delegate->content = picture;
        scrollView->setDelegate(delegate);
        scrollView->setContentSize({300, 300});
        scrollView->setMinimumZoomScale(1);
        scrollView->setMaximumZoomScale(4);
    }

    TestDriver driver;
    // Built from `driver`, so it must stay declared after it: members are initialised in the order
    // of declaration.
    std::shared_ptr<UIWindow> window = uikit::testing::shownWindow(driver, CGRect{0, 0, 300, 300});
    std::shared_ptr<UIScrollView> scrollView = UIScrollView::create(CGRect{0, 0, 300, 300});
    std::shared_ptr<UIView> picture = UIView::create(CGRect{0, 0, 300, 300});
    std::shared_ptr<ZoomingDelegate> delegate = std::make_shared<ZoomingDelegate>();
};

TEST_F(ZoomTest, APinchZoomsAboutThePointBetweenTheFingersWithinTheLimits) {
    struct Case {
        const char* name;
        CGPoint fingers;
        CGFloat spread;
        CGFloat expectedScale;
        CGPoint expectedOffset;
    };
    const Case cases[] = {
        {"twice as large about the middle", {150, 150}, 2, 2, {150, 150}},
        {"about the top left quarter", {75, 75}, 2, 2, {75, 75}},
        {"no larger than the maximum", {150, 150}, 8, 4, {450, 450}},
        {"no smaller than the minimum", {150, 150}, 0.5, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pinch multiplies the current scale, so every case must start from 1. The log is
        // cleared after this call, so that it holds the callbacks of the pinch alone.
        scrollView->setZoomScale(1);
        delegate->log.clear();
        driver.pinch(scrollView, c.fingers, c.spread);
        EXPECT_DOUBLE_EQ(scrollView->zoomScale(), c.expectedScale);
        // For the second case, picture point 75 lands at 75 * 2 = 150 and must stay under the
        // fingers at 75, so the offset is 75. At the maximum, 150 * 4 - 150 = 450.
        EXPECT_NEAR(scrollView->contentOffset().x, c.expectedOffset.x, 1e-9);
        EXPECT_NEAR(scrollView->contentOffset().y, c.expectedOffset.y, 1e-9);
        EXPECT_EQ(scrollView->contentSize(), (CGSize{300 * c.expectedScale, 300 * c.expectedScale}));
        EXPECT_EQ(picture->frame(), (CGRect{0, 0, 300 * c.expectedScale, 300 * c.expectedScale}));
        // A pinch held back by a limit still reports both callbacks: spreading by 0.5 from scale 1
        // logs "begin" and "end at 100%".
        EXPECT_EQ(delegate->log,
                  (std::vector<std::string>{"begin", "end at " + std::to_string(int(c.expectedScale * 100)) + "%"}));
        EXPECT_FALSE(scrollView->isZooming());
    }
}

TEST_F(ZoomTest, ZoomingToARectFillsTheVisibleAreaWithItAndCentresIt) {
    struct Case {
        const char* name;
        CGRect rect;
        CGFloat expectedScale;
        CGPoint expectedOffset;
    };
    const Case cases[] = {
        {"a square third of the picture", {0, 0, 100, 100}, 3, {0, 0}},
        {"a wide rect fits its width", {100, 100, 150, 50}, 2, {200, 100}},
        {"a tiny rect stops at the maximum", {200, 200, 10, 10}, 4, {670, 670}},
        {"the whole picture", {0, 0, 300, 300}, 1, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale is not reset here, so each case zooms from where the last one ended. The wide
        // rect gives 300 / 150 = 2, and its centre (175, 125) gives the offset (175 * 2 - 150, 125
        // * 2 - 150) = (200, 100). The tiny one asks for 30, gets 4, and 205 * 4 - 150 = 670.
        scrollView->zoomTo(c.rect, true);
        EXPECT_DOUBLE_EQ(scrollView->zoomScale(), c.expectedScale);
        EXPECT_EQ(scrollView->contentOffset(), c.expectedOffset);
    }
}

TEST_F(ZoomTest, SettingTheScaleKeepsTheMiddleOfWhatShows) {
    scrollView->setZoomScale(2);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{150, 150}));
    // At scale 2 the middle of the window now shows (300 + 150, 0 + 150) / 2 = (225, 75) of the
    // picture; at scale 3 that gives 225 * 3 - 150 = 525 and 75 * 3 - 150 = 75.
    scrollView->setContentOffset({300, 0});
    scrollView->setZoomScale(3);
    // The content point (225, 75) stays in the middle.
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{525, 75}));
    scrollView->setZoomScale(0.2);
    EXPECT_EQ(scrollView->zoomScale(), 1);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));
}

TEST_F(ZoomTest, EqualLimitsOrNoViewForZoomingTurnZoomingOff) {
    scrollView->setMaximumZoomScale(1);
    // With both limits at 1 there is no pinch recogniser at all, and raising the maximum again
    // must bring one back.
    EXPECT_FALSE(scrollView->pinchGestureRecognizer());
    driver.pinch(scrollView, 2);
    EXPECT_EQ(scrollView->zoomScale(), 1);

    scrollView->setMaximumZoomScale(4);
    ASSERT_TRUE(scrollView->pinchGestureRecognizer());
    // The recogniser exists now, so what stops the pinch and `zoomTo` is the missing view. The
    // empty log at the end covers both halves of the test.
    delegate->content = nullptr;
    driver.pinch(scrollView, 2);
    scrollView->zoomTo({0, 0, 100, 100}, false);
    EXPECT_EQ(scrollView->zoomScale(), 1);
    EXPECT_TRUE(delegate->log.empty());
}

TEST_F(ZoomTest, ADoubleTapZoomsInAndTheNextOneZoomsOut) {
    auto doubleTap = UITapGestureRecognizer::create();
    doubleTap->setNumberOfTapsRequired(2);
    auto singleTap = UITapGestureRecognizer::create();
    int singleTaps = 0;
    singleTap->addTarget([&](UIGestureRecognizer&) { ++singleTaps; });
    doubleTap->addTarget([&](UIGestureRecognizer& recognizer) {
        if (scrollView->zoomScale() > scrollView->minimumZoomScale()) {
            scrollView->setZoomScale(scrollView->minimumZoomScale(), true);
            return;
        }
        // The location is in the picture's own coordinates, which `zoomTo` expects. A tap at (100,
        // 100) asks for the rect {50, 50, 100, 100}: scale 3 and offset 100 * 3 - 150 = 150.
        const CGPoint point = recognizer.location(picture.get());
        scrollView->zoomTo({point.x - 50, point.y - 50, 100, 100}, true);
    });
    // Both recognise: the single tap must not keep the second tap of a pair from counting.
    auto together = GestureRecognizerDelegatePolicy::create();
    together->simultaneousRecognition = [](UIGestureRecognizer&, UIGestureRecognizer&) { return true; };
    singleTap->setDelegate(together);
    scrollView->addGestureRecognizer(doubleTap);
    scrollView->addGestureRecognizer(singleTap);

    driver.tap(scrollView, {100, 100});
    EXPECT_EQ(scrollView->zoomScale(), 1);
    EXPECT_EQ(singleTaps, 1);

    driver.doubleTap(scrollView, {100, 100});
    EXPECT_EQ(scrollView->zoomScale(), 3);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{150, 150}));
    // Both taps of the pair also count as single taps, so 1 becomes 3.
    EXPECT_EQ(singleTaps, 3);

    driver.doubleTap(scrollView);
    EXPECT_EQ(scrollView->zoomScale(), 1);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 0}));
}

}  // namespace
