/*
 * Checks the rating view model without its screen: commands go in, and the tests read the bodies
 * sent to the test network, the alerts, the errors and the finish count. The fixture subscribes to
 * the outputs before it hands over the request id, so nothing emitted later is lost. Sending is
 * asynchronous, so the tests settle before they look at the results.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewModel.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"

namespace {

using halden::Operation;

class RateWorkViewModelTest : public AppContainerTest {
protected:
    // The view model already exists here, since members are initialised before the constructor
    // body. The success text is set in the shared localization service so the alert can be
    // compared with a known string.
    RateWorkViewModelTest() {
        LocalizationService::shared()->replaceStrings({{"rateRequest_successSendAlert_title", "Спасибо за оценку!"}});
        viewModel->bindings().showAlert.asObservable()
            .subscribe([this](const std::string& message) { alerts.push_back(message); })
            .disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        viewModel->moduleOutput().finish.asObservable()
            .subscribe([this](const rx::Unit&) { ++finished; })
            .disposed(bag);
        // A publish relay does not replay its values, so the id is accepted only after the view
        // model has been created with the relay.
        requestId.accept("r1");
    }
    // The localization service is shared by the whole process; clearing the strings keeps this
    // text from reaching other tests.
    ~RateWorkViewModelTest() override { LocalizationService::shared()->replaceStrings({}); }

    std::vector<corvel::Json> sentBodies() const {
        std::vector<corvel::Json> bodies;
        // A call without a body is kept as a JSON null, so the size of the result still equals the
        // number of calls.
        for (const auto& call : network->callsOf(Operation::sendRateRequest)) bodies.push_back(call.body.value_or(nullptr));
        return bodies;
    }
    void settle() { driver.advance(std::chrono::seconds(1)); }

    rx::PublishRelay<std::string> requestId;
    // Takes requestId in its initialiser, so it must stay declared below the relay.
    std::shared_ptr<RateWorkViewModel> viewModel =
        RateWorkViewModel::create({.requestService = resolve<RequestService>()}, requestId);
    std::vector<std::string> alerts;
    std::vector<std::string> errors;
    int finished = 0;
    // Destroyed before the members above it, which the subscriptions write to through this.
    rx::DisposeBag bag;
};

TEST_F(RateWorkViewModelTest, SendingNeedsARatingAboveZero) {
    const auto& commands = viewModel->commands();
    EXPECT_FALSE(viewModel->bindings().isEnabledSend.value());
    // Sent too early: there is no rating yet. The empty result at the end shows that this send is
    // dropped and not held back until a rating of 3 makes sending possible.
    commands.send.accept(rx::Unit{});
    commands.changeRate.accept(0);
    EXPECT_FALSE(viewModel->bindings().isEnabledSend.value());
    commands.changeRate.accept(3);
    EXPECT_TRUE(viewModel->bindings().isEnabledSend.value());
    settle();
    EXPECT_TRUE(sentBodies().empty());
}

TEST_F(RateWorkViewModelTest, TheCommentIsSentAsTypedAndLeftOutWhenNeverTyped) {
    network->answer(Operation::sendRateRequest, corvel::Json(nullptr));
    viewModel->commands().changeRate.accept(4);
    viewModel->commands().send.accept(rx::Unit{});
    settle();
    ASSERT_EQ(sentBodies().size(), 1u);
    // The comment key is absent altogether, neither null nor an empty string.
    EXPECT_EQ(sentBodies()[0], (corvel::Json{{"requestId", "r1"}, {"rating", 4}}));

    auto second = RateWorkViewModel::create({.requestService = resolve<RequestService>()}, requestId);
    // Accepted after the second view model is created, for the same reason as in the fixture; its
    // body must then carry r2.
    requestId.accept("r2");
    second->commands().changeRate.accept(5);
    second->commands().changeComment.accept("Быстро");
    // Typing and then clearing still counts as typed: the last value, an empty string, is sent
    // under the comment key.
    second->commands().changeComment.accept("");
    second->commands().send.accept(rx::Unit{});
    settle();
    ASSERT_EQ(sentBodies().size(), 2u);
    EXPECT_EQ(sentBodies()[1], (corvel::Json{{"requestId", "r2"}, {"rating", 5}, {"comment", ""}}));
}

TEST_F(RateWorkViewModelTest, ADoubleTapSendsOneRatingAndSendingStaysOffAfterSuccess) {
    network->answer(Operation::sendRateRequest, corvel::Json(nullptr));
    viewModel->commands().changeRate.accept(5);
    viewModel->commands().send.accept(rx::Unit{});
    // Arrives before the driver's time moves on, while the first send is still waiting for its
    // answer.
    viewModel->commands().send.accept(rx::Unit{});
    EXPECT_FALSE(viewModel->bindings().isEnabledSend.value()) << "off while the rating is on its way";
    settle();
    EXPECT_EQ(sentBodies().size(), 1u);
    EXPECT_EQ(alerts, std::vector<std::string>{"Спасибо за оценку!"});
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(viewModel->bindings().isEnabledSend.value());

    // Success is final for this view model: a different rating neither turns sending back on nor
    // lets a second body out.
    viewModel->commands().changeRate.accept(4);
    viewModel->commands().send.accept(rx::Unit{});
    settle();
    EXPECT_EQ(sentBodies().size(), 1u);
    EXPECT_FALSE(viewModel->bindings().isEnabledSend.value());
}

TEST_F(RateWorkViewModelTest, AFailedSendShowsTheErrorAndAllowsAnotherTry) {
    // Two answers are queued in order: the first send gets the 503 error and the retry gets the
    // success.
    network->answers.push_back(halden::NetworkServiceError::message("Нет связи", 503));
    network->answers.push_back(corvel::Json(nullptr));
    viewModel->commands().changeRate.accept(2);
    viewModel->commands().send.accept(rx::Unit{});
    settle();
    EXPECT_EQ(errors, std::vector<std::string>{"Нет связи"});
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(viewModel->bindings().isEnabledSend.value());

    viewModel->commands().send.accept(rx::Unit{});
    settle();
    // The failed call is recorded as well, so the retry brings the count to two, while finish
    // fires for the success alone.
    EXPECT_EQ(sentBodies().size(), 2u);
    EXPECT_EQ(finished, 1);
}

}  // namespace
