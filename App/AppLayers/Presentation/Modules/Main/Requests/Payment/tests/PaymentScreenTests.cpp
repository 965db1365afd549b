/*
 * Drives the payment screen as its configurator builds it, with the server's answer faked and the
 * page's navigations put to the controller by hand. open() gives an order id, pushes the
 * controller and waits; navigate() asks for one policy decision. The bank page cannot load here,
 * so each opened screen starts with an error alert, which the navigation tests dismiss first. Two
 * counters tell the moment the outcome is recognised from the moment the screen is done.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestScreenTestCase.h"
#include "platform/rx/DisposeBag.h"

namespace {

using halden::Operation;
using kits::WKNavigationActionPolicy;

class PaymentScreenTest : public RequestScreenTestCase {
protected:
    void open(const std::string& formUrl) {
        // The answer has to be in place before the order id goes in below, as the id is what
        // starts the payment request.
        network->answer(Operation::initPayment, corvel::Json{{"formUrl", formUrl}});
        auto configured = PaymentConfigurator::configure();
        module = configured.module;
        controller = configured.controller;
        module->moduleInput().orderId.accept("o1");
        module->moduleOutput().finish.asObservable().subscribe([this](const rx::Unit&) { ++finished; }).disposed(bag);
        module->moduleOutput().finishPayment.asObservable()
            .subscribe([this](const rx::Unit&) { ++finishedPayments; })
            .disposed(bag);
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle(std::chrono::milliseconds(500));
    }
    // What the screen decides for a navigation of its page to `address`.
    std::optional<WKNavigationActionPolicy> navigate(const std::string& address) {
        // Stays empty if the controller gives no decision, so a missing answer fails the
        // comparison instead of passing as cancel.
        std::optional<WKNavigationActionPolicy> decision;
        controller->decidePolicyFor(*view->wkWebView(), {.request = {.url = *kits::URL::fromString(address)}},
                                    [&](WKNavigationActionPolicy policy) { decision = policy; });
        settle();
        return decision;
    }
    std::string success() const {
        return "https://" + std::string(PaymentViewModel::defaultReturnHost) + "/success";
    }

    std::shared_ptr<PaymentModuleProtocol> module;
    std::shared_ptr<PaymentViewController> controller;
    std::shared_ptr<PaymentView> view;
    // Rises when the outcome alert is closed, whereas finishedPayments rises as soon as the
    // outcome is recognised.
    int finished = 0;
    int finishedPayments = 0;
    rx::DisposeBag bag;
};

TEST_F(PaymentScreenTest, APageThatFailsToLoadEndsTheOverlayAndShowsTheError) {
    // Web views here load only the server's own host; this one has none set, so the page fails at once.
    open("https://pay.bank.test/form/7");
    EXPECT_FALSE(overlayShown(*view));
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Не удалось открыть страницу оплаты");
    EXPECT_EQ(finishedPayments, 0);
    EXPECT_EQ(std::get<std::string>(*view->headerView()->title()), "Оплата");
}

TEST_F(PaymentScreenTest, AReturnAddressInAQueryIsAnOrdinaryPage) {
    open("https://pay.bank.test/form/7");
    // Clears the load error left by open(); otherwise the last check would find that alert and not
    // a new one.
    shownAlert()->dismiss(false);
    settle();
    // The success address stands only in the query, while the host and path are the bank's, so the
    // page loads as usual.
    EXPECT_EQ(navigate("https://pay.bank.test/form?back=" + success()), WKNavigationActionPolicy::allow);
    EXPECT_EQ(navigate("http://pay.bank.test/form"), WKNavigationActionPolicy::cancel) << "only https pages";
    EXPECT_EQ(finishedPayments, 0);
    EXPECT_FALSE(shownAlert());
}

TEST_F(PaymentScreenTest, TheFirstOutcomeShowsOneAlertAndItsBackgroundClosesTheScreen) {
    open("https://pay.bank.test/form/7");
    shownAlert()->dismiss(false);
    settle();
    EXPECT_EQ(navigate(success() + "?orderId=o1"), WKNavigationActionPolicy::cancel);
    EXPECT_EQ(navigate("https://" + std::string(PaymentViewModel::defaultReturnHost) + "/failure"),
              WKNavigationActionPolicy::cancel)
        << "nothing loads after the outcome";
    // One, although two return addresses were visited: the failure that came second is cancelled
    // but not counted.
    EXPECT_EQ(finishedPayments, 1);
    EXPECT_TRUE(view->wkWebView()->isHidden());
    settle(std::chrono::milliseconds(500));
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Оплата прошла успешно");
    // The alert is still open, and the flow is told to finish only when it closes.
    EXPECT_EQ(finished, 0);

    driver.tap(alert->btnCloseBg(), {5, 5});
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(finished, 1) << "closing on the background counts as OK";
}

}  // namespace
