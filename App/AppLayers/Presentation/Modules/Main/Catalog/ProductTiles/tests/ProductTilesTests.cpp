/*
 * Drives a product grid through its public methods and its tiles' relays, then checks what the
 * grid publishes, what the cart holds and which requests went out. The fixture hands its own
 * relays, and usually the container's services and the fake network, to the grid; two tests put a
 * cart server with travel times in place of that network. Time is moved by hand with
 * driver.advance, so a test first scripts the answers, then shows products, acts, and advances
 * past the debounce and the network delay before it checks. Several checks sit on an exact
 * millisecond, so a change to the debounce length or to a delay means recalculating the advances.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductTiles/ProductTiles.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/ServersInArrivalOrder.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Decimal;
using corvel::ProductShort;
using halden::Operation;
using namespace std::chrono_literals;

// Pass only text that parses as a decimal: the result is dereferenced without a check.
Decimal tilesNumber(const char* text) { return *Decimal::parse(text); }

// The short title is the part the price tests expect after the slash, as in "₽/м²".
corvel::MeasureUnit tilesUnit() {
    return corvel::MeasureUnit{.id = "m2", .pluralTitle = std::nullopt, .shortTitle = "м²", .count = Decimal(1)};
}

// The price is in hundredths: the default 45990 is shown as "459.90". Pass std::nullopt for a
// product without a price. The title is built from the id, so two products made here differ
// wherever their ids do.
ProductShort tilesProduct(std::string id, std::optional<std::int64_t> price = 45990) {
    return ProductShort{.id = id, .title = "Товар " + id, .image = std::nullopt, .price = price,
                        .measureUnit = tilesUnit(), .promotion = std::nullopt, .promotional = false,
                        .label = std::nullopt};
}

// Keeps the lines in the order given, which is what lets tests read the cart back with
// items.at(0). The total stays 0 whatever the lines hold, so it can't be used in a check.
corvel::Cart tilesCart(const std::vector<std::pair<std::string, const char*>>& lines) {
    corvel::Cart cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 0};
    for (const auto& [id, quantity] : lines)
        cart.items.push_back(corvel::CartItem{.product = tilesProduct(id), .quantity = tilesNumber(quantity)});
    return cart;
}

// The same cart in the form a scripted server answer needs, so that an answered cart and one put
// straight into the relay are built alike.
corvel::Json tilesCartJson(const std::vector<std::pair<std::string, const char*>>& lines) {
    return tilesCart(lines).toJson();
}

// Holds one Output for the whole test. Copies of an Output share their relays, so whatever a grid
// feeds into its copy ends up in the vectors below, where a test can count events as well as read
// them.
class ProductTilesTest : public AppContainerTest {
protected:
    // Subscribes before a test creates its grid: a publish relay doesn't repeat past events to a
    // late subscriber, so an error or reset sent earlier would be lost.
    void SetUp() override {
        output.error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        output.resetCellAtIndex.asObservable().subscribe([this](int index) { resets.push_back(index); }).disposed(bag);
        output.product.asObservable()
            .subscribe([this](const ProductShort& product) { opened.push_back(product.id); })
            .disposed(bag);
        output.editCount.asObservable()
            .subscribe([this](const ProductTiles::EditCount& edit) { edits.push_back(edit); })
            .disposed(bag);
    }

    // Grids made in one test feed the same relays, so a second grid adds to the same recorded
    // events, and output.tiles holds whatever was published last.
    std::shared_ptr<ProductTiles> makeTiles(ProductTiles::Options options = {}) {
        return ProductTiles::create({.cartService = cart,
                                     .accountService = account,
                                     .favoritesService = favorites},
                                    output, options);
    }
    // The tile of `id` as the list shows it now.
    std::optional<ProductsItemCell::Model> shown(const std::string& id) const {
        // Reads the published cells rather than tileModels(), so a change that the grid makes but
        // doesn't publish fails the test. Before the first show the relay holds nullopt, which
        // counts here as an empty list.
        for (const auto& cell : output.tiles.value().value_or(ProductTiles::CellModels{})) {
            // The cast is to a reference, so a cell of another type throws instead of being
            // skipped.
            const auto& tile = dynamic_cast<const ProductsItemCell&>(*cell).model();
            if (tile.id == id) return tile;
        }
        // Callers use shown(id)->model without a check, so they must ask for a product that is in
        // the list.
        return std::nullopt;
    }
    // Each cart request sent so far: the product and the quantity, "remove" for a removal.
    std::vector<std::pair<std::string, std::string>> cartRequests() const {
        // Requests come out in the order they were sent, and other operations, such as fetching
        // the cart or changing favourites, are left out. A quantity that can't be read from the
        // body becomes -1, so it shows up as a mismatch in the comparison.
        std::vector<std::pair<std::string, std::string>> requests;
        for (const auto& call : network->calls) {
            if (call.operation == Operation::addCartItem)
                requests.emplace_back(call.arguments.at("productId"),
                                      corvel::decimalInJson(call.body->at("quantity")).value_or(Decimal(-1)).toString());
            if (call.operation == Operation::removeCartItem)
                requests.emplace_back(call.arguments.at("productId"), "remove");
        }
        return requests;
    }
    // Feeds the tile's relay as its counter would. The quantity is the new total, not a step:
    // going from 2 to 3 passes "3". An id without a tile is passed over silently.
    void tapCounter(const std::shared_ptr<ProductTiles>& tiles, const std::string& id, const char* quantity) {
        for (const auto& tile : tiles->tileModels())
            if (tile.id == id) tile.output.changeCartValue.accept(tilesNumber(quantity));
    }

    // These are the very instances makeTiles passes to the grid, so a value accepted into one of
    // their relays here reaches the grid as a change from elsewhere in the app would.
    std::shared_ptr<CartService> cart = resolve<CartService>();
    std::shared_ptr<AccountService> account = resolve<AccountService>();
    std::shared_ptr<FavoritesService> favorites = resolve<FavoritesService>();
    ProductTiles::Output output;
    std::vector<std::string> errors;
    std::vector<int> resets;
    std::vector<std::string> opened;
    std::vector<ProductTiles::EditCount> edits;
    // Declared last, so it is destroyed first, while the vectors that the subscriptions write to
    // still exist.
    rx::DisposeBag bag;
};

// Calls the static makeTileModel directly, so no grid, cart or request is involved. A case changes
// one product and checks the model built from it; to cover another rule, add a row.
TEST_F(ProductTilesTest, TileModelFromProduct) {
    const auto noPrice = LocalizationService::localized("products_list_noPrice");
    // Noon UTC rather than midnight, so that the formatted day is still 1 January in time zones
    // from twelve hours behind UTC to just under twelve hours ahead.
    const std::int64_t noonOfNewYear2026 = 1767268800;
    struct Case {
        const char* name;
        bool withContract;
        std::function<void(ProductShort&)> change;
        std::function<void(const ProductsItemCell::Model&)> check;
    };
    const Case cases[] = {
        {"price and unit", false, [](ProductShort&) {},
         [](const auto& t) {
             // 45990 hundredths become 459.90, followed by the unit's short title.
             EXPECT_EQ(t.model.price.string(), "459.90 ₽/м²");
             EXPECT_EQ(t.model.measureUnit, "м²");
             EXPECT_FALSE(t.model.promotion);
         }},
        {"price without a unit ends in a slash", false, [](ProductShort& p) { p.measureUnit.reset(); },
         [](const auto& t) {
             // The slash stays when there is no unit; only the part after it is empty.
             EXPECT_EQ(t.model.price.string(), "459.90 ₽/");
             EXPECT_EQ(t.model.measureUnit, "");
         }},
        {"no price", false, [](ProductShort& p) { p.price.reset(); },
         [&](const auto& t) { EXPECT_EQ(t.model.price.string(), noPrice); }},
        {"a contract hides the price and the old price but not the expiry", true,
         [&](ProductShort& p) {
             p.promotional = true;
             p.promotion = corvel::ProductPromotion{.oldPrice = 50000, .endDate = noonOfNewYear2026};
         },
         [&](const auto& t) {
             EXPECT_EQ(t.model.price.string(), noPrice);
             ASSERT_TRUE(t.model.promotion);
             // The promotion block itself must survive without its old price, because it still
             // carries the expiry date.
             EXPECT_FALSE(t.model.promotion->oldPrice);
             EXPECT_EQ(t.model.promotion->expirationDate, "До 01.01.2026");
         }},
        {"promotion block", false,
         [&](ProductShort& p) {
             p.promotional = true;
             p.promotion = corvel::ProductPromotion{.oldPrice = 50000, .endDate = std::nullopt};
         },
         [](const auto& t) {
             ASSERT_TRUE(t.model.promotion);
             ASSERT_TRUE(t.model.promotion->oldPrice);
             // 50000 hundredths are 500 exactly, and a whole amount is written without decimals,
             // unlike 459.90 above.
             EXPECT_EQ(t.model.promotion->oldPrice->string(), "500 ₽/м²");
             EXPECT_FALSE(t.model.promotion->expirationDate);
             EXPECT_TRUE(t.model.promotional);
         }},
        {"promotional without a promotion", false, [](ProductShort& p) { p.promotional = true; },
         [](const auto& t) {
             // The promotional flag and the promotion block are separate: the flag alone marks the
             // tile but gives it no block.
             EXPECT_FALSE(t.model.promotion);
             EXPECT_TRUE(t.model.promotional);
         }},
        {"a promotion of a product not promotional is ignored", false,
         [](ProductShort& p) {
             // The flag is optional, and an unset one counts as false. The promotion is filled in
             // completely, so its absence from the model can only come from the flag.
             p.promotional.reset();
             p.promotion = corvel::ProductPromotion{.oldPrice = 50000, .endDate = 1};
         },
         [](const auto& t) {
             EXPECT_FALSE(t.model.promotion);
             EXPECT_FALSE(t.model.promotional);
         }},
        {"an empty label title gives no label", false,
         [](ProductShort& p) { p.label = corvel::LabelModel{.title = "", .color = "#FF0000"}; },
         [](const auto& t) { EXPECT_FALSE(t.model.label); }},
        {"a label without a colour", false,
         [](ProductShort& p) { p.label = corvel::LabelModel{.title = "Хит", .color = std::nullopt}; },
         [](const auto& t) {
             ASSERT_TRUE(t.model.label);
             EXPECT_EQ(t.model.label->title, "Хит");
             // A missing colour leaves the label in place with no background colour, whereas the
             // empty title above drops the whole label.
             EXPECT_FALSE(t.model.label->backgroundColor);
         }},
        {"a doubled slash in the image path", false, [](ProductShort& p) { p.image = "/catalog//p1.png"; },
         [](const auto& t) { EXPECT_EQ(t.model.imageUrl, "https://host:1/api/files/web/catalog/p1.png"); }},
        {"count and favourite from the context", false, [](ProductShort& p) { p.id = "in-cart"; },
         [](const auto& t) {
             // This case renames the product to "in-cart", the one id present in both the counts
             // and the favourites below. The other cases keep "p1", which is in neither.
             EXPECT_EQ(t.model.count, tilesNumber("2.5"));
             EXPECT_TRUE(t.model.isInFavorite);
             EXPECT_EQ(t.model.index, 4);
         }},
    };
    // The context holds plain pointers to this set, the map and the formatter, so they must live
    // until the last model has been built.
    const std::set<std::string> favoriteIds{"in-cart"};
    const std::map<std::string, Decimal> counts{{"in-cart", tilesNumber("2.5")}};
    const kits::DateFormatter formatter("До dd.MM.yyyy");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh product for each case, so one case's change can't leak into the next.
        auto product = tilesProduct("p1");
        c.change(product);
        // The base address has no slash at its end and the picture path starts with one, so the
        // doubled slash the image case checks is the one inside the path.
        c.check(ProductTiles::makeTileModel(product, 4,
                                            {.withContract = c.withContract,
                                             .favoriteIds = &favoriteIds,
                                             .counts = &counts,
                                             .expiryFormatter = &formatter,
                                             .imageBaseAddress = "https://host:1/api/files/web"}));
    }
}

// The last taps on both tiles come at 200 ms, so both changes fall due at 550 ms. The first tap on
// "a" alone would have been due at 350 ms and the first on "b" at 450 ms, so the silence up to 549
// ms shows that a new tap restarts its own product's wait.
TEST_F(ProductTilesTest, CounterTapsAreDebouncedPerProduct) {
    network->answer(Operation::addCartItem, tilesCartJson({{"a", "3"}}));
    network->answer(Operation::removeCartItem, tilesCartJson({}));
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a"), tilesProduct("b")});

    tapCounter(tiles, "a", "1");
    driver.advance(100ms);
    tapCounter(tiles, "b", "1.5");
    tapCounter(tiles, "a", "2");
    driver.advance(100ms);
    tapCounter(tiles, "a", "3");
    tapCounter(tiles, "b", "0");
    driver.advance(349ms);
    EXPECT_TRUE(cartRequests().empty()) << "nothing before 350 ms after the last tap";
    driver.advance(1ms);
    // One request per product with its last quantity: the 1, 2 and 1.5 are never sent, and 0 goes
    // out as a removal.
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"a", "3"}, {"b", "remove"}}));
    EXPECT_FALSE(output.networkActivity.value()) << "the grid stays usable for the next taps";
    driver.advance(network->delay);
    EXPECT_FALSE(output.networkActivity.value());
}

// The answer to an earlier change lands while the next step settles: the tile keeps showing the step, so that the
// next tap counts on from it.
TEST_F(ProductTilesTest, ACartAnsweredWhileAStepSettlesLeavesTheStepOnTheTile) {
    network->answer(Operation::addCartItem, tilesCartJson({{"a", "2"}}));
    // The delay is chosen so that the answer falls between two steps. The tap for 2 is sent at 350
    // ms and answered at 650 ms; the tap for 3 comes at 400 ms and isn't due until 750 ms. The
    // checks run at 700 ms, with the cart at 2 and the step to 3 still waiting.
    network->delay = 300ms;
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a")});
    tapCounter(tiles, "a", "2");
    driver.advance(400ms);
    tapCounter(tiles, "a", "3");
    driver.advance(300ms);
    // Without this check the next one could pass merely because no answer had arrived yet.
    ASSERT_EQ(cart->cartRelay.value()->items.at(0).quantity, Decimal(2)) << "the first answer has landed";
    EXPECT_EQ(shown("a")->model.count, Decimal(3));
}

// While a change is on its way the tile shows the quantity asked for; the server may answer with another (what
// is in stock), which the tile shows once the change has ended.
TEST_F(ProductTilesTest, OnceItsChangeHasEndedATileShowsTheCartsQuantity) {
    // The server grants 3 of the 5 asked for, so the tile must give up the customer's number and
    // take the cart's.
    network->answer(Operation::addCartItem, tilesCartJson({{"a", "3"}}));
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a")});
    tapCounter(tiles, "a", "5");
    driver.advance(ProductTiles::quantityDebounce + network->delay);
    EXPECT_EQ(cart->cartRelay.value()->items.at(0).quantity, Decimal(3));
    EXPECT_EQ(shown("a")->model.count, Decimal(3));
}

// Two steps of one tile, the first slow to reach a server that applies requests in the order they arrive, the
// second quick: the second waits for the first's answer, and the server and the tile end with it.
TEST_F(ProductTilesTest, TwoStepsOfOneTileEndOnTheServerAndTheTileWithTheLast) {
    const auto server = std::make_shared<CartServerInArrivalOrder>();
    server->lines = {{"a", Decimal(1)}};
    // Sent at 350 ms, the first change arrives at 950 and is answered at 960. The second settles
    // at 700; sent at once, it would arrive at 710, and the late first one would then set the
    // server back to 2. Held until 960, it arrives at 970 and 3 stands.
    server->trips = {{.there = 600ms, .back = 10ms}, {.there = 10ms, .back = 10ms}};
    // This grid gets a cart service that talks to the server above instead of the fixture's
    // network, so the test checks the server's own lines rather than cartRequests().
    const auto tiles = ProductTiles::create({.cartService = CartServiceImpl::create({.cartAPI = server}),
                                             .accountService = account,
                                             .favoritesService = favorites},
                                            output);
    tiles->show({tilesProduct("a")});

    tapCounter(tiles, "a", "2");
    driver.advance(ProductTiles::quantityDebounce);
    tapCounter(tiles, "a", "3");
    driver.advance(ProductTiles::quantityDebounce);
    driver.advance(1s);

    EXPECT_EQ(server->lines.at("a"), Decimal(3));
    EXPECT_EQ(shown("a")->model.count, Decimal(3));
}

// −, +, − on a tile while the removal is slow to reach the server: the last step asks for what the removal sets, so
// nothing more is sent, and the tile ends empty with no error, as the server's cart.
TEST_F(ProductTilesTest, StepsBackToTheRemovalOnItsWayEndWithoutAnError) {
    const auto server = std::make_shared<CartServerInArrivalOrder>();
    server->lines = {{"a", Decimal(1)}};
    // The removal leaves at 350 ms and is answered at 1360 ms. The steps to 1 and back to 0 settle
    // at 700 and 1050 ms, both while it is still on its way, so the 1 is replaced by the 0 before
    // it could be sent.
    server->trips = {{.there = 1s, .back = 10ms}};
    const auto tiles = ProductTiles::create({.cartService = CartServiceImpl::create({.cartAPI = server}),
                                             .accountService = account,
                                             .favoritesService = favorites},
                                            output);
    tiles->show({tilesProduct("a")});

    for (const char* quantity : {"0", "1", "0"}) {
        tapCounter(tiles, "a", quantity);
        driver.advance(ProductTiles::quantityDebounce);
    }
    driver.advance(2s);

    EXPECT_EQ(server->sent, std::vector<std::string>{"a remove"});
    EXPECT_FALSE(server->lines.contains("a"));
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // vector.
    EXPECT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(shown("a")->model.count, Decimal(0));
}

TEST_F(ProductTilesTest, AChangeReachesItsOwnProductAfterTheListIsReordered) {
    network->answer(Operation::addCartItem, tilesCartJson({{"a", "4"}}));
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a"), tilesProduct("b")});
    tapCounter(tiles, "a", "4");
    // A sort lands before the debounce ends: "a" is now second, and its tile was rebuilt.
    tiles->show({tilesProduct("b"), tilesProduct("a")});
    // The full 350 ms counts from the tap, since showing the list again takes no time here: the
    // rebuild must neither drop the waiting step nor restart its wait.
    driver.advance(350ms);
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"a", "4"}}));
    driver.advance(network->delay);
    EXPECT_EQ(shown("a")->model.count, Decimal(4));
    // "b" now stands where "a" was tapped, so a change addressed by position would have landed on
    // it.
    EXPECT_EQ(shown("b")->model.count, Decimal(0));
}

TEST_F(ProductTilesTest, AFailureRestoresTheCountOfTheCartFoundById) {
    // The cart is in place before the grid exists, so the grid has to take up the current cart as
    // well as later changes.
    cart->cartRelay.accept(tilesCart({{"a", "2"}}));
    // This one scripted failure answers both changes in the test.
    network->answer(Operation::addCartItem, halden::NetworkServiceError::message("Нет связи", 500));
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("x"), tilesProduct("a"), tilesProduct("b")});

    // A typed quantity skips the debounce, so advancing by the network delay alone is enough to
    // get its answer.
    tiles->changeCount("a", tilesNumber("7.25"));
    EXPECT_EQ(shown("a")->model.count, tilesNumber("7.25")) << "the typed quantity shows at once";
    // Refreshed without "x" while the request runs: "a" moved to the front.
    tiles->show({tilesProduct("a"), tilesProduct("b")});
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Нет связи"});
    // "a" was at 1 when the request left and is at 0 when it fails. The position is looked up at
    // the time of the failure; the old index would reset the tile of "b".
    EXPECT_EQ(resets, std::vector<int>{0});
    EXPECT_EQ(shown("a")->model.count, Decimal(2)) << "the server's quantity, not the typed one";
    EXPECT_EQ(cart->cartRelay.value()->items.size(), 1u);

    // A product no longer shown is ignored.
    tiles->changeCount("b", Decimal(1));
    // "b" leaves the list while its change is running, so its failure is still reported as an
    // error but there is no tile to reset.
    tiles->show({tilesProduct("a")});
    driver.advance(network->delay);
    EXPECT_EQ(resets, std::vector<int>{0});
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(ProductTilesTest, TypedQuantityForAnUnknownProductDoesNothing) {
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a")});
    tiles->changeCount("zz", Decimal(3));
    // Well beyond the debounce, so a change that was merely waiting would have been sent by now.
    driver.advance(1s);
    EXPECT_TRUE(cartRequests().empty());
}

// The server answers a change with the whole cart; without one the cart is asked for again, and the grid waits
// for it as the card does: busy until the cart comes, and a cart that does not come is an error.
TEST_F(ProductTilesTest, AMissingCartAnswerWaitsForTheCartAskedForAgain) {
    // One row per outcome of the second request, the one that fetches the cart after the change
    // was answered without it.
    struct Case {
        const char* name;
        FakeNetwork::Answer refetch;
        std::vector<std::string> errors;
        Decimal countOfA;
        std::vector<int> resets;
    };
    const Case cases[] = {
        {"the cart comes", tilesCartJson({{"a", "5"}, {"b", "1"}}), {}, Decimal(5), {}},
        {"the cart does not come", halden::NetworkServiceError::message("Нет связи", 503), {"Нет связи"}, Decimal(2), {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        errors.clear();
        resets.clear();
        // The network, the cart and the recorded events are shared by the cases, so they are put
        // back to a known state before each one.
        network->calls.clear();
        cart->cartRelay.accept(tilesCart({{"a", "2"}, {"b", "1"}}));
        // A null body is a successful change that brings no cart, which is what makes the service
        // ask for the cart again.
        network->answer(Operation::addCartItem, corvel::Json(nullptr));
        network->answer(Operation::getCart, c.refetch);
        const auto tiles = makeTiles();
        tiles->show({tilesProduct("a"), tilesProduct("b")});

        // Goes straight to the cart service with no debounce and, unlike a counter step, raises
        // networkActivity. The first advance below brings the answer to the change, the second the
        // answer to the cart request.
        tiles->changeQuantity("a", Decimal(5));
        driver.advance(network->delay);
        EXPECT_EQ(cart->cartRelay.value()->items.at(0).quantity, Decimal(2)) << "kept until the cart comes";
        EXPECT_EQ(network->callsOf(Operation::getCart).size(), 1u);
        EXPECT_TRUE(output.networkActivity.value()) << "busy until the cart comes";
        driver.advance(network->delay);

        EXPECT_FALSE(output.networkActivity.value());
        EXPECT_EQ(errors, c.errors);
        EXPECT_EQ(resets, c.resets);
        // If the cart comes, "a" shows the 5 it holds; if not, "a" returns to the 2 of the last
        // known cart and its counter is reset.
        EXPECT_EQ(shown("a")->model.count, c.countOfA);
        EXPECT_EQ(shown("b")->model.count, Decimal(1));
    }
}

// The grid of a screen that is closed right after a change: the change still reaches the server and the cart.
TEST_F(ProductTilesTest, AChangeOutlivesTheGridThatMadeIt) {
    struct Case {
        const char* name;
        platform::Duration gridGoesAfter;
    };
    // The debounce is 350 ms, so at 100 ms the quantity is still waiting and is sent by the
    // debounce's destructor, while at 400 ms the request has already left and must finish without
    // the grid.
    const Case cases[] = {{"while the counter settles", 100ms}, {"while the change is on its way", 400ms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network->calls.clear();
        cart->cartRelay.accept(tilesCart({}));
        network->answer(Operation::addCartItem, tilesCartJson({{"a", "3"}}));
        auto tiles = makeTiles();
        tiles->show({tilesProduct("a")});
        tapCounter(tiles, "a", "3");
        driver.advance(c.gridGoesAfter);
        const std::weak_ptr<ProductTiles> weakTiles = tiles;
        tiles.reset();
        // Shows that neither a waiting tap nor a running request keeps the grid alive; if one did,
        // the checks below would say nothing about a closed screen.
        ASSERT_TRUE(weakTiles.expired());

        driver.advance(ProductTiles::quantityDebounce + network->delay);
        // Exactly one request in both cases: the quantity sent on destruction must not be sent
        // again by its timer.
        EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"a", "3"}}));
        ASSERT_EQ(cart->cartRelay.value()->items.size(), 1u);
        EXPECT_EQ(cart->cartRelay.value()->items[0].quantity, Decimal(3));
    }
}

TEST_F(ProductTilesTest, FollowsTheSharedCartFavouritesAndContract) {
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a"), tilesProduct("b")});
    // A copy taken before a contract is selected, to compare the price with once the contract is
    // cleared.
    const auto firstA = shown("a");

    cart->cartRelay.accept(tilesCart({{"b", "1.5"}}));
    EXPECT_EQ(shown("b")->model.count, tilesNumber("1.5"));
    EXPECT_EQ(shown("a")->model.count, Decimal(0));

    // A change of favourite ids rebuilds the tiles from their products, so the counts have to be
    // put back from the last cart seen, which the check on "b" below covers.
    favorites->favoritesProductsIdsRelay.accept({"a"});
    EXPECT_TRUE(shown("a")->model.isInFavorite);
    EXPECT_FALSE(shown("b")->model.isInFavorite);
    EXPECT_EQ(shown("b")->model.count, tilesNumber("1.5")) << "a rebuild keeps the cart's counts";

    account->selectContract(corvel::Contract{.id = "c1", .title = "Поставка", .number = "1"});
    EXPECT_EQ(shown("a")->model.price.string(), LocalizationService::localized("products_list_noPrice"));
    account->selectContract(std::nullopt);
    EXPECT_EQ(shown("a")->model.price.string(), firstA->model.price.string());
}

TEST_F(ProductTilesTest, FavouriteToggleGoesByIdAndAFailureChangesNothing) {
    network->answer(Operation::addToFavorites, corvel::Json(nullptr));
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a"), tilesProduct("b")});
    // The relay belongs to the second tile, so the request must name "b".
    tiles->tileModels()[1].output.changeFavoriteState.accept(rx::Unit{});
    driver.advance(network->delay);
    // An ASSERT, because the next line indexes the first call.
    ASSERT_EQ(network->callsOf(Operation::addToFavorites).size(), 1u);
    EXPECT_EQ(network->callsOf(Operation::addToFavorites)[0].arguments.at("productId"), "b");
    EXPECT_TRUE(shown("b")->model.isInFavorite);

    network->answer(Operation::removeFromFavorites, halden::NetworkServiceError::message("Ошибка", 500));
    tiles->tileModels()[1].output.changeFavoriteState.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(network->callsOf(Operation::removeFromFavorites).size(), 1u);
    // The mark follows the shared favourite ids, which a failed removal leaves as they were, so
    // there is nothing to undo on the tile.
    EXPECT_TRUE(shown("b")->model.isInFavorite);
    EXPECT_EQ(errors, std::vector<std::string>{"Ошибка"});
    EXPECT_FALSE(output.networkActivity.value());
}

TEST_F(ProductTilesTest, SelectAndCountInput) {
    auto noUnit = tilesProduct("n");
    noUnit.measureUnit.reset();
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a"), noUnit});
    tiles->tileModels()[0].output.select.accept(rx::Unit{});
    // The count sent with the tap is passed on to the quantity input as it is, although the cart
    // holds nothing for "a".
    tiles->tileModels()[0].output.tapCounter.accept(tilesNumber("2.5"));
    tiles->tileModels()[1].output.tapCounter.accept(Decimal(1));
    EXPECT_EQ(opened, std::vector<std::string>{"a"});
    ASSERT_EQ(edits.size(), 1u) << "a product without a unit opens no quantity input";
    EXPECT_EQ(edits[0].productId, "a");
    EXPECT_EQ(edits[0].count, tilesNumber("2.5"));
    EXPECT_EQ(edits[0].measureUnits.size(), 1u);

    // This grid shares the fixture's relays, so an edit request from it would raise the size of
    // the same vector to 2.
    const auto related = makeTiles({.opensCountInput = false});
    related->show({tilesProduct("a")});
    related->tileModels()[0].output.tapCounter.accept(Decimal(1));
    EXPECT_EQ(edits.size(), 1u);
}

// A cell the grid does not redraw keeps the relays it was given: they must act for their product across rebuilds,
// and stop once the product is no longer shown.
TEST_F(ProductTilesTest, AProductKeepsItsRelaysWhileShownAndLosesThemWhenGone) {
    network->answer(Operation::addCartItem, tilesCartJson({{"b", "2"}}));
    const auto tiles = makeTiles();
    tiles->show({tilesProduct("a"), tilesProduct("b")});
    // A copy of the tile's output shares its relays, so it stands for a cell that was bound once
    // and never redrawn.
    const auto held = tiles->tileModels()[1].output;

    // Two rebuilds follow, one caused by favourites and one by a new order; after both, the held
    // relays must still act for "b" and act once each.
    favorites->favoritesProductsIdsRelay.accept({"a"});
    tiles->show({tilesProduct("b"), tilesProduct("a")});
    held.changeCartValue.accept(Decimal(2));
    held.select.accept(rx::Unit{});
    held.tapCounter.accept(Decimal(2));
    driver.advance(ProductTiles::quantityDebounce + network->delay);
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"b", "2"}}));
    EXPECT_EQ(opened, std::vector<std::string>{"b"});
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].productId, "b");

    // Same id, different product data: the held relay must read the product as shown now, not as
    // it was when the relay was bound.
    auto withoutUnit = tilesProduct("b");
    withoutUnit.measureUnit.reset();
    tiles->show({withoutUnit});
    held.tapCounter.accept(Decimal(2));
    EXPECT_EQ(edits.size(), 1u) << "the product as shown now has no unit to count in";

    // Showing a list without "b" ends its bindings, so the three events below must have no effect.
    tiles->show({tilesProduct("a")});
    held.changeCartValue.accept(Decimal(5));
    held.changeFavoriteState.accept(rx::Unit{});
    held.select.accept(rx::Unit{});
    // Long enough for a debounced change to be sent and answered, so the unchanged request count
    // means that nothing was scheduled.
    driver.advance(ProductTiles::quantityDebounce + network->delay);
    EXPECT_EQ(cartRequests().size(), 1u);
    EXPECT_TRUE(network->callsOf(Operation::addToFavorites).empty());
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(ProductTilesTest, EveryTileFavouriteForTheFavouritesList) {
    // No favourite ids are supplied, so the mark can only come from the option.
    const auto tiles = makeTiles({.everyTileFavorite = true, .followsFavorites = false});
    tiles->show({tilesProduct("a")});
    EXPECT_TRUE(shown("a")->model.isInFavorite);
}

}  // namespace
