/*
 * Drives a UIScrollView with simulated fingers and direct calls, and checks where its content
 * offset ends up. The shared fixture puts a 480-point-tall view over 2000 points of content in a
 * shown window, so without insets the offset ranges from 0 to 1520. Input goes through the test
 * driver; results are read from the offset, its change reports and a delegate that logs callbacks
 * in order. Tests that loop over cases reuse one scroll view, so each pass first resets whatever
 * the previous one changed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rx/DisposeBag.h"
#include "platform/uikit/lists/ScrollStreams.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/tests/ShownWindow.h"
#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/controls/UIRefreshControl.h"
#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIWindow.h"

using namespace std::chrono_literals;
using namespace uikit;

namespace {

// Logs callbacks in the order they arrive. A run of consecutive scroll callbacks becomes one
// "scroll" entry, so expected logs don't depend on how many steps a drag takes; the log therefore
// can't tell one scroll callback from several.
class RecordingDelegate : public UIScrollViewDelegate {
public:
    std::vector<std::string> log;
    void scrollViewDidScroll(UIScrollView&) override {
        if (log.empty() || log.back() != "scroll") log.push_back("scroll");
    }
    void scrollViewWillBeginDragging(UIScrollView&) override { log.push_back("begin"); }
    void scrollViewDidEndDragging(UIScrollView&, bool) override { log.push_back("end dragging"); }
    void scrollViewDidEndDecelerating(UIScrollView&) override { log.push_back("end decelerating"); }
};

// Member order matters: `driver` is constructed before `window`, whose initialiser uses it, and
// every member exists before the constructor body connects them.
class ScrollViewTest : public ::testing::Test {
protected:
    ScrollViewTest() {
        window->addSubview(scrollView);
        scrollView->setContentSize({320, 2000});
        // Attached after the content size is set, so nothing the setup causes can reach the log.
        scrollView->setDelegate(delegate);
    }

    TestDriver driver;
    std::shared_ptr<UIWindow> window = uikit::testing::shownWindow(driver, CGRect{0, 0, 320, 480});
    std::shared_ptr<UIScrollView> scrollView = UIScrollView::create(CGRect{0, 0, 320, 480});
    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(ScrollViewTest, AFingerDragsTheContentAndTapsStillReachTheContent) {
    auto button = UIControl::create(CGRect{0, 300, 320, 44});
    int taps = 0;
    button->addAction(UIControl::Event::touchUpInside, [&] { ++taps; });
    scrollView->addSubview(button);

    // A fifth of the finger's path is lost to the slop in both pans of this test: 30 of 150 here,
    // 20 of 100 below.
    driver.pan(scrollView, {0, -150});
    // Followed from where the pan began: the slop before it does not count.
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 150 - 30}));
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"begin", "scroll", "end dragging", "end decelerating"}));

    driver.tap(button);
    EXPECT_EQ(taps, 1);
    // A pan that starts on the button must scroll instead of tapping: the count stays at 1 while
    // the offset goes from 120 to 200.
    driver.pan(button, {0, -100});
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(scrollView->contentOffset().y, 120 + 100 - 20);

    scrollView->setScrollEnabled(false);
    driver.pan(scrollView, {0, -150});
    EXPECT_EQ(scrollView->contentOffset().y, 200);
}

TEST_F(ScrollViewTest, ADragSendsTheKeyboardDownOnlyWhenAskedTo) {
    const auto field = UITextField::create(CGRect{0, 100, 320, 44});
    scrollView->addSubview(field);
    for (const auto mode : {UIScrollView::KeyboardDismissMode::none, UIScrollView::KeyboardDismissMode::onDrag,
                            UIScrollView::KeyboardDismissMode::interactive}) {
        scrollView->setKeyboardDismissMode(mode);
        // Focused again on each pass, because the drag of the pass before may have taken the focus
        // away.
        ASSERT_TRUE(driver.focus(field));
        ASSERT_TRUE(Keyboard::shared().isVisible());
        driver.pan(scrollView, {0, -100});
        EXPECT_EQ(field->isFirstResponder(), mode == UIScrollView::KeyboardDismissMode::none);
        EXPECT_EQ(Keyboard::shared().isVisible(), mode == UIScrollView::KeyboardDismissMode::none);
    }
    // The keyboard is shared beyond this fixture, so the test ends with it dismissed.
    driver.dismissKeyboard();
}

// The offset itself jumps to 400 at once, and only the presentation travels: 0 at the start, about
// 200 after 150 ms, exactly 400 after 300 ms.
TEST_F(ScrollViewTest, AnAnimatedOffsetIsSetAtOnceAndShowsOnTheWayThere) {
    scrollView->setContentOffset({0, 400}, true);
    EXPECT_EQ(scrollView->contentOffset(), (CGPoint{0, 400}));
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"scroll"}));
    EXPECT_EQ(scrollView->presentation().bounds.origin.y, 0);
    driver.advance(150ms);
    EXPECT_NEAR(scrollView->presentation().bounds.origin.y, 200, 1);
    driver.advance(150ms);
    EXPECT_EQ(scrollView->presentation().bounds.origin.y, 400);
}

TEST_F(ScrollViewTest, OffsetStreamReportsProgrammaticChangesAndDrags) {
    std::vector<CGFloat> offsets;
    // Declared after `offsets`, so it is destroyed first and the subscription ends before the
    // vector it writes to.
    rx::DisposeBag bag;
    contentOffset(scrollView).subscribe([&](CGPoint offset) { offsets.push_back(offset.y); }).disposed(bag);
    scrollView->setContentOffset({0, 100});
    scrollView->setContentOffset({0, 100});
    // The target is an offset, not a distance: the drag covers the 500 points from 100 to 600, and
    // its first reported step lands on 200.
    driver.scroll(scrollView, {0, 600});
    // Must stop the test when it fails, since the lines below index the first three entries.
    ASSERT_GE(offsets.size(), 3u);
    EXPECT_EQ(offsets[0], 0) << "the current offset first";
    EXPECT_EQ(offsets[1], 100);
    EXPECT_EQ(offsets[2], 200) << "an unchanged offset is not reported again";
    EXPECT_EQ(offsets.back(), 600);
    EXPECT_EQ(delegate->log, (std::vector<std::string>{"scroll", "begin", "scroll", "end dragging", "end decelerating"}));
}

// The drag may aim outside the range; the offset is checked after it has settled.
TEST_F(ScrollViewTest, DragsSettleIntoRangeAndOntoPages) {
    struct Case {
        const char* name;
        bool paging;
        UIEdgeInsets inset;
        CGPoint target;
        CGPoint expected;
    };
    // The end of the range is content height plus bottom inset less the view's 480: 2000 - 480 =
    // 1520, or 2000 + 70 - 480 = 1590. The start is minus the top inset, here -30. Pages are 480
    // tall: 700 / 480 is about 1.46 and settles on page 1 at 480, 1000 / 480 is about 2.08 and
    // settles on page 2 at 960.
    const Case cases[] = {
        {"past the end", false, {}, {0, 5000}, {0, 1520}},
        {"past the top", false, {30, 0, 70, 0}, {0, -200}, {0, -30}},
        {"bottom inset extends the range", false, {30, 0, 70, 0}, {0, 5000}, {0, 1590}},
        {"paging rounds to the nearest page", true, {}, {0, 700}, {0, 480}},
        {"paging up", true, {}, {0, 1000}, {0, 960}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scrollView->setPagingEnabled(c.paging);
        scrollView->setContentInset(c.inset);
        // Each drag starts from the top, whatever offset the case before settled on.
        scrollView->setContentOffset({0, 0});
        driver.scroll(scrollView, c.target);
        EXPECT_EQ(scrollView->contentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, NoDragWhileScrollingIsOff) {
    scrollView->setScrollEnabled(false);
    driver.scroll(scrollView, {0, 300});
    EXPECT_EQ(scrollView->contentOffset().y, 0);
    // An empty log shows that no drag even began, which an unchanged offset alone would not prove.
    EXPECT_TRUE(delegate->log.empty());
}

TEST_F(ScrollViewTest, PullToRefreshStartsTheControlOnce) {
    auto refresh = UIRefreshControl::create();
    int pulls = 0;
    refresh->addAction(UIControl::Event::valueChanged, [&] { ++pulls; });
    scrollView->setRefreshControl(refresh);
    driver.pullToRefresh(scrollView);
    EXPECT_EQ(pulls, 1);
    EXPECT_TRUE(refresh->isRefreshing());
    driver.pullToRefresh(scrollView);
    EXPECT_EQ(pulls, 1) << "no second start while refreshing";
    // Ends the refresh begun by the first pull, so that a later full pull can start another.
    refresh->endRefreshing();
    driver.scroll(scrollView, {0, -40});
    EXPECT_EQ(pulls, 0 + 1) << "a short pull does not trigger";
    driver.pullToRefresh(scrollView);
    EXPECT_EQ(pulls, 2);
}

TEST_F(ScrollViewTest, ContentThatShrinksUnderTheOffsetBringsItBackToTheEnd) {
    struct Case {
        std::string name;
        CGFloat offset;
        CGSize content;
        UIEdgeInsets inset;
        CGFloat expected;
    };
    // The offset is limited to content height plus bottom inset less 480, but never goes below
    // minus the top inset. 1600 leaves room up to 1120, so 1000 stays; 1200 gives 720, or 770 with
    // 50 of inset; 300 would give -180, so the top inset's -20 wins.
    const std::vector<Case> cases = {
        {"shorter, still past the offset", 1000, {320, 1600}, {}, 1000},
        {"shorter than the offset's end", 1520, {320, 1200}, {}, 720},
        {"the bottom inset stays reachable", 1520, {320, 1200}, {0, 0, 50, 0}, 770},
        {"less than a screen: back to the top inset", 1520, {320, 300}, {20, 0, 0, 0}, -20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        scrollView->setContentInset(c.inset);
        // Full height again before the offset is set, so that 1520 is in range and only the later
        // shrink can move it.
        scrollView->setContentSize({320, 2000});
        scrollView->setContentOffset({0, c.offset});
        std::vector<CGFloat> reported;
        // Added after the setup, so that it hears only what the shrink causes.
        const auto token = scrollView->contentOffsetChanged.add([&](CGPoint offset) { reported.push_back(offset.y); });
        scrollView->setContentSize(c.content);
        // The listener writes to this pass's `reported`, so it has to go before that vector does.
        scrollView->contentOffsetChanged.remove(token);
        EXPECT_EQ(scrollView->contentOffset().y, c.expected);
        // A corrected offset is reported exactly once, an untouched one not at all.
        EXPECT_EQ(reported, c.expected == c.offset ? std::vector<CGFloat>{} : std::vector<CGFloat>{c.expected});
    }

    // A finger holding the content keeps it where it is; letting go settles it.
    scrollView->setContentInset({});
    scrollView->setContentSize({320, 2000});
    scrollView->setContentOffset({0, 1520});
    // Called directly rather than through the driver, so that the content can change between the
    // start and the end of the drag.
    scrollView->beginDragging();
    scrollView->setContentSize({320, 1200});
    EXPECT_EQ(scrollView->contentOffset().y, 1520);
    scrollView->endDragging();
    EXPECT_EQ(scrollView->contentOffset().y, 720);
}

// As when the keyboard goes: its inset comes back first, then the screen's layout makes the view taller.
TEST_F(ScrollViewTest, AChangeOfSizeOrInsetsBringsTheOffsetBackIntoRange) {
    struct Case {
        std::string name;
        std::function<void()> change;
        CGFloat expected;
    };
    // Each case starts at the end of the extended range, 2000 + 300 - 480 = 1820. A height of 800
    // moves the end to 2300 - 800 = 1500, and losing the inset moves it to 1520. The last case
    // sets its own offset of -60, which the new top inset pulls back to -40.
    const std::vector<Case> cases = {
        {"taller by a layout pass",
         [this] {
             scrollView->setFrame({0, 0, 320, 800});
             scrollView->layoutIfNeeded();
         },
         1500},
        {"the bottom inset gone", [this] { scrollView->setContentInset({}); }, 1520},
        {"a top inset past the offset", [this] { scrollView->setContentOffset({0, -60}); scrollView->setContentInset({40, 0, 0, 0}); }, -40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the 800-point height of the first case before the next offset is set.
        scrollView->setFrame({0, 0, 320, 480});
        scrollView->layoutIfNeeded();
        scrollView->setContentInset({0, 0, 300, 0});
        scrollView->setContentOffset({0, 1820});
        c.change();
        EXPECT_EQ(scrollView->contentOffset().y, c.expected);
    }

    // Not while a finger holds the content.
    scrollView->setContentInset({0, 0, 300, 0});
    scrollView->setContentOffset({0, 1820});
    scrollView->beginDragging();
    scrollView->setContentInset({});
    scrollView->setFrame({0, 0, 320, 800});
    scrollView->layoutIfNeeded();
    EXPECT_EQ(scrollView->contentOffset().y, 1820);
    scrollView->endDragging();
    // Both changes count once the finger lets go: 2000 - 800 = 1200.
    EXPECT_EQ(scrollView->contentOffset().y, 1200);
}

// A rect below the visible part is brought to the bottom edge, 1044 - 480 = 564. The rect from 700
// to 744 lies within 564 to 1044, so nothing moves. One above is brought to the top edge, at 100.
TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeast) {
    scrollView->scrollRectToVisible({0, 1000, 320, 44}, false);
    EXPECT_EQ(scrollView->contentOffset().y, 1044 - 480);
    scrollView->scrollRectToVisible({0, 700, 320, 44}, false);
    EXPECT_EQ(scrollView->contentOffset().y, 1044 - 480) << "already showing";
    scrollView->scrollRectToVisible({0, 100, 320, 44}, false);
    EXPECT_EQ(scrollView->contentOffset().y, 100);
}

}  // namespace
