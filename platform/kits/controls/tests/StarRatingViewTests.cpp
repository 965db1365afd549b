/*
 * Checks a five-star rating view in three ways: by simulated touches, by the shapes it draws into
 * a recording context, and by the damage its window gathers. The fixture puts one view in a
 * visible window and collects the ratings passed to didTouch, so a test can compare the stored
 * rating with what was reported. The last test builds its own window and driver, because it takes
 * the window's damage itself around each change.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <vector>

#include "platform/kits/controls/StarRatingView.h"
#include "platform/kits/controls/tests/RecordingContext.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/ScreenChecks.h"
#include "platform/uikit/testing/TestDriver.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using kits::StarRatingView;
using uikit::CGPoint;
using uikit::CGRect;
using uikit::UIColor;

const UIColor yellow(0xF2 / 255.0, 0xC9 / 255.0, 0x4C / 255.0);
const UIColor gray(0xE6 / 255.0, 0xE6 / 255.0, 0xE6 / 255.0);

// Five 24-point stars 16 points apart: star n (from 1) spans x = 40(n - 1) to 40(n - 1) + 24.
class StarRatingViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }
    StarRatingViewTest() {
        window->setBackgroundColor(UIColor::white());
        window->makeKeyAndVisible();
        render::testing::checkScreenAfterEachStep(driver);
        window->addSubview(stars);
        stars->setSettings({.starSize = 24,
                            .starMargin = 16,
                            .filledColor = yellow,
                            .filledBorderColor = yellow,
                            .emptyColor = gray,
                            .emptyBorderColor = gray});
        stars->setFrame({20, 20, 184, 24});
        stars->didTouch = [this](double rating) { reported.push_back(rating); };
    }

    // Members are built in this order before the constructor body runs, so the driver exists
    // before the window and is destroyed after the fixture lets go of it.
    uikit::TestDriver driver;
    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create(CGRect{0, 0, 300, 100});
    std::shared_ptr<StarRatingView> stars = StarRatingView::create();
    std::vector<double> reported;
};

TEST_F(StarRatingViewTest, ATouchSetsTheRatingToTheStarUnderTheFinger) {
    EXPECT_EQ(stars->intrinsicContentSize(), (uikit::CGSize{184, 24}));
    struct Case {
        const char* name;
        CGPoint point;
        double expected;
    };
    // x = 92 lies in star 3 (80 to 104), x = 70 in the gap between star 2 (40 to 64) and star 3,
    // and x = 180 in star 5 (160 to 184). The left edge comes last because the tap after the loop
    // relies on a rating of 1.
    const Case cases[] = {
        {"third star", {92, 12}, 3},
        {"the gap after the second star", {70, 12}, 2},
        {"the last star", {180, 12}, 5},
        {"the left edge gives one star at least", {0, 12}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        reported.clear();
        driver.tap(stars, c.point);
        EXPECT_EQ(stars->rating(), c.expected);
        EXPECT_EQ(reported, std::vector<double>{c.expected});
    }
    // The rating is still 1 and x = 5 lies in star 1 again, so a touch that changes nothing must
    // not be reported.
    reported.clear();
    driver.tap(stars, {5, 12});
    EXPECT_TRUE(reported.empty());
}

TEST_F(StarRatingViewTest, ADragReportsEachNewRatingAndADisplayOnlyViewIgnoresTouches) {
    // The drag starts at x = 92 and ends at 172, inside star 5 (160 to 184), crossing star 4 (120
    // to 144) on the way.
    driver.pan(stars, {80, 0});  // from the middle of the third star to the fifth
    EXPECT_EQ(reported, (std::vector<double>{3, 4, 5}));

    stars->setUserInteractionEnabled(false);
    reported.clear();
    driver.tap(stars, {12, 12});
    // A tap at x = 12 would have given 1; the 5 is what the drag left.
    EXPECT_EQ(stars->rating(), 5);
    EXPECT_TRUE(reported.empty());
}

TEST_F(StarRatingViewTest, WholeStarsAreFilledAndTheRestDrawnEmpty) {
    stars->setRating(2.6);
    kits::testing::RecordingContext context;
    stars->draw(context, stars->bounds());
    // Each star gives its fill and then its border, so star n (from 0) is at 2n and 2n + 1. The
    // count is asserted because the loop indexes without a check.
    ASSERT_EQ(context.shapes.size(), 10u);
    for (std::size_t star = 0; star < 5; ++star) {
        SCOPED_TRACE(star);
        const auto& fill = context.shapes[2 * star];
        const auto& border = context.shapes[2 * star + 1];
        EXPECT_FALSE(fill.stroked);
        EXPECT_TRUE(border.stroked);
        // A rating of 2.6 fills three whole stars, indices 0 to 2; no star is partly filled.
        EXPECT_EQ(fill.color, star < 3 ? yellow : gray);
        EXPECT_EQ(border.color, star < 3 ? yellow : gray);
        // The star's points lie on a circle of radius 12 around (40 * star + 12, 12). Its leftmost
        // point is 18 degrees (pi / 10) above the horizontal, so the first star starts at about 12
        // - 11.41 = 0.59, while its top point touches y = 0.
        EXPECT_NEAR(fill.bounds.minX(), 40 * star + 12 - 12 * std::cos(std::numbers::pi / 10), 1e-6);
        EXPECT_NEAR(fill.bounds.minY(), 0, 1e-9);
        EXPECT_LE(fill.bounds.maxY(), 24);
    }
}

TEST(StarRatingViewDisplay, EveryChangeOfTheStarsIsDrawn) {
    uikit::TestDriver driver;
    const auto window = uikit::UIWindow::create(CGRect{0, 0, 300, 100});
    window->setDisplayHandler([] {});
    window->makeKeyAndVisible();
    const auto stars = StarRatingView::create();
    stars->setFrame({20, 20, 120, 20});
    window->addSubview(stars);
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"a tap", [&] { driver.tap(stars, {70, 10}); }},
        {"the rating set by code", [&] { stars->setRating(1); }},
        {"new settings", [&] { stars->setSettings({.filledColor = yellow}); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Pending work is run and the damage so far taken away, so what is read after the change
        // comes from that change alone.
        driver.runUntilIdle();
        window->takeDamage();
        c.change();
        driver.runUntilIdle();
        EXPECT_EQ(window->takeDamage(), std::vector<CGRect>{stars->frame()});
    }
}

}  // namespace
