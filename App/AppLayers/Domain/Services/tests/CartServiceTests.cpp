#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/VirtualTime.h"

namespace {

using ::testing::Return;
using CartAnswer = std::optional<corvel::Cart>;

TEST(CartService, EveryAnswerBecomesTheSharedCartAndNoneAnEmptyOne) {
    platform::VirtualTime time;
    auto api = std::make_shared<::testing::StrictMock<MockCartAPIGateway>>();
    const auto service = CartServiceImpl::create({.cartAPI = api});
    rx::DisposeBag bag;

    const corvel::Cart cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 12'345};
    EXPECT_CALL(*api, getCart()).WillOnce(Return(answerLater<CartAnswer>(CartAnswer(cart))));
    EXPECT_CALL(*api, removeCartItem("p1")).WillOnce(Return(answerLater<CartAnswer>(CartAnswer())));
    EXPECT_CALL(*api, addCartItem("p2", corvel::Decimal::parse("1.5").value()))
        .WillOnce(Return(answerLater<CartAnswer>(halden::NetworkServiceError::message("Conflict", 409))));

    service->getCart().subscribe([] {}).disposed(bag);
    EXPECT_FALSE(service->cartRelay.value());
    time.runUntilIdle();
    EXPECT_EQ(service->cartRelay.value()->totalPrice, 12'345);

    // Removing the last item: the server answers no cart.
    service->removeCartItem("p1").subscribe([] {}).disposed(bag);
    time.runUntilIdle();
    ASSERT_TRUE(service->cartRelay.value());
    EXPECT_TRUE(service->cartRelay.value()->items.empty());
    EXPECT_EQ(service->cartRelay.value()->totalPrice, 0);
    EXPECT_FALSE(service->cartRelay.value()->suggestions);

    int failureCode = 0;
    service->addCartItem("p2", corvel::Decimal::parse("1.5").value())
        .subscribe([] {}, [&](const rx::Error& e) { failureCode = e.as<halden::NetworkServiceError>()->code(); })
        .disposed(bag);
    time.runUntilIdle();
    EXPECT_EQ(failureCode, 409);
    EXPECT_EQ(service->cartRelay.value()->totalPrice, 0);
}

}  // namespace
