/*
 * Drives a product card's view model through its inputs and commands against a scripted network,
 * then checks its bindings, the recorded requests and the shared services. Time moves only through
 * driver.advance, so each test picks a moment: while a request is out, during the hold after the
 * product's answer, or once that hold has passed. Answers have to be registered before the step
 * that triggers their request. Cart, favourites and account services come from the test container
 * and are shared between the card, its related tiles and the test, which is how changes made
 * elsewhere are simulated.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/ProductConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/ProductCard/tests/ProductCardTestSupport.h"
#include "App/AppLayers/Presentation/UIKit/Views/Products/ProductsItemCell.h"
#include "App/TestSupport/AppContainerTest.h"

namespace {

using corvel::Decimal;
using halden::Operation;
using halden::NetworkServiceError;
using namespace product_card_testing;
using namespace std::chrono_literals;

// Owns one view model whose errors are collected from the start, so a test can compare the whole
// list at its end. That view model sends no product request until open() gives it a product, which
// lets tests that build their own cards count requests without interference.
class ProductViewModelTest : public AppContainerTest {
protected:
    // The texts and the product answer are put in place before the view model is first created by
    // the error subscription. A test that needs another answer replaces this one before calling
    // open().
    ProductViewModelTest() {
        LocalizationService::shared()->replaceStrings(russianTexts());
        network->answer(Operation::getProductInfo, fullProduct().toJson());
        bag.insert(viewModel()->bindings().error.asObservable().subscribe(
            [this](const rx::Error& error) { errors.push_back(error.description()); }));
    }
    // The localization service is a shared object that outlives the fixture, so the replaced texts
    // are dropped here to keep them out of later tests.
    ~ProductViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    // Creates the view model on the first call and returns the same one afterwards. Only this one
    // gets the fake file service; cards that tests create through resolveDependencies() keep the
    // file service resolved there.
    const std::shared_ptr<ProductViewModel>& viewModel() {
        if (!viewModel_) {
            auto dependencies = ProductConfigurator::resolveDependencies();
            dependencies.fileService = files;
            viewModel_ = ProductViewModel::create(std::move(dependencies), {});
        }
        return viewModel_;
    }
    const ProductViewModel::Bindings& bindings() { return viewModel()->bindings(); }
    const ProductViewModel::Commands& commands() { return viewModel()->commands(); }

    // Setting the product starts the load; the title is a separate input and shows at once. Time
    // does not move here, so on return the request is still unanswered.
    void open(const corvel::ProductShort& product = shortProduct("prod-1", "Профлист С8 оцинкованный", 123450)) {
        viewModel()->moduleInput().product.accept(product);
        viewModel()->moduleInput().title.accept("Кровля");
    }
    // Past the answer and the hold before it shows.
    void openLoaded() {
        open();
        driver.advance(network->delay + ProductViewModel::loadHold);
    }
    // Reads the cells published at this moment and gives an empty list while nothing is loaded.
    // Each publish makes new cell objects, so call it again after a change instead of keeping an
    // earlier result.
    std::vector<std::shared_ptr<const ProductsItemCell>> tiles() {
        std::vector<std::shared_ptr<const ProductsItemCell>> tiles;
        for (const auto& cell : bindings().relatedProducts.value().value_or(ProductTiles::CellModels{}))
            tiles.push_back(std::dynamic_pointer_cast<const ProductsItemCell>(cell));
        return tiles;
    }

    // Members are built before the constructor body runs, so this is already in place when the
    // view model is created there. The tests compare dates printed from timestamps, and such a day
    // can shift with the time zone.
    UtcTimeZone utc;
    std::shared_ptr<FakeFileService> files = std::make_shared<FakeFileService>();
    std::vector<std::string> errors;
    rx::DisposeBag bag;

private:
    // Declared last and so destroyed first, while the error list and the bag that its
    // subscriptions use still exist.
    std::shared_ptr<ProductViewModel> viewModel_;
};

// Checks both sides of the hold: one millisecond before its end nothing is shown, and at its end
// all the bindings are filled. Both activity flags run from the request until that moment, not
// just until the answer.
TEST_F(ProductViewModelTest, LoadsOnceAndShowsTheProductASecondAfterTheAnswer) {
    open();
    EXPECT_TRUE(bindings().networkActivity.value());
    EXPECT_TRUE(bindings().favoriteChangeActivity.value());
    ASSERT_EQ(network->callsOf(Operation::getProductInfo).size(), 1u);
    EXPECT_EQ(network->callsOf(Operation::getProductInfo)[0].arguments.at("id"), "prod-1");
    EXPECT_EQ(bindings().title.value(), "Кровля");

    // The total wait is the network delay plus the hold. Stopping 1 ms short proves that the
    // answer alone does not reveal the product.
    driver.advance(network->delay + ProductViewModel::loadHold - 1ms);
    EXPECT_FALSE(bindings().isLoadStartData.value());
    EXPECT_FALSE(bindings().info.value());
    driver.advance(1ms);

    EXPECT_TRUE(bindings().isLoadStartData.value());
    EXPECT_FALSE(bindings().networkActivity.value());
    EXPECT_FALSE(bindings().favoriteChangeActivity.value());
    EXPECT_EQ(bindings().images.value(),
              (std::vector<std::string>{"https://127.0.0.1:8443/api/files/web/images/products/1.png",
                                        "https://127.0.0.1:8443/api/files/web/images/products/2.png"}));
    EXPECT_EQ(bindings().promoExpireDate.value(), "31.12.2025");
    const auto& info = bindings().info.value();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "Профлист С8 оцинкованный");
    // Prices are whole numbers of hundredths: 123450 shows as 1 234.50, and 150000 as 1 500
    // without an empty fraction.
    EXPECT_EQ(info->price.string(), "1 234.50 ₽/м²");
    EXPECT_EQ(info->oldPrice->string(), "1 500 ₽/м²");
    EXPECT_EQ(info->priceExpireDate, "31.12.2025") << "the line says \"до\" itself";
    EXPECT_EQ(bindings().properties.value(),
              (std::vector<ProductPropertiesView::Item>{{"Бренд", "Металл Профиль"}, {"Толщина", "0.45 мм"}}));
    EXPECT_EQ(bindings().productDescription.value(), "Лист для кровли и заборов.");
    EXPECT_EQ(bindings().mainMeasureUnit.value(), "м²");
    EXPECT_EQ(bindings().certificateName.value(), "Сертификат 1");
    EXPECT_TRUE(bindings().isShowCertificate.value());
    EXPECT_EQ(bindings().label.value()->title, "Новинка");
    EXPECT_EQ(tiles().size(), 2u);
    // Showing the held answer must not cause a second load, so the count is taken again at the
    // end.
    EXPECT_EQ(network->callsOf(Operation::getProductInfo).size(), 1u);
}

// Runs one card per row to cover how contract, price and promotion combine. A contract hides the
// price, the old price and the expiry. A missing price hides the expiry as well but leaves the old
// price, and a promotion without an end has an old price and no expiry.
TEST_F(ProductViewModelTest, PricesFollowTheStoredContract) {
    struct Case {
        const char* name;
        bool contract;
        std::optional<std::int64_t> price;
        std::optional<corvel::ProductPromotion> promotion;
        std::string expectedPrice;
        std::optional<std::string> expectedOldPrice;
        std::optional<std::string> expectedExpiry;
    };
    // The first row carries a full price and promotion on purpose, so that its empty expectations
    // can come only from the contract. In the later rows 99900 gives "999 ₽/м²" and 150000 gives
    // "1 500 ₽/м²".
    const Case cases[] = {
        {"contract hides every price", true, 123450, corvel::ProductPromotion{150000, promotionEnd}, "Цена по запросу",
         std::nullopt, std::nullopt},
        {"no price keeps the old price but no expiry", false, std::nullopt,
         corvel::ProductPromotion{150000, promotionEnd}, "Цена по запросу", "1 500 ₽/м²", std::nullopt},
        {"promotion without an end", false, 99900, corvel::ProductPromotion{150000, std::nullopt}, "999 ₽/м²",
         "1 500 ₽/м²", std::nullopt},
        {"no promotion", false, 99900, std::nullopt, "999 ₽/м²", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Storage outlasts a row, so the rows without a contract must clear what the first row
        // stored. This happens before the card is given its product.
        resolve<UserDefaultsService>()->setCurrentContract(
            c.contract ? std::optional(corvel::Contract{.id = "c1", .title = "Поставка", .number = "12"}) : std::nullopt);
        auto product = fullProduct();
        product.price = c.price;
        product.promotion = c.promotion;
        network->answer(Operation::getProductInfo, product.toJson());
        // A new card for each row starts with empty bindings, so a value left from the row before
        // cannot satisfy the checks.
        const auto card = ProductViewModel::create(ProductConfigurator::resolveDependencies(), {});
        card->moduleInput().product.accept(shortProduct("prod-1", "Профлист", c.price));
        driver.advance(network->delay + ProductViewModel::loadHold);
        const auto& info = card->bindings().info.value();
        ASSERT_TRUE(info);
        EXPECT_EQ(info->price.string(), c.expectedPrice);
        // Both sides are optional strings, so a row expecting no old price fails if one appears,
        // even an empty one.
        EXPECT_EQ(info->oldPrice ? std::optional(info->oldPrice->string()) : std::nullopt, c.expectedOldPrice);
        EXPECT_EQ(info->priceExpireDate, c.expectedExpiry);
    }
}

// The date gets its own "До " only when the localized line does not already contain that word. The
// word is matched in either case and as a whole: "ДО %1$@" leaves the bare date, while "дома" in
// "Подходит для дома %@" does not count and gives "До 31.12.2025".
TEST_F(ProductViewModelTest, ThePriceExpiryLineSaysUntilOnce) {
    struct Case {
        const char* line;
        const char* expectedDate;
    };
    const Case cases[] = {
        {"Цена действует до %@", "31.12.2025"},
        {"Действует ДО %1$@", "31.12.2025"},
        {"до %@", "31.12.2025"},
        {"%@", "До 31.12.2025"},
        {"Годен %@", "До 31.12.2025"},
        {"Подходит для дома %@", "До 31.12.2025"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        // Starts from the full set of texts each time and changes one entry, because the whole set
        // is handed to replaceStrings.
        auto texts = russianTexts();
        texts["products_card_priceExpireDate"] = c.line;
        LocalizationService::shared()->replaceStrings(texts);
        const auto card = ProductViewModel::create(ProductConfigurator::resolveDependencies(), {});
        card->moduleInput().product.accept(shortProduct("prod-1", "Профлист", 123450));
        driver.advance(network->delay + ProductViewModel::loadHold);
        ASSERT_TRUE(card->bindings().info.value());
        EXPECT_EQ(card->bindings().info.value()->priceExpireDate, c.expectedDate);
    }
}

// The loaded product is kept, so a change of contract recalculates prices from it. The same must
// hold for the related tiles, and the request count stays at one throughout.
TEST_F(ProductViewModelTest, AContractChosenLaterReappliesTheLoadedProductWithoutARequest) {
    resolve<AccountService>()->selectContract(corvel::Contract{.id = "c1", .title = "Поставка", .number = "12"});
    open();
    // The contract changes while the request is out. There is no product to reapply yet, so
    // nothing may be shown, and the later answer must use the state of that moment, without a
    // contract.
    resolve<AccountService>()->selectContract(std::nullopt);
    EXPECT_FALSE(bindings().info.value()) << "nothing is loaded yet";
    driver.advance(network->delay + ProductViewModel::loadHold);
    EXPECT_EQ(bindings().info.value()->price.string(), "1 234.50 ₽/м²");

    // No time is advanced after this selection, so the card and its tiles have to change within
    // the call itself.
    resolve<AccountService>()->selectContract(corvel::Contract{.id = "c1", .title = "Поставка", .number = "12"});
    EXPECT_EQ(bindings().contract.value()->number, "12");
    EXPECT_EQ(bindings().info.value()->price.string(), "Цена по запросу");
    EXPECT_FALSE(bindings().info.value()->oldPrice);
    EXPECT_EQ(tiles()[0]->model().model.price.string(), "Цена по запросу");
    EXPECT_EQ(network->callsOf(Operation::getProductInfo).size(), 1u);
}

// A failure is reported as soon as the answer arrives, with no hold, and both activity flags are
// released with it.
TEST_F(ProductViewModelTest, AProductThatNoLongerExistsReportsTheErrorAndStaysEmpty) {
    network->answer(Operation::getProductInfo, NetworkServiceError::message("Нет такого товара", 404));
    open();
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Нет такого товара"});
    EXPECT_FALSE(bindings().networkActivity.value());
    EXPECT_FALSE(bindings().favoriteChangeActivity.value());
    // Waiting well past the hold shows that the failure neither fills the card late nor starts
    // another request.
    driver.advance(ProductViewModel::loadHold * 2);
    EXPECT_FALSE(bindings().isLoadStartData.value());
    EXPECT_FALSE(bindings().info.value());
    EXPECT_EQ(network->callsOf(Operation::getProductInfo).size(), 1u);
}

// Once its owner lets go, a card must not be kept alive by its held answer or by its service
// subscriptions, and later cart and favourites changes must find nobody to react.
TEST_F(ProductViewModelTest, ACardClosedBeforeItsHeldAnswerShowsSendsNothingMore) {
    std::weak_ptr<ProductViewModel> weak;
    {
        auto card = ProductViewModel::create(ProductConfigurator::resolveDependencies(), {});
        weak = card;
        card->moduleInput().product.accept(shortProduct("prod-1", "Профлист", 123450));
        // Stops after the answer has arrived but inside the hold, so the card is released with a
        // result still waiting to be shown.
        driver.advance(network->delay + 500ms);
    }
    EXPECT_TRUE(weak.expired());
    resolve<CartService>()->cartRelay.accept(cartOf({}));
    resolve<FavoritesService>()->favoritesProductsIdsRelay.accept({"prod-1"});
    driver.advance(ProductViewModel::loadHold * 2);
    // Counts calls of every operation, not just product loads. The one call is the closed card's
    // own request, since the fixture's view model was never opened.
    EXPECT_EQ(network->calls.size(), 1u);
}

// A positive quantity goes out as an add request carrying the new total, and zero goes out as a
// removal. The counter then follows the cart in the answer: 2.5, then 4, then 0, when the product
// also stops counting as added.
TEST_F(ProductViewModelTest, QuantityChangesGoToTheCartAndTheCounterFollowsIt) {
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    // The cart is filled before the card opens, so the card must pick up a quantity that was
    // already there. The fraction checks that quantities are not rounded.
    resolve<CartService>()->cartRelay.accept(cartOf({line(product, Decimal::parse("2.5").value())}));
    openLoaded();
    EXPECT_EQ(bindings().count.value(), Decimal::parse("2.5"));
    EXPECT_TRUE(bindings().isAddedToCart.value());

    network->answer(Operation::addCartItem, cartOf({line(product, 4)}).toJson());
    commands().changeCount.accept(4);
    EXPECT_TRUE(bindings().countChangeActivity.value());
    driver.advance(network->delay);
    const auto add = network->callsOf(Operation::addCartItem);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].arguments.at("productId"), "prod-1");
    EXPECT_EQ(bindings().count.value(), Decimal(4));
    EXPECT_FALSE(bindings().countChangeActivity.value());

    network->answer(Operation::removeCartItem, cartOf({}).toJson());
    commands().changeCount.accept(0);
    driver.advance(network->delay);
    EXPECT_EQ(network->callsOf(Operation::removeCartItem).size(), 1u);
    EXPECT_EQ(bindings().count.value(), Decimal(0));
    EXPECT_FALSE(bindings().isAddedToCart.value());
}

// An add answered without a cart must not be read as an empty cart. The cart is requested
// separately, and the change counts as running until that second answer, so two network delays are
// needed.
TEST_F(ProductViewModelTest, AMissingCartAnswerAsksForTheCartInsteadOfEmptyingIt) {
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    const auto kept = line(shortProduct("prod-9", "Цемент", 50000), 3);
    resolve<CartService>()->cartRelay.accept(cartOf({kept}));
    openLoaded();
    // An empty JSON value stands for an answer with no cart in it.
    network->answer(Operation::addCartItem, corvel::Json());
    network->answer(Operation::getCart, cartOf({kept, line(product, 2)}).toJson());
    commands().changeCount.accept(2);
    driver.advance(network->delay);
    EXPECT_EQ(network->callsOf(Operation::getCart).size(), 1u);
    EXPECT_TRUE(bindings().countChangeActivity.value());
    driver.advance(network->delay);
    EXPECT_FALSE(bindings().countChangeActivity.value());
    // The unrelated line for prod-9 has to survive next to the new one; treating the empty answer
    // as a cart would have lost both.
    EXPECT_EQ(resolve<CartService>()->cartRelay.value()->items.size(), 2u);
    EXPECT_EQ(bindings().count.value(), Decimal(2));
}

// The counter shows 7 while the request is out and returns to the cart's 1 after the refusal,
// because the cart itself was never changed.
TEST_F(ProductViewModelTest, AFailedQuantityChangePutsTheCartQuantityBack) {
    const auto product = shortProduct("prod-1", "Профлист", 123450);
    resolve<CartService>()->cartRelay.accept(cartOf({line(product, 1)}));
    openLoaded();
    network->answer(Operation::addCartItem, NetworkServiceError::message("Товара нет на складе", 409));
    commands().changeCount.accept(7);
    EXPECT_EQ(bindings().count.value(), Decimal(7)) << "the quantity asked for, while it is sent";
    EXPECT_TRUE(bindings().countChangeActivity.value());
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Товара нет на складе"});
    EXPECT_FALSE(bindings().countChangeActivity.value());
    EXPECT_EQ(bindings().count.value(), Decimal(1));
}

// Unlike the quantity, the mark is not changed ahead of the answer. A refused removal therefore
// leaves it set, with nothing to put back.
TEST_F(ProductViewModelTest, TheFavouriteMarkChangesOnlyWithTheServer) {
    openLoaded();
    EXPECT_FALSE(bindings().isFavorite.value());
    network->answer(Operation::addToFavorites, corvel::Json());
    commands().changeFavoriteState.accept({});
    EXPECT_TRUE(bindings().favoriteChangeActivity.value());
    driver.advance(network->delay);
    EXPECT_TRUE(bindings().isFavorite.value());
    EXPECT_FALSE(bindings().favoriteChangeActivity.value());

    network->answer(Operation::removeFromFavorites, NetworkServiceError::message("Сервер недоступен", 503));
    commands().changeFavoriteState.accept({});
    driver.advance(network->delay);
    EXPECT_TRUE(bindings().isFavorite.value());
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});

    // The set of ids is replaced directly in the shared service, with no request from this card,
    // and the mark must follow at once.
    resolve<FavoritesService>()->favoritesProductsIdsRelay.accept({});
    EXPECT_FALSE(bindings().isFavorite.value()) << "another screen's change";
}

// The command carries no data: the view model adds the current quantity, 3 from the cart, and the
// product's two units. The units come with the loaded product, so the card is loaded first.
TEST_F(ProductViewModelTest, EditCountAnswersWithTheQuantityAndTheUnits) {
    resolve<CartService>()->cartRelay.accept(cartOf({line(shortProduct("prod-1", "Профлист", 1), 3)}));
    openLoaded();
    std::optional<std::tuple<Decimal, std::vector<corvel::MeasureUnit>>> asked;
    bag.insert(bindings().editCount.asObservable().subscribe([&asked](const auto& value) { asked = value; }));
    commands().editCount.accept({});
    ASSERT_TRUE(asked);
    EXPECT_EQ(std::get<0>(*asked), Decimal(3));
    ASSERT_EQ(std::get<1>(*asked).size(), 2u);
    EXPECT_EQ(std::get<1>(*asked)[1].shortTitle, "уп");
}

// The certificate's path and title go to the file service unchanged, double slash included, and
// the local file address from its answer is what gets shared.
TEST_F(ProductViewModelTest, TheCertificateIsDownloadedThroughTheFileServiceForSharing) {
    openLoaded();
    std::vector<std::string> shared;
    bag.insert(bindings().certificateFile.asObservable().subscribe([&shared](const std::string& file) {
        shared.push_back(file);
    }));
    files->answer = FileModel{.fileId = "/docs//certificates/certificate-1.pdf",
                              .fileTitle = "Сертификат 1",
                              .contentType = "application/pdf",
                              .contentRange = "0-10/10",
                              .contentLenght = "10",
                              .fileUrl = "/cache/docs/Сертификат 1.pdf"};
    commands().openCertificate.accept({});
    EXPECT_TRUE(bindings().networkActivity.value());
    driver.advance(1ms);
    EXPECT_EQ(files->asked, (std::vector<std::pair<std::string, std::string>>{
                                {"/docs//certificates/certificate-1.pdf", "Сертификат 1"}}));
    EXPECT_EQ(shared, std::vector<std::string>{"/cache/docs/Сертификат 1.pdf"});
    EXPECT_FALSE(bindings().networkActivity.value());

    // A failed download is reported as an error and shares nothing, so the list keeps its single
    // entry from the first download.
    files->answer = NetworkServiceError::message("Нет такого документа", 404);
    commands().openCertificate.accept({});
    driver.advance(1ms);
    EXPECT_EQ(errors, std::vector<std::string>{"Нет такого документа"});
    EXPECT_EQ(shared.size(), 1u);
}

// Each tile combines the loaded suggestion with the cart and favourites by product id. Here prod-2
// is a favourite absent from the cart, and prod-3 is in the cart with 5, so a mix-up between the
// two would show.
TEST_F(ProductViewModelTest, RelatedTilesShowPricesPromotionsLabelsAndCartCounts) {
    resolve<CartService>()->cartRelay.accept(cartOf({line(shortProduct("prod-3", "Планка", 1), 5)}));
    resolve<FavoritesService>()->favoritesProductsIdsRelay.accept({"prod-2"});
    openLoaded();
    const auto shown = tiles();
    ASSERT_EQ(shown.size(), 2u);
    const auto& first = shown[0]->model();
    EXPECT_EQ(first.id, "prod-2");
    EXPECT_EQ(first.model.price.string(), "4.50 ₽/шт");
    EXPECT_TRUE(first.model.isInFavorite);
    EXPECT_EQ(first.model.count, Decimal(0));
    ASSERT_TRUE(first.model.promotion);
    EXPECT_EQ(first.model.promotion->oldPrice->string(), "6 ₽/шт");
    EXPECT_EQ(first.model.promotion->expirationDate, "До 31.12.2025");
    const auto& second = shown[1]->model();
    EXPECT_EQ(second.model.count, Decimal(5));
    EXPECT_FALSE(second.model.promotion);
    EXPECT_EQ(second.model.label->title, "Хит");
    EXPECT_EQ(second.model.index, 1);

    // The new cart replaces the old one entirely: prod-2 gets 2, and prod-3, no longer listed,
    // must fall from 5 to 0.
    resolve<CartService>()->cartRelay.accept(cartOf({line(shortProduct("prod-2", "Саморез", 1), 2)}));
    EXPECT_EQ(tiles()[0]->model().model.count, Decimal(2));
    EXPECT_EQ(tiles()[1]->model().model.count, Decimal(0));
}

// Three taps 200 ms apart each restart the debounce, so only the last quantity, 3, is sent. A tap
// to zero then goes the same way but ends as a removal.
TEST_F(ProductViewModelTest, ARelatedTileSendsOneDebouncedChangeForItsProduct) {
    openLoaded();
    const auto product = fullProduct().suggestions->at(1);
    network->answer(Operation::addCartItem, cartOf({line(product, 3)}).toJson());
    // The reference points into a cell held by the published list. Taps do not publish a new list,
    // so it stays valid for all three of them.
    const auto& output = tiles()[1]->model().output;
    output.changeCartValue.accept(1);
    driver.advance(200ms);
    output.changeCartValue.accept(2);
    driver.advance(200ms);
    output.changeCartValue.accept(3);
    driver.advance(ProductTiles::quantityDebounce);
    const auto add = network->callsOf(Operation::addCartItem);
    ASSERT_EQ(add.size(), 1u);
    EXPECT_EQ(add[0].arguments.at("productId"), "prod-3");
    EXPECT_EQ(add[0].body->at("quantity"), corvel::decimalJson(Decimal(3)));
    driver.advance(network->delay);
    EXPECT_EQ(tiles()[1]->model().model.count, Decimal(3));

    network->answer(Operation::removeCartItem, cartOf({}).toJson());
    // The cart's answer has published new cells in the meantime, so the output is taken from the
    // current tile again.
    tiles()[1]->model().output.changeCartValue.accept(0);
    driver.advance(ProductTiles::quantityDebounce + network->delay);
    EXPECT_EQ(network->callsOf(Operation::removeCartItem).size(), 1u);
    EXPECT_EQ(tiles()[1]->model().model.count, Decimal(0));
}

// A failed change reports the position its product has when the failure arrives, looked up by id,
// so a rebuild in between does not break the link. The tile's new favourite mark must also survive
// the failure.
TEST_F(ProductViewModelTest, AFailedTileChangeNamesTheTileWhereItNowStands) {
    openLoaded();
    std::vector<int> reset;
    bag.insert(bindings().resetCellAtIndex.asObservable().subscribe([&reset](int index) { reset.push_back(index); }));
    const auto& output = tiles()[1]->model().output;
    network->answer(Operation::addCartItem, NetworkServiceError::message("Сервер недоступен", 503));
    output.changeCartValue.accept(2);
    driver.advance(ProductTiles::quantityDebounce);
    // The favourites change elsewhere and the tiles are rebuilt while the change is under way.
    resolve<FavoritesService>()->favoritesProductsIdsRelay.accept({"prod-3"});
    // The request went out when the debounce ended, before the rebuild, so its failure reaches a
    // list that was rebuilt after sending.
    driver.advance(network->delay);
    EXPECT_EQ(reset, std::vector<int>{1});
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});
    EXPECT_TRUE(tiles()[1]->model().model.isInFavorite);
    EXPECT_FALSE(bindings().networkActivity.value());
}

// Selecting a tile passes its product to the module output without waiting, while the favourite
// mark changes only after the server's answer.
TEST_F(ProductViewModelTest, ATileOpensItsProductAndTogglesItsFavourite) {
    openLoaded();
    std::vector<std::string> opened;
    bag.insert(viewModel()->moduleOutput().product.asObservable().subscribe(
        [&opened](const corvel::ProductShort& product) { opened.push_back(product.id); }));
    tiles()[0]->model().output.select.accept({});
    EXPECT_EQ(opened, std::vector<std::string>{"prod-2"});

    network->answer(Operation::addToFavorites, corvel::Json());
    tiles()[0]->model().output.changeFavoriteState.accept({});
    driver.advance(network->delay);
    EXPECT_EQ(network->callsOf(Operation::addToFavorites).at(0).arguments.at("productId"), "prod-2");
    EXPECT_TRUE(tiles()[0]->model().model.isInFavorite);
}

}  // namespace
