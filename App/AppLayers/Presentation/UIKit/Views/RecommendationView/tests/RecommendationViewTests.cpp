/*
 * Puts the chip, the price and the recommended product into a test window and reads back their
 * labels, styles and frames. The fixture supplies the localized strings, and place() adds a view
 * and lays it out, so frames can be read right after it. A change made later needs another
 * layout() before frames are read again. The last test puts two chips and a product together for a
 * screenshot.
 */
#include <gtest/gtest.h>

#include "App/AppLayers/Presentation/UIKit/Views/PriceItemView/PriceItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/RecommendationView/RecommendationView.h"
#include "App/AppLayers/Presentation/UIKit/Views/RecommendedItemVIew/RecommendedItemView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class RecommendationViewsTest : public KitTestCase {
protected:
    RecommendationViewsTest() {
        // Set before a view exists, because the add button reads its title once, while it is
        // built. The price text is read later, on a setModel() without a price.
        LocalizationService::shared()->replaceStrings(
            {{"cart_main_suggestionButtonAdd_title", "В корзину"}, {"products_list_noPrice", "Цена по запросу"}});
    }
    // Pins only the top and left sides, so the view's width and height come from its own content.
    void place(const std::shared_ptr<uikit::UIView>& view, uikit::CGFloat top = 20) {
        window->addSubview(view);
        view->makeConstraints([top](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(top);
            make.left().equalToSuperview().offset(20);
        });
        layout();
    }
};

TEST_F(RecommendationViewsTest, AChipWithoutATitleKeepsItsBorderAndInsets) {
    const auto chip = RecommendationView::create();
    place(chip);
    chip->setTitle("Сухие смеси");
    EXPECT_EQ(chip->lblTitle()->text(), "Сухие смеси");
    chip->setTitle(std::nullopt);
    layout();
    EXPECT_EQ(chip->lblTitle()->text(), std::nullopt);
    EXPECT_EQ(chip->layer().borderWidth(), 2);
    EXPECT_EQ(chip->layer().borderColor(), UIConfig::shared().colors.blue.blue_ECF2FA);
    // The empty label still sits at its insets, 12 from the left and 3 from the top. With no width
    // of its own it leaves the chip 12 + 0 + 12 = 24 wide.
    EXPECT_EQ(chip->lblTitle()->frame().origin, (uikit::CGPoint{12, 3}));
    EXPECT_EQ(chip->frame().width(), 24);
}

TEST_F(RecommendationViewsTest, APriceShowsItsStyleUnlessStyledByTheOwner) {
    const auto price = PriceItemView::create();
    place(price);
    const auto& colors = UIConfig::shared().colors;
    price->setTitle("1 200 ₽");
    EXPECT_EQ(price->lblTitle()->textColor(), colors.grayscale.black_231F20);
    price->setStyle(PriceItemView::Style::notAvailable);
    EXPECT_EQ(price->lblTitle()->textColor(), colors.grayscale.gray_828282);
    const uikit::NSAttributedString styled("990 ₽", uikit::NSAttributes{.foregroundColor = colors.red.main});
    price->setAttributedTitle(styled);
    // While an attributed title is set, a plain one is stored but not shown; clearing the
    // attributed title brings it to the label.
    price->setTitle("ignored while styled");
    EXPECT_EQ(price->lblTitle()->attributedText(), styled);
    price->setAttributedTitle(std::nullopt);
    EXPECT_EQ(price->lblTitle()->text(), "ignored while styled");
}

TEST_F(RecommendationViewsTest, TheAddButtonFeedsTheCurrentOutputOnly) {
    const auto item = RecommendedItemView::create();
    place(item);
    // Without a price both the text and the style must change: the localized string takes the
    // place of the amount.
    item->setModel(RecommendedItemView::Model{.description = "Клей плиточный", .price = std::nullopt});
    EXPECT_EQ(item->lblPrice()->lblTitle()->text(), "Цена по запросу");
    EXPECT_EQ(item->lblPrice()->style(), PriceItemView::Style::notAvailable);
    int earlier = 0, current = 0;
    rx::DisposeBag bag;
    RecommendedItemView::Output first, second;
    first.tapAddedItem.asObservable().subscribe([&](const rx::Unit&) { ++earlier; }).disposed(bag);
    second.tapAddedItem.asObservable().subscribe([&](const rx::Unit&) { ++current; }).disposed(bag);
    // Both relays have a subscriber, but the second call replaces the tap subscription made for
    // the first, so one tap counts 0 and 1.
    item->setOutput(first);
    item->setOutput(second);
    layout();
    driver.tap(item->btnAddToCart());
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(current, 1);
}

TEST_F(RecommendationViewsTest, ChipsAndARecommendedProductOnScreen) {
    window->setFrame({0, 0, screenWidth, 220});
    const auto chip = RecommendationView::create();
    chip->setTitle("Гипсокартон");
    place(chip);
    // This chip never gets a title, so it shows the bare border and insets beside the titled one.
    const auto empty = RecommendationView::create();
    window->addSubview(empty);
    empty->makeConstraints([&](uikit::ConstraintMaker& make) {
        make.top().equalTo(chip);
        make.left().equalTo(chip->rightAnchor()).offset(10);
    });
    const auto item = RecommendedItemView::create();
    item->setModel(RecommendedItemView::Model{.description = "Штукатурка гипсовая Ротбанд 30 кг, для ручного нанесения",
                                              .price = "399 ₽"});
    window->addSubview(item);
    // Left and right are both pinned here, unlike in place(), which gives the description a
    // definite width to wrap in.
    item->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().equalToSuperview().offset(70);
        make.left().right().equalToSuperview().inset(20);
    });
    EXPECT_SCREENSHOT(*window, "recommendations", 2);
}

}  // namespace
