/*
 * Runs the favourites list view model against a scripted network and a driver that moves time by
 * hand, so each test decides when an answer arrives. Commands go in through the view model, and
 * results are read from its bindings, from the recorded outputs and from the list of network
 * calls. The favourites, account and cart state lives in container services that the view model
 * shares, so a test can change it from outside through the same service. Answers have to be
 * scripted before the command that asks for them. Checks placed before a driver advance prove that
 * an effect is immediate, and those after it that it needed an answer.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/FavoritesList/FavoritesListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Favorites/tests/FavoritesTestSupport.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"
#include "server/store/ListQuery.h"

namespace {

using corvel::Decimal;
using corvel::ProductShort;
using halden::Operation;
using namespace std::chrono_literals;
using Direction = corvel::ObjectListSort::SortDirectionType;

// The scripted pages list products in the order the test gives them; nothing here sorts them. A
// sort test can therefore prove only which order was requested, through pageRequests().
const ProductShort brick = favoriteProduct("p-brick", "Кирпич облицовочный", 3990);
const ProductShort cement = favoriteProduct("p-cement", "Цемент М500, 50 кг", 54000);
const ProductShort sheet = favoriteProduct("p-sheet", "Профлист С8", 41500);

class FavoritesListViewModelTest : public AppContainerTest {
protected:
    // Subscribes before any command is sent, so the recording vectors miss nothing that a command
    // sets off. It sends no viewDidLoad itself, which lets a test look at the state before
    // loading.
    void open() {
        viewModel = FavoritesListViewModel::create(FavoritesListConfigurator::resolveDependencies());
        viewModel->moduleOutput().product.asObservable().subscribe([this](const ProductShort& p) { opened.push_back(p.id); }).disposed(bag);
        viewModel->bindings().error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
        viewModel->bindings().resetCellAtIndex.asObservable().subscribe([this](int i) { resets.push_back(i); }).disposed(bag);
    }
    // Advances by one network delay, enough for the first page. A request that is sent only
    // because that page arrived needs a further advance in the test.
    void load() {
        open();
        viewModel->commands().viewDidLoad.accept(rx::Unit{});
        driver.advance(network->delay);
    }
    // Takes a snapshot of the current tiles. An unset product list and an empty one both give an
    // empty vector, so emptiness alone doesn't tell them apart. The copied models keep working
    // outputs: accepting a value on one still reaches the view model.
    std::vector<ProductsItemCell::Model> tiles() const {
        std::vector<ProductsItemCell::Model> shown;
        for (const auto& cell : viewModel->bindings().products.value().value_or(ProductTiles::CellModels{}))
            shown.push_back(dynamic_cast<const ProductsItemCell&>(*cell).model());
        return shown;
    }
    std::vector<std::string> tileIds() const {
        std::vector<std::string> ids;
        for (const auto& tile : tiles()) ids.push_back(tile.id);
        return ids;
    }
    // Decodes the recorded bodies with the back end's own ListQuery reader, so the checks see the
    // sort and offset as the server would. A call without a body reads as an empty object.
    std::vector<loopback::ListQuery> pageRequests() const {
        std::vector<loopback::ListQuery> sent;
        for (const auto& call : network->callsOf(Operation::favorites))
            sent.push_back(loopback::ListQuery::read(call.body.value_or(corvel::Json::object()), {}));
        return sent;
    }
    // Each cart request: the product and the quantity, "remove" for a removal.
    std::vector<std::pair<std::string, std::string>> cartRequests() const {
        std::vector<std::pair<std::string, std::string>> requests;
        for (const auto& call : network->calls) {
            if (call.operation == Operation::addCartItem)
                requests.emplace_back(call.arguments.at("productId"),
                                      corvel::decimalInJson(call.body->at("quantity")).value_or(Decimal(-1)).toString());
            if (call.operation == Operation::removeCartItem) requests.emplace_back(call.arguments.at("productId"), "remove");
        }
        return requests;
    }
    // Acts on the tile that shows the product now; if no tile has this id, nothing is sent. The
    // text must be a valid decimal, because the parse result is dereferenced unchecked. Looping
    // over a snapshot keeps the loop valid when accepting the value changes the list.
    void tapCounter(const std::string& id, const char* quantity) {
        for (const auto& tile : tiles())
            if (tile.id == id) tile.output.changeCartValue.accept(*Decimal::parse(quantity));
    }
    // Makes the shared favourites service hold exactly these ids, by scripting the answer and
    // letting a real fetch run to its end. Called before load(), it keeps the listed products from
    // being unknown to the service. Called later, it plays a change made elsewhere. It moves time
    // by a full network delay, which counts towards any wait already running.
    void setFavoriteIds(std::vector<std::string> ids) {
        network->answer(Operation::favoritesProductsIds, favoriteIdsAnswer(std::move(ids)));
        resolve<FavoritesService>()->fetchFavoritesProductsIds().subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
        driver.advance(network->delay);
    }

    std::shared_ptr<FavoritesListViewModel> viewModel;
    std::vector<std::string> opened;
    std::vector<std::string> errors;
    std::vector<int> resets;
    // Declared last and so destroyed first: the subscriptions end before the vectors their
    // callbacks write to are gone.
    rx::DisposeBag bag;
};

TEST_F(FavoritesListViewModelTest, NothingLoadsUntilTheViewHasLoadedThenTitlesComeFirst) {
    network->answer(Operation::favorites, favoritesPage({brick, cement}, true));
    network->answer(Operation::favoritesProductsIds, favoriteIdsAnswer({"p-brick", "p-cement"}));
    open();
    // Building the view model and subscribing to it must send nothing.
    EXPECT_TRUE(network->calls.empty());
    EXPECT_EQ(viewModel->bindings().sortTypes.value().size(), 4u);
    viewModel->commands().viewDidLoad.accept(rx::Unit{});
    // The selected index is set as soon as the view has loaded, before the page arrives.
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 0);
    driver.advance(network->delay);
    ASSERT_EQ(pageRequests().size(), 1u);
    EXPECT_FALSE(pageRequests()[0].offsetId);
    EXPECT_EQ(pageRequests()[0].sort->property, "title");
    EXPECT_EQ(pageRequests()[0].sort->direction, Direction::asc);
    EXPECT_EQ(tileIds(), (std::vector<std::string>{"p-brick", "p-cement"}));
    for (const auto& tile : tiles()) EXPECT_TRUE(tile.model.isInFavorite);
    EXPECT_TRUE(viewModel->bindings().emptyViewHidden.value());
}

TEST_F(FavoritesListViewModelTest, ASortChoiceClearsTheTilesAndAsksItsOrder) {
    setFavoriteIds({"p-brick", "p-cement"});
    // One answer set for an operation serves all its requests, here the first page and the three
    // re-sorted ones.
    network->answer(Operation::favorites, favoritesPage({brick, cement}, true));
    load();
    struct Case {
        int index;
        const char* property;
        Direction direction;
    };
    // Each choice differs from the one in force before it: 0 at loading, then 3, 2 and 1. Index 0,
    // title ascending, is covered by the first test.
    for (const Case& c : {Case{3, "price", Direction::desc}, Case{2, "price", Direction::asc},
                          Case{1, "title", Direction::desc}}) {
        SCOPED_TRACE(c.index);
        viewModel->commands().selectedSortIndex.accept(c.index);
        // Checked before time moves, so the old tiles must go at the choice itself and not when
        // the new page comes.
        EXPECT_EQ(tileIds(), std::vector<std::string>{});
        driver.advance(network->delay);
        EXPECT_EQ(pageRequests().back().sort->property, c.property);
        EXPECT_EQ(pageRequests().back().sort->direction, c.direction);
        EXPECT_EQ(tileIds().size(), 2u);
        EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), c.index) << "the chooser shows the list's order";
    }
    const auto sent = pageRequests().size();
    // With four sort types the valid indexes are 0 to 3, so 4 and -1 lie just outside either end.
    // They must send no request, keep both tiles and leave the last valid choice, 1, selected.
    for (int index : {4, -1}) viewModel->commands().selectedSortIndex.accept(index);
    driver.advance(network->delay);
    EXPECT_EQ(pageRequests().size(), sent);
    EXPECT_EQ(tileIds().size(), 2u);
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 1);
}

// The quantity goes to the product it was typed for, although the list changed under it before it was sent.
TEST_F(FavoritesListViewModelTest, AQuantityReachesItsProductWhileTheListChangesAboveIt) {
    setFavoriteIds({"p-brick", "p-cement", "p-sheet"});
    network->answer(Operation::favorites, favoritesPage({brick, cement, sheet}, true));
    network->answer(Operation::addCartItem, cartAnswer({{sheet, 4}}));
    load();

    // The change is a closure because it has to run in the middle of the step, between the counter
    // tap and the moment its quantity is sent.
    struct Case {
        const char* name;
        std::function<void()> changeAbove;
    };
    const std::vector<Case> cases = {
        {"a favourite above removed elsewhere", [this] { setFavoriteIds({"p-cement", "p-sheet"}); }},
        {"the list re-sorted", [this] {
             network->answer(Operation::favorites, favoritesPage({sheet, cement, brick}, true));
             viewModel->commands().selectedSortIndex.accept(3);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops the calls made by setup and by the previous case, so the exact comparison below
        // sees this case's cart requests only.
        network->calls.clear();
        tapCounter("p-sheet", "4");
        // Only part of the counter's wait has passed when the list changes. A quantity tied to a
        // tile position would now go astray: without p-brick, p-sheet moves from position 2 to 1,
        // and after the re-sort it comes first.
        driver.advance(100ms);
        c.changeAbove();
        // Lets the rest of the wait run out. Exactly one request is expected, so the change may
        // neither lose the quantity nor send it twice.
        driver.advance(400ms);
        EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"p-sheet", "4"}}));
    }
}

TEST_F(FavoritesListViewModelTest, TypedQuantitiesShowAtOnceAndCounterBurstsSendTheLastOnly) {
    setFavoriteIds({"p-brick", "p-cement"});
    network->answer(Operation::favorites, favoritesPage({brick, cement}, true));
    // These answers are handed out in request order to operations that have none of their own. The
    // page request takes the answer set above, so the first cart request gets cement alone and the
    // second gets both lines.
    network->answers = {cartAnswer({{cement, 7}}), cartAnswer({{cement, 7}, {brick, 3}})};
    load();
    viewModel->commands().changeCount.accept({"p-cement", Decimal(7)});
    // No time has passed since the command, so the tile shows 7 before the server has confirmed
    // it.
    EXPECT_EQ(tiles()[1].model.count, Decimal(7));
    // An id that is not in the list must lead to no request; the exact list of cart requests below
    // would show one.
    viewModel->commands().changeCount.accept({"p-unknown", Decimal(2)});
    // Three values arrive with no time between them. Only the 3 is sent; 1 and 2 are replaced
    // while the counter still waits.
    for (const char* quantity : {"1", "2", "3"}) tapCounter("p-brick", quantity);
    driver.advance(500ms);
    EXPECT_EQ(cartRequests(), (std::vector<std::pair<std::string, std::string>>{{"p-cement", "7"}, {"p-brick", "3"}}));
    EXPECT_EQ(tiles()[0].model.count, Decimal(3));
    EXPECT_EQ(tiles()[1].model.count, Decimal(7));

    // A counter at 0 removes the line.
    network->answer(Operation::removeCartItem, cartAnswer({{cement, 7}}));
    // The scripted cart no longer holds p-brick, so its tile falls back to 0 while p-cement keeps
    // 7.
    tapCounter("p-brick", "0");
    driver.advance(500ms);
    EXPECT_EQ(cartRequests().back(), (std::pair<std::string, std::string>{"p-brick", "remove"}));
    EXPECT_EQ(tiles()[0].model.count, Decimal(0));
}

TEST_F(FavoritesListViewModelTest, AFailedQuantityRedrawsItsTileAtItsPositionAndReportsTheError) {
    setFavoriteIds({"p-brick", "p-cement"});
    network->answer(Operation::favorites, favoritesPage({brick, cement}, true));
    network->answer(Operation::addCartItem, halden::NetworkServiceError::message("Нет в наличии", 409));
    load();
    tapCounter("p-cement", "5");
    // The first advance lets the counter's wait end and the request go out; the second brings the
    // refusal.
    driver.advance(400ms);
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Нет в наличии"});
    // The reset names the tile's position, not its product: p-cement is second, hence 1. The count
    // returns to 0 because the cart never took the 5.
    EXPECT_EQ(resets, std::vector<int>{1});
    EXPECT_EQ(tiles()[1].model.count, Decimal(0));
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(FavoritesListViewModelTest, UnfavouritingTheLastProductShowsTheEmptyState) {
    setFavoriteIds({"p-brick"});
    network->answer(Operation::favorites, favoritesPage({brick}, true));
    network->answer(Operation::removeFromFavorites, corvel::Json::object());
    load();
    EXPECT_EQ(viewModel->bindings().totalCount.value(), 1);
    tiles()[0].output.changeFavoriteState.accept(rx::Unit{});
    // The activity flag is raised at the tap and has to drop again once the answer is in.
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    driver.advance(network->delay);
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(tileIds(), std::vector<std::string>{});
    EXPECT_FALSE(viewModel->bindings().emptyViewHidden.value());
    EXPECT_EQ(viewModel->bindings().totalCount.value(), 0);
    // Still the one request from loading: the tile is taken out locally, without asking for the
    // page again.
    EXPECT_EQ(network->callsOf(Operation::favorites).size(), 1u);
}

TEST_F(FavoritesListViewModelTest, AFavouriteAddedElsewhereReloadsTheListFromTheFirstPage) {
    setFavoriteIds({"p-brick"});
    // The first page answers load(), the second the reload that the new favourite causes.
    network->answers = {favoritesPage({brick}, true), favoritesPage({brick, sheet}, true)};
    network->answer(Operation::addToFavorites, corvel::Json::object());
    load();
    resolve<FavoritesService>()->addToFavorites("p-sheet").subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
    // Two round trips follow one another: this advance confirms the added favourite, and the next
    // one brings the page requested because of it.
    driver.advance(network->delay);
    driver.advance(network->delay);
    EXPECT_EQ(tileIds(), (std::vector<std::string>{"p-brick", "p-sheet"}));
    EXPECT_EQ(viewModel->bindings().totalCount.value(), 2);
    // No offset means the reload starts from the first page and doesn't continue after p-brick.
    EXPECT_FALSE(pageRequests().back().offsetId);
}

TEST_F(FavoritesListViewModelTest, AContractChangeRedrawsThePricesWithoutAReload) {
    LocalizationService::shared()->replaceStrings({{"products_list_noPrice", "Цена по запросу"}});
    setFavoriteIds({"p-brick"});
    network->answer(Operation::favorites, favoritesPage({brick}, true));
    load();
    EXPECT_NE(tiles()[0].model.price.string(), "Цена по запросу");
    resolve<AccountService>()->selectContract(corvel::Contract{.id = "c1", .title = "Поставка", .number = "12-34"});
    // Time hasn't moved since the contract was selected, so the price text must have been rebuilt
    // from the product already held.
    EXPECT_EQ(tiles()[0].model.price.string(), "Цена по запросу");
    EXPECT_EQ(viewModel->bindings().contract.value()->id, "c1");
    EXPECT_EQ(network->callsOf(Operation::favorites).size(), 1u);
    // The localization service is a shared instance that outlives the test, so the replaced string
    // is taken back for the tests that follow. The checks above use EXPECT, which doesn't leave
    // the test early on a failure.
    LocalizationService::shared()->replaceStrings({});
}

TEST_F(FavoritesListViewModelTest, AListedProductMissingFromTheFavouriteIdsFetchesThemAgain) {
    network->answer(Operation::favorites, favoritesPage({brick, cement}, true));
    network->answer(Operation::favoritesProductsIds, favoriteIdsAnswer({"p-brick", "p-cement"}));
    load();
    // The ids were not set before loading, so this one request comes from the view model's side.
    // Its answer is let in by the next advance.
    EXPECT_EQ(network->callsOf(Operation::favoritesProductsIds).size(), 1u);
    driver.advance(network->delay);
    EXPECT_EQ(viewModel->bindings().totalCount.value(), 2);
    EXPECT_EQ(tiles()[1].model.isInFavorite, true);
}

TEST_F(FavoritesListViewModelTest, FurtherPagesAreAskedOnlyWhenAllowedAndTileTapsOpenTheProduct) {
    setFavoriteIds({"p-brick", "p-cement", "p-sheet"});
    // The first page is marked as not the last, the second as the last. That flag decides whether
    // a further page may be asked for.
    network->answers = {favoritesPage({brick, cement}, false), favoritesPage({sheet}, true)};
    load();
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    // The second wish comes while the page is still on its way and must not send a request of its
    // own. The third, below, comes after the last page. Three wishes thus give one further
    // request, two in all with the first page.
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    driver.advance(network->delay);
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    driver.advance(network->delay);
    ASSERT_EQ(pageRequests().size(), 2u);
    // The offset is the id of the last product already shown.
    EXPECT_EQ(pageRequests()[1].offsetId, "p-cement");
    EXPECT_EQ(tileIds(), (std::vector<std::string>{"p-brick", "p-cement", "p-sheet"}));
    tiles()[2].output.select.accept(rx::Unit{});
    EXPECT_EQ(opened, std::vector<std::string>{"p-sheet"});
}

}  // namespace
