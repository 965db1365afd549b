/*
 * Checks the request card's view model without a screen: a test feeds a request into
 * `moduleInput`, sends a command or a row tap, and reads the result from `bindings` or from events
 * collected off `moduleOutput`. The fixture builds the view model from services in the test
 * container, with scripted network answers and a fake for file downloads. Changes caused by
 * feeding a model can be read at once, while those that wait for the network need `settle` first.
 * Expected texts rest on the small string table that the fixture installs.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/FileServices/FileService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestCardFixtures.h"
#include "App/Common/CommonError.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace request_card_testing;
using corvel::OrderItemStatus;
using corvel::OrderStatus;
using corvel::RequestModel;
using halden::Operation;
using Kind = RequestInfoItemView::OrderStatus::Kind;

// Downloads answered by the test: each call is recorded and answered with `answer`.
class FakeFileService final : public FileService {
public:
    // The call is recorded before the failure check, so a failed download counts in `calls` too. A
    // missing id is recorded as an empty string. The answer is a ready Single, so it arrives
    // during subscription and needs no `settle`.
    rx::Single<FileModel> downloadFile(std::optional<std::string> fileId, std::string fileTitle) override {
        calls.push_back({fileId.value_or(""), fileTitle});
        // A set `failure` wins over `answer`, whatever the answer holds.
        if (failure) return rx::Single<FileModel>::error(CommonError::message(*failure));
        return rx::Single<FileModel>::just(answer);
    }
    // Fails with its own text, so that a card which began to use this path would show up as an
    // unexpected error.
    rx::Single<FileModel> downloadPublishedFile(std::string, std::string) override {
        return rx::Single<FileModel>::error(CommonError::message("not used by the card"));
    }
    std::vector<std::pair<std::string, std::string>> calls;
    FileModel answer{.fileId = "f1", .fileTitle = "Счёт", .contentType = "", .contentRange = "", .contentLenght = "",
                     .chunkUrls = std::nullopt, .fileUrl = "/tmp/docs/invoice.pdf"};
    // Stays in force for each later download until a test clears it.
    std::optional<std::string> failure;
};

// Shared setup for the card's tests. GoogleTest builds a new fixture for each test, so the
// recorded values, the fake and the subscriptions start afresh, but the localization service is
// shared and has to be put back by hand.
class RequestInfoViewModelTest : public AppContainerTest {
protected:
    RequestInfoViewModelTest() {
        // Only the texts that the tests read are set. Two shapes matter: a title with `%@` takes
        // the date inside it, and the product title holds three plural forms split by semicolons.
        // A key left out of the table comes back as the key itself, which the details test relies
        // on.
        LocalizationService::shared()->replaceStrings({
            {"requestInfo_title", "Заявка"},
            {"orderItem_shipping_title", "Отгрузка %@"},
            {"orderItem_shipped_title", "Отгружено"},
            {"orderItem_payDate_title", "Оплатить до"},
            {"requestStatus_waitingForPayment_title", "Ожидает оплаты"},
            {"requestStatus_payed_title", "Оплачен"},
            {"cart_main_product_items_title", "товар;товара;товаров"},
        });
    }
    // Empties the shared table, so that these texts don't leak into the next test.
    ~RequestInfoViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    // Creates a view model with its error and activity streams already recorded, before a test can
    // feed or command anything. A test that calls this in a loop gets independent view models, but
    // they all write to the same `activity` and `errors`.
    std::shared_ptr<RequestInfoViewModel> make() {
        auto viewModel = RequestInfoViewModel::create({.accountService = resolve<AccountService>(),
                                                       .globalSettings = resolve<GlobalSettingsService>(),
                                                       .requestService = resolve<RequestService>(),
                                                       .cartService = resolve<CartService>(),
                                                       .fileService = files});
        // The relay holds a current value and replays it on subscription, so `activity` isn't
        // empty when `make` returns. Tests that compare the whole sequence clear it first.
        viewModel->bindings().networkActivity.asObservable()
            .subscribe([this](bool busy) { activity.push_back(busy); })
            .disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        return viewModel;
    }
    // Reaches the display model inside a row. `at` throws on a bad index instead of reading past
    // the end. Call it again after an update rather than keep the reference, since the update can
    // replace the row behind it.
    static const RequestInfoItemView::Model& row(const RequestInfoViewModel& viewModel, std::size_t index) {
        return viewModel.bindings().orders.value()->at(index)->model.model;
    }
    // Moves the test driver on by one second, enough for the scripted network answers to arrive,
    // including a second call that starts when the first one ends. No real time is waited for.
    void settle() { driver.advance(std::chrono::seconds(1)); }

    // Shared with the view model, so a test can change the answer or the failure after `make` and
    // the next download sees it.
    std::shared_ptr<FakeFileService> files = std::make_shared<FakeFileService>();
    std::vector<bool> activity;
    std::vector<std::string> errors;
    // Declared last and so destroyed first: the recording subscriptions end before the vectors
    // they write to are gone.
    rx::DisposeBag bag;
};

// Rows of all orders form one flat list. Here the first order gives row 0 and the second gives
// rows 1 to 3, which lets the test tell a row's place in the list from its place in the order.
TEST_F(RequestInfoViewModelTest, AnOrderOfThreeLinesHeadsItsFirstRowAndEndsWithItsBar) {
    // The three lines differ on purpose: one has a price and is shipping, one has neither price
    // nor status, and one is shipped.
    auto waiting = order("o1", "A-17",
                         {orderItem("Цемент", 123456, OrderItemStatus::shipping, march5), orderItem("Песок", std::nullopt),
                          orderItem("Щебень", 100000, OrderItemStatus::shipped, march5)});
    waiting.paymentDate = march5;
    const auto viewModel = make();
    viewModel->moduleInput().requestModel.accept(request({order("o0", "A-16", {orderItem("Гвозди")}), waiting}));

    const auto& rows = *viewModel->bindings().orders.value();
    // Stops the test here if the count is wrong, because the indexes below would then read past
    // the end.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1]->identity(), "o1_0");
    EXPECT_EQ(rows[3]->identity(), "o1_2");

    const auto& first = row(*viewModel, 1);
    EXPECT_EQ(first.number, "A-17");
    // The order's place in the request, counted from 1, and not the line's place in the order.
    EXPECT_EQ(first.itemNumber, "2");
    ASSERT_TRUE(first.stateOrder);
    EXPECT_EQ(first.stateOrder->kind, Kind::waitingForPayment);
    EXPECT_EQ(first.stateOrder->text, "Ожидает оплаты");
    // Amounts are whole numbers of hundredths: 123456 reads as 1 234.56, with a space between the
    // thousands.
    EXPECT_EQ(first.price, "1 234.56 \u20BD/шт");
    EXPECT_EQ(first.countProducts, "2 шт");
    ASSERT_TRUE(first.shippStatus);
    EXPECT_EQ(first.shippStatus->text, "Отгрузка 05 марта 2021") << "the date stands in for the placeholder";
    EXPECT_TRUE(first.isShowSeparate);
    EXPECT_FALSE(first.modelBottomInfo);

    const auto& middle = row(*viewModel, 2);
    // Number and state belong to the order, so they stand on its first row and aren't repeated on
    // the following ones.
    EXPECT_FALSE(middle.number);
    EXPECT_FALSE(middle.stateOrder);
    EXPECT_EQ(middle.price, "") << "a line without a price shows an empty price";
    EXPECT_FALSE(middle.shippStatus) << "no status, no shipping line";

    const auto& last = row(*viewModel, 3);
    EXPECT_EQ(last.shippStatus->text, "Отгружено 05 марта 2021") << "a title without placeholder gets the date after it";
    // The bottom bar closes the order, so the separator is dropped on the row that carries it.
    EXPECT_FALSE(last.isShowSeparate);
    ASSERT_TRUE(last.modelBottomInfo);
    EXPECT_EQ(last.modelBottomInfo->totalPrice, "2 500 \u20BD");
    EXPECT_EQ(last.modelBottomInfo->additionalInfo, "Оплатить до 05 марта 2021");
    EXPECT_TRUE(last.modelBottomInfo->isShowQuestionButton);
    EXPECT_TRUE(last.modelBottomInfo->isShowPayButton);
}

// The first case meets all three conditions, and each of the others breaks exactly one of them, so
// a failure points to the condition that is no longer checked.
TEST_F(RequestInfoViewModelTest, ThePayButtonNeedsAWaitingOrderATotalAndNoContract) {
    struct Case {
        const char* name;
        OrderStatus status;
        std::optional<std::int64_t> toPay;
        std::optional<std::string> contractId;
        bool payButton;
    };
    const Case cases[] = {
        {"waiting, total, no contract", OrderStatus::waitingForPayment, 5000, std::nullopt, true},
        {"under a contract", OrderStatus::waitingForPayment, 5000, "c1", false},
        {"without a total", OrderStatus::waitingForPayment, std::nullopt, std::nullopt, false},
        {"paid", OrderStatus::payed, 5000, std::nullopt, false},
        {"expired", OrderStatus::expired, 5000, std::nullopt, false},
    };
    // Each case gets a new view model, so nothing from the previous request can carry over into
    // the checks.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = request({order("o1", "A-1", {orderItem("Цемент")}, c.status, c.toPay)});
        model.contractId = c.contractId;
        const auto viewModel = make();
        viewModel->moduleInput().requestModel.accept(model);
        // A single line is both the first and the last row of its order, so it has the bar and no
        // separator.
        const auto& only = row(*viewModel, 0);
        EXPECT_FALSE(only.isShowSeparate);
        ASSERT_TRUE(only.modelBottomInfo);
        EXPECT_EQ(only.modelBottomInfo->isShowPayButton, c.payButton);
        // The question button is expected in every case: neither status, total nor contract takes
        // it away.
        EXPECT_TRUE(only.modelBottomInfo->isShowQuestionButton);
        EXPECT_EQ(only.modelBottomInfo->additionalInfo, "") << "no payment date";
    }
}

TEST_F(RequestInfoViewModelTest, TheSameProductInTwoOrdersGivesTwoRows) {
    const auto viewModel = make();
    viewModel->moduleInput().requestModel.accept(
        request({order("o1", "A-1", {orderItem("Цемент")}), order("o2", "A-2", {orderItem("Цемент")})}));
    const auto& rows = *viewModel->bindings().orders.value();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_NE(rows[0]->identity(), rows[1]->identity());
    EXPECT_EQ(row(*viewModel, 1).itemNumber, "2");
}

// Calls `makeProductItems` directly, with no request fed. The bar depends on the total alone: with
// a total the last row gives up its separator to the bar, and without one there is no bar and even
// the last row keeps its separator.
TEST_F(RequestInfoViewModelTest, ProductRowsCarryTheTotalUnderTheLastOne) {
    struct Case {
        const char* name;
        std::vector<corvel::RequestItemModel> items;
        std::optional<std::int64_t> total;
        std::vector<bool> separators;
        std::optional<std::string> totalText;
    };
    const corvel::RequestItemModel cement{.quantity = *corvel::Decimal::parse("2.5"),
                                          .product = product("p1", "Цемент", 123456)};
    // Sand leaves out the price and the fourth value that cement gets by default, which is why its
    // count reads `1` with no unit after it.
    const corvel::RequestItemModel sand{.quantity = corvel::Decimal(1),
                                        .product = product("p2", "Песок", std::nullopt, std::nullopt)};
    // The total is in hundredths as well, and a whole amount is shown without decimals: 100000
    // reads as 1 000.
    const Case cases[] = {
        {"one product with a total", {cement}, 100000, {false}, "1 000 \u20BD"},
        {"two products without a total", {cement, sand}, std::nullopt, {true, true}, std::nullopt},
        {"two products with a total", {cement, sand}, 100000, {true, false}, "1 000 \u20BD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto rows = make()->makeProductItems(c.items, c.total);
        ASSERT_EQ(rows.size(), c.items.size());
        for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i]->model.model.isShowSeparate, c.separators[i]);
        const auto& bottom = rows.back()->model.model.modelBottomInfo;
        // Comparing optionals checks two things at once: whether the bar is there, and its text if
        // it is.
        EXPECT_EQ(bottom ? std::optional(bottom->totalPrice) : std::nullopt, c.totalText);
        EXPECT_EQ(rows[0]->model.model.countProducts, "2.5 шт");
        EXPECT_EQ(rows[0]->model.model.price, "1 234.56 \u20BD/шт");
        if (rows.size() > 1) {
            // Order rows differ here: there a missing price becomes an empty string, while a
            // product row leaves the field unset.
            EXPECT_EQ(rows[1]->model.model.price, std::nullopt) << "a product without a price has none";
            EXPECT_EQ(rows[1]->model.model.countProducts, "1");
        }
    }
}

// Repeating needs only the completed status. Rating needs that status and no rating yet, so a
// rated request loses one button and keeps the other.
TEST_F(RequestInfoViewModelTest, ButtonsFollowTheStatusAndTheRating) {
    struct Case {
        const char* name;
        std::optional<corvel::RequestStatus> status;
        std::optional<std::int64_t> rating;
        bool repeat;
        bool rate;
    };
    const Case cases[] = {
        {"completed, not rated", corvel::RequestStatus::completed, std::nullopt, true, true},
        {"completed and rated", corvel::RequestStatus::completed, 4, true, false},
        {"processing", corvel::RequestStatus::processing, std::nullopt, false, false},
        {"no status", std::nullopt, std::nullopt, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = request({}, c.status);
        model.rating = c.rating;
        const auto viewModel = make();
        viewModel->moduleInput().requestModel.accept(model);
        EXPECT_EQ(viewModel->bindings().isShowRepeatRequest.value(), c.repeat);
        EXPECT_EQ(viewModel->bindings().isShowBtnRateRequest.value(), c.rate);
        EXPECT_EQ(viewModel->bindings().rating.value(), c.rating);
    }
}

TEST_F(RequestInfoViewModelTest, TitleCountDetailsAndTheHistoryOfTheOrders) {
    auto withHistory = order("o1", "A-1", {orderItem("Цемент")});
    // The second entry has no date and the second order gets no history list here, so one order
    // with one entry should remain of all this.
    withHistory.history = std::vector<corvel::OrderHistoryModel>{{.date = march5, .changes = "Создан"},
                                                                 {.date = std::nullopt, .changes = "Без даты"}};
    withHistory.files = std::vector<corvel::TitledValue>{{.title = "Счёт", .value = "f1"}};
    auto second = order("o2", "A-2", {orderItem("Песок")});
    second.files = std::vector<corvel::TitledValue>{{.title = "Накладная", .value = "f2"}};
    auto model = request({withHistory, second});
    model.number = std::nullopt;
    model.deliveryAddress = "Москва, ул. Строителей, 5";
    const auto viewModel = make();
    std::vector<std::vector<corvel::HistoryOrder>> history;
    viewModel->moduleOutput().history.asObservable()
        .subscribe([&](const std::vector<corvel::HistoryOrder>& sent) { history.push_back(sent); })
        .disposed(bag);
    viewModel->moduleInput().requestModel.accept(model);

    const auto& bindings = viewModel->bindings();
    // With no request number the title ends right after the sign.
    EXPECT_EQ(bindings.title.value(), "Заявка №");
    // A count of 1 picks the first of the three plural forms.
    EXPECT_EQ(bindings.countItems.value(), "1 товар");
    const auto& details = *bindings.details.value();
    ASSERT_EQ(details.size(), 3u) << "date, contract, delivery: no number, no region known";
    // The fixture's table has no text for this key, so the key itself is shown.
    EXPECT_EQ(details[1].value, "products_list_no_contract");
    EXPECT_EQ(details[2].value, "Москва, ул. Строителей, 5");
    // Files of all orders are joined in the orders' sequence. The two fields swap places on the
    // way: the titled value's `value` becomes the file's id and its `title` the name.
    EXPECT_EQ(bindings.files.value(), (std::vector<RequestInfoViewModel::File>{{"f1", "Счёт"}, {"f2", "Накладная"}}));
    EXPECT_TRUE(bindings.isShowCertificate.value());
    EXPECT_TRUE(bindings.isShowButtonHistoryOrder.value());

    viewModel->commands().history.accept(rx::Unit{});
    // Exactly one event after the command shows that feeding the request alone sends no history.
    ASSERT_EQ(history.size(), 1u);
    ASSERT_EQ(history[0].size(), 1u) << "only the order with a history list";
    EXPECT_EQ(history[0][0].numberOrder, "A-1");
    ASSERT_EQ(history[0][0].history.size(), 1u) << "the entry without a date is left out";
    EXPECT_EQ(history[0][0].history[0].value, "Создан");

    // A request without orders keeps what the orders gave.
    auto withoutOrders = model;
    withoutOrders.orders = std::nullopt;
    viewModel->moduleInput().requestModel.accept(withoutOrders);
    EXPECT_EQ(bindings.orders.value()->size(), 2u);
    EXPECT_EQ(bindings.files.value()->size(), 2u);
}

// The list has three rows: 0 and 1 belong to `o1`, and 2 to `o2`. The taps go to the last row of
// each order, where the bar with the buttons stands, and must report the order's id and not the
// row's.
TEST_F(RequestInfoViewModelTest, RowButtonsReportTheirOrder) {
    const auto viewModel = make();
    std::vector<std::string> questions, payments;
    viewModel->moduleOutput().createQuestion.asObservable()
        .subscribe([&](const std::string& id) { questions.push_back(id); })
        .disposed(bag);
    viewModel->moduleOutput().payOrder.asObservable()
        .subscribe([&](const std::string& id) { payments.push_back(id); })
        .disposed(bag);
    viewModel->moduleInput().requestModel.accept(
        request({order("o1", "A-1", {orderItem("Цемент"), orderItem("Песок")}), order("o2", "A-2", {orderItem("Щебень")})}));
    const auto& rows = *viewModel->bindings().orders.value();
    rows[1]->model.output.tapQuestion.accept(rx::Unit{});
    rows[2]->model.output.tapPayment.accept(rx::Unit{});
    EXPECT_EQ(questions, std::vector<std::string>{"o1"});
    EXPECT_EQ(payments, std::vector<std::string>{"o2"});
}

TEST_F(RequestInfoViewModelTest, RepeatingReloadsTheCartThenOpensIt) {
    // The total agrees with the line: 3 pieces at 45000 make 135000.
    corvel::Cart cart{.items = {{.product = product("p1", "Цемент М500", 45000), .quantity = corvel::Decimal(3),
                                 .isAvailable = true, .isAvailableRegion = true}},
                      .suggestions = std::nullopt, .totalPrice = 135000};
    // Answers are tied to an operation here, so their sequence doesn't matter. The repeat call
    // succeeds with an empty JSON value.
    network->answer(Operation::repeatRequest, corvel::Json(nullptr));
    network->answer(Operation::getCart, cart.toJson());
    const auto viewModel = make();
    int opened = 0;
    viewModel->moduleOutput().openCart.asObservable().subscribe([&](const rx::Unit&) { ++opened; }).disposed(bag);
    viewModel->moduleInput().requestModel.accept(request({}, corvel::RequestStatus::completed));
    // Drops the values recorded while the card was set up, so the comparison below sees only the
    // repeat.
    activity.clear();

    viewModel->commands().repeatRequest.accept(rx::Unit{});
    settle();
    // Two pairs, one for the repeat call and one for the cart load that follows it. The indicator
    // goes off between them.
    EXPECT_EQ(activity, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(opened, 1);
    ASSERT_EQ(network->callsOf(Operation::repeatRequest).size(), 1u);
    // The cart is read from the container's service and not from the card, since the reload has to
    // reach whatever else shares that service.
    ASSERT_TRUE(resolve<CartService>()->cartRelay.value());
    EXPECT_EQ(resolve<CartService>()->cartRelay.value()->items.size(), 1u);
}

// The repeat call itself succeeds and only the cart load after it fails. The cart must stay closed
// then, and the activity indicator must still go off.
TEST_F(RequestInfoViewModelTest, ACartThatFailsToLoadShowsTheErrorAndOpensNothing) {
    network->answer(Operation::repeatRequest, corvel::Json(nullptr));
    network->answer(Operation::getCart, halden::NetworkServiceError::message("Корзина недоступна", 503));
    const auto viewModel = make();
    int opened = 0;
    viewModel->moduleOutput().openCart.asObservable().subscribe([&](const rx::Unit&) { ++opened; }).disposed(bag);
    viewModel->moduleInput().requestModel.accept(request({}, corvel::RequestStatus::completed));
    viewModel->commands().repeatRequest.accept(rx::Unit{});
    settle();
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(errors, std::vector<std::string>{"Корзина недоступна"});
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(RequestInfoViewModelTest, AnUpdateReloadsTheRequestAndAFailureKeepsTheCard) {
    auto rated = request({order("o1", "A-1", {orderItem("Цемент")}, OrderStatus::payed)}, corvel::RequestStatus::completed);
    rated.rating = 5;
    // These answers form a queue, used up in the order they were pushed: the first update gets the
    // rated request, the second gets the error. Swapping the two lines would break the test.
    network->answers.push_back(corvel::GetObjectListResponse<RequestModel>{.items = {rated}, .isLastPage = true}.toJson());
    network->answers.push_back(halden::NetworkServiceError::message("Нет связи", 503));
    const auto viewModel = make();
    viewModel->moduleInput().requestModel.accept(request({order("o1", "A-1", {orderItem("Цемент")})}));
    EXPECT_EQ(row(*viewModel, 0).stateOrder->kind, Kind::waitingForPayment);

    viewModel->moduleInput().updateModel.accept(rx::Unit{});
    settle();
    // The row is fetched anew, as the update changed the order's state from waiting to paid.
    EXPECT_EQ(row(*viewModel, 0).stateOrder->kind, Kind::payed);
    EXPECT_EQ(viewModel->bindings().rating.value(), 5);
    EXPECT_FALSE(viewModel->bindings().isShowBtnRateRequest.value());

    viewModel->moduleInput().updateModel.accept(rx::Unit{});
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Нет связи"});
    // The failed update leaves the state from the successful one, and doesn't fall back to the
    // request fed at the start.
    EXPECT_EQ(row(*viewModel, 0).stateOrder->kind, Kind::payed);
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
}

TEST_F(RequestInfoViewModelTest, ADownloadedDocumentGoesToTheShareSheet) {
    auto withFile = order("o1", "A-1", {orderItem("Цемент")});
    withFile.files = std::vector<corvel::TitledValue>{{.title = "Счёт", .value = "f1"}};
    const auto viewModel = make();
    std::vector<kits::URL> opened;
    viewModel->bindings().openDocument.asObservable()
        .subscribe([&](const kits::URL& url) { opened.push_back(url); })
        .disposed(bag);
    viewModel->moduleInput().requestModel.accept(request({withFile}));

    // The id is looked up among the files of the fed request, so an unknown one must not reach the
    // file service at all.
    viewModel->commands().downloadDocument.accept("unknown");
    EXPECT_TRUE(files->calls.empty()) << "an id that is not listed does nothing";

    viewModel->commands().downloadDocument.accept("f1");
    ASSERT_EQ(files->calls.size(), 1u);
    // The caller sends only the id. The title comes from the matching entry in the card's file
    // list.
    EXPECT_EQ(files->calls[0], (std::pair<std::string, std::string>{"f1", "Счёт"}));
    ASSERT_EQ(opened.size(), 1u);
    // The service gives a plain path, and the card turns it into a file URL before passing it on.
    EXPECT_EQ(opened[0].scheme, "file");
    EXPECT_EQ(opened[0].path, "/tmp/docs/invoice.pdf");

    files->answer.fileUrl = std::nullopt;
    viewModel->commands().downloadDocument.accept("f1");
    EXPECT_EQ(opened.size(), 1u) << "a record without a local file opens nothing";

    files->failure = "Файл недоступен";
    viewModel->commands().downloadDocument.accept("f1");
    // A single error in the list also shows that the earlier answer without a file URL reported
    // none.
    EXPECT_EQ(errors, std::vector<std::string>{"Файл недоступен"});
    EXPECT_EQ(activity.back(), false);
}

TEST_F(RequestInfoViewModelTest, ReleasingTheCardTellsTheFlow) {
    auto viewModel = make();
    int released = 0;
    viewModel->moduleOutput().deInit.asObservable().subscribe([&](const rx::Unit&) { ++released; }).disposed(bag);
    // The test holds the only owning pointer it was given, so this should destroy the view model.
    // If one of its own subscriptions kept it alive, the event would not come and the count would
    // stay 0.
    viewModel.reset();
    EXPECT_EQ(released, 1);
}

}  // namespace
