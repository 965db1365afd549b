/*
 * Plays one customer's visit from the requests list to the cart and the payment page, with real
 * screens in a window and a loopback server behind them. The test first picks suitable requests
 * from the server's data, then alternates taps with waits, because animations and answers move on
 * only while the wait helper runs. Results are checked on the screen, in the requests the server
 * received and in a fresh copy fetched from it. The steps share one navigation stack and one
 * account, so their order matters: the rated request is the one repeated, and its card is closed
 * before the second request is opened.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Cart/CartService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestCardFixtures.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewController.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/AppLayers/Presentation/UIKit/Containers/ContainerTableViewCell.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/AppLayers/Presentation/UIKit/TabSegment/TabSegmentItemView.h"
#include "App/AppLayers/Presentation/UIKit/Views/CertificateView/CertificateView.h"
#include "App/Resources/R.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/kits/share/UIActivityViewController.h"
#include "platform/kits/web/WKWebView.h"
#include "platform/render/Backend.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/text/UIFont.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;
using corvel::RequestModel;
using request_card_testing::documentRows;

// The demo customer, signed in against the loopback back end, opens requests from the requests tab: downloads a
// document twice, pays an order of a request under no contract on the payment page, rates completed work and repeats
// it into the cart.
class RequestCardJourneyTest : public LoopbackAppTest {
protected:
    // Rendering starts once for the whole suite. The fonts are registered under their file names
    // without the extension, so a renamed font file changes the name it is found by.
    static void SetUpTestSuite() {
        render::Backend::start();
        for (const auto& file : std::filesystem::directory_iterator(AppResources::fontsFolder()))
            uikit::UIFont::registerFont(file.path().stem().string(), file.path());
    }
    // The web view default is set here, before the test opens the payment page, so that the page
    // is loaded from the loopback server and its certificate is accepted.
    RequestCardJourneyTest() {
        kits::WKWebView::setDefaultConfiguration(
            {.serverHost = server->host(), .extraCaFile = server->certificatePath().string()});
        navigation->setNavigationBarHidden(true, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    // The web view default is static and would outlive this fixture, so an empty configuration is
    // put back for whatever test runs next.
    ~RequestCardJourneyTest() override { kits::WKWebView::setDefaultConfiguration({}); }

    // Every request of the customer, from the server.
    std::vector<RequestModel> allRequests() {
        std::vector<RequestModel> all;
        corvel::RequestListParams params;
        // Pages are chained by the id of the last request received: if a page ends with "r20", the
        // next query carries "r20" as its lastFetchedId.
        for (;;) {
            const auto page = await(resolve<RequestService>()->fetchRequests(params));
            all.insert(all.end(), page.items.begin(), page.items.end());
            // The empty check also protects the line below, since back() needs at least one item,
            // and it ends the loop if an empty page is not marked as the last.
            if (page.isLastPage || page.items.empty()) return all;
            params.lastFetchedId = page.items.back().id;
        }
    }
    // Asks the server again, so an expectation on the result checks what was stored there and not
    // what a screen displays.
    RequestModel fetched(const std::string& id) { return await(resolve<RequestService>()->getRequest(id)); }
    // Lets layout, animations and the server's answers run until `condition` holds.
    bool until(const std::function<bool()>& condition) {
        // The condition is evaluated after each 50 ms step and layout pass, possibly many times,
        // so it should only look at state and not change it. Callers assert the returned value,
        // since the steps after a wait depend on it.
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // Quiet means that touches are accepted, the top screen has loaded its view and no activity
    // view lies directly on it. The search covers direct subviews only, so a spinner nested deeper
    // does not count.
    bool idle() const {
        if (uikit::UIApplication::shared().isIgnoringInteractionEvents()) return false;
        const auto top = navigation->topViewController();
        if (!top || !top->isViewLoaded()) return false;
        for (const auto& subview : top->view()->subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
        return true;
    }
    // Gives null when the top screen is of another type, so the same call serves as a test of
    // where the flow is and as access to that screen.
    template <class Controller>
    std::shared_ptr<Controller> top() const {
        return std::dynamic_pointer_cast<Controller>(navigation->topViewController());
    }
    // What a tap on the request's row in the list sends.
    void openFromList(const RequestModel& request) {
        // Expects the list at the bottom of the stack, so the coordinator must have been started.
        // A failed assertion here leaves this helper but not the test that called it.
        const auto list = std::dynamic_pointer_cast<RequestsListViewController>(navigation->viewControllers().front());
        ASSERT_TRUE(list);
        std::dynamic_pointer_cast<RequestsListModuleProtocol>(list->viewModel())->moduleOutput().moreInfoOfRequest.accept(
            request);
        ASSERT_TRUE(until([&] { return top<RequestInfoViewController>() && idle(); }));
    }
    // An alert may be presented by the navigation controller or by the screen on top of it, so
    // both are tried in that order. Anything presented that is not this kind of alert gives null.
    // The stack must not be empty.
    std::shared_ptr<VedraAlertController> alert() const {
        std::shared_ptr<uikit::UIViewController> presented = navigation->presentedViewController();
        if (!presented) presented = navigation->topViewController()->presentedViewController();
        return std::dynamic_pointer_cast<VedraAlertController>(presented);
    }
    // Scrolls the details tab until `part` is in sight, as a person would before touching it.
    void reveal(const RequestInfoView& view, const std::shared_ptr<uikit::UIView>& part) {
        // Frames have to be current before the part's bounds are converted into the scroll view's
        // coordinates. The scroll is not animated, and the step and layout after it put the part
        // in its final place before a tap is aimed at it.
        window->layoutIfNeeded();
        const auto& scroll = view.baseView()->scrollView();
        scroll->scrollRectToVisible(part->convert(part->bounds(), scroll.get()), false);
        driver.advance(50ms);
        window->layoutIfNeeded();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    rx::DisposeBag bag;
};

TEST_F(RequestCardJourneyTest, DocumentPaymentRatingAndRepeatAgainstTheDemoBackEnd) {
    signIn();
    // The test searches the store's data for requests that fit and does not rely on fixed ids. The
    // first match wins in both searches.
    const auto requests = allRequests();
    std::optional<RequestModel> toPay, toRate;
    for (const auto& request : requests) {
        if (!request.orders) continue;
        for (const auto& order : *request.orders)
            if (!toPay && !request.contractId && order.status == corvel::OrderStatus::waitingForPayment) toPay = request;
        // The first order must have files, because the same request is also used for the document
        // download. A rating already given would remove the button the test needs later.
        if (!toRate && request.status == corvel::RequestStatus::completed && !request.rating &&
            !request.orders->empty() && request.orders->front().files && !request.orders->front().files->empty())
            toRate = request;
    }
    ASSERT_TRUE(toPay) << "the demo store has an order under no contract waiting for payment";
    ASSERT_TRUE(toRate) << "the demo store has completed work not rated yet";

    const auto coordinator = RequestsCoordinator::create(navigation);
    // Counts the flow's request to show the cart. No cart screen is opened in this test, so the
    // counter is the evidence of the handover.
    int cartOpened = 0;
    coordinator->output.openCart.asObservable().subscribe([&](rx::Unit) { ++cartOpened; }).disposed(bag);
    coordinator->start();
    ASSERT_TRUE(until([&] { return idle(); }));

    // A document, downloaded and handed to the share sheet, then again from the stored record.
    openFromList(*toRate);
    auto card = top<RequestInfoViewController>();
    auto cardView = card->customView();
    reveal(*cardView, cardView->baseView()->certificatesContainer());
    // The document rows appear after this tap opens the section, hence the wait for a non-empty
    // list before a row is used.
    driver.tap(cardView->baseView()->certificatesContainer()->btnSelect());
    ASSERT_TRUE(until([&] { return !documentRows(*cardView).empty(); }));
    // The server's log is cumulative, so downloads are judged by comparing counts from before and
    // after the tap.
    const auto downloadsBefore = server->received(halden::Operation::downloadFile).size();
    reveal(*cardView, documentRows(*cardView).front());
    driver.tap(documentRows(*cardView).front()->btnDownload());
    ASSERT_TRUE(until([&] { return std::dynamic_pointer_cast<kits::UIActivityViewController>(card->presentedViewController()) != nullptr; }));
    const auto sheet = std::dynamic_pointer_cast<kits::UIActivityViewController>(card->presentedViewController());
    ASSERT_EQ(sheet->activityItems().size(), 1u);
    const auto file = sheet->activityItems()[0].path;
    EXPECT_TRUE(std::filesystem::is_regular_file(file)) << file;
    // Becomes the baseline for the second download, which must leave this number unchanged.
    const auto downloads = server->received(halden::Operation::downloadFile).size();
    EXPECT_GT(downloads, downloadsBefore);
    // Touches are ignored while the sheet is being presented. A tap sent too early would be lost
    // and the sheet would stay open.
    ASSERT_TRUE(until([&] { return !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }));
    driver.tap(sheet->closeButton());
    ASSERT_TRUE(until([&] { return !card->presentedViewController() && idle(); }));
    reveal(*cardView, documentRows(*cardView).front());
    driver.tap(documentRows(*cardView).front()->btnDownload());
    ASSERT_TRUE(until([&] { return std::dynamic_pointer_cast<kits::UIActivityViewController>(card->presentedViewController()) != nullptr; }));
    // The same path together with an unchanged download count shows that the second sheet was
    // served from the file already stored.
    EXPECT_EQ(std::dynamic_pointer_cast<kits::UIActivityViewController>(card->presentedViewController())->activityItems()[0].path, file);
    EXPECT_EQ(server->received(halden::Operation::downloadFile).size(), downloads) << "the stored record serves it";
    ASSERT_TRUE(until([&] { return !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }));
    driver.tap(std::dynamic_pointer_cast<kits::UIActivityViewController>(card->presentedViewController())->closeButton());
    ASSERT_TRUE(until([&] { return !card->presentedViewController() && idle(); }));

    // Rating the completed work: the list and the card are refreshed, the rating screen stays.
    ASSERT_FALSE(cardView->baseView()->wrapBtnRateRequestView()->isHidden());
    reveal(*cardView, cardView->baseView()->btnRateRequest());
    driver.tap(cardView->baseView()->btnRateRequest());
    ASSERT_TRUE(until([&] { return top<RateWorkViewController>() && idle(); }));
    const auto rate = top<RateWorkViewController>()->customView();
    const auto& stars = rate->rateView()->settings();
    // Aims at the centre of the fourth star: three stars with their margins, then half a star.
    // With a size of 20 and a margin of 5 that is 3 × 25 + 10 = 85, inside the fourth star's span
    // of 75 to 95.
    driver.tap(rate->rateView(), {3 * (stars.starSize + stars.starMargin) + stars.starSize / 2, stars.starSize / 2});
    driver.tap(rate->btnSend());
    // The second tap is deliberate: an impatient double tap must still send a single rating, as
    // the count below confirms.
    driver.tap(rate->btnSend());
    ASSERT_TRUE(until([&] { return alert() != nullptr; }));
    EXPECT_EQ(server->received(halden::Operation::sendRateRequest).size(), 1u);
    EXPECT_EQ(fetched(toRate->id).rating, 4);
    // The card is not on top at this moment. Its view is still held by the test, so the refresh
    // can be observed before the rating screen is closed.
    ASSERT_TRUE(until([&] { return !cardView->baseView()->wrapRateRequestView()->isHidden(); }))
        << "the card under the rating screen shows the new rating";
    EXPECT_TRUE(cardView->baseView()->wrapBtnRateRequestView()->isHidden());
    EXPECT_TRUE(top<RateWorkViewController>());
    ASSERT_TRUE(until([&] { return !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }));
    driver.tap(alert()->alert()->btnOk());
    ASSERT_TRUE(until([&] { return !alert() && idle(); }));
    driver.tap(rate->headerView()->btnBack()->btnAction());
    // Compares the controller itself and not just its type: going back must reveal the same card,
    // not a newly built one.
    ASSERT_TRUE(until([&] { return top<RequestInfoViewController>() == card && idle(); }));

    // Repeating the completed request fills the cart and hands over to the cart tab.
    reveal(*cardView, cardView->baseView()->btnRepeatRequest());
    driver.tap(cardView->baseView()->btnRepeatRequest());
    ASSERT_TRUE(until([&] { return cartOpened == 1; }));
    // Read after the handover was counted. The products of the request are then looked up by id,
    // so other lines already in the cart do no harm.
    const auto cart = resolve<CartService>()->cartRelay.value();
    ASSERT_TRUE(cart);
    EXPECT_FALSE(cart->items.empty());
    for (const auto& item : toRate->items) {
        const bool inCart = std::any_of(cart->items.begin(), cart->items.end(),
                                        [&](const corvel::CartItem& line) { return line.product.id == item.product.id; });
        EXPECT_TRUE(inCart) << item.product.title;
    }
    driver.tap(cardView->headerView()->btnBack()->btnAction());
    // One controller left means that the list is on screen again, which opening the next request
    // relies on.
    ASSERT_TRUE(until([&] { return navigation->viewControllers().size() == 1 && idle(); }));
    // Drops the test's own references to the closed card. Both variables are reused for the second
    // request.
    card.reset();
    cardView.reset();

    // The list tells each request's amount in roubles.
    const auto list = std::dynamic_pointer_cast<RequestsListViewController>(navigation->viewControllers().front());
    const auto& cells = list->viewModel()->bindings().requestCells.value();
    ASSERT_TRUE(cells && !cells->empty());
    for (const auto& cell : *cells) EXPECT_TRUE(cell->model.requestModel.price.ends_with(" ₽")) << cell->model.requestModel.price;

    // Paying an order on the payment page from the card of a request under no contract, which is paid by card.
    openFromList(*toPay);
    card = top<RequestInfoViewController>();
    cardView = card->customView();
    // Its details name the manager once and the address the request goes to or is collected from.
    const auto& details = card->viewModel()->bindings().details.value();
    ASSERT_TRUE(details);
    // A missing row reads as "(none)" and not as an empty string, so it cannot pass for a row
    // whose value is empty when the request has no agent or address.
    const auto row = [&](const std::string& title) {
        const auto found = std::find_if(details->begin(), details->end(), [&](const auto& item) { return item.title == title; });
        return found == details->end() ? std::string("(none)") : found->value;
    };
    EXPECT_EQ(row("Менеджер"), toPay->agent.value_or(""));
    // The row's title already says who this is, so a value that began with the same word would
    // show it twice.
    EXPECT_FALSE(row("Менеджер").starts_with("Менеджер"));
    EXPECT_EQ(row("Адрес получения"), toPay->deliveryAddress.value_or(""));
    EXPECT_EQ(row("Договор"), "Договор не выбран");
    std::string orderId;
    // If several orders wait for payment, the id of the last one remains. It picks out the order
    // whose status is checked on the server after paying.
    for (const auto& order : *toPay->orders)
        if (order.status == corvel::OrderStatus::waitingForPayment) orderId = order.id;
    const auto& tabs = cardView->tabSegment()->stvContent()->arrangedSubviews();
    // Index 1 is the orders tab. Its rows are given time to appear before they are counted.
    driver.tap(std::dynamic_pointer_cast<TabSegmentItemView>(tabs.at(1))->btnTab());
    const auto& orderRows = cardView->ordersView()->tvOrders();
    ASSERT_TRUE(until([&] { return orderRows->numberOfRows(0) > 0 && idle(); }));
    const int last = orderRows->numberOfRows(0) - 1;
    // A table has cells for rows in sight only, so the last row is scrolled in before its cell is
    // requested. The order's buttons are in that row's bottom view.
    orderRows->scrollRectToVisible(orderRows->rectForRow({0, last}), false);
    ASSERT_TRUE(until([&] { return orderRows->cellForRow({0, last}) != nullptr; }));
    const auto bottom =
        std::dynamic_pointer_cast<ContainerTableViewCell<RequestInfoItemView>>(orderRows->cellForRow({0, last}))->cargoView()->bottomView();
    // Whether the button is offered is read from its alpha: 1 when the order can be paid, 0 when
    // it cannot.
    ASSERT_TRUE(bottom->btnRight()->alpha() == 1) << "the pay button of an order under no contract";
    reveal(*cardView, bottom->btnRight());
    driver.tap(bottom->btnRight());
    ASSERT_TRUE(until([&] { return top<PaymentViewController>() && idle(); }));
    const auto payment = top<PaymentViewController>()->customView();
    // Waits for the page content and for the web view to become fully opaque. With the link alone,
    // the screenshot could catch the view half faded in.
    ASSERT_TRUE(until([&] { return payment->wkWebView()->pageView()->link("Оплатить") && payment->wkWebView()->alpha() == 1; }));
    EXPECT_SCREENSHOT(*window, "payment-page");
    driver.tap(payment->wkWebView()->pageView()->link("Оплатить"));
    ASSERT_TRUE(until([&] { return alert() != nullptr; }));
    EXPECT_EQ(alert()->alert()->lblSubTitle()->text(), "Оплата прошла успешно");
    EXPECT_TRUE(payment->wkWebView()->isHidden());
    // The success message only proves what the app believes, so the order's status is read from
    // the server as well.
    const auto paid = fetched(toPay->id);
    for (const auto& order : *paid.orders) {
        if (order.id != orderId) continue;
        EXPECT_EQ(order.status, corvel::OrderStatus::payed);
    }
    ASSERT_TRUE(until([&] { return !uikit::UIApplication::shared().isIgnoringInteractionEvents(); }));
    driver.tap(alert()->alert()->btnOk());
    // The payment screen leaves after its alert is confirmed, and the card beneath must be the one
    // the payment started from.
    ASSERT_TRUE(until([&] { return top<RequestInfoViewController>() == card && idle(); }));
    const auto& orders = card->viewModel()->bindings().orders.value();
    ASSERT_TRUE(orders);
    // Reads the card's own row model: the server's new status has to reach the open card without
    // the request being opened again.
    EXPECT_EQ(orders->front()->model.model.stateOrder->kind, RequestInfoItemView::OrderStatus::Kind::payed)
        << "the card was refreshed";
}

}  // namespace
