/*
 * Drives the product list screen from outside: scripted network answers go in, a category or
 * search string is given to the module, time is run forward, and taps and scrolls follow. The
 * results are read from the tiles, the recorded network calls, the shared cart and favourites
 * services and a few screenshots. Answers are set up before the step that asks for them, and the
 * fixture's screen has to be opened before its module or view is used. The cases cover the
 * two-column layout, tile heights, quantities, favourites, the empty search block and paging.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductsList/ProductsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogAnswers.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/tests/CatalogScreenTestCase.h"
#include "App/AppLayers/Presentation/UIKit/CountInputView/CountInputView.h"
#include "Corvel/Common/Json.h"
#include "Corvel/Products/ProductFull.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using catalog_answers::category;
using catalog_answers::page;
using halden::Operation;
using namespace std::chrono_literals;

// Four products that make their tiles differ: a plain one, one with a label, one on promotion with
// an old price of 52000 over the present 41000, and one sold in a unit of its own. Tests refer to
// them by position, so p1 is tile 0 and p4 is tile 3; a change of order here would shift those
// checks.
std::vector<corvel::ProductShort> screenProducts() {
    using catalog_answers::product;
    auto plaster = product("p1", "Штукатурка гипсовая Ротбанд 30 кг", 59900);
    auto primer = product("p2", "Грунтовка глубокого проникновения 10 л", 84950);
    primer.label = corvel::LabelModel{.title = "Хит", .color = "#E91E42"};
    auto tile = product("p3", "Клей для плитки усиленный", 41000);
    tile.promotional = true;
    tile.promotion = corvel::ProductPromotion{.oldPrice = 52000, .endDate = 1767268800};
    auto putty = product("p4", "Шпаклёвка финишная полимерная 20 кг", 120000);
    putty.measureUnit = corvel::MeasureUnit{.id = "bag", .pluralTitle = std::nullopt, .shortTitle = "меш",
                                            .count = corvel::Decimal(1)};
    return {plaster, primer, tile, putty};
}

// Holds the opened screen for a test. `module` keeps the controller alive and `view` its view, so
// a test that expects the screen to be freed has to clear both.
class ProductsListScreenTest : public CatalogScreenTestCase {
protected:
    // Makes a new module on each call and pushes it without animation, replacing what `module` and
    // `view` held. The module has no category or search string at this point; the test supplies
    // one afterwards.
    void open() {
        module = ProductsListConfigurator::configure();
        navigation->pushViewController(module.controller, false);
        settle();
        view = module.controller->customView();
    }
    // Gives nullptr when the grid has no cell at that index, or when the cell's first subview is
    // not a product tile. The tile is looked up afresh on each call, so it is the one on show now,
    // not one kept from before an update.
    std::shared_ptr<ProductsItemView> tile(int index) const {
        const auto cell = view->cvGoodsItems()->cellForItem({0, index});
        return cell ? std::dynamic_pointer_cast<ProductsItemView>(cell->contentView()->subviews().front()) : nullptr;
    }
    // Lists the add-to-cart calls as pairs of product id and quantity. Quantities are compared as
    // text, so "1.5" must match exactly, and one that cannot be read as a decimal appears as "-1"
    // and fails the comparison instead of being passed over.
    std::vector<std::pair<std::string, std::string>> cartRequests() const {
        std::vector<std::pair<std::string, std::string>> requests;
        for (const auto& call : network->callsOf(Operation::addCartItem))
            requests.emplace_back(call.arguments.at("productId"),
                                  corvel::decimalInJson(call.body->at("quantity")).value_or(corvel::Decimal(-1)).toString());
        return requests;
    }

    ConfiguredModule<ProductsListViewController, ProductsListModuleProtocol> module;
    std::shared_ptr<ProductsListView> view;
    rx::DisposeBag bag;
};

TEST_F(ProductsListScreenTest, ACategoryListInTwoColumns) {
    network->answer(Operation::getProducts, page(screenProducts(), true, 4));
    // The cart is filled before the screen opens, so the tile of p2 has to pick up 2.5 from what
    // the service already holds, not from a later change.
    resolve<CartService>()->cartRelay.accept(corvel::Cart{
        .items = {corvel::CartItem{.product = screenProducts()[1], .quantity = *corvel::Decimal::parse("2.5")}},
        .suggestions = std::nullopt,
        .totalPrice = 0});
    open();
    module.module->moduleInput().category.accept(category("c1", "Штукатурки и шпаклёвки", false));
    settle();
    // Checked before the network delay has run, while the answer is still on its way; the same
    // indicator has to be hidden once it has arrived.
    EXPECT_FALSE(view->aivLoading()->isHidden());
    run(network->delay);
    run(400ms);
    EXPECT_TRUE(view->aivLoading()->isHidden());
    EXPECT_DOUBLE_EQ(view->cvGoodsItems()->alpha(), 1.0);
    EXPECT_EQ(view->lblTitle()->text(), "Штукатурки и шпаклёвки");
    EXPECT_EQ(module.controller->title(), "Штукатурки и шпаклёвки");
    EXPECT_TRUE(view->selectedIndicator()->isHidden());
    EXPECT_FALSE(view->btnProductFilter()->isHidden());
    EXPECT_TRUE(view->emptySearchView()->isHidden());
    ASSERT_EQ(view->cvGoodsItems()->numberOfItems(0), 4);
    const auto left = view->cvGoodsItems()->cellForItem({0, 0})->frame();
    const auto right = view->cvGoodsItems()->cellForItem({0, 1})->frame();
    // Two equal columns share what is left after 20 on each side and a gap of 10. On a screen 375
    // wide that is (375 - 40 - 10) / 2 = 162.5, and the right column starts at 172.5.
    EXPECT_DOUBLE_EQ(left.width(), (screenWidth - 40 - 10) / 2);
    EXPECT_DOUBLE_EQ(right.minX(), left.width() + 10);
    // Cell frames are in the grid's own coordinates, where the left column starts at 0; converting
    // to the view's coordinates brings the side inset into the number.
    EXPECT_DOUBLE_EQ(view->cvGoodsItems()->convert(left, view.get()).minX(), 20) << "inside the grid's side insets";
    EXPECT_EQ(tile(1)->model()->count, *corvel::Decimal::parse("2.5")) << "the cart's quantity on its tile";
    EXPECT_SCREENSHOT(*window, "products-list");
}

TEST_F(ProductsListScreenTest, TilesAlikeShareAMeasureAndEachHeightIsTheTilesOwn) {
    auto products = screenProducts();
    // Each title is added twice, with a short and a very long price, so that two tiles alike in
    // title can still differ in height. The ids stay unique because the list grows by two each
    // round: x4, x4-long-price, x6, x6-long-price and so on. With the first four products this
    // makes twelve.
    for (const std::string title : {"Клей", "Гидроизоляция обмазочная двухкомпонентная эластичная для бассейнов и душевых",
                                    "Пена монтажная профессиональная всесезонная", "Лента"}) {
        auto product = catalog_answers::product("x" + std::to_string(products.size()), title, 1999);
        products.push_back(product);
        product.id += "-long-price";
        product.price = 123456789;
        products.push_back(product);
    }
    network->answer(Operation::getProducts, page(products, true));
    open();
    module.module->moduleInput().category.accept(category("c1", "Смеси", false));
    run(network->delay);
    run(400ms);
    const uikit::CGFloat width = (screenWidth - 40 - 10) / 2;
    auto& controller = *module.controller;
    // The first pass asks for all heights at one width, so that a tile may reuse a measure taken
    // for an earlier one. If tiles that differ in height were treated as alike, the second pass
    // would get another number for one of them.
    std::vector<uikit::CGFloat> shared;
    for (int i = 0; i < int(products.size()); ++i) shared.push_back(controller.heightForItem({0, i}, width));
    for (int i = 0; i < int(products.size()); ++i) {
        SCOPED_TRACE(products[std::size_t(i)].title);
        // Another width forgets every measure: the tile is measured on its own.
        controller.heightForItem({0, i}, width + 1);
        EXPECT_EQ(controller.heightForItem({0, i}, width), shared[std::size_t(i)]);
    }
}

TEST_F(ProductsListScreenTest, TheQuantityPopUpSendsTheTypedQuantityAndCloses) {
    network->answer(Operation::getProducts, page(screenProducts(), true, 4));
    network->answer(Operation::addCartItem,
                    corvel::Cart{.items = {corvel::CartItem{.product = screenProducts()[0],
                                                            .quantity = *corvel::Decimal::parse("1.5")}},
                                 .suggestions = std::nullopt,
                                 .totalPrice = 0}
                        .toJson());
    open();
    module.module->moduleInput().category.accept(category("c1", "Штукатурки", false));
    run(network->delay);
    run(400ms);
    // The pop-up is asked for through the view model's binding, not by a tap on a tile, so this
    // test depends only on what the pop-up does with the product id, count and units it is given.
    module.controller->viewModel()->bindings().editCount.accept(
        {.productId = "p1", .count = corvel::Decimal(1), .measureUnits = {*screenProducts()[0].measureUnit}});
    run(400ms);
    const auto input = module.controller->countInput();
    ASSERT_TRUE(input);
    // Clears what the field opened with, so that the quantity sent is the typed 1.5 and not digits
    // added to the old count.
    driver.deleteBackward(3);
    driver.type("1.5");
    driver.tap(input->tfInput()->btnOk());
    // No time has run since the tap, so the tile can only have this quantity from the app itself
    // and not from the network answer.
    EXPECT_EQ(tile(0)->model()->count, *corvel::Decimal::parse("1.5")) << "shown before the server answers";
    run(150ms);
    EXPECT_FALSE(module.controller->countInput()) << "closed 100 ms after the quantity";
    // The request is looked for 550 ms after the tap in all, 150 + 400, which leaves time for a
    // quantity that is sent with a delay.
    run(400ms);
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"p1", "1.5"}}));
}

// A long quantity typed into a tile's pop-up stays in that tile's column: the neighbour's cart button takes its
// tap and the title keeps its lines.
TEST_F(ProductsListScreenTest, ALongQuantityKeepsToItsTilesColumn) {
    // Two tiles alike side by side, so that the neighbour's cart button lies level with the counter.
    auto twin = screenProducts()[0];
    // Only the id differs, so the two tiles have the same layout while their cart requests can
    // still be told apart.
    twin.id = "p2";
    const std::vector<corvel::ProductShort> products{screenProducts()[0], twin};
    // The quantity has to be a valid decimal, since the parsed result is dereferenced without a
    // check.
    const auto cartWith = [&](const char* quantity) {
        return corvel::Cart{
            .items = {corvel::CartItem{.product = products[0], .quantity = *corvel::Decimal::parse(quantity)}},
            .suggestions = std::nullopt,
            .totalPrice = 0};
    };
    network->answer(Operation::getProducts, page(products, true, 2));
    // With one p1 in the cart, the first tile shows its counter, which is tapped below, while its
    // twin is not in the cart and still offers the cart button.
    resolve<CartService>()->cartRelay.accept(cartWith("1"));
    open();
    module.module->moduleInput().category.accept(category("c1", "Штукатурки", false));
    run(network->delay);
    run(400ms);
    // Taken while the quantity is still 1, as the measure to compare with once the long quantity
    // is in place.
    const auto titleHeight = tile(0)->lblDescription()->frame().height();
    driver.tap(tile(0)->counter()->lblInfo());
    run(400ms);
    const auto input = module.controller->countInput();
    ASSERT_TRUE(input);
    driver.deleteBackward(3);
    driver.type("123456.789");
    network->answer(Operation::addCartItem, cartWith("123456.789").toJson());
    driver.tap(input->tfInput()->btnOk());
    run(400ms);
    ASSERT_FALSE(module.controller->countInput());
    EXPECT_EQ(tile(0)->counter()->lblInfo()->text(), "123456.789 шт");
    const auto cell = view->cvGoodsItems()->cellForItem({0, 0});
    const auto counter = tile(0)->counter();
    // The counter's bounds are converted to the cell's coordinates, so staying in the column means
    // lying between 0 and the cell's width.
    const auto inCell = counter->convert(counter->bounds(), cell.get());
    EXPECT_GE(inCell.minX(), 0);
    EXPECT_LE(inCell.maxX(), cell->bounds().width());
    EXPECT_EQ(tile(0)->lblDescription()->frame().height(), titleHeight);
    network->answer(Operation::addCartItem, cartWith("123456.789").toJson());
    driver.tap(tile(1)->btnCart());
    run(400ms);
    // The second pair is the real proof of the layout: a counter reaching over the neighbour's
    // button would have taken the tap, and p2 would not be in the list.
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"p1", "123456.789"}, {"p2", "1"}}));
}

// A favourite toggled on one tile rebuilds every tile; the others look the same, so their cells are not redrawn,
// and their taps must still reach their own products.
TEST_F(ProductsListScreenTest, TilesKeepActingForTheirProductsAfterAFavouriteIsToggled) {
    const auto products = screenProducts();
    // Makes a cart with a single line, for the product at `index`. The test starts with 2 of p2,
    // and the server's answer has 3, the number after one tap on plus.
    const auto cartWith = [&](std::size_t index, int quantity) {
        const corvel::CartItem line{.product = products[index], .quantity = corvel::Decimal(quantity)};
        return corvel::Cart{.items = {line}, .suggestions = std::nullopt, .totalPrice = 0};
    };
    network->answer(Operation::getProducts, page(products, true, 4));
    network->answer(Operation::addToFavorites, corvel::Json(nullptr));
    network->answer(Operation::addCartItem, cartWith(1, 3).toJson());
    resolve<CartService>()->cartRelay.accept(cartWith(1, 2));
    std::vector<std::string> opened;
    // Declared after `opened`, so it is destroyed first and the subscription ends before the list
    // it writes to is gone.
    rx::DisposeBag watching;
    open();
    // Subscribed after open() because that call creates the module; an output taken earlier would
    // not belong to this screen.
    module.module->moduleOutput().product.asObservable()
        .subscribe([&](const corvel::ProductShort& product) { opened.push_back(product.id); })
        .disposed(watching);
    module.module->moduleInput().category.accept(category("c1", "Штукатурки", false));
    run(network->delay);
    run(400ms);
    // The cell object itself is kept, so that comparing pointers after the favourite is toggled
    // shows whether the grid reused it or made another.
    const auto second = view->cvGoodsItems()->cellForItem({0, 1});
    ASSERT_TRUE(second);

    driver.tap(tile(0)->btnFavorite());
    run(network->delay);
    ASSERT_TRUE(tile(0)->model()->isInFavorite);
    ASSERT_EQ(view->cvGoodsItems()->cellForItem({0, 1}), second) << "the second tile was not redrawn";

    driver.tap(tile(1)->counter()->btnIncrement());
    // A change of quantity is held for the debounce before it is sent, and the answer then takes
    // the network delay, so both have to pass before the request and the server's cart are
    // checked.
    run(ProductTiles::quantityDebounce + network->delay);
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"p2", "3"}}));
    EXPECT_EQ(tile(1)->model()->count.toString(), "3") << "the server's cart on the tile";
    // The fourth tile checks the other kind of action, opening the product: its tap must report p4
    // although the tiles were rebuilt since the cells were first shown.
    driver.tap(tile(3)->btnSelect());
    EXPECT_EQ(opened, std::vector<std::string>{"p4"});
}

// Plus at 0, 400 and 700 ms on a slow network: the answer to the first change lands while the second step
// settles. Every tap counts on from what the tile showed.
TEST_F(ProductsListScreenTest, PlusTapsWhileACartAnswerLandsCountOnFromWhatTheCustomerTapped) {
    const auto products = screenProducts();
    const auto cartWith = [&](int quantity) {
        const corvel::CartItem line{.product = products[1], .quantity = corvel::Decimal(quantity)};
        return corvel::Cart{.items = {line}, .suggestions = std::nullopt, .totalPrice = 0};
    };
    network->answer(Operation::getProducts, page(products, true, 4));
    resolve<CartService>()->cartRelay.accept(cartWith(1));
    open();
    module.module->moduleInput().category.accept(category("c1", "Штукатурки", false));
    run(network->delay);
    run(400ms);
    // Slowed only after the list has loaded, so the longer delay affects the cart calls alone.
    network->delay = 300ms;
    // Queued in the order they are to be used: the cart with 2 answers the first request and the
    // cart with 4 the second.
    network->answers.push_back(cartWith(2).toJson());
    network->answers.push_back(cartWith(4).toJson());

    // The taps fall at 0, 399 and 698 ms. The count goes from 1 to 2, 3 and 4, but only 2 and 4
    // are sent: the third tap comes while the 3 is still waiting to go out, and replaces it.
    driver.tap(tile(1)->counter()->btnIncrement());
    run(399ms);
    driver.tap(tile(1)->counter()->btnIncrement());
    run(299ms);
    ASSERT_EQ(cartRequests().size(), 1u);
    // The first answer carries a cart with 2, yet the counter has to stay at 3, because the second
    // tap is newer than that answer.
    ASSERT_EQ(tile(1)->counter()->count(), corvel::Decimal(3)) << "the answer to the first change has landed";
    driver.tap(tile(1)->counter()->btnIncrement());
    run(1s);

    // Had the answer set the counter back to 2, the third tap would have made it 3 and the last
    // request would carry "3".
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"p2", "2"}, {"p2", "4"}}));
    EXPECT_EQ(tile(1)->counter()->count(), corvel::Decimal(4));
    EXPECT_EQ(tile(1)->model()->count, corvel::Decimal(4));
}

// The heart tapped on a screen that is closed before the answer: the change still reaches the server, and the
// screen beneath, which shows the same product, shows the mark.
TEST_F(ProductsListScreenTest, AFavouriteMarkedOnAScreenClosedBeforeTheAnswerShowsOnTheScreenBeneath) {
    const auto products = screenProducts();
    // The full product repeats the id, title and price of the second list product, so the card and
    // the tile stand for the same item and share one favourite mark.
    corvel::ProductFull primer;
    primer.id = products[1].id;
    primer.title = products[1].title;
    primer.price = products[1].price;
    network->answer(Operation::getProducts, page(products, true, 4));
    network->answer(Operation::getProductInfo, primer.toJson());
    network->answer(Operation::addToFavorites, corvel::Json(nullptr));
    const auto favorites = resolve<FavoritesService>();
    ConfiguredModule<ProductViewController, ProductModuleProtocol> card;
    // Waits for the network delay and the card's own loading hold, then a little longer, so that
    // the heart is there to be tapped.
    const auto openCard = [&] {
        card = ProductConfigurator::configure();
        card.module->moduleInput().product.accept(products[1]);
        push(card.controller);
        run(network->delay + ProductViewModel::loadHold);
        run(500ms);
    };
    const auto openList = [&] {
        open();
        module.module->moduleInput().category.accept(category("c1", "Штукатурки", false));
        run(network->delay);
        run(400ms);
    };
    // Both cases follow the same steps with the two screens in opposite order; the flag says which
    // one is on top, takes the tap and is closed.
    struct Case {
        const char* name;
        bool tappedOnTheCard;
    };
    const Case cases[] = {{"on the card, over the list", true}, {"on a tile, over the card", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same services and network record, so the marks and calls of the first
        // are cleared; otherwise the second would start with p2 already marked and count two
        // requests.
        favorites->favoritesProductsIdsRelay.accept({});
        network->calls.clear();
        std::weak_ptr<uikit::UIViewController> closed;
        if (c.tappedOnTheCard) {
            openList();
            openCard();
            driver.tap(card.controller->customView()->btnFavorite()->btnAction());
            // Only a weak pointer is kept, and the test's own strong one is dropped on the next
            // line. With that one still held, the controller could not expire however well the
            // screen was closed.
            closed = card.controller;
            card = {};
        } else {
            openCard();
            openList();
            driver.tap(tile(1)->btnFavorite());
            // The list is held through the view as well as the module, so both are released here
            // before the screen is popped.
            closed = module.controller;
            module = {};
            view.reset();
        }
        settle();
        // The request has to be out before the screen is popped, since the test is about an answer
        // that arrives after its screen has gone.
        ASSERT_EQ(network->callsOf(Operation::addToFavorites).size(), 1u);
        navigation->popViewController(false);
        settle();
        ASSERT_TRUE(closed.expired()) << "the screen is gone before the answer";

        // The answer arrives now, with the screen that asked for it already freed, so the mark has
        // to reach the favourites service without that screen's help.
        run(network->delay);
        EXPECT_EQ(favorites->favoritesProductsIdsRelay.value(), std::set<std::string>{"p2"});
        if (c.tappedOnTheCard)
            EXPECT_TRUE(tile(1)->model()->isInFavorite);
        else
            EXPECT_EQ(card.controller->customView()->btnFavorite()->icon()->name(), "icn_like_fill");
        // Returns to the root and drops what the test holds, so that the next case builds its two
        // screens from the same starting point.
        navigation->popToRootViewController(false);
        settle();
        card = {};
        module = {};
        view.reset();
    }
}

TEST_F(ProductsListScreenTest, AnEmptySearchShowsItsBlock) {
    // An empty page with a total of 0 is what makes the list show its nothing-found block for the
    // search string given below.
    network->answer(Operation::getProducts, page(std::vector<corvel::ProductShort>{}, true, 0));
    open();
    module.module->moduleInput().searchString.accept(std::string("кирпич огнеупорный"));
    run(network->delay);
    run(400ms);
    EXPECT_FALSE(view->emptySearchView()->isHidden());
    EXPECT_TRUE(view->emptySearchView()->isUserInteractionEnabled());
    EXPECT_TRUE(view->wrapTitleViewContainer()->isHidden());
    EXPECT_TRUE(view->wrapViewFilterAndSortContainer()->isHidden());
    // No recommendations are supplied, so their title has to be hidden and the grid's height
    // constraint has to stand at 1.
    EXPECT_TRUE(view->emptySearchView()->lblTitleRecommendation()->isHidden());
    EXPECT_EQ(view->emptySearchView()->heightCV()->layoutConstraints().front()->constant(), 1);
    EXPECT_EQ(view->emptySearchView()->lblDescription()->text(),
              "Мы не нашли товаров по запросу «кирпич огнеупорный». Попробуйте изменить запрос");
    EXPECT_SCREENSHOT(*window, "products-empty-search");
}

// Joins `times` copies of `piece`; zero or a negative number gives an empty string.
std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

// However long the text searched for, the block stands where it stands for a short one, wholly on the screen, and
// quotes the text's start on about a line.
TEST_F(ProductsListScreenTest, ALongSearchTextIsQuotedCutAndLeavesTheBlockInSight) {
    struct Case {
        const char* name;
        std::string search;
        bool whole;
    };
    // The texts strain the cutting in different ways: many short words with spaces, one word with
    // nowhere to break, and characters of four bytes each. The second is 714 * 7 + 7 = 5005
    // characters long. The short text has to stay first, because its title position is the measure
    // for the others.
    const std::vector<Case> cases{
        {"a short text", "кирпич огнеупорный", true},
        {"five thousand characters of words", repeated("кирпич ", 714) + "красный", false},
        {"one word of wide letters", repeated("Ш", 5000), false},
        {"pictographs", repeated("🧱", 2000), false},
    };
    // The fixed text on either side of the quote; the checks below strip both from the description
    // to get at the quote itself.
    const std::string before = "Мы не нашли товаров по запросу «", after = "». Попробуйте изменить запрос";
    std::optional<uikit::CGRect> shortTitle;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network->answer(Operation::getProducts, page(std::vector<corvel::ProductShort>{}, true, 0));
        open();
        module.module->moduleInput().searchString.accept(c.search);
        run(network->delay);
        run(400ms);
        const auto& block = *view->emptySearchView();
        ASSERT_FALSE(block.isHidden());
        // Converts a part's bounds to window coordinates, so that parts in different containers
        // can be compared with each other and with the screen's edges.
        const auto inWindow = [&](const std::shared_ptr<uikit::UIView>& part) {
            return part->convert(part->bounds(), window.get());
        };
        const auto title = inWindow(block.lblTitle());
        const auto description = inWindow(block.lblDescription());
        if (!shortTitle) shortTitle = title;
        EXPECT_EQ(title, *shortTitle) << "the title stays where it stands for a short text";
        EXPECT_GE(title.minY(), inWindow(view->headerView()).maxY());
        EXPECT_LE(description.maxY(), screenHeight - window->safeAreaInsets().bottom);
        // The description's font size is 17 and its line height multiple 1.27, so four lines come
        // to 86.36, and 4 more is allowed for rounding.
        EXPECT_LE(description.height(), 4 * 17 * 1.27 + 4) << "no more than four lines";

        const std::string shown = block.lblDescription()->text().value_or("");
        ASSERT_TRUE(shown.starts_with(before) && shown.ends_with(after)) << shown;
        // Sizes here are in bytes for all three strings, so the subtraction leaves exactly the
        // quote even though the text is not ASCII.
        const std::string quote = shown.substr(before.size(), shown.size() - before.size() - after.size());
        if (c.whole) {
            EXPECT_EQ(quote, c.search);
        } else {
            ASSERT_TRUE(quote.ends_with("…")) << quote;
            // The ellipsis takes three bytes in UTF-8, so its own size is taken off instead of one
            // character.
            const std::string start = quote.substr(0, quote.size() - std::string("…").size());
            // Counted in bytes: more than 10 means at least six Cyrillic letters or three
            // pictographs, which rules out a quote cut down to almost nothing.
            EXPECT_GT(start.size(), 10u);
            EXPECT_TRUE(c.search.starts_with(start)) << quote;
        }
        if (c.search.starts_with("кирпич кирпич")) EXPECT_SCREENSHOT(*window, "products-empty-search-long");
        // The screen is closed and released before the next case opens its own, so the cases do
        // not pile up on the navigation stack.
        navigation->popViewController(false);
        module = {};
        view.reset();
        settle();
    }
}

TEST_F(ProductsListScreenTest, ScrollingToTheVeryBottomLoadsTheNextPage) {
    // The first answer brings 20 of 25 products and the second the other 5, so a second request
    // can be told both by the number of calls and by the number of items.
    network->answers.push_back(page(catalog_answers::products(0, 20), false, 25));
    network->answers.push_back(page(catalog_answers::products(20, 5), true, 25));
    open();
    module.module->moduleInput().category.accept(category("c1", "Смеси", false));
    run(network->delay);
    run(400ms);
    const auto& grid = view->cvGoodsItems();
    // The furthest offset the grid can rest at: content height less the visible height, plus the
    // bottom inset. Content of 3000 in a frame of 600 with an inset of 20 would give 2420. It is
    // worked out before the second page arrives and makes the content taller.
    const auto bottom = grid->contentSize().height - grid->frame().height() + ProductsListView::gridBottomInset;
    // Stopping one point short pins the threshold: the next page is asked for at the very bottom
    // and not on the way there.
    driver.scroll(grid, {grid->contentOffset().x, bottom - 1});
    run(50ms);
    EXPECT_EQ(network->callsOf(Operation::getProducts).size(), 1u) << "1 pt above the bottom asks for nothing";
    driver.scroll(grid, {grid->contentOffset().x, bottom});
    run(network->delay);
    run(400ms);
    EXPECT_EQ(network->callsOf(Operation::getProducts).size(), 2u);
    // 20 + 5 = 25 shows that the second page was added to the first and did not replace it.
    EXPECT_EQ(grid->numberOfItems(0), 25);
}

}  // namespace
