/*
 * Checks the payment view model without a screen: an order id goes in through a relay, addresses
 * and load failures through its commands, and results are read from its bindings and module
 * output. make() builds a model with its own return host and records outcomes in the fixture. The
 * first tests follow the request that starts a payment, the middle ones the recognition of a
 * return address, and the last one a model released while its answer is pending. Time moves only
 * when settle() advances the driver.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Payments/PaymentsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewModel.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"

namespace {

using halden::Operation;

class PaymentViewModelTest : public AppContainerTest {
protected:
    // The string table is shared by the whole process, so the destructor empties it again for the
    // tests that follow.
    PaymentViewModelTest() {
        LocalizationService::shared()->replaceStrings(
            {{"requestDetails_payment_loadError", "Не удалось открыть страницу оплаты"}});
    }
    ~PaymentViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    std::shared_ptr<PaymentViewModel> make() {
        auto viewModel = PaymentViewModel::create(
            {.paymentsService = resolve<PaymentsService>(), .returnHost = "pay.vedra.test"}, orderId);
        // Subscribed before the model is handed out, because a publish relay does not repeat
        // earlier events to a late subscriber.
        viewModel->bindings().success.asObservable()
            .subscribe([this](bool success) { outcomes.push_back(success); })
            .disposed(bag);
        viewModel->moduleOutput().finishPayment.asObservable()
            .subscribe([this](const rx::Unit&) { ++finishedPayments; })
            .disposed(bag);
        return viewModel;
    }
    void settle() { driver.advance(std::chrono::seconds(1)); }

    // Handed to the model by make(). An id accepted before make() would be lost, so the tests
    // accept it afterwards.
    rx::PublishRelay<std::string> orderId;
    std::vector<bool> outcomes;
    int finishedPayments = 0;
    rx::DisposeBag bag;
};

TEST_F(PaymentViewModelTest, AnOrderStartsThePaymentWithBothReturnAddresses) {
    network->answer(Operation::initPayment, corvel::Json{{"formUrl", "https://shop.test/api/payments/page/7"}});
    const auto viewModel = make();
    orderId.accept("o1");
    // Read before settle(), so it shows that the activity starts with the order and not with the
    // answer.
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    settle();
    const auto calls = network->callsOf(Operation::initPayment);
    ASSERT_EQ(calls.size(), 1u);
    // The whole body is compared, so an extra or renamed field fails here too. Both addresses are
    // built from the returnHost given in make().
    EXPECT_EQ(*calls[0].body, (corvel::Json{{"orderId", "o1"},
                                           {"returnUrl", "https://pay.vedra.test/success"},
                                           {"failUrl", "https://pay.vedra.test/failure"}}));
    EXPECT_EQ(viewModel->bindings().paymentUrl.value(), "https://shop.test/api/payments/page/7");
    EXPECT_TRUE(viewModel->bindings().networkActivity.value()) << "the page load takes over";
}

TEST_F(PaymentViewModelTest, FailuresEndTheActivityAndShowTheError) {
    struct Case {
        const char* name;
        FakeNetwork::Answer answer;
        std::string error;
    };
    // A refusal shows the server's own message, while an unusable address, whether malformed or
    // not https, shows the local load error.
    const Case cases[] = {
        {"the server refuses", halden::NetworkServiceError::message("Заказ не ожидает оплаты", 409),
         "Заказ не ожидает оплаты"},
        {"no valid address", corvel::Json{{"formUrl", "not an address"}}, "Не удалось открыть страницу оплаты"},
        {"not an https page", corvel::Json{{"formUrl", "http://shop.test/pay"}}, "Не удалось открыть страницу оплаты"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        network->answer(Operation::initPayment, c.answer);
        // A new model for each case: error and paymentUrl keep their last value, so a shared model
        // could pass on what an earlier case left behind.
        const auto viewModel = make();
        orderId.accept("o1");
        settle();
        EXPECT_FALSE(viewModel->bindings().networkActivity.value());
        ASSERT_TRUE(viewModel->bindings().error.value());
        EXPECT_EQ(viewModel->bindings().error.value()->description(), c.error);
        EXPECT_FALSE(viewModel->bindings().paymentUrl.value());
    }
}

TEST_F(PaymentViewModelTest, OnlyAReturnAddressItselfIsAnOutcome) {
    struct Case {
        const char* address;
        std::optional<bool> outcome;
    };
    // An outcome needs https, the exact host in any letter case, no port or user, and exactly
    // /success or /failure in lower case. A query or fragment is ignored:
    // "/success?orderId=o1#done" is still true, while "/success/more" is no outcome.
    const Case cases[] = {
        {"https://pay.vedra.test/success", true},
        {"https://pay.vedra.test/failure", false},
        {"https://pay.vedra.test/success?orderId=o1#done", true},
        {"https://PAY.vedra.test/failure", false},
        {"https://shop.test/api/payments/page/7", std::nullopt},
        {"https://shop.test/page?back=https://pay.vedra.test/success", std::nullopt},
        {"https://pay.vedra.test.evil.example/success", std::nullopt},
        {"https://pay.vedra.test/success/more", std::nullopt},
        {"https://pay.vedra.test/SUCCESS", std::nullopt},
        {"http://pay.vedra.test/success", std::nullopt},
        {"https://pay.vedra.test:8443/success", std::nullopt},
        {"https://user@pay.vedra.test/success", std::nullopt},
        {"not an address", std::nullopt},
    };
    const auto viewModel = make();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        // outcome() is asked directly, without loadedUrl, so one model can answer every row even
        // after an earlier row was a success or failure.
        EXPECT_EQ(viewModel->outcome(c.address), c.outcome);
    }
}

TEST_F(PaymentViewModelTest, TheFirstOutcomeIsActedOnOnce) {
    const auto viewModel = make();
    // Stands in for a page being loaded, so that the end of the activity can be seen without
    // sending an order.
    viewModel->bindings().networkActivity.accept(true);
    viewModel->commands().loadedUrl.accept("https://shop.test/api/payments/page/7/pay");
    viewModel->commands().loadedUrl.accept("https://shop.test/page?back=https://pay.vedra.test/success");
    EXPECT_TRUE(outcomes.empty());
    EXPECT_FALSE(viewModel->bindings().outcomeReached.value());

    // Failure comes first on purpose: the success after it must not overturn it, which leaves
    // exactly one false in outcomes.
    viewModel->commands().loadedUrl.accept("https://pay.vedra.test/failure?order=o1");
    viewModel->commands().loadedUrl.accept("https://pay.vedra.test/success");
    viewModel->commands().loadedUrl.accept("https://pay.vedra.test/failure");
    EXPECT_EQ(outcomes, std::vector<bool>{false});
    EXPECT_EQ(finishedPayments, 1);
    EXPECT_TRUE(viewModel->bindings().outcomeReached.value());
    EXPECT_FALSE(viewModel->bindings().networkActivity.value()) << "the cancelled navigation ends the activity";

    viewModel->commands().loadFailed.accept(rx::Unit{});
    EXPECT_FALSE(viewModel->bindings().error.value()) << "after the outcome a failing page does not matter";
}

TEST_F(PaymentViewModelTest, APageThatFailsToLoadEndsTheActivityWithAnError) {
    const auto viewModel = make();
    viewModel->bindings().networkActivity.accept(true);
    viewModel->commands().loadFailed.accept(rx::Unit{});
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    ASSERT_TRUE(viewModel->bindings().error.value());
    EXPECT_EQ(viewModel->bindings().error.value()->description(), "Не удалось открыть страницу оплаты");
    // A page that fails to load is an error and not a failed payment, so no outcome is reported.
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(PaymentViewModelTest, AnAnswerAfterTheScreenHasGoneDoesNothing) {
    network->answer(Operation::initPayment, corvel::Json{{"formUrl", "https://shop.test/api/payments/page/7"}});
    auto viewModel = make();
    std::weak_ptr<PaymentViewModel> weak = viewModel;
    orderId.accept("o1");
    // Drops the only owner while the request is still unanswered. Expiry shows that neither the
    // request nor the subscriptions in bag keep the model alive.
    viewModel.reset();
    EXPECT_TRUE(weak.expired());
    // Lets the late answer arrive. There is nothing left to compare; the test passes if the answer
    // does not touch the released model.
    settle();
}

}  // namespace
