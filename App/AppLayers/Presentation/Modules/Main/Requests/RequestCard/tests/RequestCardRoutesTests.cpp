/*
 * Checks how the requests coordinator moves between the list, a card and the screens opened from
 * it, using canned network answers. Most steps send a view model's command or output directly in
 * place of a tap, let the flow settle, and then look at the top controller of the navigation
 * stack. Refreshes are recognised by counting the recorded queries before and after an event.
 * Every test begins by opening a card through the list's own output, so the coordinator wires that
 * card as it would in the app.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/OrderHistory/OrderHistoryViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Payment/PaymentViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/Rate/RateWorkViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/RequestInfoViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestCardFixtures.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestCard/tests/RequestScreenTestCase.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListModuleProtocol.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/SideMenu/Feedback/FeedbackViewModel.h"
#include "Corvel/API/APIResponce/GetObjectListResponse.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace request_card_testing;
using halden::Operation;

// The requests tab's flow on the fake network: the list answers an empty page, and every request of one id is a
// reload of a card.
class RequestCardRoutesTest : public RequestScreenTestCase {
protected:
    // The answers and the cart subscription are in place before the coordinator starts, so nothing
    // it loads or emits at the start is missed.
    RequestCardRoutesTest() {
        network->answer(Operation::getRequests,
                        corvel::GetObjectListResponse<corvel::RequestModel>{.items = {}, .isLastPage = true}.toJson());
        network->answer(Operation::initPayment, corvel::Json{{"formUrl", "https://pay.bank.test/form/7"}});
        window->setRootViewController(tab);
        coordinator->output.openCart.asObservable().subscribe([this](rx::Unit) { ++cartOpened; }).disposed(bag);
        coordinator->start();
        settle(std::chrono::milliseconds(500));
    }

    // Uses the list at the bottom of the stack, so it works while another card is on top. One test
    // relies on this to stack two cards.
    void openCard(const corvel::RequestModel& request) {
        const auto list = std::dynamic_pointer_cast<RequestsListViewController>(tab->viewControllers().front());
        std::dynamic_pointer_cast<RequestsListModuleProtocol>(list->viewModel())->moduleOutput().moreInfoOfRequest.accept(
            request);
        settle(std::chrono::milliseconds(500));
    }
    template <class Controller>
    std::shared_ptr<Controller> top() const {
        return std::dynamic_pointer_cast<Controller>(tab->topViewController());
    }
    // Gives access to the commands and outputs of the card's view model, or null if the card has a
    // model of another type.
    static std::shared_ptr<RequestInfoViewModel> cardModel(const RequestInfoViewController& card) {
        return std::dynamic_pointer_cast<RequestInfoViewModel>(card.viewModel());
    }
    // Reloads of cards (one-id queries) and of the list (the others).
    std::pair<int, int> reloads() const {
        int cards = 0, lists = 0;
        // The calls recorded since the fixture was built are counted, including the list's first
        // load, so tests compare two readings and not absolute numbers. A call without a body
        // counts as a list query.
        for (const auto& call : network->callsOf(Operation::getRequests)) {
            const auto text = call.body.value_or(corvel::Json()).dump();
            (text.find("\"property\":\"id\"") != std::string::npos ? cards : lists)++;
        }
        return {cards, lists};
    }

    std::shared_ptr<uikit::UINavigationController> tab = uikit::UINavigationController::create();
    // Built from the member above, so the navigation controller has to stay declared first.
    std::shared_ptr<RequestsCoordinator> coordinator = RequestsCoordinator::create(tab);
    int cartOpened = 0;
    rx::DisposeBag bag;
};

TEST_F(RequestCardRoutesTest, APaymentRefreshesTheListAndTheCardThenItsAlertLeadsBackToTheCard) {
    openCard(request({order("o1", "A-1", {orderItem("Цемент")})}));
    const auto card = top<RequestInfoViewController>();
    ASSERT_TRUE(card);
    // Emits what the card sends when an order is to be paid. The order id must travel through the
    // coordinator into the payment call checked below.
    cardModel(*card)->moduleOutput().payOrder.accept("o1");
    settle(std::chrono::milliseconds(500));
    const auto payment = top<PaymentViewController>();
    ASSERT_TRUE(payment);
    ASSERT_EQ(network->callsOf(Operation::initPayment).size(), 1u);
    EXPECT_EQ(network->callsOf(Operation::initPayment)[0].body->at("orderId"), "o1");
    const auto paymentModel = std::dynamic_pointer_cast<PaymentViewModel>(payment->viewModel());
    // An alert already up at this point is dismissed without animation, so the steps below start
    // from the bare page.
    if (const auto alert = shownAlert()) alert->dismiss(false);
    settle();

    const auto before = reloads();
    // Reporting the model's own success address as loaded takes the success path without a real
    // payment page.
    paymentModel->commands().loadedUrl.accept(paymentModel->successURL);
    settle(std::chrono::milliseconds(500));
    EXPECT_EQ(reloads().first, before.first + 1) << "the card reloads";
    EXPECT_EQ(reloads().second, before.second + 1) << "the list reloads";
    EXPECT_EQ(top<PaymentViewController>(), payment) << "the page stays until its alert is closed";
    // Stands for closing the success alert. Until this command the payment screen must stay, and
    // afterwards the same card object has to be on top again.
    paymentModel->commands().finish.accept(rx::Unit{});
    settle(std::chrono::milliseconds(600));
    EXPECT_EQ(top<RequestInfoViewController>(), card);
}

TEST_F(RequestCardRoutesTest, ARatingRefreshesWithoutLeavingAndHistoryAndCartFollowTheCard) {
    // A completed request is used because this test goes on to rate it. One history entry is added
    // so that the history screen has something to show.
    auto completed = request({order("o1", "A-1", {orderItem("Цемент")})}, corvel::RequestStatus::completed);
    (*completed.orders)[0].history = std::vector<corvel::OrderHistoryModel>{{.date = march5, .changes = "Создан"}};
    openCard(completed);
    const auto card = top<RequestInfoViewController>();
    ASSERT_TRUE(card);
    const auto model = cardModel(*card);

    model->commands().rateRequest.accept(rx::Unit{});
    settle(std::chrono::milliseconds(500));
    const auto rate = top<RateWorkViewController>();
    ASSERT_TRUE(rate);
    const auto before = reloads();
    // The finished output is emitted by hand, so no rating is entered or sent. What is under test
    // is the coordinator's reaction to it.
    std::dynamic_pointer_cast<RateWorkViewModel>(rate->viewModel())->moduleOutput().finish.accept(rx::Unit{});
    settle(std::chrono::milliseconds(500));
    // Both counters must rise by exactly one: a second reload would fail here just like a missing
    // one.
    EXPECT_EQ(reloads(), (std::pair{before.first + 1, before.second + 1}));
    EXPECT_EQ(top<RateWorkViewController>(), rate);
    // The flow leaves the rating screen open, so the test removes it itself to get back to the
    // card before asking for the history.
    tab->popViewController(false);
    settle();

    model->commands().history.accept(rx::Unit{});
    settle(std::chrono::milliseconds(500));
    const auto history = top<OrderHistoryViewController>();
    ASSERT_TRUE(history);
    // One row for the single history entry of the order.
    EXPECT_EQ(history->customView()->stvContent()->arrangedSubviews().size(), 1u);
    tab->popViewController(false);
    settle();

    model->moduleOutput().openCart.accept(rx::Unit{});
    // Checked without settling, so the card's output has to be passed on synchronously.
    EXPECT_EQ(cartOpened, 1);
}

TEST_F(RequestCardRoutesTest, AQuestionAboutAnOrderOpensTheFeedbackFormForThatOrder) {
    // The answer has to be registered before the form is sent further down. An empty object is
    // enough, since only the outgoing call is examined.
    network->answer(Operation::createQuestion, corvel::Json::object());
    openCard(request({order("o1", "A-1", {orderItem("Цемент")})}));
    const auto card = top<RequestInfoViewController>();
    ASSERT_TRUE(card);

    cardModel(*card)->moduleOutput().createQuestion.accept("o1");
    settle(std::chrono::milliseconds(500));
    const auto form = top<FeedbackViewController>();
    ASSERT_TRUE(form);
    const auto formModel = std::dynamic_pointer_cast<FeedbackViewModel>(form->viewModel());
    // The form gets an address and a comment before the send command, so there is content to
    // submit.
    formModel->commands().changeEmail.accept("ivan@vedra.example");
    formModel->commands().changeComment.accept("Когда отгрузка?");
    formModel->commands().send.accept(rx::Unit{});
    settle(std::chrono::milliseconds(500));

    ASSERT_EQ(network->callsOf(Operation::createQuestion).size(), 1u);
    // The id was given to the card's output and not typed into the form, so finding it in the body
    // shows that the coordinator handed it on.
    EXPECT_EQ(network->callsOf(Operation::createQuestion)[0].body->at("orderId"), "o1");
}

TEST_F(RequestCardRoutesTest, AnEarlierCardReleasedLaterLeavesTheRefreshOfTheCardShownNow) {
    openCard(request({order("o1", "A-1", {orderItem("Цемент")})}));
    auto first = top<RequestInfoViewController>();
    auto second = request({order("o2", "A-2", {orderItem("Песок")})});
    // The builder gives both requests the same id, so the second gets its own to be a different
    // request.
    second.id = "r2";
    openCard(second);
    const auto shown = top<RequestInfoViewController>();
    ASSERT_NE(shown, first);

    // The earlier card goes only now, while the later one stays on screen.
    std::weak_ptr<RequestInfoViewController> weakFirst = first;
    // Takes the first card out from between the list and the shown card. The local pointer keeps
    // it alive until the next line, so it is destroyed after the second card was set up.
    tab->setViewControllers({tab->viewControllers().front(), shown}, false);
    first.reset();
    settle(std::chrono::milliseconds(600));
    // Needed for the test to mean anything: if something still held the first card, its release
    // would not have happened and the check below would prove nothing.
    ASSERT_TRUE(weakFirst.expired());

    cardModel(*shown)->commands().rateRequest.accept(rx::Unit{});
    settle(std::chrono::milliseconds(500));
    const auto rate = top<RateWorkViewController>();
    ASSERT_TRUE(rate);
    const auto before = reloads();
    std::dynamic_pointer_cast<RateWorkViewModel>(rate->viewModel())->moduleOutput().finish.accept(rx::Unit{});
    settle(std::chrono::milliseconds(500));
    // If the release of the first card had cleared the coordinator's link to the current one, the
    // list would still reload but the card count would not rise.
    EXPECT_EQ(reloads(), (std::pair{before.first + 1, before.second + 1})) << "the card shown now still refreshes";
}

}  // namespace
