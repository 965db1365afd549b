/*
 * Checks the promotion card in a window: the placeholder for addresses that give no picture, the
 * picture's proportions, what a missing model does, and the card's look in a screenshot. The
 * fixture pins the card to the top and sides and leaves its height to the content.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Views/PromontionView/PromotionCardView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Resources/R.h"
#include "platform/kits/images/WebImage.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

class PromotionCardViewTest : public KitTestCase {
protected:
    void SetUp() override {
        // The base setup comes first because the lines after it already use the window.
        KitTestCase::SetUp();
        window->addSubview(card);
        card->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(20);
            make.left().right().equalToSuperview().inset(20);
        });
    }

    // Created with the fixture object, so it exists before SetUp adds it to the window.
    std::shared_ptr<PromotionCardView> card = PromotionCardView::create();
};

TEST_F(PromotionCardViewTest, APictureThatCannotBeLoadedLeavesThePlaceholder) {
    struct Case {
        const char* name;
        std::optional<std::string> imageUrl;
    };
    // A missing address, one with a space in it and an empty one must all end alike: placeholder
    // shown, spinner at rest, texts filled in.
    const Case cases[] = {
        {"no address", std::nullopt},
        {"not an address", "https://127.0.0.1:1/api/files/web/spring sale.png"},
        {"an empty address", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card->setModel(PromotionCardView::Model{.title = "Весенняя распродажа", .description = "Скидки до 30%",
                                                .imageUrl = c.imageUrl});
        EXPECT_EQ(card->image()->image(), R::image::promotion_placeholder().image());
        EXPECT_FALSE(kits::WebImage::indicator(*card->image())->isAnimating());
        EXPECT_EQ(card->lblTitle()->text(), "Весенняя распродажа");
        EXPECT_EQ(card->lblDescription()->text(), "Скидки до 30%");
    }
}

TEST_F(PromotionCardViewTest, ThePictureKeepsItsProportionsAndNoneLeavesTheCard) {
    card->setModel(PromotionCardView::Model{.title = "Акция", .description = "", .imageUrl = std::nullopt});
    layout();
    // The card is 350 wide here, after the insets of 20 on both sides, so the picture should be
    // about 179.8 high. Half a point is allowed for rounding.
    EXPECT_NEAR(card->image()->frame().height(), 350.0 * 168 / 327, 0.5);
    EXPECT_EQ(card->image()->layer().cornerRadius(), 10);
    card->setModel(std::nullopt);
    // The title set before the empty model must still be there.
    EXPECT_EQ(card->lblTitle()->text(), "Акция");
}

TEST_F(PromotionCardViewTest, CardOnScreen) {
    window->setFrame({0, 0, screenWidth, 360});
    // Without an address the card shows the placeholder, so the screenshot does not depend on a
    // download. The long texts make the labels wrap.
    card->setModel(PromotionCardView::Model{
        .title = "Весенняя распродажа сухих смесей",
        .description = "Скидка 15% на штукатурки, шпатлёвки и клеи для плитки до конца месяца во всех офисах.",
        .imageUrl = std::nullopt});
    EXPECT_SCREENSHOT(*window, "promotion-card", 2);
}

}  // namespace
