/*
 * Drives the cart view model and a real cart service over a mocked gateway whose answers are held
 * until the test releases them, so the order of requests and answers is under the test's control.
 * A test opens the view model, accepts a region to trigger the first load, answers it by index,
 * then sends commands or puts carts into the service's relay and reads bindings, rows and badge.
 * Requests are numbered from 0 as they are subscribed to, and answering does not renumber them.
 * Checks follow an answer directly, with no waiting, so everything between gateway and bindings
 * has to deliver synchronously.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Cart/CartRows.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/tests/CartTestCase.h"
#include "App/TestSupport/MockGateways.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Cart;
using corvel::CartItem;
using corvel::ProductShort;
using namespace cart_testing;
using ::testing::_;

const corvel::Region moscow{.id = "r1", .title = "Москва"};
const corvel::Region kazan{.id = "r2", .title = "Казань"};
const corvel::Contract cartContract{.id = "c1", .title = "Поставка", .number = "12-34"};

// Prices are integers in hundredths of a rouble: 45000 is drawn as "450 ₽/меш" and 123456 as "1
// 234.56 ₽/м³", so the pair covers both whole and fractional price texts.
const ProductShort cement = product("p1", "Цемент М500", 45000, "меш");
const ProductShort sand = product("p2", "Песок речной", 123456, "м³");
// The unit is left to the helper's default, which the expected quantity "4 м" relies on.
const ProductShort board = product("p3", "Доска обрезная", 99000);
// Neither price nor unit: the row must fall back to "Цена по запросу" and show a bare quantity
// such as "0.3".
const ProductShort glue = product("p4", "Клей плиточный", std::nullopt, std::nullopt);

// Cart answers that the test hands out in any order.
class HeldCartAnswers {
public:
    // The observer is stored when the Single is subscribed to, not when next() is called, so a
    // Single that nobody subscribes to takes no index.
    rx::Single<std::optional<Cart>> next() {
        return rx::Single<std::optional<Cart>>::create([this](rx::SingleObserver<std::optional<Cart>> observer) {
            waiting_.push_back(observer);
            // An empty Disposable: disposing of the request leaves its observer in the list, and
            // the later indices stay as they were.
            return rx::Disposable();
        });
    }
    // Counts the requests made so far, answered ones included, because nothing is removed from the
    // list. After one load and one delete it is 2 even when both have been answered.
    std::size_t waiting() const { return waiting_.size(); }
    // A copy: an answer may ask for another, which grows the list.
    void answer(std::size_t index, const std::optional<Cart>& cart) {
        const auto observer = waiting_.at(index);
        observer.onSuccess(cart);
    }
    // Copies the observer for the same reason as answer(): an error handler may send a new request
    // while onError is still running. An index without a request throws from at().
    void fail(std::size_t index, int code = 500) {
        const auto observer = waiting_.at(index);
        observer.onError(halden::NetworkServiceError::message("Сервер недоступен", code));
    }

private:
    std::vector<rx::SingleObserver<std::optional<Cart>>> waiting_;
};

class CartViewModelTest : public CartTestCase {
protected:
    CartViewModelTest() {
        // The three gateway calls share one list, so a load, an add and a delete are numbered
        // together in the order they were sent. These are defaults only; an EXPECT_CALL with its
        // own action replaces them and has to return held.next() itself.
        ON_CALL(*cartAPI, getCart()).WillByDefault([this] { return held.next(); });
        ON_CALL(*cartAPI, addCartItem(_, _)).WillByDefault([this](const std::string&, const corvel::Decimal&) {
            return held.next();
        });
        ON_CALL(*cartAPI, removeCartItem(_)).WillByDefault([this](const std::string&) { return held.next(); });
    }

    std::shared_ptr<CartViewModel> open() {
        auto dependencies = CartConfigurator::resolveDependencies();
        // Only the cart service is swapped for the one over the mock; the other dependencies come
        // from the container, so `account` is expected to be the same service the view model
        // listens to.
        dependencies.cartService = cartService;
        auto viewModel = CartViewModel::create(dependencies);
        // Both subscriptions are made before a region is accepted, so `badges` also records the
        // value replayed on subscription, the leading nullopt in the badge test. They capture the
        // fixture and not the view model, which can therefore still be released.
        viewModel->bindings().error.asObservable().subscribe([this](const rx::Error&) { ++errors; }).disposed(bag);
        viewModel->moduleOutput().countProduct.asObservable()
            .subscribe([this](const std::optional<std::string>& count) { badges.push_back(count); })
            .disposed(bag);
        return viewModel;
    }
    // The region becomes known, which asks for the cart, and `cart` answers.
    std::shared_ptr<CartViewModel> openWith(const std::optional<Cart>& cart) {
        auto viewModel = open();
        account->selectedRegionRelay.accept(moscow);
        // Answers the newest request rather than index 0, since the table test opens one view
        // model per case while the list keeps growing. A request must be waiting: with none, the
        // subtraction wraps around and at() throws.
        held.answer(held.waiting() - 1, cart);
        return viewModel;
    }

    // Rows that were never loaded and a loaded empty cart both come back as an empty vector, so a
    // test that must tell them apart reads productItems directly.
    static std::vector<std::shared_ptr<const BaseCellModel>> rows(const CartViewModel& viewModel) {
        return viewModel.bindings().productItems.value().value_or(std::vector<std::shared_ptr<const BaseCellModel>>{});
    }
    // The vector from rows() is temporary, so the returned reference stays good only while the
    // view model's productItems still holds that row. Do not keep it across a new cart. A row of
    // another type throws std::bad_cast.
    static const CartItemCell& lineRow(const CartViewModel& viewModel, std::size_t index) {
        return dynamic_cast<const CartItemCell&>(*rows(viewModel).at(index));
    }
    static std::vector<std::string> identities(const CartViewModel& viewModel) {
        std::vector<std::string> ids;
        for (const auto& row : rows(viewModel)) ids.push_back(row->identity());
        return ids;
    }

    std::shared_ptr<::testing::NiceMock<MockCartAPIGateway>> cartAPI =
        std::make_shared<::testing::NiceMock<MockCartAPIGateway>>();
    HeldCartAnswers held;
    std::shared_ptr<AccountService> account = resolve<AccountService>();
    // The cart service over the scripted gateway.
    std::shared_ptr<CartService> cartService = CartServiceImpl::create({.cartAPI = cartAPI});
    int errors = 0;
    std::vector<std::optional<std::string>> badges;
    // Declared last so that it is destroyed first, ending the subscriptions before the counters
    // and lists they write to go away.
    rx::DisposeBag bag;
};

TEST_F(CartViewModelTest, LinesPricesTotalAndTheRightToCreateARequest) {
    struct Case {
        const char* name;
        std::vector<CartItem> items;
        // The server's total in hundredths of a rouble; totalText is what the screen should make
        // of it, with nullopt where no total may be shown.
        std::optional<std::int64_t> total;
        bool contractStored;
        std::vector<std::string> order;          // product ids of the line rows
        std::vector<std::string> quantities;     // the quantity buttons' titles
        std::vector<std::string> prices;         // the price texts, or the reason a line cannot be ordered
        std::optional<std::string> totalText;
        bool canCreate;
    };
    // In the first case 2.5 of sand costs 123456 * 25 / 10 = 308640 and ten bags of cement 450000,
    // together 758640, drawn as "7 586.40 ₽". The trailing zero of "2.50" is dropped in the
    // quantity but kept in the kopecks. In line(), the last flag turned off gives the region's
    // reason and the one before it "Нет в наличии". Orderable lines come first, blocked ones
    // follow in their given order, and a single blocked line hides the total and forbids the
    // request.
    const Case cases[] = {
        {"decimal quantities with and without a unit",
         {line(sand, "2.50"), line(cement, "10"), line(glue, "0.3")},
         123456 * 25 / 10 + 450000,
         false,
         {"p2", "p1", "p4"},
         {"2.5 м³", "10 меш", "0.3"},
         {"1 234.56 ₽/м³", "450 ₽/меш", "Цена по запросу"},
         "7 586.40 ₽",
         true},
        {"a whole-rouble total", {line(cement, "1")}, 123400, false, {"p1"}, {"1 меш"}, {"450 ₽/меш"}, "1 234 ₽", true},
        {"under a contract no price and no total",
         {line(cement, "1"), line(sand, "3")},
         495000,
         true,
         {"p1", "p2"},
         {"1 меш", "3 м³"},
         {"Цена по запросу", "Цена по запросу"},
         std::nullopt,
         true},
        {"a line not sold in the region goes last and blocks the request",
         {line(board, "4", true, false), line(cement, "2")},
         486000,
         false,
         {"p1", "p3"},
         {"2 меш", "4 м"},
         {"450 ₽/меш", "Недоступно в вашем регионе"},
         std::nullopt,
         false},
        {"both flags off shows the region's reason",
         {line(board, "1", false, false), line(sand, "1", false, true), line(cement, "1")},
         0,
         false,
         {"p1", "p3", "p2"},
         {"1 меш", "1 м", "1 м³"},
         {"450 ₽/меш", "Недоступно в вашем регионе", "Нет в наличии"},
         std::nullopt,
         false},
        {"no total from the server", {line(cement, "1")}, std::nullopt, false, {"p1"}, {"1 меш"}, {"450 ₽/меш"}, std::nullopt, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the view model opens, and set in each case, nullopt included, so that a
        // contract from one case does not carry into the next.
        account->selectContract(c.contractStored ? std::optional(cartContract) : std::nullopt);
        // Declared inside the loop, so the test lets go of each case's view model before the next
        // one is opened.
        const auto viewModel = openWith(Cart{.items = c.items, .suggestions = std::nullopt, .totalPrice = c.total});
        ASSERT_EQ(rows(*viewModel).size(), c.order.size());
        for (std::size_t i = 0; i < c.order.size(); ++i) {
            const auto& row = lineRow(*viewModel, i).model();
            EXPECT_EQ(row.id, c.order[i]);
            EXPECT_EQ(row.model.itemsInBascket, c.quantities[i]);
            // Reads the price only when there is no block reason, so a blocked row may come
            // without a price.
            EXPECT_EQ(row.model.blockReason ? *row.model.blockReason : row.model.price->string(), c.prices[i]);
        }
        EXPECT_EQ(viewModel->bindings().totalAmount.value(), c.totalText);
        EXPECT_EQ(viewModel->bindings().isEnabledCreateRequest.value(), c.canCreate);
        EXPECT_TRUE(viewModel->bindings().isExistProductItems.value());
        EXPECT_EQ(viewModel->bindings().countProducts.value(), int(c.items.size()));
        // The service is shared by all cases; clearing its cart keeps the next case from starting
        // with this one's lines.
        cartService->cartRelay.accept(std::nullopt);
    }
}

TEST_F(CartViewModelTest, GroupTitlesCountLinesInTheirPluralFormAndOnlyTheFirstRowsCarryThem) {
    // The quantities add up to 6 while the title must say 3, which shows that lines are counted.
    // Three takes the Russian "товара" form and one, further down, "товар".
    const auto viewModel = openWith(Cart{.items = {line(cement, "1"), line(sand, "2"), line(board, "3")},
                                         .suggestions = std::vector<ProductShort>{glue, cement},
                                         .totalPrice = 0});
    const auto all = rows(*viewModel);
    ASSERT_EQ(all.size(), 5u);
    EXPECT_EQ(lineRow(*viewModel, 0).model().model.groupTitle, "3 товара");
    EXPECT_EQ(lineRow(*viewModel, 1).model().model.groupTitle, std::nullopt);
    // Line rows come before suggestions, so with three lines the suggestions sit at indices 3 and
    // 4.
    const auto& firstSuggestion = dynamic_cast<const CartSuggestionItemCell&>(*all[3]).model().model;
    const auto& secondSuggestion = dynamic_cast<const CartSuggestionItemCell&>(*all[4]).model().model;
    EXPECT_EQ(firstSuggestion.groupTitle, "С этим покупают");
    EXPECT_EQ(secondSuggestion.groupTitle, std::nullopt);
    EXPECT_EQ(secondSuggestion.price->string(), "450 ₽/меш");
    // The same product as a line and as a suggestion: two rows, two identities.
    EXPECT_EQ(identities(*viewModel),
              (std::vector<std::string>{"line-p1", "line-p2", "line-p3", "suggestion-p4", "suggestion-p1"}));

    cartService->cartRelay.accept(Cart{.items = {line(cement, "1")}, .suggestions = std::nullopt, .totalPrice = 0});
    EXPECT_EQ(lineRow(*viewModel, 0).model().model.groupTitle, "1 товар");
}

// A change answered without a cart asks for the cart; a cart asked for and answered with none is empty.
TEST_F(CartViewModelTest, NoCartInTheAnswersIsTheEmptyCartAndTheBadgeFollowsTheLineCount) {
    const auto viewModel = openWith(Cart{.items = {line(cement, "1.5"), line(sand, "12")}, .totalPrice = 0});
    // The quantities 1.5 and 12 would sum to 13.5.
    EXPECT_EQ(badges.back(), "2") << "lines, not the sum of the quantities";
    viewModel->commands().deleteProduct.accept("p1");
    // Index 0 was the first load and 1 is the delete. Its empty answer leads to a fresh load at
    // index 2, and activity has to span both requests without a gap.
    held.answer(1, std::nullopt);
    ASSERT_EQ(held.waiting(), 3u) << "the cart is asked for";
    EXPECT_TRUE(viewModel->bindings().networkActivity.value()) << "until it comes";
    held.answer(2, std::nullopt);
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(cartService->cartRelay.value()->totalPrice, 0);
    EXPECT_TRUE(cartService->cartRelay.value()->items.empty());
    EXPECT_FALSE(viewModel->bindings().isExistProductItems.value());
    EXPECT_EQ(viewModel->bindings().countProducts.value(), 0);
    // The exact history also shows that the badge was not sent again for the intermediate answer
    // without a cart.
    EXPECT_EQ(badges, (std::vector<std::optional<std::string>>{std::nullopt, "2", std::nullopt}));
}

TEST_F(CartViewModelTest, DeletingSendsTheIdAndAddingASuggestionSendsQuantityOne) {
    const auto viewModel = openWith(Cart{.items = {line(cement, "1")}, .suggestions = std::vector{sand}, .totalPrice = 0});
    // Expectations are set after the first load, which only calls getCart. From here an add or a
    // delete with other arguments, or a second identical one, fails the test.
    EXPECT_CALL(*cartAPI, removeCartItem("p1")).WillOnce([this](const std::string&) { return held.next(); });
    EXPECT_CALL(*cartAPI, addCartItem("p2", corvel::Decimal(1))).WillOnce([this](const std::string&, const corvel::Decimal&) {
        return held.next();
    });
    // Taps on the rows' own relays, as the cells send them.
    const auto all = rows(*viewModel);
    dynamic_cast<const CartItemCell&>(*all[0]).model().output.tapDelete.accept(rx::Unit{});
    dynamic_cast<const CartSuggestionItemCell&>(*all[1]).model().output.action.accept(rx::Unit{});
    // One load, one delete and one add; the two changes concern different products, so the second
    // does not wait for the first.
    EXPECT_EQ(held.waiting(), 3u);
}

TEST_F(CartViewModelTest, TheNewestRequestsAnswerWinsAndActivityEndsWithTheLastOne) {
    const auto viewModel = openWith(Cart{.items = {line(cement, "1"), line(sand, "2")}, .totalPrice = 0});
    // One line's quantity is being raised (its add is pending) when the customer deletes the other line; changes
    // of one line go one after the other, of different lines together.
    viewModel->commands().addSuggestionToCart.accept(cement);
    // The add took index 1 and this delete takes 2. They are answered in reverse below, so the
    // add's cart, which still holds p2, arrives last and must be dropped.
    viewModel->commands().deleteProduct.accept("p2");
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());

    held.answer(2, Cart{.items = {line(cement, "2")}, .totalPrice = 0});
    EXPECT_TRUE(viewModel->bindings().networkActivity.value()) << "the add still runs";
    held.answer(1, Cart{.items = {line(cement, "2"), line(sand, "2")}, .totalPrice = 0});
    ASSERT_EQ(cartService->cartRelay.value()->items.size(), 1u) << "the older answer would bring the line back";
    // Answered out of the order sent: the server may have applied the delete first, so the cart is asked for again.
    ASSERT_EQ(held.waiting(), 4u);
    EXPECT_TRUE(viewModel->bindings().networkActivity.value()) << "until the cart comes";
    held.answer(3, Cart{.items = {line(cement, "2")}, .totalPrice = 0});
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    // Only the cement line is left, from the cart that was asked for after the two crossed
    // answers.
    EXPECT_EQ(identities(*viewModel), (std::vector<std::string>{"line-p1"}));
}

TEST_F(CartViewModelTest, AFailedFirstLoadIsAskedAgainOnAppearanceAndNeverShowsTheCartEmpty) {
    const auto viewModel = open();
    viewModel->commands().viewWillAppear.accept(rx::Unit{});
    EXPECT_EQ(held.waiting(), 0u) << "no region, no request";
    account->selectedRegionRelay.accept(moscow);
    // The first load fails before any cart was shown, so productItems must stay nullopt: an empty
    // list would be drawn as an empty cart.
    held.fail(0);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(viewModel->bindings().productItems.value(), std::nullopt);

    viewModel->commands().viewWillAppear.accept(rx::Unit{});
    ASSERT_EQ(held.waiting(), 2u);
    // The retry at index 1 is still unanswered, so a second appearance must not add a request.
    viewModel->commands().viewWillAppear.accept(rx::Unit{});
    EXPECT_EQ(held.waiting(), 2u) << "one retry at a time";
    held.answer(1, Cart{.items = {line(cement, "1")}, .totalPrice = 45000});
    EXPECT_TRUE(viewModel->bindings().isExistProductItems.value());

    viewModel->commands().viewWillAppear.accept(rx::Unit{});
    EXPECT_EQ(held.waiting(), 2u) << "a loaded cart is not asked for on appearance";
    viewModel->commands().refresh.accept(rx::Unit{});
    ASSERT_EQ(held.waiting(), 3u) << "pull to refresh asks again";
    // Unlike the first failure, this one comes with a cart on screen, and its single row has to
    // survive.
    held.fail(2);
    EXPECT_EQ(rows(*viewModel).size(), 1u) << "a failure keeps what is shown";
}

TEST_F(CartViewModelTest, AContractChangeRedrawsWithoutARequestAndOnlyANewRegionAsksAgain) {
    const auto viewModel = openWith(Cart{.items = {line(cement, "1")}, .totalPrice = 45000});
    EXPECT_EQ(viewModel->bindings().totalAmount.value(), "450 ₽");
    // No answer is released after this: the missing total and the "Цена по запросу" text must come
    // from the cart already held, and the request count below stays at 1.
    account->selectContract(cartContract);
    EXPECT_EQ(viewModel->bindings().contract.value(), cartContract);
    EXPECT_EQ(viewModel->bindings().totalAmount.value(), std::nullopt);
    EXPECT_EQ(lineRow(*viewModel, 0).model().model.price->string(), "Цена по запросу");
    account->selectedRegionRelay.accept(moscow);
    EXPECT_EQ(held.waiting(), 1u) << "the same region again";
    account->selectedRegionRelay.accept(kazan);
    EXPECT_EQ(held.waiting(), 2u);
}

TEST_F(CartViewModelTest, RowsRedrawOnlyWhenWhatTheyShowChanges) {
    const auto viewModel = openWith(Cart{.items = {line(cement, "1"), line(sand, "2")},
                                         .suggestions = std::vector{board, glue},
                                         .totalPrice = 0});
    const auto before = rows(*viewModel);
    // A copy, because the products at the top are shared by all tests.
    auto renamed = cement;
    renamed.title = "Цемент М500 Д0";
    cartService->cartRelay.accept(Cart{.items = {line(renamed, "1"), line(sand, "2.5")},
                                       .suggestions = std::vector{glue},
                                       .totalPrice = 0});
    const auto after = rows(*viewModel);
    // contentIdentity() tells whether a row needs redrawing, while identity() tells which row it
    // is. A product's title is left out of the first, a quantity going from 2 to 2.5 is not.
    EXPECT_EQ(before[0]->contentIdentity(), after[0]->contentIdentity()) << "a new title alone";
    EXPECT_NE(before[1]->contentIdentity(), after[1]->contentIdentity()) << "a new quantity";
    // Glue moves from row 3 to row 2 as board disappears, and becomes the first suggestion. It
    // then carries the group title, yet its content identity must stay equal.
    EXPECT_EQ(before[3]->identity(), after[2]->identity());
    EXPECT_EQ(before[3]->contentIdentity(), after[2]->contentIdentity()) << "the first suggestion's title is not drawn again";
}

TEST_F(CartViewModelTest, RowTapsReachTheModuleOutputAndAChangeOutlivesTheScreen) {
    // Not const, since the test releases it below to play the closed screen.
    auto viewModel = openWith(Cart{.items = {line(cement, "1")}, .suggestions = std::vector{sand}, .totalPrice = 0});
    std::vector<std::string> opened;
    int requests = 0;
    viewModel->moduleOutput().product.asObservable()
        .subscribe([&](const ProductShort& product) { opened.push_back(product.id); })
        .disposed(bag);
    viewModel->moduleOutput().createRequest.asObservable().subscribe([&](rx::Unit) { ++requests; }).disposed(bag);
    const auto all = rows(*viewModel);
    dynamic_cast<const CartItemCell&>(*all[0]).model().output.tap.accept(rx::Unit{});
    dynamic_cast<const CartSuggestionItemCell&>(*all[1]).model().output.tapOnView.accept(rx::Unit{});
    viewModel->commands().tapCreateRequest.accept(rx::Unit{});
    EXPECT_EQ(opened, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_EQ(requests, 1);

    viewModel->commands().deleteProduct.accept("p1");
    const std::weak_ptr<CartViewModel> weak = viewModel;
    viewModel.reset();
    // The delete is still pending and `all` still holds the rows, so this shows that neither a
    // running request nor a row keeps the view model alive.
    EXPECT_TRUE(weak.expired());
    // Taps on rows and on the request button send nothing to the gateway, so the delete is index
    // 1.
    held.answer(1, Cart{.items = {}, .totalPrice = 0});
    EXPECT_TRUE(cartService->cartRelay.value()->items.empty()) << "the answer reaches the cart after the screen is gone";
}

}  // namespace
