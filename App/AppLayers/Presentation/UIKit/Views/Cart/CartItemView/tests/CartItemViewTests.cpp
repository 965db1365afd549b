/*
 * Fills cart cards with variations of one sample line and checks their texts, colours, visibility,
 * frames, reported taps and screenshots. line() supplies a complete priced line, and the tests
 * change the fields they are about. The fixture counts what arrives at its own Output, but the
 * card sends nothing there until a test hands it over with setOutput(). Frames are compared only
 * after layout(), since setModel() alone does not settle them.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/Views/Cart/CartItemView/CartItemView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Shell/Config/UIConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using CartItemModel = CartItemView::Model;

// The amount is in kopecks, a hundred to the rouble, so 152000 is shown as 1 520 ₽/шт.
uikit::NSAttributedString price(std::int64_t kopecks) {
    return attributedPrice(kopecks, "шт", false, false, UIConfig::shared().colors.grayscale.black_231F20);
}

// Returned by value, so a test can alter its copy without touching the others. The block reason is
// not named here and so stays empty.
CartItemModel line() {
    return CartItemModel{.description = "Цемент М500 Д0, мешок 50 кг",
                         .itemsInBascket = "3 шт",
                         .price = price(152000),
                         .displaySeparator = true,
                         .groupTitle = "3 товара"};
}

class CartItemViewTest : public KitTestCase {
protected:
    void SetUp() override {
        KitTestCase::SetUp();
        window->addSubview(card);
        // The height is left free and follows the card's content, which the separator test depends
        // on.
        card->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(8);
            make.left().right().equalToSuperview().inset(20);
        });
        output.tap.asObservable().subscribe([this](const rx::Unit&) { ++taps; }).disposed(bag);
        output.tapDelete.asObservable().subscribe([this](const rx::Unit&) { ++deletes; }).disposed(bag);
    }

    std::shared_ptr<CartItemView> card = CartItemView::create();
    // The card keeps its own copy of this, so the counters work only because a copied relay still
    // reaches the subscribers of the original.
    CartItemView::Output output;
    int taps = 0;
    int deletes = 0;
    // Declared last and so destroyed first: the subscriptions end before the counters they write
    // to.
    rx::DisposeBag bag;
};

TEST_F(CartItemViewTest, ShowsTheLineAsTheCartFillsIt) {
    const auto& colors = UIConfig::shared().colors;
    struct Case {
        const char* name;
        CartItemModel model;
        bool headingShown;
        std::string priceText;
        bool quantityShown;
        uikit::UIColor descriptionColor;
    };
    CartItemModel blocked = line();
    blocked.blockReason = "Недоступен в вашем регионе";
    CartItemModel noPrice = line();
    noPrice.price.reset();
    CartItemModel emptyHeading = line();
    emptyHeading.groupTitle = "";
    CartItemModel noHeading = line();
    noHeading.groupTitle.reset();
    CartItemModel zero = line();
    zero.price = price(0);
    CartItemModel refund = line();
    refund.price = price(-5000);
    const Case cases[] = {
        {"priced", line(), true, "1 520 ₽/шт", true, colors.grayscale.black_444444},
        {"blocked", blocked, true, "Недоступен в вашем регионе", false, colors.grayscale.gray_828282},
        {"no price", noPrice, true, "", true, colors.grayscale.black_444444},
        {"empty heading", emptyHeading, false, "1 520 ₽/шт", true, colors.grayscale.black_444444},
        {"no heading", noHeading, false, "1 520 ₽/шт", true, colors.grayscale.black_444444},
        {"zero price", zero, true, "0 ₽/шт", true, colors.grayscale.black_444444},
        {"negative price", refund, true, "-50 ₽/шт", true, colors.grayscale.black_444444},
    };
    // One card goes through all the cases in turn, like a reused cell. The case after the blocked
    // one has no price, so a reason or a grey description left behind would show up there.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        card->setModel(c.model);
        EXPECT_EQ(card->lblGroupTitle()->isHidden(), !c.headingShown);
        EXPECT_EQ(card->lblDescription()->text(), c.model.description);
        EXPECT_EQ(card->lblDescription()->textColor(), c.descriptionColor);
        EXPECT_EQ(card->lblPrice()->text().value_or(""), c.priceText);
        EXPECT_EQ(card->btnChangeItems()->isHidden(), !c.quantityShown);
        // The title is checked for the blocked line too: the button is hidden then, but its title
        // is still set.
        EXPECT_EQ(card->btnChangeItems()->title(uikit::UIControl::State::normal), "3 шт");
    }
    // The last case left a priced line, so the blocked one is set again before its font and colour
    // are read.
    card->setModel(blocked);
    EXPECT_EQ(card->lblPrice()->textColor(), colors.red.red_A60F2E);
    // The heavy weight requested in render() resolves to the font of this name.
    EXPECT_EQ(card->lblPrice()->font().fontName(), "MyriadPro-Semibold");
    EXPECT_EQ(card->lblPrice()->font().pointSize(), 14);
    EXPECT_EQ(card->lblGroupTitle()->font().pointSize(), 19);
}

TEST_F(CartItemViewTest, SeparatorGoesWithItsGap) {
    card->setModel(line());
    layout();
    // Has to be saved now, because the same card is laid out again without the separator.
    const auto withSeparator = card->frame().height();
    CartItemModel without = line();
    without.displaySeparator = false;
    card->setModel(without);
    layout();
    EXPECT_TRUE(card->separatorWrap()->isHidden());
    // The 16 points are the wrapper's gap below the line and the 14 are one spacing of the stack.
    // With a line of half a point the card becomes 30.5 points shorter.
    EXPECT_DOUBLE_EQ(withSeparator - card->frame().height(), 16 + 14 + card->separatorView()->frame().height());
}

TEST_F(CartItemViewTest, LongDescriptionIsShownWhole) {
    CartItemModel model = line();
    model.description = "Штукатурка гипсовая Ротбанд, 30 кг, для внутренних работ по стенам и потолкам, серая";
    card->setModel(model);
    layout();
    const auto& label = card->lblDescription();
    // Asks how tall the whole text is at the width the label really got; a smaller frame would
    // mean that lines were cut off.
    EXPECT_GE(label->frame().height(), label->sizeThatFits({label->frame().width(), 0}).height);
    // The 10 is the spacing of the row, and half a point is allowed for rounding.
    EXPECT_LE(label->frame().maxX() + 10, card->deleteWrap()->frame().minX() + 0.5);
    EXPECT_EQ(card->imgDelete()->frame().minY(), 12) << "the icon stays at the top";
}

TEST_F(CartItemViewTest, DeleteAreaReportsOnlyDeletesAndTheRestOfTheCardTaps) {
    card->setModel(line());
    card->setOutput(output);
    layout();
    // The icon starts at 25 points from the left and 12 from the top of the wrapper, so this point
    // hits only the margin and shows that the whole area counts.
    driver.tap(card->deleteWrap(), {10, 5});
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(taps, 0);
    // The button takes no touches itself, so this one falls through to the card. Together with the
    // tap on the description it makes two.
    driver.tap(card->btnChangeItems());
    driver.tap(card->lblDescription());
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(deletes, 1);

    // After none is passed, both counters must keep their values whichever part of the card is
    // touched.
    card->setOutput(std::nullopt);
    driver.tap(card->lblDescription());
    driver.tap(card->deleteWrap());
    EXPECT_EQ(taps, 2);
    EXPECT_EQ(deletes, 1);
}

// However long the quantity, the price stays whole beside it and the quantity keeps within the line.
TEST_F(CartItemViewTest, ALongQuantityLeavesThePriceWhole) {
    window->setFrame({0, 0, screenWidth, 330});
    const auto second = CartItemView::create();
    window->addSubview(second);
    // A lambda cannot capture a member by name, so the card is copied into a local first.
    const auto first = card;
    second->makeConstraints([first](uikit::ConstraintMaker& make) {
        make.top().equalTo(first->bottomAnchor()).offset(22);
        make.left().right().equalToSuperview().inset(20);
    });
    const char* quantities[] = {"123456.789 шт", "12345678901234567890.123456789012345678 шт"};
    const std::shared_ptr<CartItemView> cards[] = {card, second};
    for (std::size_t i = 0; i < 2; ++i) {
        CartItemModel model = line();
        model.itemsInBascket = quantities[i];
        // The price is long as well, 1 520 001 roubles and 23 kopecks, so both views in the row
        // compete for width.
        model.price = price(152000123);
        if (i > 0) model.groupTitle.reset();
        cards[i]->setModel(model);
    }
    layout();
    for (std::size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(quantities[i]);
        const auto& view = *cards[i];
        const auto& priceLabel = view.lblPrice();
        // The intrinsic width is what the text needs on one line, so a narrower frame would
        // shorten the price.
        EXPECT_GE(priceLabel->frame().width(), priceLabel->intrinsicContentSize().width) << "the price is whole";
        // The button's frame is relative to its row, so its bounds are converted to the card's
        // coordinates before being compared with the card's width.
        const auto button = view.btnChangeItems()->convert(view.btnChangeItems()->bounds(), &view);
        EXPECT_LE(button.maxX(), view.bounds().width());
        // The price label's frame is relative to the row, but the row starts at the card's left
        // edge, so the horizontal positions can be compared directly.
        EXPECT_GE(button.minX(), priceLabel->frame().maxX());
    }
    EXPECT_SCREENSHOT(*window, "cart-items-long-quantity", 2);
}

TEST_F(CartItemViewTest, Screenshot) {
    window->setFrame({0, 0, screenWidth, 330});
    card->setModel(line());
    const auto blocked = CartItemView::create();
    // The second card combines a long description, a block reason and no heading. Its model still
    // holds a price, which the picture must not show.
    CartItemModel model = line();
    model.description = "Штукатурка гипсовая Ротбанд, 30 кг, для внутренних работ по стенам и потолкам";
    model.blockReason = "Недоступен в вашем регионе";
    model.groupTitle.reset();
    blocked->setModel(model);
    window->addSubview(blocked);
    const auto first = card;
    blocked->makeConstraints([first](uikit::ConstraintMaker& make) {
        make.top().equalTo(first->bottomAnchor()).offset(22);
        make.left().right().equalToSuperview().inset(20);
    });
    EXPECT_SCREENSHOT(*window, "cart-items", 2);
}

}  // namespace
