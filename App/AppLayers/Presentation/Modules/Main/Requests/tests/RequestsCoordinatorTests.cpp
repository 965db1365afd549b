/*
 * Drives the requests tab through its real screens and checks which screen is on top, what it
 * shows and which queries leave the app. The coordinator works on the fixture's navigation
 * controller, while the network gives prepared answers and records the calls. A test adds the
 * answers it needs, signs in if the case calls for it, then calls start() and alternates taps with
 * settleAll(), so that pushes, pops and loads finish before the next look. The list stays at the
 * bottom of the stack, and the other screens come and go above it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsScreenTestCase.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewController.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractView.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractViewController.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"

namespace {

using corvel::Applicant;
using corvel::RequestStatus;
using halden::Operation;
using namespace requests_testing;
using namespace std::chrono_literals;

// The signed-in customer comes first and two colleagues follow. The screens show the first under a
// fixed label instead of the name, and the others by their titles.
corvel::Json applicantsAnswer() {
    return corvel::GetObjectListResponse<Applicant>{
        .items = {{.id = "applicant-contract-demo-1-self", .title = "Иван Петров", .isLoggedUser = true},
                  {.id = "applicant-contract-demo-1-colleague-1", .title = "Анна Кузнецова"},
                  {.id = "applicant-contract-demo-1-colleague-2", .title = "Олег Смирнов"}},
        .isLastPage = true}
        .toJson();
}

class RequestsCoordinatorTest : public RequestsScreenTestCase {
protected:
    RequestsCoordinatorTest() {
        // Answers are set before start(), which already loads the list. They are fixed and not
        // worked out from the query, so the tests check the query sent and not the rows.
        network->answer(Operation::getRequests, requestPageAnswer({request("req-1", "contract-demo-1")}));
        network->answer(Operation::getFilterAccounts, applicantsAnswer());
    }
    void start() {
        coordinator = RequestsCoordinator::create(navigation);
        coordinator->start();
        settleAll();
    }
    // Gives null when the top screen is of another type, so the call also serves as the check of
    // which screen is shown.
    template <class Controller>
    std::shared_ptr<Controller> top() const {
        return std::dynamic_pointer_cast<Controller>(navigation->topViewController());
    }
    // The list is the root of the stack, so this works while other screens cover it. It needs
    // start() first, because the cast is not checked.
    std::shared_ptr<RequestsListView> listView() const {
        return std::dynamic_pointer_cast<RequestsListViewController>(navigation->viewControllers().front())->customView();
    }
    // Rebuilt from the latest recorded call, so at least one list load must have been sent.
    corvel::RequestListParams lastQuery() const { return sentRequestQuery(network->callsOf(Operation::getRequests).back()); }
    static std::shared_ptr<uikit::UIView> row(const uikit::UIStackView& stack, std::size_t index) {
        return stack.arrangedSubviews().at(index);
    }

    std::shared_ptr<RequestsCoordinator> coordinator;
};

TEST_F(RequestsCoordinatorTest, StartingShowsOnlyTheListWithTheTabNamed) {
    // Two unrelated screens are put on the stack first, so the count of one below shows that
    // start() replaces the stack instead of pushing onto it.
    navigation->setViewControllers({uikit::UIViewController::create(), uikit::UIViewController::create()}, false);
    start();
    ASSERT_EQ(navigation->viewControllers().size(), 1u);
    EXPECT_TRUE(top<RequestsListViewController>());
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    EXPECT_EQ(navigation->tabBarItem().title, "Заявки");
    EXPECT_TRUE(navigation->tabBarItem().image);
    const auto children = childCoordinators(*navigation);
    ASSERT_TRUE(children);
    EXPECT_EQ(children->size(), 1u) << "the container keeps the coordinator";

    // A payment asked from the list changes nothing.
    const auto module = std::dynamic_pointer_cast<RequestsListModuleProtocol>(top<RequestsListViewController>()->viewModel());
    module->moduleOutput().paymentRequest.accept("req-1");
    settleAll();
    EXPECT_EQ(navigation->viewControllers().size(), 1u);
}

TEST_F(RequestsCoordinatorTest, AFilterWithAStatusAndAnApplicantIsSavedIntoTheList) {
    signInWithContract();
    start();
    driver.tap(listView()->btnRequestFilter());
    settleAll();
    auto filter = top<RequestFilterViewController>();
    ASSERT_TRUE(filter);
    EXPECT_TRUE(filter->hidesBottomBarWhenPushed());
    auto filterView = filter->customView();
    EXPECT_FALSE(filterView->tfRequestAccount()->isHidden());
    // Row 3 is the completed status, as the query after saving confirms.
    driver.tap(row(*filterView->chbStatusRequest()->itemsStack(), 3));
    settleAll();
    EXPECT_SCREENSHOT(*window, "request-filter");

    driver.tap(filterView->tfRequestAccount());
    settleAll();
    auto applicants = top<RequestFilterListViewController>();
    ASSERT_TRUE(applicants);
    auto applicantsView = applicants->customView();
    ASSERT_EQ(applicantsView->rbStatusRequest()->items().size(), 3u);
    EXPECT_EQ(applicantsView->rbStatusRequest()->items()[0].title, "Ваши заявки");
    EXPECT_EQ(applicantsView->headerView()->btnBack()->title(), "Фильтр заявок");
    // Row 0 is the customer, so row 1 is the first colleague, Анна Кузнецова.
    driver.tap(row(*applicantsView->rbStatusRequest()->itemsStack(), 1));
    driver.tap(applicantsView->btnApply());
    // Watches the popped screen through a weak pointer. The test's own strong references are
    // dropped before the check, or they would keep it alive and hide a reference cycle.
    std::weak_ptr<RequestFilterListViewController> weakApplicants = applicants;
    applicants.reset();
    applicantsView.reset();
    settleAll();
    ASSERT_EQ(top<RequestFilterViewController>(), filter) << "the applicant list is popped";
    EXPECT_TRUE(weakApplicants.expired());
    EXPECT_EQ(filterView->tfRequestAccount()->tfInput()->text(), "Анна Кузнецова");
    EXPECT_TRUE(filterView->chbStatusRequest()->items()[3].isSelected) << "the tick stays";

    const std::size_t before = network->callsOf(Operation::getRequests).size();
    std::weak_ptr<RequestFilterViewController> weakFilter = filter;
    // The view model is watched as well, since it could outlive its screen if a subscription held
    // it.
    std::weak_ptr<RequestFilterViewModelProtocol> weakFilterModel = filter->viewModel();
    driver.tap(filterView->btnApply());
    filter.reset();
    filterView.reset();
    settleAll();
    ASSERT_TRUE(top<RequestsListViewController>()) << "the filter is popped";
    EXPECT_TRUE(weakFilter.expired());
    EXPECT_TRUE(weakFilterModel.expired());
    EXPECT_GT(network->callsOf(Operation::getRequests).size(), before);
    EXPECT_EQ(conditionId(lastQuery(), "accountId"), "applicant-contract-demo-1-colleague-1");
    EXPECT_EQ(conditionValues(lastQuery(), "status"), (std::vector<std::string>{"completed"}));
    EXPECT_FALSE(listView()->selectedIndicator()->isHidden());

    // Opened again, the filter shows the list's filter; reset and save bring back the customer's own requests.
    driver.tap(listView()->btnRequestFilter());
    settleAll();
    const auto again = top<RequestFilterViewController>();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->customView()->tfRequestAccount()->tfInput()->text(), "Анна Кузнецова");
    EXPECT_TRUE(again->customView()->chbStatusRequest()->items()[3].isSelected);
    // Reset changes only the form. The list keeps its filter until apply is tapped, after which
    // the indicator is hidden and the own account id is queried again.
    driver.tap(again->customView()->btnReset());
    settleAll();
    EXPECT_EQ(top<RequestFilterViewController>(), again) << "reset keeps the screen";
    EXPECT_EQ(again->customView()->tfRequestAccount()->tfInput()->text(), "Ваши заявки");
    driver.tap(again->customView()->btnApply());
    settleAll();
    ASSERT_TRUE(top<RequestsListViewController>());
    EXPECT_TRUE(listView()->selectedIndicator()->isHidden());
    EXPECT_EQ(conditionId(lastQuery(), "accountId"), "acc-demo");
    EXPECT_FALSE(conditionValues(lastQuery(), "status"));
}

// A status saved while the field shows the customer must carry the customer's account id with it.
// An explicit filter without a person would list every applicant's requests with that status.
TEST_F(RequestsCoordinatorTest, AStatusSavedUnderYourRequestsNarrowsTheCustomersOwnRequests) {
    signInWithContract();
    start();
    driver.tap(listView()->btnRequestFilter());
    settleAll();
    const auto filterView = top<RequestFilterViewController>()->customView();
    ASSERT_EQ(filterView->tfRequestAccount()->tfInput()->text(), "Ваши заявки");
    // Row 1 is the processing status; the applicant field is left as it opened.
    driver.tap(row(*filterView->chbStatusRequest()->itemsStack(), 1));
    driver.tap(filterView->btnApply());
    settleAll();
    ASSERT_TRUE(top<RequestsListViewController>());
    EXPECT_EQ(conditionId(lastQuery(), "accountId"), "acc-demo") << "the applicant the field showed";
    EXPECT_EQ(conditionValues(lastQuery(), "status"), (std::vector<std::string>{"processing"}));

    // Opened again, the field still names the customer's own requests, and the applicant list marks that row.
    driver.tap(listView()->btnRequestFilter());
    settleAll();
    const auto again = top<RequestFilterViewController>()->customView();
    EXPECT_EQ(again->tfRequestAccount()->tfInput()->text(), "Ваши заявки");
    driver.tap(again->tfRequestAccount());
    settleAll();
    const auto applicants = top<RequestFilterListViewController>();
    ASSERT_TRUE(applicants);
    // Index 0 is the customer's row, so the saved account id was recognised as the customer's own.
    EXPECT_EQ(applicants->viewModel()->bindings().currentRequestIndex.value(), 0);
}

TEST_F(RequestsCoordinatorTest, GoingBackFromTheFilterKeepsTheListsFilter) {
    signInWithContract();
    start();
    driver.tap(listView()->btnRequestFilter());
    settleAll();
    const auto filterView = top<RequestFilterViewController>()->customView();
    // A tick that is not applied. The call count is taken after it, so the equality below covers
    // both the tick and the way back.
    driver.tap(row(*filterView->chbStatusRequest()->itemsStack(), 0));
    const std::size_t before = network->callsOf(Operation::getRequests).size();
    driver.tap(filterView->headerView()->btnBack()->btnAction());
    settleAll();
    EXPECT_TRUE(top<RequestsListViewController>());
    EXPECT_EQ(network->callsOf(Operation::getRequests).size(), before);
    EXPECT_TRUE(listView()->selectedIndicator()->isHidden());
}

// Starts without signing in, so no contract is selected and the strip leads to the choice.
TEST_F(RequestsCoordinatorTest, TheContractStripOpensTheContractChoiceWhichPopsOnceChosen) {
    network->answer(Operation::getContracts,
                    corvel::Json{{"items", corvel::Json::array({corvel::Contract{.id = "contract-demo-2", .title = "ИП Соколов",
                                                                                 .number = "Д-2024/102-demo"}
                                                                    .toJson()})},
                                 {"isLastPage", true}});
    start();
    driver.tap(listView()->contractInfo()->btnAction());
    settleAll();
    const auto choice = top<ProfileContractViewController>();
    ASSERT_TRUE(choice);
    const auto& rows = choice->customView()->selectionView()->stvContent()->arrangedSubviews();
    // One contract is answered but two rows are shown, so the contract stands at index 1.
    ASSERT_EQ(rows.size(), 2u);
    driver.tap(rows[1]);
    driver.tap(choice->customView()->btnApply());
    settleAll();
    EXPECT_TRUE(top<RequestsListViewController>());
    EXPECT_EQ(conditionId(lastQuery(), "contractId"), "contract-demo-2") << "the list follows the new contract";
    // The button shows only while no contract is selected, so the choice just made hides it.
    EXPECT_TRUE(listView()->btnTransactions()->isHidden());
}

TEST_F(RequestsCoordinatorTest, WithoutAContractTheTransactionsButtonPushesThePayments) {
    // An empty last page is enough, since only the push is checked.
    network->answer(Operation::transactions,
                    corvel::Json{{"items", corvel::Json::array()}, {"isLastPage", true}});
    start();
    ASSERT_FALSE(listView()->btnTransactions()->isHidden());
    driver.tap(listView()->btnTransactions()->btnAction());
    settleAll();
    EXPECT_TRUE(top<TransactionListViewController>());
    // The payments are pushed above the list and do not replace it, unlike the screens that
    // start() clears.
    EXPECT_EQ(navigation->viewControllers().size(), 2u);
}

}  // namespace
