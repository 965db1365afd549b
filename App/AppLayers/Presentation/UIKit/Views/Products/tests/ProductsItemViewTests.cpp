/*
 * Drives the product tile from outside: product records become models, models are rendered, and
 * the tests read the tile's views or tap them. Taps come back as strings in a shared event list,
 * filled by relays that a test hands to the tile as its output. A render needs a layout pass
 * before frames are read, which the fixture's show helper provides. The later tests cover what
 * outlives a render, replaced or missing outputs, a destroyed tile, and two layouts compared with
 * screenshots.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemView.h"
#include "App/AppLayers/Presentation/UIKit/tests/KitTestCase.h"
#include "App/Common/Extensions/AttributedPrice.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/UIConfig.h"
#include "Corvel/Products/ProductShort.h"
#include "platform/kits/images/WebImage.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/layout/ConstraintMaker.h"

namespace {

using corvel::Decimal;
using corvel::ProductShort;

// The parse result is dereferenced without a check, so pass only text that is a valid decimal.
Decimal amount(const char* text) {
    return *Decimal::parse(text);
}

corvel::MeasureUnit squareMetres() {
    return corvel::MeasureUnit{.id = "m2", .pluralTitle = std::nullopt, .shortTitle = "м²", .count = Decimal(1)};
}

// A tile's model made from a product record as the product list makes it: prices in kopecks, no price for a
// product the region does not sell, the image under the server's files address.
ProductsItemView::Model tileModel(const ProductShort& product, Decimal count = 0, bool favourite = false) {
    const auto& colors = UIConfig::shared().colors;
    // The unit goes two ways: into the price text, as in 459.90 ₽/м², and into the model for the
    // counter, as in 2.5 м². A product without a unit gives the model an empty one.
    const auto unit = product.measureUnit ? std::optional(product.measureUnit->shortTitle) : std::nullopt;
    ProductsItemView::Model model{
        .title = product.title,
        .price = product.price ? attributedPrice(*product.price, unit, false, false, colors.grayscale.black_231F20)
                               : uikit::NSAttributedString(
                                     LocalizationService::localized("products_list_noPrice"),
                                     uikit::NSAttributes{
                                         .font = UIConfig::shared().fonts.font(
                                             AppFonts::Family::myriadPro(AppFonts::Weight::heavy), 15),
                                         .foregroundColor = colors.grayscale.gray_828282}),
        .isInFavorite = favourite,
        .count = count,
        .measureUnit = unit.value_or(""),
        .imageUrl = product.image ? std::optional("https://127.0.0.1:1/api/files/web" + *product.image) : std::nullopt,
        .promotional = product.promotional.value_or(false),
    };
    // The old price and the end date are independent, so a promotion may carry either one alone.
    // Whatever the end date is, the text is the same fixed string, so expectations do not depend
    // on the date's value or on a time zone.
    if (product.promotion) {
        model.promotion = ProductsItemView::Promotion{
            .oldPrice = product.promotion->oldPrice
                            ? std::optional(attributedPrice(*product.promotion->oldPrice, unit, false, true,
                                                            colors.grayscale.gray_B4B4B4))
                            : std::nullopt,
            .expirationDate = product.promotion->endDate ? std::optional<std::string>("До 31.12.2026") : std::nullopt,
        };
    }
    // A label without a title makes no badge at all, even if it has a colour.
    if (product.label && product.label->title)
        model.label = ProductsItemView::Label{.title = *product.label->title,
                                              .backgroundColor = colorFromHex(product.label->color.value_or(""))};
    return model;
}

// The base record that the tests copy and alter. Its price of 45990 kopecks reads 459.90 ₽/м² on
// the tile, and it has no image, promotion or badge.
ProductShort plainProduct() {
    return ProductShort{.id = "p1", .title = "Гипсокартон Кнауф 12,5 мм", .image = std::nullopt, .price = 45990,
                        .measureUnit = squareMetres(), .promotion = std::nullopt, .promotional = false,
                        .label = std::nullopt};
}

class ProductsItemViewTest : public KitTestCase {
protected:
    // The constructor runs before SetUp, so these texts are in place when the tile is created and
    // when a model asks for the no-price text. The expectations compare against them literally.
    ProductsItemViewTest() {
        LocalizationService::shared()->replaceStrings(
            {{"products_list_promo", "Акция"}, {"products_list_noPrice", "Цена по запросу"}});
    }
    void SetUp() override {
        KitTestCase::SetUp();
        tile = ProductsItemView::create();
        window->addSubview(tile);
        // Only the corner and the width are fixed. The height comes from the tile's content, which
        // is what the height checks measure.
        tile->makeConstraints([](uikit::ConstraintMaker& make) {
            make.top().left().equalToSuperview().offset(20);
            make.width().equalTo(175);
        });
    }
    void show(ProductsItemView::Model model) {
        // Layout follows the model at once, because frames read before it would still belong to
        // the previous render.
        tile->setModel(std::move(model));
        layout();
    }
    // Records what reaches the owner's relays.
    ProductsItemView::Output recordingOutput() {
        // The subscriptions are made before the output is handed out, so the tests rely on the
        // returned value carrying these same relays. Nothing is recorded until a test passes the
        // output to a tile.
        ProductsItemView::Output output;
        output.changeFavoriteState.asObservable().subscribe([this](const rx::Unit&) { events.push_back("favourite"); }).disposed(bag);
        output.changeCartValue.asObservable()
            .subscribe([this](const Decimal& count) { events.push_back("cart " + count.toString()); })
            .disposed(bag);
        output.select.asObservable().subscribe([this](const rx::Unit&) { events.push_back("select"); }).disposed(bag);
        output.tapCounter.asObservable()
            .subscribe([this](const Decimal& count) { events.push_back("counter " + count.toString()); })
            .disposed(bag);
        return output;
    }

    std::shared_ptr<ProductsItemView> tile;
    std::vector<std::string> events;
    // Declared after the events, so it is destroyed before them: the subscriptions end while the
    // list they write to still exists.
    rx::DisposeBag bag;
};

// One tile renders all the cases in turn, so a case also checks that the previous one left nothing
// visible. The promotion rows, for example, are followed by a product without a price, where the
// chip and the old price must be hidden again.
TEST_F(ProductsItemViewTest, RecordsFillTheTile) {
    struct Case {
        const char* name;
        ProductShort product;
        const char* count;
        bool favourite;
        // What a person sees.
        const char* price;
        bool saleShown;
        std::optional<std::string> oldPrice;  // none: hidden
        std::optional<std::string> expiry;
        bool cartButtonShown;
        std::optional<std::string> counterText;  // none: hidden
        std::optional<std::string> badge;        // none: hidden
    };
    auto promoted = plainProduct();
    promoted.promotion = corvel::ProductPromotion{.oldPrice = 52000, .endDate = 1798675200};
    promoted.promotional = true;
    auto promotionWithoutOldPrice = promoted;
    promotionWithoutOldPrice.promotion->oldPrice = std::nullopt;
    auto oldPriceOnly = promoted;
    // The chip follows the promotional flag and not the presence of a promotion: with the flag
    // off, the old price and the expiry text still show.
    oldPriceOnly.promotional = false;
    auto unavailable = plainProduct();
    unavailable.price = std::nullopt;
    auto labelled = plainProduct();
    labelled.label = corvel::LabelModel{.title = "Хит", .color = "#E91E42"};
    // Prices are in kopecks: 45990 reads 459.90 ₽/м² and 52000 reads 520 ₽/м². The cart button and
    // the counter exclude each other, and a count above zero selects the counter, so 2.5 and 3
    // show it while 0 and -1 show the button.
    const Case cases[] = {
        {"plain, not in the cart", plainProduct(), "0", false, "459.90 ₽/м²", false, std::nullopt, std::nullopt,
         true, std::nullopt, std::nullopt},
        {"promotion with an old price", promoted, "0", false, "459.90 ₽/м²", true, "520 ₽/м²", "До 31.12.2026", true,
         std::nullopt, std::nullopt},
        {"promotion without an old price", promotionWithoutOldPrice, "0", false, "459.90 ₽/м²", true, std::nullopt,
         "До 31.12.2026", true, std::nullopt, std::nullopt},
        {"old price without the sale chip", oldPriceOnly, "0", false, "459.90 ₽/м²", false, "520 ₽/м²",
         "До 31.12.2026", true, std::nullopt, std::nullopt},
        {"not sold in the region", unavailable, "0", false, "Цена по запросу", false, std::nullopt, std::nullopt, true,
         std::nullopt, std::nullopt},
        {"in the cart with a decimal quantity", plainProduct(), "2.5", true, "459.90 ₽/м²", false, std::nullopt,
         std::nullopt, false, "2.5 м²", std::nullopt},
        {"a negative quantity counts as not in the cart", plainProduct(), "-1", false, "459.90 ₽/м²", false,
         std::nullopt, std::nullopt, true, std::nullopt, std::nullopt},
        {"with a badge", labelled, "3", false, "459.90 ₽/м²", false, std::nullopt, std::nullopt, false, "3 м²", "Хит"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        show(tileModel(c.product, amount(c.count), c.favourite));
        EXPECT_EQ(tile->lblDescription()->text(), c.product.title);
        EXPECT_EQ(tile->lblSale()->text(), "Акция");
        ASSERT_TRUE(tile->lblPrice()->attributedText());
        EXPECT_EQ(tile->lblPrice()->attributedText()->string(), c.price);
        EXPECT_EQ(tile->stvContainerSale()->isHidden(), !c.saleShown);
        EXPECT_EQ(tile->lblOldPrice()->isHidden(), !c.oldPrice);
        // The text is compared only when the label is visible, as a hidden view may still hold
        // what an earlier case put there.
        if (c.oldPrice) {
            EXPECT_EQ(tile->lblOldPrice()->attributedText()->string(), *c.oldPrice);
        }
        // Unlike the old price, the expiry is checked by its text: without a promotion the label
        // must have no text, whether or not it is hidden.
        EXPECT_EQ(tile->lblDateExpireSale()->text(), c.expiry);
        EXPECT_EQ(tile->cartContainer()->isHidden(), !c.cartButtonShown);
        EXPECT_EQ(tile->counter()->isHidden(), !c.counterText);
        if (c.counterText) {
            EXPECT_EQ(tile->counter()->lblInfo()->text(), *c.counterText);
        }
        EXPECT_EQ(tile->labelView()->isHidden(), !c.badge);
        if (c.badge) {
            EXPECT_EQ(tile->labelView()->text(), *c.badge);
        }
        // The heart is a template image, so its colour comes from the tint and the picture
        // supplies only the shape. Both have to change with the favourite state.
        const auto& colors = UIConfig::shared().colors;
        EXPECT_EQ(tile->btnFavorite()->tintColor(), c.favourite ? colors.red.main : colors.grayscale.gray_B4B4B4);
        const auto& heart = c.favourite ? R::image::icn_like_fill() : R::image::icn_like();
        EXPECT_EQ(tile->btnFavorite()->image(uikit::UIControl::State::normal),
                  heart.image()->withRenderingMode(uikit::UIImage::RenderingMode::alwaysTemplate));
        // The hidden one of cart button and counter takes no touches.
        EXPECT_EQ(tile->cartContainer()->isUserInteractionEnabled(), c.cartButtonShown);
        EXPECT_EQ(tile->counter()->isUserInteractionEnabled(), !c.cartButtonShown);
    }
}

TEST_F(ProductsItemViewTest, AnAddressThatIsNoUrlShowsThePlaceholderAndStartsNothing) {
    struct Case {
        const char* name;
        std::optional<std::string> address;
    };
    // The second address contains a space, which a URL may not have. It must end up the same way
    // as having no address.
    const Case cases[] = {
        {"no image", std::nullopt},
        {"not an address", "https://127.0.0.1:1/api/files/web/a b.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = tileModel(plainProduct());
        model.imageUrl = c.address;
        show(model);
        EXPECT_EQ(tile->imgGoodsImage()->image(), R::image::img_category_thumb().image());
        // The spinner must exist even though no download starts, and it is checked before use
        // because the next line dereferences it.
        const auto spinner = kits::WebImage::indicator(*tile->imgGoodsImage());
        ASSERT_TRUE(spinner);
        EXPECT_FALSE(spinner->isAnimating());
    }
}

// The order of the two renders matters: the badge has to be shown first so that there is a text to
// keep when the second model has none.
TEST_F(ProductsItemViewTest, AHiddenBadgeKeepsItsTextAndAHiddenPromotionKeepsItsRow) {
    auto labelled = plainProduct();
    labelled.label = corvel::LabelModel{.title = "Новинка", .color = "27AE60"};
    show(tileModel(labelled));
    // Taken while the sale row is hidden. The second render shows that row, and an equal height
    // proves that its space was reserved all along.
    const auto heightWithoutPromotion = tile->frame().height();
    auto promoted = plainProduct();
    promoted.promotion = corvel::ProductPromotion{.oldPrice = std::nullopt, .endDate = 1798675200};
    promoted.promotional = true;
    show(tileModel(promoted));
    EXPECT_TRUE(tile->labelView()->isHidden());
    EXPECT_EQ(tile->labelView()->text(), "Новинка");
    // The tile's height depends on its width, texts and flags only: the hidden chip keeps its row.
    EXPECT_EQ(tile->frame().height(), heightWithoutPromotion);
    // The image row is the column's width times 132/155, whatever the image.
    EXPECT_NEAR(tile->imgGoodsImage()->frame().height(), 175.0 * 132.0 / 155.0, 0.5);
}

TEST_F(ProductsItemViewTest, TapsReachTheOwnersRelays) {
    struct Case {
        const char* name;
        const char* count;
        std::function<std::shared_ptr<uikit::UIView>(ProductsItemView&)> target;
        std::vector<std::string> expected;
    };
    // Plus and minus move a fractional count to the neighbouring whole number instead of adding or
    // taking one: 2.5 goes up to 3, not 3.5, and down to 2, not 1.5. A whole count moves by one,
    // so minus at 1 gives 0.
    const Case cases[] = {
        {"the cart button asks for one", "0", [](ProductsItemView& t) { return t.btnCart(); }, {"cart 1"}},
        {"plus from a decimal quantity", "2.5",
         [](ProductsItemView& t) { return t.counter()->btnIncrement(); }, {"cart 3"}},
        {"minus from a decimal quantity goes to the whole number below", "2.5",
         [](ProductsItemView& t) { return t.counter()->btnDecrement(); }, {"cart 2"}},
        {"minus at one asks for zero", "1", [](ProductsItemView& t) { return t.counter()->btnDecrement(); },
         {"cart 0"}},
        {"the heart", "0", [](ProductsItemView& t) { return t.btnFavorite(); }, {"favourite"}},
        {"the title opens the product", "0", [](ProductsItemView& t) { return t.lblDescription(); }, {"select"}},
        {"the image opens the product", "0", [](ProductsItemView& t) { return t.imgGoodsImage(); }, {"select"}},
        {"the count is handed over", "2.5", [](ProductsItemView& t) { return t.counter()->lblInfo(); },
         {"counter 2.5"}},
    };
    // The output is set once, before the loop, so the cases also show that it survives the renders
    // that follow.
    tile->setOutput(recordingOutput());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared before the render and not after it, so an event sent by the render itself would
        // fail the comparison too.
        events.clear();
        show(tileModel(plainProduct(), amount(c.count)));
        driver.tap(c.target(*tile));
        EXPECT_EQ(events, c.expected);
    }
}

TEST_F(ProductsItemViewTest, OnlyTheOwnersRenderSwapsCartButtonAndCounter) {
    tile->setOutput(recordingOutput());
    show(tileModel(plainProduct()));
    // The tap sends "cart 1", but the tile must not act on its own request: the button stays until
    // a model with a new count arrives.
    driver.tap(tile->btnCart());
    EXPECT_FALSE(tile->cartContainer()->isHidden());
    EXPECT_TRUE(tile->counter()->isHidden());

    show(tileModel(plainProduct(), 1));
    driver.tap(tile->counter()->btnDecrement());
    // The counter stays, showing 0, until the owner renders the answer.
    EXPECT_FALSE(tile->counter()->isHidden());
    // The counter updates its own number at once, from 1 to 0, even though swapping it for the
    // cart button waits for the next model.
    EXPECT_EQ(tile->counter()->lblInfo()->text(), "0 м²");
    show(tileModel(plainProduct(), 0));
    EXPECT_FALSE(tile->cartContainer()->isHidden());
    // The list was not cleared in between, so this also shows that the three renders sent nothing
    // themselves.
    EXPECT_EQ(events, (std::vector<std::string>{"cart 1", "cart 0"}));
}

TEST_F(ProductsItemViewTest, ANewOutputSilencesTheEarlierRelays) {
    show(tileModel(plainProduct(), 2));
    tile->setOutput(recordingOutput());
    // The new output has relays that nobody listens to. If the tile were still bound to the
    // earlier ones, the two taps below would record "favourite" and "cart 3".
    tile->setOutput(ProductsItemView::Output{});
    driver.tap(tile->btnFavorite());
    driver.tap(tile->counter()->btnIncrement());
    // Taking the output away altogether must also leave the tile tappable, with the tap going
    // nowhere.
    tile->setOutput(std::nullopt);
    driver.tap(tile->btnSelect());
    EXPECT_TRUE(events.empty());
    // A model of none leaves the tile as it was.
    tile->setModel(std::nullopt);
    EXPECT_EQ(tile->lblDescription()->text(), plainProduct().title);
}

TEST_F(ProductsItemViewTest, ACountTapAfterTheTileIsGoneHandsNothingOver) {
    show(tileModel(plainProduct(), 2));
    tile->setOutput(recordingOutput());
    // This copy keeps the button alive after the window and the fixture have both let go of the
    // tile, so its handler can still be called.
    const auto button = tile->counter()->btnAction();
    tile->removeFromSuperview();
    tile.reset();
    // The action is sent straight to the control, because a button outside the window cannot be
    // reached by a tap. Its handler has to cope with the tile being gone.
    button->sendActions(uikit::UIControl::Event::touchUpInside);
    EXPECT_TRUE(events.empty());
}

// Two tiles side by side as the grid places them: however long the quantity, the counter keeps to its tile, the
// neighbour's cart button takes its taps, and the title keeps its lines. The screen checks look at every step.
TEST_F(ProductsItemViewTest, ALongQuantityKeepsToItsTile) {
    window->setFrame({0, 0, screenWidth, 400});
    // One row of the grid: both tiles on one screen, the neighbour over the tile where they meet.
    const auto row = uikit::UIView::create(window->bounds());
    window->addSubview(row);
    // The tile moves from the window into the row, so its position and width are constrained
    // again, now against the row.
    row->addSubview(tile);
    tile->makeConstraints([](uikit::ConstraintMaker& make) {
        make.top().left().equalToSuperview().offset(20);
        make.width().equalTo(175);
    });
    const auto neighbour = ProductsItemView::create();
    row->addSubview(neighbour);
    // The tile spans 20 to 195, so a gap of 10 puts the neighbour at 205 to 380. It is added later
    // and therefore lies on top where the two would overlap.
    neighbour->makeConstraints([this](uikit::ConstraintMaker& make) {
        make.top().equalTo(tile->topAnchor());
        make.left().equalTo(tile->rightAnchor()).offset(10);
        make.width().equalTo(175);
    });
    auto product = plainProduct();
    product.title = "Штукатурка гипсовая Ротбанд 30 кг";
    neighbour->setModel(tileModel(product));
    neighbour->setOutput(recordingOutput());
    // A render with the short quantity 1 supplies the reference heights. They have to be read
    // before the long quantities are shown.
    show(tileModel(product, 1));
    const auto titleHeight = tile->lblDescription()->frame().height();
    // Cells of the grid are measured once and the tiles held to them.
    const auto cellHeight = tile->frame().height();
    // With the height held, a tile cannot hide a squeeze by growing: a counter that needs more
    // room would show up in the title's height.
    for (const auto& view : {tile, neighbour})
        view->makeConstraints([cellHeight](uikit::ConstraintMaker& make) { make.height().equalTo(cellHeight); });
    for (const char* count : {"1000000", "123456.789", "999999.999999"}) {
        SCOPED_TRACE(count);
        // The neighbour is never rendered again, so its count stays 0 and each tap asks for "cart
        // 1". Without clearing, the second pass would find two events.
        events.clear();
        show(tileModel(product, amount(count)));
        const auto& counter = *tile->counter();
        EXPECT_EQ(counter.lblInfo()->text(), std::string(count) + " м²");
        // The counter's bounds are converted to the tile's coordinates, since its own frame is
        // relative to its direct parent. In those coordinates it must stay between 0 and 175.
        const auto inTile = counter.convert(counter.bounds(), tile.get());
        EXPECT_GE(inTile.minX(), 0);
        EXPECT_LE(inTile.maxX(), tile->bounds().width());
        EXPECT_EQ(tile->stvContent()->frame().width(), 175);
        // Both buttons keep their full size, so a long quantity has to fit into the space between
        // them.
        for (const auto& button : {counter.btnDecrement(), counter.btnIncrement()})
            EXPECT_EQ(button->frame().size, (uikit::CGSize{32, 32}));
        EXPECT_EQ(tile->lblDescription()->frame().height(), titleHeight) << "the title keeps its lines";
        driver.tap(neighbour->btnCart());
        EXPECT_EQ(events, std::vector<std::string>{"cart 1"}) << "the neighbour's cart button takes its tap";
    }
    EXPECT_SCREENSHOT(*window, "product-tiles-long-quantity", 2);
}

TEST_F(ProductsItemViewTest, TilesOnScreen) {
    window->setFrame({0, 0, screenWidth, 720});
    // The fixture's own tile is taken away so that the picture holds just the four tiles made
    // below.
    tile->removeFromSuperview();
    auto promoted = plainProduct();
    promoted.title = "Штукатурка гипсовая Ротбанд 30 кг";
    promoted.price = 39900;
    promoted.promotion = corvel::ProductPromotion{.oldPrice = 45000, .endDate = 1798675200};
    promoted.promotional = true;
    promoted.label = corvel::LabelModel{.title = "Хит", .color = "#E91E42"};
    auto unavailable = plainProduct();
    unavailable.price = std::nullopt;
    // The four models cover a promotion with a badge, a favourite with a decimal count, a
    // favourite without a price, and a plain product in the cart. None has an image address, so
    // the picture does not depend on a download.
    const ProductsItemView::Model models[] = {tileModel(promoted), tileModel(plainProduct(), amount("2.5"), true),
                                              tileModel(unavailable, 0, true), tileModel(plainProduct(), 12)};
    std::vector<std::shared_ptr<ProductsItemView>> tiles;
    for (std::size_t i = 0; i < std::size(models); ++i) {
        auto view = ProductsItemView::create();
        view->setModel(models[i]);
        window->addSubview(view);
        // Even indices go to the left column and the first two to the upper row: index 2 lands at
        // 15, 370 and index 3 at 200, 370. The columns span 15 to 190 and 200 to 375.
        const uikit::CGFloat left = i % 2 == 0 ? 15 : 200;
        const uikit::CGFloat top = i < 2 ? 20 : 370;
        view->makeConstraints([left, top](uikit::ConstraintMaker& make) {
            make.top().equalToSuperview().offset(top);
            make.left().equalToSuperview().offset(left);
            make.width().equalTo(175);
        });
        tiles.push_back(view);
    }
    EXPECT_SCREENSHOT(*window, "product-tiles", 2);
}

}  // namespace
