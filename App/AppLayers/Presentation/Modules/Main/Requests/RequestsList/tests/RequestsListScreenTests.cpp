/*
 * Drives the whole request list screen against a scripted network and checks what the customer
 * sees and which queries are sent. A test sets the network's answer first, then calls open(), then
 * lets time pass: settle() leaves the first load still running, settleAll() brings it to its end.
 * Rows are read from the table's visible cells and queries from the recorded calls.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsScreenTestCase.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIBarItems.h"
#include "platform/uikit/controllers/UIToolbar.h"

namespace {

using corvel::RequestModel;
using corvel::RequestStatus;
using halden::Operation;
using namespace requests_testing;
using namespace std::chrono_literals;

// One request for each way a card can look: a coloured status with a fractional sum, a completed
// one with a rating, and one without a total. Tests address the cards by this order.
std::vector<RequestModel> demoRequests() {
    RequestModel processing = request("req-24", "contract-demo-1");
    processing.number = "З-10024";
    processing.status = RequestStatus::processing;
    processing.statusTextColor = "#FB8C00";
    processing.statusBackgroundColor = "#FFF3E0";
    processing.total = 1250050;
    processing.agent = "Менеджер Ирина Волкова";
    RequestModel completed = request("req-17", "contract-demo-1");
    completed.number = "З-10017";
    completed.status = RequestStatus::completed;
    completed.statusTextColor = "#43A047";
    completed.statusBackgroundColor = "#E8F5E9";
    completed.total = 348000;
    completed.date = 1612340000;
    completed.agent = "Менеджер Ирина Волкова";
    completed.rating = 5;
    RequestModel created = request("req-3", "contract-demo-1");
    created.number = "З-10003";
    // Cleared explicitly so that the card has to show the undefined-price text.
    created.total.reset();
    created.date = 1610000000;
    created.agent = "Менеджер Ирина Волкова";
    return {processing, completed, created};
}

class RequestsListScreenTest : public RequestsScreenTestCase {
protected:
    // Set the network's answer before calling this, since configuring the module already starts
    // loading. The first page is still on its way when it returns.
    void open() {
        auto module = RequestsListConfigurator::configure();
        controller = module.controller;
        listModule = module.module;
        view = controller->customView();
        navigation->setViewControllers({controller}, false);
        settle();
    }
    // Holds just the rows on screen, so its size equals the number of requests only when they all
    // fit. The rows are read afresh on each call; call it again after a reload.
    std::vector<std::shared_ptr<RequestView>> cards() const {
        std::vector<std::shared_ptr<RequestView>> shown;
        for (const auto& cell : view->tvRequestList()->visibleCells())
            if (const auto typed = std::dynamic_pointer_cast<ContainerTableViewCell<RequestView>>(cell))
                shown.push_back(typed->cargoView());
        return shown;
    }
    std::size_t requestCalls() const { return network->callsOf(Operation::getRequests).size(); }
    // Needs at least one recorded getRequests call, as back() on an empty list is undefined.
    corvel::RequestListParams lastQuery() const {
        return sentRequestQuery(network->callsOf(Operation::getRequests).back());
    }

    std::shared_ptr<RequestsListViewController> controller;
    std::shared_ptr<RequestsListModuleProtocol> listModule;
    std::shared_ptr<RequestsListView> view;
};

TEST_F(RequestsListScreenTest, ALoadedListShowsOneCardPerRequestUnderTheContract) {
    signInWithContract();
    network->answer(Operation::getRequests, requestPageAnswer(demoRequests()));
    open();
    // Checked between open() and settleAll(), the one moment in this test when the spinner is
    // visible.
    EXPECT_FALSE(view->aivLoading()->isHidden()) << "the first page is loading";
    settleAll();

    const auto shown = cards();
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[0]->lblNumberRequest()->text(), "№З-10024");
    EXPECT_EQ(shown[0]->statusRequest()->title(), "В работе");
    // The total 1250050 counts hundredths: 12500.50 is shown with grouped thousands and without
    // the trailing zero.
    EXPECT_EQ(shown[0]->lblPrice()->text(), "Сумма: 12 500,5");
    EXPECT_EQ(shown[0]->lblDate()->text(), "Создана 05 марта 2021, 14:07");
    EXPECT_EQ(shown[1]->lblRate()->text(), "5/5");
    EXPECT_EQ(shown[2]->lblPrice()->text(), "Цена по запросу");
    EXPECT_DOUBLE_EQ(view->tvRequestList()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->emptyTitleContainer()->alpha(), 0);
    EXPECT_TRUE(view->aivLoading()->isHidden());
    EXPECT_TRUE(view->btnTransactions()->isHidden()) << "a contract is selected";
    EXPECT_TRUE(view->selectedIndicator()->isHidden()) << "no explicit filter";
    EXPECT_EQ(view->sortTypeView()->lblTitle()->text(), "Сначала новые");
    EXPECT_EQ(controller->title(), "Заявки");
    EXPECT_SCREENSHOT(*window, "requests-list");
}

// Nobody signs in here, so there is no contract: the query carries an empty contract id and the
// transactions button is shown.
TEST_F(RequestsListScreenTest, AnEmptyListFadesInItsText) {
    network->answer(Operation::getRequests, requestPageAnswer({}));
    open();
    settleAll();
    EXPECT_TRUE(cards().empty());
    EXPECT_DOUBLE_EQ(view->emptyTitleContainer()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->tvRequestList()->alpha(), 0);
    EXPECT_EQ(view->lblEmptyTitle()->text(), "Заявок пока нет");
    EXPECT_FALSE(view->btnTransactions()->isHidden()) << "no contract is selected";
    EXPECT_EQ(conditionId(lastQuery(), "contractId"), "");
    EXPECT_SCREENSHOT(*window, "requests-empty");
}

TEST_F(RequestsListScreenTest, PullingReloadsFadingTheTableUntilTheFirstPageIsBack) {
    signInWithContract();
    network->answer(Operation::getRequests, requestPageAnswer(demoRequests()));
    open();
    settleAll();
    // The failing round runs second, on top of the rows loaded before it, which is what shows that
    // an error does not clear the list.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failed" : "answered");
        if (fails) network->answer(Operation::getRequests, halden::NetworkServiceError::message("Сервер недоступен", 503));
        const std::size_t before = requestCalls();
        driver.pullToRefresh(view->tvRequestList());
        // Stops partway, after the reload has been sent and the fade has begun but before the
        // answer is in.
        driver.advance(50ms);
        window->layoutIfNeeded();
        EXPECT_EQ(requestCalls(), before + 1);
        EXPECT_TRUE(view->refreshControl()->isRefreshing());
        EXPECT_LT(view->tvRequestList()->alpha(), 1);
        settleAll();
        EXPECT_FALSE(view->refreshControl()->isRefreshing());
        EXPECT_DOUBLE_EQ(view->tvRequestList()->alpha(), 1);
        EXPECT_EQ(cards().size(), 3u) << "the rows stay after a failure too";
    }
    // Looked up after the loop, since it is the second round that raises the error.
    const auto alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Сервер недоступен");
}

TEST_F(RequestsListScreenTest, ScrollingToTheVeryEndAsksForTheNextPage) {
    signInWithContract();
    std::vector<RequestModel> page;
    for (int i = 0; i < 8; ++i) {
        // Eight rows are made by cycling through the three samples. Each gets its own id, from
        // req-100 down to req-93, because row taps are kept by id and the next page is asked for
        // by the last one.
        RequestModel item = demoRequests()[std::size_t(i % 3)];
        item.id = "req-" + std::to_string(100 - i);
        page.push_back(item);
    }
    // The answer has to leave more pages to fetch, or the view model would drop the next-page
    // command.
    network->answer(Operation::getRequests, requestPageAnswer(page, false));
    open();
    // 50 ms falls inside the 0.1 s after loading in which reaching the end is ignored.
    driver.advance(50ms);
    settle();
    const std::size_t early = requestCalls();
    driver.scroll(view->tvRequestList(), {0, 5000});
    settle();
    EXPECT_EQ(requestCalls(), early) << "the first 0.1 s after loading ask for nothing";

    settleAll();
    // Back to the top first, so that the next scroll brings the last row into view anew.
    driver.scroll(view->tvRequestList(), {0, 0});
    settle();
    const std::size_t before = requestCalls();
    driver.scroll(view->tvRequestList(), {0, 5000});
    settle();
    // The eighth row, i = 7, has id 100 - 7 = 93, and the next page continues after it.
    ASSERT_EQ(requestCalls(), before + 1);
    EXPECT_EQ(lastQuery().lastFetchedId, "req-93");
    EXPECT_DOUBLE_EQ(view->footerActivityView()->alpha(), 1) << "the footer's spinner fades in";
    EXPECT_TRUE(view->footerActivityView()->activityView()->isAnimating());
    settleAll();
    EXPECT_DOUBLE_EQ(view->footerActivityView()->alpha(), 0);
}

TEST_F(RequestsListScreenTest, OnlyAConfirmedSortChoiceReloads) {
    signInWithContract();
    network->answer(Operation::getRequests, requestPageAnswer(demoRequests()));
    open();
    settleAll();
    const auto& dropDown = view->sortTypeView();
    const std::size_t before = requestCalls();
    // Row 1 of the picker is oldest first. Toolbar item 0 cancels and item 2 confirms, so turning
    // the wheel by itself must not send a query.
    driver.tap(dropDown);
    driver.spin(*dropDown->pvPicker(), 1);
    driver.tap(*dropDown->toolBar()->items().at(0));
    settleAll();
    EXPECT_EQ(requestCalls(), before) << "cancelled";

    driver.tap(dropDown);
    driver.spin(*dropDown->pvPicker(), 1);
    driver.tap(*dropDown->toolBar()->items().at(2));
    settleAll();
    EXPECT_GT(requestCalls(), before);
    EXPECT_EQ(lastQuery().sort->direction, corvel::ObjectListSort::SortDirectionType::asc);
    EXPECT_EQ(dropDown->lblTitle()->text(), "Сначала старые");
}

TEST_F(RequestsListScreenTest, AnExplicitFilterShowsTheRedDot) {
    signInWithContract();
    network->answer(Operation::getRequests, requestPageAnswer(demoRequests()));
    open();
    settleAll();
    // The filter enters the way another module would send it: through the input relay into the
    // view model's explicit filter, which both lights the indicator and reloads the list.
    listModule->moduleInput().requestFilterModel.accept(
        corvel::RequestFilterModel{.responsiblePerson = std::nullopt, .statusList = std::vector{RequestStatus::completed}});
    settleAll();
    EXPECT_FALSE(view->selectedIndicator()->isHidden());
    EXPECT_EQ(conditionValues(lastQuery(), "status"), (std::vector<std::string>{"completed"}));
    // Removing the explicit filter turns the dot off even though the default filter is applied
    // again.
    listModule->moduleInput().requestFilterModel.accept(std::nullopt);
    settleAll();
    EXPECT_TRUE(view->selectedIndicator()->isHidden());
}

// A row still listed after a reload opens its request as the server sent it last.
TEST_F(RequestsListScreenTest, ARowStillListedAfterAReloadOpensItsRequest) {
    signInWithContract();
    network->answer(Operation::getRequests, requestPageAnswer(demoRequests()));
    open();
    settleAll();
    std::vector<std::string> opened;
    // Declared after opened, so it is destroyed first and the subscription ends before the vector
    // it writes to.
    rx::DisposeBag watching;
    listModule->moduleOutput().moreInfoOfRequest.asObservable()
        .subscribe([&](const RequestModel& request) { opened.push_back(request.id + " " + request.agent.value_or("")); })
        .disposed(watching);

    // The first row changes its status and the second its agent, while the ids stay the same, so
    // the rows count as still listed.
    auto reloaded = demoRequests();
    reloaded[0].status = RequestStatus::completed;
    reloaded[1].agent = "Менеджер Олег Петров";
    network->answer(Operation::getRequests, requestPageAnswer(reloaded));
    driver.pullToRefresh(view->tvRequestList());
    settleAll();

    driver.tap(cards().at(1));
    // A single entry shows that the reload did not leave the tap subscribed twice, and the new
    // agent shows that the request was looked up in the latest list.
    EXPECT_EQ(opened, std::vector<std::string>{"req-17 Менеджер Олег Петров"});
}

TEST_F(RequestsListScreenTest, TheScreenAndItsViewModelGoWithTheStack) {
    network->answer(Operation::getRequests, requestPageAnswer(demoRequests()));
    open();
    settleAll();
    // Weak pointers watch without owning. The fixture's own references are dropped next and the
    // navigation stack is replaced, so anything still alive afterwards is held by a leftover
    // owner, such as a subscription that captured its view model strongly.
    std::weak_ptr<RequestsListViewController> weakController = controller;
    std::weak_ptr<RequestsListViewModelProtocol> weakViewModel = controller->viewModel();
    controller.reset();
    listModule.reset();
    view.reset();
    navigation->setViewControllers({uikit::UIViewController::create()}, false);
    settleAll();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakViewModel.expired());
}

}  // namespace
