/*
 * Draws two strips one below the other in a single window and checks them as one picture.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using TabSegmentScreenshotTest = KitTestCase;

// Three tabs with the middle one selected; a 40-point strip with a title that shrinks.
TEST_F(TabSegmentScreenshotTest, Strips) {
    window->setFrame({0, 0, screenWidth, 150});
    const auto units = TabSegmentView::create();
    // Set before `configure`, which draws the stored index as it builds the tabs, so no
    // `updateSelection` is needed.
    units->setSelectedIndex(1);
    units->configure({"шт", "м²", "упак"});
    const auto places = TabSegmentView::create();
    places->configure({"Пункты самовывоза в вашем регионе", "Карта"});
    places->setHeight(40);
    window->addSubview(units);
    window->addSubview(places);
    // Both strips are already in the window: the second is pinned to the first one's bottom, and
    // constraints between two views need a common ancestor.
    units->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
    });
    places->makeConstraints([&](uikit::ConstraintMaker& make) {
        make.top().equalTo(units->bottomAnchor()).offset(20);
        make.left().equalToSuperview().offset(20);
        make.right().equalToSuperview().offset(-20);
    });
    EXPECT_SCREENSHOT(*window, "tab-segment", 2);
}

}  // namespace
