/*
 * Checks the shared helpers of paged lists: the test for the end of a list, the row height cache
 * and the footer's fade. The first two need no window and are called directly. The footer test
 * takes a window and a driver from its fixture and moves time forward by hand, so it never waits
 * for a real animation.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Lists/FooterActivityView.h"
#include "App/AppLayers/Presentation/UIKit/Lists/PagedList.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/lists/UITableView.h"

namespace {

// A list 400 points high over 1000 points of content with 20 points of bottom inset: its end is at offset 620.
TEST(PagedListTest, AListIsAtItsEndOnlyWhenScrolledThereOrBeyond) {
    const auto list = uikit::UIScrollView::create({0, 0, 320, 400});
    list->setContentSize({320, 1000});
    list->setContentInset({0, 0, 20, 0});
    struct Case {
        const char* name;
        uikit::CGFloat contentHeight;
        uikit::CGFloat offset;
        bool atEnd;
    };
    // One point short leaves 1000 − 400 + 20 − 619 = 1, still above 0. The short list gives 100 −
    // 400 + 20 − 1 = −281, so the smallest upward drag counts as the end.
    const std::vector<Case> cases = {
        {"at the top", 1000, 0, false},      {"pulled down", 1000, -60, false}, {"in the middle", 1000, 300, false},
        {"one point short", 1000, 619, false}, {"exactly at the end", 1000, 620, true}, {"beyond", 1000, 700, true},
        {"shorter than the list, dragged up", 100, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->setContentSize({320, c.contentHeight});
        EXPECT_EQ(pagedList::isScrolledToEnd(*list, c.offset), c.atEnd);
    }
}

TEST(PagedListTest, CachedRowHeightsServeAsEstimatesForWhateverRowTakesTheirPlace) {
    pagedList::RowHeightCache cache;
    EXPECT_EQ(cache.estimate({0, 3}), uikit::UITableView::automaticDimension);
    cache.store({0, 3}, 120);
    // Replaces the 120 stored for the same path, which is why the cache ends with two entries
    // after three stores.
    cache.store({0, 3}, 96);
    cache.store({1, 0}, 40);
    EXPECT_EQ(cache.estimate({0, 3}), 96);
    EXPECT_EQ(cache.estimate({1, 0}), 40);
    EXPECT_EQ(cache.estimate({0, 4}), uikit::UITableView::automaticDimension);
    EXPECT_EQ(cache.size(), 2u);
}

class PagedListFooterTest : public KitTestCase {};

TEST_F(PagedListFooterTest, TheFooterSpinsAndFadesInWhileAPageLoadsAndFadesOutAfter) {
    const auto footer = FooterActivityView::create({0, 0, 320, 45});
    // Starts transparent, so that an alpha of 1 later proves the fade in ran.
    footer->setAlpha(0);
    window->addSubview(footer);
    pagedList::showFooterActivity(*footer, true);
    EXPECT_TRUE(footer->activityView()->isAnimating());
    // Matches the fade's 0.3 seconds; a shorter step would leave the alpha partway.
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_DOUBLE_EQ(footer->alpha(), 1);
    pagedList::showFooterActivity(*footer, false);
    driver.advance(std::chrono::milliseconds(300));
    EXPECT_DOUBLE_EQ(footer->alpha(), 0);
}

}  // namespace
