/*
 * Runs the pre-order view model against the services of the test container and a scripted network.
 * The fixture opens the module the way the app does, through its configurator, and records
 * outputs, messages and errors as strings in one list, so a test can compare their order with a
 * single expectation. Answers arrive only when the test clock is advanced, which lets a test press
 * twice or drop the screen while a creation is still running. The cases cover what enables the
 * button, what the request body holds, and what happens to the shared cart after success, failure
 * and a 409.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/Preorder/PreorderDeliveryTypeConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Cart/tests/CartTestCase.h"
#include "Halden/NetworkServiceError.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Cart;
using halden::Operation;
using namespace cart_testing;
using Menu = PreorderDeliveryTypeViewModel::SegmentMenu;

// Its id "c1" is the contractId expected in the request bodies below.
const corvel::Contract preorderContract{.id = "c1", .title = "Поставка", .number = "12-34"};
// Only the id, title and coordinates are given here; the address and working hours that the card
// test expects come from the helper.
const corvel::Office warehouse = office("o1", "Склад на Складской", 55.7, 37.6);

// The answer is built from the model's own toJson, so the test data keeps to the field names the
// model uses.
corvel::Json createdRequest(std::optional<std::string> title) {
    corvel::RequestModel request;
    request.id = "req-1";
    request.title = std::move(title);
    request.regionId = "r1";
    return request.toJson();
}

class PreorderDeliveryTypeViewModelTest : public CartTestCase {
protected:
    PreorderDeliveryTypeViewModelTest() {
        // Two units at 45000 make the total of 90000. The cart starts filled so that emptying it
        // can be told from leaving it alone.
        cartService->cartRelay.accept(Cart{.items = {line(product("p1", "Цемент", 45000), "2")}, .totalPrice = 90000});
    }

    // Configures a new module and subscribes to it before any command is sent, since publish
    // relays do not replay what was missed.
    std::shared_ptr<PreorderDeliveryTypeViewModel> open() {
        auto viewModel = PreorderDeliveryTypeConfigurator::configure().module;
        // The concrete type gives access to the bindings and the module output through one
        // pointer.
        auto typed = std::dynamic_pointer_cast<PreorderDeliveryTypeViewModel>(viewModel);
        const auto& out = typed->moduleOutput();
        out.finish.asObservable().subscribe([this](rx::Unit) { events.push_back("finish"); }).disposed(bag);
        out.openCatalog.asObservable().subscribe([this](rx::Unit) { events.push_back("catalog"); }).disposed(bag);
        out.openOrderList.asObservable().subscribe([this](rx::Unit) { events.push_back("requests"); }).disposed(bag);
        out.addressMap.asObservable().subscribe([this](rx::Unit) { events.push_back("map"); }).disposed(bag);
        const auto& in = typed->bindings();
        in.orderInfo.asObservable()
            .subscribe([this](const PreorderDeliveryTypeViewModel::OrderInfo& info) {
                events.push_back("message " + info.title + " / " + info.description);
            })
            .disposed(bag);
        in.error.asObservable().subscribe([this](const rx::Error&) { events.push_back("error"); }).disposed(bag);
        // Kept apart from events, so a test can check the busy flag's sequence without fixing its
        // place among the other events.
        in.networkActivity.asObservable().subscribe([this](bool busy) { activity.push_back(busy); }).disposed(bag);
        // Belongs to the shared service, not to the screen, so it still reports after the view
        // model is gone. Each open() adds another listener for the life of the fixture, so a test
        // that counts "created" should open one screen.
        requestService->requestCreatedRelay.asObservable()
            .subscribe([this](rx::Unit) { events.push_back("created"); })
            .disposed(bag);
        return typed;
    }
    // The bodies of the creations sent so far.
    std::vector<corvel::Json> sentBodies() const {
        std::vector<corvel::Json> bodies;
        // A call without a body is kept as a JSON null, so the number of bodies equals the number
        // of calls.
        for (const auto& call : network->callsOf(Operation::createRequest)) bodies.push_back(call.body.value_or(nullptr));
        return bodies;
    }
    // Moves the clock by one network delay. A call that is itself started by an answer needs a
    // second advance.
    void answerAll() { driver.advance(network->delay); }

    // The tests rely on these being the same instances the opened screen works with: they change
    // the contract and the cart here and read the results back.
    std::shared_ptr<AccountService> account = resolve<AccountService>();
    std::shared_ptr<CartService> cartService = resolve<CartService>();
    std::shared_ptr<RequestService> requestService = resolve<RequestService>();
    std::vector<std::string> events;
    std::vector<bool> activity;
    // Declared last and therefore destroyed first, which ends the subscriptions before the vectors
    // they write to are gone.
    rx::DisposeBag bag;
};

TEST_F(PreorderDeliveryTypeViewModelTest, WhenCreateIsEnabledAndWhatTheRequestCarries) {
    struct Step {
        // text is the tab index for tab and the typed text for address and comment; office ignores
        // it and uses the warehouse.
        enum Kind { tab, address, comment, office } kind;
        std::string text;
    };
    struct Case {
        const char* name;
        bool contractStored;
        std::vector<Step> steps;
        bool enabled;
        std::optional<corvel::Json> body;  // none: nothing is sent on a press
    };
    // In every case the button and the press agree: enabled goes with a body, disabled with none.
    const Case cases[] = {
        {"pickup before an office is chosen", true, {}, false, std::nullopt},
        {"pickup at the chosen office under the stored contract",
         true,
         {{Step::office, ""}},
         true,
         corvel::Json{{"officeId", "o1"}, {"contractId", "c1"}}},
        {"pickup without a stored contract", false, {{Step::office, ""}}, true, corvel::Json{{"officeId", "o1"}}},
        {"delivery with no address", true, {{Step::tab, "1"}}, false, std::nullopt},
        {"delivery, one character", true, {{Step::tab, "1"}, {Step::address, "А"}}, true,
         corvel::Json{{"contractId", "c1"}, {"deliveryAddress", "А"}}},
        {"delivery, the address erased again", true, {{Step::tab, "1"}, {Step::address, "А"}, {Step::address, ""}},
         false, std::nullopt},
        {"delivery, spaces only", true, {{Step::tab, "1"}, {Step::address, "   "}}, false, std::nullopt},
        {"delivery, the address sent as typed with the comment",
         true,
         {{Step::tab, "1"}, {Step::address, "  ул. Ленина, 1 "}, {Step::comment, "После 14:00"}},
         true,
         corvel::Json{{"contractId", "c1"}, {"deliveryAddress", "  ул. Ленина, 1 "}, {"deliveryComment", "После 14:00"}}},
        {"a comment erased is sent empty",
         true,
         {{Step::tab, "1"}, {Step::comment, "x"}, {Step::comment, ""}, {Step::address, "ул. Мира, 5"}},
         true,
         corvel::Json{{"contractId", "c1"}, {"deliveryAddress", "ул. Мира, 5"}, {"deliveryComment", ""}}},
        {"back to pickup keeps the address out of the request",
         true,
         {{Step::tab, "1"}, {Step::address, "ул. Мира, 5"}, {Step::office, ""}, {Step::tab, "0"}},
         true,
         corvel::Json{{"officeId", "o1"}, {"contractId", "c1"}}},
    };
    network->answer(Operation::createRequest, createdRequest("Заявка №1"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The network is shared by all cases, and the size check below must count only this case's
        // calls.
        network->calls.clear();
        // Set before the press, because the view model reads the stored contract when it builds
        // the request.
        account->selectContract(c.contractStored ? std::optional(preorderContract) : std::nullopt);
        const auto viewModel = open();
        viewModel->commands().selectedSegment.accept(0);
        for (const auto& step : c.steps) {
            switch (step.kind) {
                case Step::tab: viewModel->commands().selectedSegment.accept(std::stoi(step.text)); break;
                case Step::address: viewModel->commands().changeAddress.accept(step.text); break;
                case Step::comment: viewModel->commands().changeComment.accept(step.text); break;
                // Delivers the office through the module input, the path by which the view model
                // learns of a choice.
                case Step::office: viewModel->moduleInput().office.accept(warehouse); break;
            }
        }
        EXPECT_EQ(viewModel->bindings().isEnabledRequestOrder.value(), c.enabled);
        // Goes straight to the command, past the button, so the disabled cases also test the view
        // model's own check.
        viewModel->commands().requestOrder.accept(rx::Unit{});
        // The clock is not advanced in this test: the body is recorded when the call is made, and
        // no answer is needed to compare it.
        const auto bodies = sentBodies();
        if (c.body) {
            // ASSERT rather than EXPECT, because the next line reads the first element. A failure
            // here ends the whole test, including the remaining cases.
            ASSERT_EQ(bodies.size(), 1u);
            EXPECT_EQ(bodies[0], *c.body);
        } else {
            EXPECT_TRUE(bodies.empty());
        }
    }
}

TEST_F(PreorderDeliveryTypeViewModelTest, AnOfficeFillsTheCardAndADoubleTapCreatesOneRequest) {
    const auto viewModel = open();
    viewModel->commands().selectedSegment.accept(0);
    viewModel->moduleInput().office.accept(warehouse);
    EXPECT_EQ(viewModel->bindings().addressMap.value(),
              (AddressCardView::Model{.title = "Склад на Складской",
                                      .descriptionText = "ул. Складская, 12",
                                      .additionalInfo = "Пн–Пт 8:00–19:00"}));
    network->answer(Operation::createRequest, createdRequest("Заявка З-20001"));
    viewModel->commands().requestOrder.accept(rx::Unit{});
    // Pressed while the first creation is still waiting for its answer, so creating_ turns it
    // away.
    viewModel->commands().requestOrder.accept(rx::Unit{});
    answerAll();
    // Pressed after the success, when creating_ is still true; the office is still chosen, so only
    // that flag stops a second request.
    viewModel->commands().requestOrder.accept(rx::Unit{});
    answerAll();
    EXPECT_EQ(sentBodies().size(), 1u);
    EXPECT_EQ(events, (std::vector<std::string>{"created", "message Заявка З-20001 / Заявка создана. Менеджер свяжется с вами"}))
        << "the request list hears of the request before the message shows";
    // A single pair shows that the ignored presses did not touch the busy state either.
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
    const auto cart = cartService->cartRelay.value();
    ASSERT_TRUE(cart);
    EXPECT_TRUE(cart->items.empty());
    EXPECT_EQ(cart->totalPrice, 0);
    EXPECT_TRUE(network->callsOf(Operation::getCart).empty()) << "the cart is emptied without asking the server";
}

// The screen is left while the request is being created: the request service carries the creation to its end, so
// the shared cart is emptied and the request list hears of the new request, where the customer finds it.
TEST_F(PreorderDeliveryTypeViewModelTest, LeavingTheScreenWhileItSendsStillEmptiesTheCartAndRefreshesTheRequests) {
    network->answer(Operation::createRequest, createdRequest("Заявка З-20002"));
    auto viewModel = open();
    // No tab is selected here; the initial 0 of selectSegment already makes this a pickup.
    viewModel->moduleInput().office.accept(warehouse);
    viewModel->commands().requestOrder.accept(rx::Unit{});
    // Watches the view model without owning it, to prove that neither the running creation nor a
    // subscription keeps it alive.
    const std::weak_ptr<PreorderDeliveryTypeViewModel> weakViewModel = viewModel;
    viewModel.reset();
    ASSERT_TRUE(weakViewModel.expired()) << "the screen is gone before the answer";

    answerAll();
    EXPECT_EQ(sentBodies().size(), 1u);
    // There is no "message" entry: the callback finds the view model gone, while the service's own
    // relay still fires.
    EXPECT_EQ(events, std::vector<std::string>{"created"});
    const auto cart = cartService->cartRelay.value();
    ASSERT_TRUE(cart);
    EXPECT_TRUE(cart->items.empty());
    EXPECT_EQ(cart->totalPrice, 0);
}

TEST_F(PreorderDeliveryTypeViewModelTest, TheFollowUpsOfTheMessageComeInTheirOrder) {
    const auto viewModel = open();
    // Sent without a creation before them, since the follow-ups do not depend on one. The list
    // expected below is "requests", "finish" for the first command and "finish", "catalog" for the
    // second.
    viewModel->commands().openOrderList.accept(rx::Unit{});
    viewModel->commands().openCatalog.accept(rx::Unit{});
    EXPECT_EQ(events, (std::vector<std::string>{"requests", "finish", "finish", "catalog"}));
    viewModel->commands().addressOnMap.accept(rx::Unit{});
    EXPECT_EQ(events.back(), "map");
}

TEST_F(PreorderDeliveryTypeViewModelTest, AFailureKeepsTheCartAnd409EndsThePreorderWithTheServersCart) {
    // Three units at 20000 make 60000. The product differs from the local p1, so a reloaded cart
    // can be told from a kept one.
    const Cart onServer{.items = {line(product("p2", "Песок", 20000), "3")}, .totalPrice = 60000};
    struct Case {
        const char* name;
        halden::NetworkServiceError error;
        std::vector<std::string> events;
        std::vector<bool> activity;
        std::size_t linesAfter;  // of the product p1 cart: 1 kept, or the server's cart
        // The id that tells the carts apart, because both hold exactly one line.
        std::string lineAfter;
    };
    // The plain failures end with the busy flag off. The 409 case switches it on again and adds
    // "finish" after "error".
    const Case cases[] = {
        {"a server error", halden::NetworkServiceError::message("Сервер недоступен", 500), {"error"}, {true, false}, 1, "p1"},
        {"another kind of error", halden::NetworkServiceError::noInternetConnection(), {"error"}, {true, false}, 1, "p1"},
        {"409", halden::NetworkServiceError::message("Товар «Цемент» сейчас нельзя заказать", 409),
         {"error", "finish"}, {true, false, true}, 1, "p2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        events.clear();
        activity.clear();
        network->calls.clear();
        // Put back for each case, so that no case depends on the cart left by the one before.
        cartService->cartRelay.accept(Cart{.items = {line(product("p1", "Цемент", 45000), "2")}, .totalPrice = 90000});
        network->answer(Operation::createRequest, c.error);
        // Prepared for every case, not just for 409: a needless reload after a plain failure would
        // bring in p2 and fail the check on the line's id.
        network->answer(Operation::getCart, onServer.toJson());
        const auto viewModel = open();
        viewModel->commands().selectedSegment.accept(1);
        viewModel->commands().changeAddress.accept("ул. Мира, 5");
        viewModel->commands().requestOrder.accept(rx::Unit{});
        // The first advance delivers the answer to the creation. With 409 that answer starts the
        // cart call, whose own answer comes with the second advance.
        answerAll();
        answerAll();
        EXPECT_EQ(events, c.events);
        EXPECT_EQ(activity, c.activity);
        ASSERT_EQ(cartService->cartRelay.value()->items.size(), c.linesAfter);
        EXPECT_EQ(cartService->cartRelay.value()->items[0].product.id, c.lineAfter);
        EXPECT_EQ(viewModel->bindings().address.value(), "ул. Мира, 5") << "the typed texts stay";
        viewModel->commands().requestOrder.accept(rx::Unit{});
        // One event means "error" alone, after which the press sends a second request. Two events
        // mean "error" and "finish", after which creating_ blocks the press and the count stays at
        // 1.
        EXPECT_EQ(sentBodies().size(), c.events.size() == 1 ? 2u : 1u) << "another attempt only after a plain failure";
    }
}

TEST_F(PreorderDeliveryTypeViewModelTest, ATabIndexWithoutACaseIsDropped) {
    EXPECT_EQ(PreorderDeliveryTypeViewModel::segmentMenu(0), Menu::pickup);
    EXPECT_EQ(PreorderDeliveryTypeViewModel::segmentMenu(1), Menu::toAddress);
    // -1 has a case of its own, unlike 7, which yields no value at all.
    EXPECT_EQ(PreorderDeliveryTypeViewModel::segmentMenu(-1), Menu::unknown);
    EXPECT_EQ(PreorderDeliveryTypeViewModel::segmentMenu(7), std::nullopt);
    const auto viewModel = open();
    // The index still reaches selectSegment, where a position without a rule leaves the button
    // disabled.
    viewModel->commands().selectedSegment.accept(7);
    EXPECT_FALSE(viewModel->bindings().isEnabledRequestOrder.value());
}

}  // namespace
