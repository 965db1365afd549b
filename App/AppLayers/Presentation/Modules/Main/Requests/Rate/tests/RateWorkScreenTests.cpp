/*
 * Drives the rating screen through touches and typed text, then checks both what reaches the test
 * network and what the user is shown. The fixture builds the screen for request r1, counts its
 * finish events and keeps the controller and view for the tests. A test sets the network answer
 * before it opens the screen, and settles after input so that pending work has run before the
 * checks.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestScreenTestCase.h"
#include "platform/rx/DisposeBag.h"

namespace {

using halden::Operation;

class RateWorkScreenTest : public RequestScreenTestCase {
protected:
    // The request id and the finish subscription are in place before the push, so the screen
    // appears with its request known and an early finish would be counted.
    void open() {
        auto configured = RateWorkConfigurator::configure();
        module = configured.module;
        controller = configured.controller;
        module->moduleInput().requestId.accept("r1");
        module->moduleOutput().finish.asObservable().subscribe([this](const rx::Unit&) { ++finished; }).disposed(bag);
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle();
    }
    // A touch on the stars at the middle of the star `number`, counted from 1.
    void touchStar(int number) {
        const auto& stars = view->rateView();
        const auto& settings = stars->settings();
        // Steps over the stars before this one, then half a star further: with 24-point stars 16
        // points apart, star 3 gives 2 * 40 + 12 = 92.
        const uikit::CGFloat x = (number - 1) * (settings.starSize + settings.starMargin) + settings.starSize / 2;
        driver.tap(stars, {x, settings.starSize / 2});
        settle();
    }

    std::shared_ptr<RateWorkModuleProtocol> module;
    std::shared_ptr<RateWorkViewController> controller;
    std::shared_ptr<RateWorkView> view;
    int finished = 0;
    // Declared last and so destroyed first: the finish subscription captures this and ends before
    // the counter it writes to.
    rx::DisposeBag bag;
};

TEST_F(RateWorkScreenTest, AFreshScreenWaitsForStarsThenSendsOnceAndStaysOpen) {
    network->answer(Operation::sendRateRequest, corvel::Json(nullptr));
    open();
    EXPECT_TRUE(controller->hidesBottomBarWhenPushed());
    EXPECT_EQ(view->lblTitle()->text(), "Оцените работу");
    EXPECT_EQ(view->rateView()->rating(), 0);
    EXPECT_FALSE(view->btnSend()->isEnabled());
    EXPECT_DOUBLE_EQ(view->btnSend()->alpha(), 0.7);

    touchStar(3);
    EXPECT_EQ(view->rateView()->rating(), 3);
    EXPECT_TRUE(view->btnSend()->isEnabled());
    driver.type(view->tvComment()->tfInput(), "Всё доставили вовремя");
    // Typing ends and half a second passes before the picture is compared, so it shows a settled
    // screen.
    view->endEditing(true);
    settle(std::chrono::milliseconds(500));
    EXPECT_SCREENSHOT(*window, "rate-work");

    driver.doubleTap(view->btnSend());
    settle(std::chrono::milliseconds(500));
    const auto sent = network->callsOf(Operation::sendRateRequest);
    // Stops the test here on a wrong count, because the next check reads the first call.
    ASSERT_EQ(sent.size(), 1u) << "a double tap rates once";
    EXPECT_EQ(*sent[0].body,
              (corvel::Json{{"requestId", "r1"}, {"rating", 3}, {"comment", "Всё доставили вовремя"}}));
    EXPECT_EQ(finished, 1);
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Спасибо за оценку!");
    EXPECT_FALSE(view->btnSend()->isEnabled()) << "the same rating is not sent again";
    EXPECT_EQ(navigation->topViewController(), controller);
}

TEST_F(RateWorkScreenTest, AFailedSendShowsTheCommonAlertAndKeepsTheRating) {
    network->answer(Operation::sendRateRequest, halden::NetworkServiceError::message("Заявка уже оценена", 409));
    open();
    touchStar(5);
    driver.tap(view->btnSend());
    settle(std::chrono::milliseconds(500));
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Заявка уже оценена");
    EXPECT_EQ(finished, 0);
    // The stars and the button stay as they were, so the user can send again without choosing
    // anew.
    EXPECT_EQ(view->rateView()->rating(), 5);
    EXPECT_TRUE(view->btnSend()->isEnabled());
}

}  // namespace
