#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "App/TestSupport/ServersInArrivalOrder.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/VirtualTime.h"

namespace {

using ::testing::Return;
using namespace std::chrono_literals;
using CartAnswer = std::optional<corvel::Cart>;

corvel::Cart cartOf(std::int64_t total) { return corvel::Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = total}; }

// The answer `after` the call, on the main run loop.
rx::Single<CartAnswer> answer(const std::variant<CartAnswer, rx::Error>& result, platform::Duration after = 0ms) {
    return answerLater<CartAnswer>(result).delay(after);
}
// A cart of that total, answered `after` the call.
rx::Single<CartAnswer> cartAnswer(std::int64_t total, platform::Duration after = 0ms) {
    const std::variant<CartAnswer, rx::Error> cart{std::in_place_index<0>, cartOf(total)};
    return answer(cart, after);
}

// Calls to the cart service on virtual time.
class CartCallsTest : public ::testing::Test {
protected:
    // Subscribes as a screen does, noting how the call ended.
    std::shared_ptr<Outcome> listen(const rx::Completable& call) {
        auto outcome = std::make_shared<Outcome>();
        call.subscribe([outcome] { outcome->completed = true; },
                       [outcome](const rx::Error& error) { outcome->error = error.description(); })
            .disposed(bag);
        return outcome;
    }

    platform::VirtualTime time;
    rx::DisposeBag bag;
};

class CartServiceTest : public CartCallsTest {
protected:
    std::optional<std::int64_t> shownTotal() const {
        const auto& cart = service->cartRelay.value();
        return cart ? cart->totalPrice : std::nullopt;
    }

    std::shared_ptr<::testing::StrictMock<MockCartAPIGateway>> api =
        std::make_shared<::testing::StrictMock<MockCartAPIGateway>>();
    std::shared_ptr<CartServiceImpl> service = CartServiceImpl::create({.cartAPI = api});
};

TEST_F(CartServiceTest, AFetchAnsweredWithoutACartShowsAnEmptyOne) {
    EXPECT_CALL(*api, getCart()).WillOnce(Return(cartAnswer(12'345))).WillOnce(Return(answer(CartAnswer())));

    const auto first = listen(service->getCart());
    EXPECT_FALSE(service->cartRelay.value());
    time.runUntilIdle();
    EXPECT_TRUE(first->completed);
    EXPECT_EQ(shownTotal(), 12'345);

    listen(service->getCart());
    time.runUntilIdle();
    ASSERT_TRUE(service->cartRelay.value());
    EXPECT_TRUE(service->cartRelay.value()->items.empty());
    EXPECT_EQ(shownTotal(), 0);
    EXPECT_FALSE(service->cartRelay.value()->suggestions);
}

// The server answers a change with the whole cart; a change answered without one asks for the cart and ends
// with that answer, so a screen waits for the cart and hears of a failure to get it.
TEST_F(CartServiceTest, AChangeAnsweredWithoutACartEndsWithTheCartAskedForAgain) {
    struct Case {
        const char* name;
        std::variant<CartAnswer, rx::Error> refetch;
        bool completed;
        std::string error;
        std::optional<std::int64_t> total;
    };
    const Case cases[] = {
        {"the cart comes", CartAnswer(cartOf(700)), true, "", 700},
        {"the server holds no cart", CartAnswer(), true, "", 0},
        {"the cart does not come", halden::NetworkServiceError::message("Нет связи", 503), false, "Нет связи", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->cartOrdered(service->session());
        service->cartRelay.accept(cartOf(100));
        EXPECT_CALL(*api, removeCartItem("p1")).WillOnce(Return(answer(CartAnswer())));
        EXPECT_CALL(*api, getCart()).WillOnce(Return(answer(c.refetch, 100ms)));

        const auto removal = listen(service->removeCartItem("p1"));
        time.advance(50ms);
        EXPECT_FALSE(removal->completed) << "the change still waits for the cart";
        EXPECT_EQ(shownTotal(), 100);
        time.advance(100ms);

        EXPECT_EQ(removal->completed, c.completed);
        EXPECT_EQ(removal->error, c.error);
        EXPECT_EQ(shownTotal(), c.total);
        ::testing::Mock::VerifyAndClearExpectations(api.get());
    }
}

TEST_F(CartServiceTest, AFailedChangeLeavesTheSharedCart) {
    service->cartRelay.accept(cartOf(100));
    EXPECT_CALL(*api, addCartItem("p2", corvel::Decimal::parse("1.5").value()))
        .WillOnce(Return(answer(halden::NetworkServiceError::message("Conflict", 409))));

    const auto change = listen(service->changeQuantity("p2", corvel::Decimal::parse("1.5").value()));
    time.runUntilIdle();

    EXPECT_EQ(change->error, "Conflict");
    EXPECT_EQ(shownTotal(), 100);
}

// The change on its way fails: its caller hears of it, and the newest change waiting is sent all the same, since it
// sets the line outright whatever the failed one did on the server.
TEST_F(CartServiceTest, AfterAFailedChangeTheNewestWaitingOneIsSent) {
    service->cartRelay.accept(cartOf(100));
    EXPECT_CALL(*api, addCartItem("p1", corvel::Decimal(3)))
        .WillOnce(Return(answer(halden::NetworkServiceError::message("Conflict", 409))));
    const auto failing = listen(service->addCartItem("p1", corvel::Decimal(3)));
    const auto replaced = listen(service->addCartItem("p1", corvel::Decimal(4)));
    const auto newest = listen(service->addCartItem("p1", corvel::Decimal(5)));
    ::testing::Mock::VerifyAndClearExpectations(api.get());

    EXPECT_CALL(*api, addCartItem("p1", corvel::Decimal(5))).WillOnce(Return(cartAnswer(500, 100ms)));
    time.advance(50ms);
    EXPECT_EQ(failing->error, "Conflict");
    EXPECT_EQ(shownTotal(), 100);
    EXPECT_FALSE(newest->completed);
    time.advance(100ms);

    EXPECT_EQ(shownTotal(), 500);
    EXPECT_TRUE(replaced->completed);
    EXPECT_TRUE(newest->completed);
}

TEST_F(CartServiceTest, QuantityZeroOrLessRemovesTheLine) {
    EXPECT_CALL(*api, removeCartItem("p1")).Times(2).WillRepeatedly(Return(cartAnswer(0)));
    listen(service->changeQuantity("p1", corvel::Decimal(0)));
    time.runUntilIdle();
    listen(service->changeQuantity("p1", corvel::Decimal(-1)));
    time.runUntilIdle();
}

// Answers may come in any order: the shared cart never goes back to the answer to an older call. Answers that came
// back in the other order may miss each other's change, and the cart asked for again after them ends it.
TEST_F(CartServiceTest, TheAnswerToTheNewestCallWins) {
    struct Case {
        const char* name;
        platform::Duration firstAnswerAfter;
        platform::Duration secondAnswerAfter;
        // The total of the cart asked for again, if it is.
        std::optional<std::int64_t> fetched;
        std::int64_t total;
    };
    const Case cases[] = {{"answered in order", 100ms, 500ms, std::nullopt, 2},
                          {"answered in reverse order", 500ms, 100ms, 3, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_CALL(*api, addCartItem("a", corvel::Decimal(1))).WillOnce(Return(cartAnswer(1, c.firstAnswerAfter)));
        EXPECT_CALL(*api, addCartItem("b", corvel::Decimal(1))).WillOnce(Return(cartAnswer(2, c.secondAnswerAfter)));
        if (c.fetched) EXPECT_CALL(*api, getCart()).WillOnce(Return(cartAnswer(*c.fetched, 100ms)));

        const auto first = listen(service->addCartItem("a", corvel::Decimal(1)));
        const auto second = listen(service->addCartItem("b", corvel::Decimal(1)));
        time.advance(550ms);
        EXPECT_EQ(shownTotal(), 2) << "the cart after both changes";
        time.advance(1s);

        EXPECT_EQ(shownTotal(), c.total);
        EXPECT_TRUE(first->completed);
        EXPECT_TRUE(second->completed);
        ::testing::Mock::VerifyAndClearExpectations(api.get());
    }
}

// After answers out of the order sent, the last change on its way is answered without a cart: the one cart asked
// for then ends both it and the change whose answer came late.
TEST_F(CartServiceTest, AChangeAnsweredWithoutACartAfterAnswersOutOfOrderSharesTheCartAskedFor) {
    EXPECT_CALL(*api, addCartItem("a", corvel::Decimal(1))).WillOnce(Return(cartAnswer(1, 500ms)));
    EXPECT_CALL(*api, addCartItem("b", corvel::Decimal(1))).WillOnce(Return(cartAnswer(2, 100ms)));
    EXPECT_CALL(*api, addCartItem("c", corvel::Decimal(1))).WillOnce(Return(answer(CartAnswer(), 800ms)));
    EXPECT_CALL(*api, getCart()).WillOnce(Return(cartAnswer(3, 100ms)));

    const auto late = listen(service->addCartItem("a", corvel::Decimal(1)));
    listen(service->addCartItem("b", corvel::Decimal(1)));
    const auto withoutCart = listen(service->addCartItem("c", corvel::Decimal(1)));
    time.advance(2s);

    EXPECT_EQ(shownTotal(), 3);
    EXPECT_TRUE(late->completed);
    EXPECT_TRUE(withoutCart->completed);
}

// A fetch sent while a change is on its way (a pull to refresh, a retry) may have been served before the change:
// whichever is answered last, the cart ends with the change; a fetch sent after the change has ended wins.
TEST_F(CartServiceTest, AFetchDoesNotOutrankAChangeOnItsWayWhenItWasSent) {
    struct Case {
        const char* name;
        platform::Duration changeAnsweredAfter;
        platform::Duration fetchSentAfter;
        platform::Duration fetchAnsweredAfter;
        std::int64_t fetchedTotal;
        std::int64_t total;
    };
    // The server's cart before the change has the total 100, after it 200.
    const Case cases[] = {
        {"the fetch is answered first", 500ms, 50ms, 100ms, 100, 200},
        {"the change is answered first", 100ms, 50ms, 500ms, 100, 200},
        {"the fetch is sent after the change has ended", 100ms, 200ms, 100ms, 300, 300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        service->cartOrdered(service->session());
        service->cartRelay.accept(cartOf(100));
        EXPECT_CALL(*api, addCartItem("a", corvel::Decimal(2))).WillOnce(Return(cartAnswer(200, c.changeAnsweredAfter)));
        EXPECT_CALL(*api, getCart()).WillOnce(Return(cartAnswer(c.fetchedTotal, c.fetchAnsweredAfter)));

        const auto change = listen(service->addCartItem("a", corvel::Decimal(2)));
        time.advance(c.fetchSentAfter);
        const auto fetch = listen(service->getCart());
        time.advance(1s);

        EXPECT_EQ(shownTotal(), c.total);
        EXPECT_TRUE(change->completed);
        EXPECT_TRUE(fetch->completed);
        ::testing::Mock::VerifyAndClearExpectations(api.get());
    }
}

// A product's changes against a server that applies requests in the order they arrive, over a network on which a
// request sent later may arrive first.
class CartChangesInTurnTest : public CartCallsTest {
protected:
    // The quantity of `productId` in the shared cart; none without the line.
    std::optional<std::string> shownQuantity(const std::string& productId) const {
        const auto& cart = service->cartRelay.value();
        if (!cart) return std::nullopt;
        for (const auto& item : cart->items)
            if (item.product.id == productId) return item.quantity.toString();
        return std::nullopt;
    }
    std::optional<std::string> serverQuantity(const std::string& productId) const {
        const auto line = server->lines.find(productId);
        return line == server->lines.end() ? std::nullopt : std::optional(line->second.toString());
    }

    std::shared_ptr<CartServerInArrivalOrder> server = std::make_shared<CartServerInArrivalOrder>();
    // The background tasks the service holds now.
    std::shared_ptr<int> tasksHeld = std::make_shared<int>(0);
    std::shared_ptr<CartServiceImpl> service =
        CartServiceImpl::create({.cartAPI = server, .beginBackgroundTask = [held = tasksHeld] {
                                     ++*held;
                                     return std::shared_ptr<void>(nullptr, [held](void*) { --*held; });
                                 }});
};

// The first change is slow to reach the server and the second would overtake it: the second waits for the first's
// answer, so the server applies them in the order asked, and the shared cart ends with the server's line.
TEST_F(CartChangesInTurnTest, TwoChangesOfOneLineReachTheServerInTheOrderAsked) {
    struct Case {
        const char* name;
        // Above 0 a quantity, else a removal.
        int first;
        int second;
        std::optional<std::string> last;
    };
    const Case cases[] = {
        {"two quantities", 3, 4, "4"},
        {"a quantity, then the removal", 3, 0, std::nullopt},
        {"the removal, then a quantity", 0, 2, "2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->lines = {{"p1", corvel::Decimal(1)}};
        server->trips = {{.there = 300ms, .back = 10ms}, {.there = 10ms, .back = 10ms}};
        const auto first = listen(service->changeQuantity("p1", corvel::Decimal(c.first)));
        time.advance(50ms);
        const auto second = listen(service->changeQuantity("p1", corvel::Decimal(c.second)));
        time.advance(1s);

        EXPECT_EQ(serverQuantity("p1"), c.last);
        EXPECT_EQ(shownQuantity("p1"), c.last);
        EXPECT_TRUE(first->completed);
        EXPECT_TRUE(second->completed);
    }
}

// Taps 3, 4, 5 while the answer to 2 is slow: 5 goes next, and whoever asked for 4 hears how 5 ended.
TEST_F(CartChangesInTurnTest, ChangesAskedForDuringASlowAnswerSendOnlyTheNewest) {
    server->trips = {{.there = 10ms, .back = 500ms}, {.there = 10ms, .back = 10ms}};
    listen(service->addCartItem("p1", corvel::Decimal(2)));
    std::vector<std::shared_ptr<Outcome>> waiting;
    for (const int quantity : {3, 4, 5}) {
        time.advance(100ms);
        waiting.push_back(listen(service->addCartItem("p1", corvel::Decimal(quantity))));
    }
    EXPECT_EQ(server->sent, std::vector<std::string>{"p1 2"});

    time.advance(215ms);
    EXPECT_EQ(server->sent, (std::vector<std::string>{"p1 2", "p1 5"})) << "sent once the answer to 2 has come";
    EXPECT_EQ(shownQuantity("p1"), "2");
    EXPECT_FALSE(waiting.front()->completed) << "the newest change is still on its way";

    time.advance(1s);
    EXPECT_EQ(server->sent, (std::vector<std::string>{"p1 2", "p1 5"}));
    EXPECT_EQ(serverQuantity("p1"), "5");
    EXPECT_EQ(shownQuantity("p1"), "5");
    for (const auto& outcome : waiting) EXPECT_TRUE(outcome->completed);
}

// A change that waits and asks for the state the change on its way sets is not sent once that one has succeeded:
// the server holds that state already, and a line removed twice is refused. It ends as that one ended. When the
// change on its way fails, the server may not hold its state, and the waiting change is sent.
TEST_F(CartChangesInTurnTest, AWaitingChangeAskingForWhatTheChangeOnItsWaySetsEndsWithIt) {
    struct Case {
        const char* name;
        // Above 0 a quantity, else a removal: the first goes at once, the others wait behind it.
        std::vector<int> asked;
        bool firstAnswerLost;
        std::vector<std::string> sent;
        std::optional<std::string> last;
        std::string firstError;
    };
    const Case cases[] = {
        {"remove, +, -", {0, 1, 0}, false, {"p1 remove"}, std::nullopt, ""},
        {"2, 3, 2", {2, 3, 2}, false, {"p1 2"}, "2", ""},
        {"2, 3, 2 with the answer to 2 lost", {2, 3, 2}, true, {"p1 2", "p1 2"}, "2", "No internet connection"},
        {"remove, +", {0, 1}, false, {"p1 remove", "p1 1"}, "1", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->lines = {{"p1", corvel::Decimal(1)}};
        server->sent.clear();
        server->trips = {{.there = 100ms, .back = 100ms, .answerLost = c.firstAnswerLost}};
        std::vector<std::shared_ptr<Outcome>> outcomes;
        for (const int quantity : c.asked) {
            outcomes.push_back(listen(service->changeQuantity("p1", corvel::Decimal(quantity))));
            time.advance(20ms);
        }
        time.advance(1s);

        EXPECT_EQ(server->sent, c.sent);
        EXPECT_EQ(serverQuantity("p1"), c.last);
        if (!c.firstAnswerLost) EXPECT_EQ(shownQuantity("p1"), c.last);
        EXPECT_EQ(outcomes.front()->error, c.firstError);
        for (std::size_t i = 1; i < outcomes.size(); ++i) {
            EXPECT_TRUE(outcomes[i]->completed) << "change " << i;
            EXPECT_EQ(outcomes[i]->error, "") << "change " << i;
        }
    }
}

// Changes of different products go together, and the server may apply them in another order than they were sent,
// so that the answer to the newest sent lacks an older one's change. Once answers come back out of the order they
// were sent in, the cart is asked for again after the last change on its way has ended, and a change whose answer
// came late ends with that cart.
TEST_F(CartChangesInTurnTest, AnswersOutOfTheOrderSentEndWithTheServersCart) {
    struct Change {
        std::string productId;
        // Above 0 a quantity, else a removal.
        int quantity;
        Trip trip;
    };
    struct Case {
        const char* name;
        std::vector<Change> changes;
        int fetches;
        // The changes that fail: a removal of a line the server does not hold.
        std::set<std::string> failing;
    };
    const Case cases[] = {
        {"answered in the order sent", {{"p1", 2, {10ms, 10ms}}, {"p2", 3, {10ms, 50ms}}}, 0, {}},
        {"applied and answered in the other order", {{"p1", 2, {300ms, 10ms}}, {"p2", 3, {10ms, 10ms}}}, 1, {}},
        {"a newer change still on its way",
         {{"p1", 2, {300ms, 10ms}}, {"p2", 3, {10ms, 10ms}}, {"p3", 4, {10ms, 800ms}}}, 1, {}},
        {"the last change on its way fails",
         {{"p1", 2, {300ms, 10ms}}, {"p2", 3, {10ms, 10ms}}, {"p4", 0, {10ms, 800ms}}}, 1, {"p4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->lines = {{"p1", corvel::Decimal(1)}, {"p2", corvel::Decimal(1)}};
        server->fetches = 0;
        server->trips.clear();
        for (const auto& change : c.changes) server->trips.push_back(change.trip);
        // What the shared cart shows of each product when its change ends.
        std::map<std::string, std::optional<std::string>> shownAtTheEnd;
        std::map<std::string, std::shared_ptr<Outcome>> outcomes;
        rx::DisposeBag ends;
        for (const auto& change : c.changes) {
            const auto call = service->changeQuantity(change.productId, corvel::Decimal(change.quantity));
            call.subscribe([this, &shownAtTheEnd, id = change.productId] { shownAtTheEnd[id] = shownQuantity(id); },
                           [](const rx::Error&) {})
                .disposed(ends);
            outcomes[change.productId] = listen(call);
        }
        time.advance(2s);

        EXPECT_EQ(server->fetches, c.fetches);
        for (const auto& change : c.changes) {
            SCOPED_TRACE(change.productId);
            EXPECT_EQ(shownQuantity(change.productId), serverQuantity(change.productId));
            const bool fails = c.failing.contains(change.productId);
            EXPECT_EQ(outcomes[change.productId]->completed, !fails);
            if (!fails) EXPECT_EQ(shownAtTheEnd[change.productId], serverQuantity(change.productId));
        }
    }
}

// A change whose answer came late waits for the cart asked for after the changes on their way; a logout or an
// order makes that cart known or gone before they end: it is not asked for, and the change ends at once.
TEST_F(CartChangesInTurnTest, AChangeWaitingForTheCartAskedForAgainEndsAtALogoutOrAnOrder) {
    struct Case {
        const char* name;
        void (*event)(CartServiceImpl&);
    };
    const Case cases[] = {
        {"logout", [](CartServiceImpl& cart) { cart.endSession(); }},
        {"the cart became a request", [](CartServiceImpl& cart) { cart.cartOrdered(cart.session()); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->fetches = 0;
        server->trips = {{.there = 300ms, .back = 10ms}, {.there = 10ms, .back = 10ms}, {.there = 10ms, .back = 800ms}};
        const auto late = listen(service->addCartItem("p1", corvel::Decimal(2)));
        listen(service->addCartItem("p2", corvel::Decimal(3)));
        listen(service->addCartItem("p3", corvel::Decimal(4)));
        time.advance(400ms);
        ASSERT_FALSE(late->completed) << "waits for the cart asked for after the change of p3";

        c.event(*service);
        EXPECT_TRUE(late->completed);
        time.advance(1s);

        EXPECT_EQ(server->fetches, 0);
        EXPECT_EQ(*tasksHeld, 0);
    }
}

TEST_F(CartChangesInTurnTest, ChangesOfDifferentProductsGoTogether) {
    server->lines = {{"p2", corvel::Decimal(1)}};
    server->trips = {{.there = 300ms, .back = 300ms}, {.there = 300ms, .back = 300ms}};
    const auto first = listen(service->addCartItem("p1", corvel::Decimal(2)));
    const auto second = listen(service->removeCartItem("p2"));
    EXPECT_EQ(server->sent, (std::vector<std::string>{"p1 2", "p2 remove"}));
    time.advance(1s);
    EXPECT_TRUE(first->completed);
    EXPECT_TRUE(second->completed);
}

// A change still waiting when the session ends or the cart becomes a request was meant for a cart that is gone.
TEST_F(CartChangesInTurnTest, AChangeStillWaitingAtALogoutOrAnOrderIsNeverSent) {
    struct Case {
        const char* name;
        void (*event)(CartServiceImpl&);
    };
    const Case cases[] = {
        {"logout", [](CartServiceImpl& cart) { cart.endSession(); }},
        {"the cart became a request", [](CartServiceImpl& cart) { cart.cartOrdered(cart.session()); }}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server->sent.clear();
        server->trips = {{.there = 10ms, .back = 100ms}};
        const auto onItsWay = listen(service->addCartItem("p1", corvel::Decimal(2)));
        const auto waiting = listen(service->addCartItem("p1", corvel::Decimal(3)));

        c.event(*service);
        EXPECT_TRUE(waiting->completed);
        time.advance(1s);

        EXPECT_EQ(server->sent, std::vector<std::string>{"p1 2"});
        EXPECT_TRUE(onItsWay->completed);
    }
}

// The app's end waits for the background tasks: one for each product while a change of it is on its way or waits,
// none for a fetch.
TEST_F(CartChangesInTurnTest, AProductHoldsABackgroundTaskWhileItsChangesAreOnTheirWay) {
    server->trips = {{.there = 50ms, .back = 50ms},
                     {.there = 50ms, .back = 50ms},
                     {.there = 500ms, .back = 500ms},
                     {.there = 150ms, .back = 150ms}};
    listen(service->addCartItem("p1", corvel::Decimal(2)));
    listen(service->addCartItem("p2", corvel::Decimal(1)));
    listen(service->getCart());
    listen(service->addCartItem("p1", corvel::Decimal(3)));
    EXPECT_EQ(*tasksHeld, 2);

    time.advance(200ms);
    EXPECT_EQ(*tasksHeld, 1) << "p1's second change is on its way, p2's has ended";
    time.advance(250ms);
    EXPECT_EQ(*tasksHeld, 0) << "while the fetch still runs";
}

TEST_F(CartServiceTest, ACallRunsToItsEndWhenNobodyListensAnyMore) {
    EXPECT_CALL(*api, addCartItem("a", corvel::Decimal(3))).WillOnce(Return(cartAnswer(300, 500ms)));
    {
        rx::DisposeBag screen;
        service->addCartItem("a", corvel::Decimal(3)).subscribe([] {}).disposed(screen);
    }
    time.advance(1s);

    EXPECT_EQ(shownTotal(), 300);
}

TEST_F(CartServiceTest, AListenerAfterTheEndHearsHowTheCallEnded) {
    EXPECT_CALL(*api, getCart()).WillOnce(Return(cartAnswer(5)));
    const auto call = service->getCart();
    time.runUntilIdle();

    EXPECT_TRUE(listen(call)->completed);
}

TEST_F(CartServiceTest, AnswersToCallsBeforeALogoutOrAnOrderNoLongerReachTheCart) {
    struct Case {
        const char* name;
        void (*event)(CartServiceImpl&);
        std::optional<std::int64_t> total;
    };
    const Case cases[] = {{"logout", [](CartServiceImpl& cart) { cart.endSession(); }, std::nullopt},
                          {"the cart became a request", [](CartServiceImpl& cart) { cart.cartOrdered(cart.session()); }, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_CALL(*api, addCartItem("a", corvel::Decimal(1))).WillOnce(Return(cartAnswer(100, 100ms)));
        const auto change = listen(service->addCartItem("a", corvel::Decimal(1)));

        c.event(*service);
        time.advance(1s);

        EXPECT_EQ(shownTotal(), c.total);
        EXPECT_TRUE(change->completed);
        ::testing::Mock::VerifyAndClearExpectations(api.get());
    }
}

}  // namespace
