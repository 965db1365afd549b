#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/DropDownView/DropDownView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class DropDownScreenshotTest : public KitTestCase {
protected:
    // Made on the screen of the test, as a screen makes it: the wheel and its toolbar take the screen's width.
    void SetUp() override {
        KitTestCase::SetUp();
        dropDown = DropDownView::create();
        window->addSubview(dropDown);
        dropDown->makeConstraints([](uikit::ConstraintMaker& make) { make.top().left().equalToSuperview().offset(20); });
        dropDown->input.items.accept({"По названию", "По цене", "По акциям"});
        dropDown->input.selectedIndex.accept(1);
    }
    std::shared_ptr<DropDownView> dropDown;
};

TEST_F(DropDownScreenshotTest, Closed) {
    window->setFrame({0, 0, screenWidth, 80});
    EXPECT_SCREENSHOT(*window, "drop-down-closed", 2);
}

// The wheel and its toolbar in place of the keyboard, under the veil the turned arrow.
TEST_F(DropDownScreenshotTest, Open) {
    layout();
    driver.tap(dropDown);
    driver.spin(*dropDown->pvPicker(), 2);
    layout();
    EXPECT_EQ(dropDown->toolBar()->frame().width(), screenWidth);
    EXPECT_EQ(dropDown->pvPicker()->frame().width(), screenWidth);
    EXPECT_SCREENSHOT(*window, "drop-down-open");
}

}  // namespace
