/*
 * Checks that scrollViewsOutOfRange() reports a scroll view in the window that rests at an offset
 * it could not stay at, and keeps quiet about allowed ones. Each case gets a new list, arranges it
 * through a callback and expects either one message or none.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/lists/UIScrollView.h"
#include "platform/uikit/testing/ScrollOffsets.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

using namespace uikit;

namespace {

// A screen with a list of 2000 points in it, left at an offset.
class ScrollOffsetsTest : public ::testing::Test {
protected:
    ScrollOffsetsTest() {
        window->makeKeyAndVisible();
        list->setContentSize({390, 2000});
        window->addSubview(list);
    }

    TestDriver driver;
    std::shared_ptr<UIWindow> window = UIWindow::create(CGRect{0, 0, 390, 844});
    std::shared_ptr<UIScrollView> list = UIScrollView::create(CGRect{0, 0, 390, 700});
};

// With 2000 points of content in 700 the offset may go from 0 to 1300; a bottom inset of 300 moves
// the end to 1600, and a top inset of 40 the start to -40.
TEST_F(ScrollOffsetsTest, AListRestingOutsideItsRangeIsNamed) {
    struct Case {
        std::string name;
        // Captures the fixture, not the list, and so acts on the list created for its case.
        std::function<void()> arrange;
        bool outOfRange;
    };
    const std::vector<Case> cases = {
        {"at its end", [this] { list->setContentOffset({0, 1300}); }, false},
        {"at the end of its bottom inset",
         [this] {
             list->setContentInset({0, 0, 300, 0});
             list->setContentOffset({0, 1600});
         },
         false},
        {"past its end", [this] { list->setContentOffset({0, 1400}); }, true},
        {"above its top inset",
         [this] {
             list->setContentInset({40, 0, 0, 0});
             list->setContentOffset({0, -60});
         },
         true},
        {"sideways in a list that does not scroll sideways", [this] { list->setContentOffset({20, 0}); }, true},
        {"pulled past its top by a finger still on it",
         [this] {
             list->beginDragging();
             // The drag is not ended, so the list is held there and not at rest.
             list->dragTo({0, -80});
         },
         false},
        {"hidden, past its end",
         [this] {
             list->setContentOffset({0, 1400});
             list->setHidden(true);
         },
         false},
        {"in a list, past its end",
         [this] {
             const auto inner = UIScrollView::create(CGRect{0, 100, 390, 100});
             inner->setContentSize({1000, 100});
             list->addSubview(inner);
             // The inner list ends at 1000 - 390 = 610. The outer one is in range, so the single
             // message must come from the nested list.
             inner->setContentOffset({700, 0});
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The old list has to leave the window, or its offset would be reported in the next case
        // too.
        list->removeFromSuperview();
        list = UIScrollView::create(CGRect{0, 0, 390, 700});
        list->setContentSize({390, 2000});
        window->addSubview(list);
        c.arrange();
        const auto found = scrollViewsOutOfRange(*window);
        if (c.outOfRange) {
            // Must hold before front() is called, which is undefined on an empty vector.
            ASSERT_EQ(found.size(), 1u);
            EXPECT_NE(found.front().find("outside its range"), std::string::npos) << found.front();
        } else {
            EXPECT_TRUE(found.empty()) << (found.empty() ? "" : found.front());
        }
    }
}

}  // namespace
