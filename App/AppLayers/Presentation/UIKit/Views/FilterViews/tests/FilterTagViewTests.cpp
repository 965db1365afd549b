/*
 * Checks the filter chip in a real window: its layout with a long title, its tap reports and its
 * look. Each test adds chips through one helper, which pins only the left and top edges, so the
 * width comes from the chip itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/FilterViews/FilterTagView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class FilterTagViewTest : public KitTestCase {
protected:
    std::shared_ptr<FilterTagView> addChip(const std::string& title, uikit::CGFloat top) {
        const auto chip = FilterTagView::create();
        chip->setTitle(title);
        window->addSubview(chip);
        chip->makeConstraints([top](uikit::ConstraintMaker& make) {
            make.left().equalToSuperview().offset(20);
            make.top().equalToSuperview().offset(top);
        });
        // Frames are read and tapped right after this helper returns, so the layout must be done
        // here.
        layout();
        return chip;
    }
    rx::DisposeBag bag;
};

TEST_F(FilterTagViewTest, LongTitleStaysWithinTheScreenAndClearOfTheCross) {
    const auto chip = addChip("Производитель: Очень длинное название бренда строительных смесей", 20);
    // With 20 points on the left, a width of 50 less than the screen leaves 30 on the right. The
    // cross is 16 wide and ends 12 from the chip's edge, so it starts 28 from it, 2 points after
    // the title ends.
    EXPECT_EQ(chip->frame().width(), screenWidth - 50);
    EXPECT_EQ(chip->lblTitle()->frame().minX(), 12);
    EXPECT_EQ(chip->lblTitle()->frame().maxX(), chip->bounds().width() - 30);
    EXPECT_EQ(chip->imgButtonClose()->frame().maxX(), chip->bounds().width() - 12);
    EXPECT_EQ(chip->imgButtonClose()->frame().size, (uikit::CGSize{16, 16}));
    EXPECT_EQ(chip->backgroundColor(), UIConfig::shared().colors.blue.blue_F1F7FD);
    EXPECT_EQ(chip->lblTitle()->textColor(), UIConfig::shared().colors.blue.blue_004391);
    EXPECT_EQ(chip->lblTitle()->font().fontName(), "MyriadPro-Semibold");
}

TEST_F(FilterTagViewTest, TapAnywhereCallsTheClosureThenEmitsOnce) {
    const auto chip = addChip("Бренд: Альфа", 20);
    std::vector<std::string> order;
    chip->setTap([&order] { order.push_back("closure"); });
    chip->btnTap().subscribe([&order](const rx::Unit&) { order.push_back("stream"); }).disposed(bag);
    driver.tap(chip->lblTitle());
    EXPECT_EQ(order, (std::vector<std::string>{"closure", "stream"}));

    // A reused chip: a new bag, bindings made again, one report per tap.
    chip->bag() = rx::DisposeBag();
    // Nothing at all is added by this tap, so the closure depends on the bag just as the stream
    // does until the bindings are made again.
    driver.tap(chip);
    EXPECT_EQ(order.size(), 2u) << "the old bag's subscription is gone";
    chip->setupBindings();
    driver.tap(chip->imgButtonClose());
    EXPECT_EQ(order, (std::vector<std::string>{"closure", "stream", "closure", "stream"}));
}

TEST_F(FilterTagViewTest, Screenshot) {
    // The window is cut to the height the three chips need.
    window->setFrame({0, 0, screenWidth, 140});
    addChip("Бета", 20);
    addChip("Цена: от 100 до 2500", 60);
    addChip("Производитель: Очень длинное название бренда строительных смесей", 100);
    EXPECT_SCREENSHOT(*window, "filter-tags", 2);
}

}  // namespace
