#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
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

class CartServiceTest : public ::testing::Test {
protected:
    // Subscribes as a screen does, noting how the call ended.
    std::shared_ptr<Outcome> listen(const rx::Completable& call) {
        auto outcome = std::make_shared<Outcome>();
        call.subscribe([outcome] { outcome->completed = true; },
                       [outcome](const rx::Error& error) { outcome->error = error.description(); })
            .disposed(bag);
        return outcome;
    }
    std::optional<std::int64_t> shownTotal() const {
        const auto& cart = service->cartRelay.value();
        return cart ? cart->totalPrice : std::nullopt;
    }

    platform::VirtualTime time;
    std::shared_ptr<::testing::StrictMock<MockCartAPIGateway>> api =
        std::make_shared<::testing::StrictMock<MockCartAPIGateway>>();
    std::shared_ptr<CartServiceImpl> service = CartServiceImpl::create({.cartAPI = api});
    rx::DisposeBag bag;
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

TEST_F(CartServiceTest, QuantityZeroOrLessRemovesTheLine) {
    EXPECT_CALL(*api, removeCartItem("p1")).Times(2).WillRepeatedly(Return(cartAnswer(0)));
    listen(service->changeQuantity("p1", corvel::Decimal(0)));
    listen(service->changeQuantity("p1", corvel::Decimal(-1)));
    time.runUntilIdle();
}

// Answers may come in any order: the shared cart keeps the answer to the newest call.
TEST_F(CartServiceTest, TheAnswerToTheNewestCallWins) {
    struct Case {
        const char* name;
        platform::Duration firstAnswerAfter;
        platform::Duration secondAnswerAfter;
    };
    const Case cases[] = {{"answered in order", 100ms, 500ms}, {"answered in reverse order", 500ms, 100ms}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_CALL(*api, addCartItem("a", corvel::Decimal(1))).WillOnce(Return(cartAnswer(1, c.firstAnswerAfter)));
        EXPECT_CALL(*api, addCartItem("b", corvel::Decimal(1))).WillOnce(Return(cartAnswer(2, c.secondAnswerAfter)));

        const auto first = listen(service->addCartItem("a", corvel::Decimal(1)));
        const auto second = listen(service->addCartItem("b", corvel::Decimal(1)));
        time.advance(1s);

        EXPECT_EQ(shownTotal(), 2) << "the cart after both changes";
        EXPECT_TRUE(first->completed);
        EXPECT_TRUE(second->completed);
        ::testing::Mock::VerifyAndClearExpectations(api.get());
    }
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
