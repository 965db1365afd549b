/*
 * Runs the requests screens against a loopback server and compares the rows with what that server
 * lists for the same conditions. The expected ids are not written down: serverIds() reads them
 * through the gateway, while the screens are driven by taps, spins and scrolling. Preparation has
 * a fixed order: sign in, take the contract, product and office, fill the list past one page, and
 * only then start the coordinator. Waiting goes through until(), which moves the driver and the
 * main loop on until a condition holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Request/RequestService.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewController.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsCoordinator.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListView.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewController.h"
#include "App/AppLayers/Presentation/UIKit/CustomView/CustomActivityView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Corvel/API/APIParams/ObjectList/ListQueryEnvelope.h"
#include "Corvel/API/APIParams/Product/ProductListParams.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/CartAPIGateway.h"
#include "Halden/Gateways/ProductAPIGateway.h"
#include "Halden/Gateways/RequestsAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UIBarItems.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UIToolbar.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/store/DemoData.h"
#include "server/testing/StoreServerTest.h"

namespace {

using corvel::RequestListParams;
using corvel::RequestModel;
using loopback::testing::await;
using Direction = corvel::ObjectListSort::SortDirectionType;
using namespace std::chrono_literals;

// The demo customer, signed in against the loopback back end under the first contract, with more requests of
// their own than one page holds: a request made as the cart tab makes it shows at the top at once, scrolling
// reaches the last page, the other sort order and a filter by status and applicant show what the server holds.
class RequestsJourneyTest : public LoopbackAppTest {
protected:
    // The render backend is started once, before the fixture's constructor makes its window
    // visible.
    static void SetUpTestSuite() { render::Backend::start(); }

    RequestsJourneyTest() {
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }

    // The tokens are stored first, because the calls after it are made for the signed-in customer.
    // Each step is awaited, so the account settings and the contracts are in their relays when
    // this returns.
    void signIn() {
        resolve<KeychainService>()->setAuthTokens(await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
        await(resolve<GlobalSettingsService>()->fetchGlobalSettings());
        await(resolve<AccountService>()->fetchAccountSettings());
        await(resolve<AccountService>()->fetchAccount(std::nullopt));
        await(resolve<AccountService>()->fetchContracts());
    }
    // A request made from a cart of one product, through the app's request service as the cart tab makes it.
    RequestModel createRequest() {
        // Needs productId, officeId and contractId to be set. The cart is filled before each
        // request, since the request is made from what it holds.
        await(resolve<halden::CartAPIGateway>()->addCartItem(productId, corvel::Decimal(2)));
        return await(resolve<RequestService>()->createRequest({.officeId = officeId, .contractId = contractId}));
    }
    // Every request the server lists for `conditions` in `direction`, page by page.
    std::vector<std::string> serverIds(std::vector<corvel::ObjectListCondition> conditions, Direction direction) {
        // Sorted by date like the list itself, so the order can be compared as well as the set of
        // ids.
        RequestListParams params{.sort = corvel::ObjectListSort{.property = "date", .direction = direction},
                                 .conditions = std::move(conditions)};
        std::vector<std::string> ids;
        for (;;) {
            const auto page = await(resolve<halden::RequestsAPIGateway>()->getRequests(params));
            for (const auto& item : page.items) ids.push_back(item.id);
            // The check for an empty page ends the loop even if the server does not mark it as the
            // last, and keeps back() below from running on no items.
            if (page.isLastPage || page.items.empty()) return ids;
            params.lastFetchedId = page.items.back().id;
        }
    }
    // Each round moves the driver on by 50 ms and lays out the window before it asks, so the
    // condition sees current frames and cells. The result must be asserted: false means the
    // condition was not met.
    bool until(const std::function<bool()>& condition) {
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // Two signs of work are checked: touches ignored by the application, and an activity view over
    // the top screen. A tap should wait until both are gone.
    bool idle() const {
        if (uikit::UIApplication::shared().isIgnoringInteractionEvents()) return false;
        for (const auto& subview : navigation->topViewController()->view()->subviews())
            if (std::dynamic_pointer_cast<CustomActivityView>(subview)) return false;
        return true;
    }
    std::shared_ptr<RequestsListView> listView() const {
        return std::dynamic_pointer_cast<RequestsListViewController>(navigation->viewControllers().front())->customView();
    }
    // The ids of the rows the list holds, top to bottom.
    std::vector<std::string> listedIds() const {
        // Read from the view model and not from the table, so rows scrolled out of sight are
        // included, unlike in cards().
        const auto viewModel = std::dynamic_pointer_cast<RequestsListViewController>(navigation->viewControllers().front())->viewModel();
        std::vector<std::string> ids;
        for (const auto& cell : viewModel->bindings().requestCells.value().value_or(std::vector<std::shared_ptr<const RequestCellModel>>{}))
            ids.push_back(cell->model.id);
        return ids;
    }
    // Covers only the cells on screen. They are sorted by their vertical position in the window,
    // so front() is the topmost card whatever order the table returns them in.
    std::vector<std::shared_ptr<RequestView>> cards() const {
        std::vector<std::shared_ptr<RequestView>> shown;
        for (const auto& cell : listView()->tvRequestList()->visibleCells())
            if (const auto typed = std::dynamic_pointer_cast<ContainerTableViewCell<RequestView>>(cell)) shown.push_back(typed->cargoView());
        std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) {
            return a->convert(uikit::CGPoint{0, 0}, nullptr).y < b->convert(uikit::CGPoint{0, 0}, nullptr).y;
        });
        return shown;
    }
    // An empty list does not count as loaded, so a wait on this can succeed only where at least
    // one row is expected.
    bool listLoaded() const {
        return listView()->aivLoading()->isHidden() && !listedIds().empty();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<RequestsCoordinator> coordinator;
    std::string contractId;
    std::string productId;
    std::string officeId;
    rx::DisposeBag bag;
};

TEST_F(RequestsJourneyTest, OwnRequestsPageToTheEndSortBothWaysAndFilterByStatusAndApplicant) {
    signIn();
    const auto account = resolve<AccountService>();
    ASSERT_TRUE(account->accountSettingsRelay.value());
    const auto contracts = account->contractsRelay.value().value();
    ASSERT_FALSE(contracts.empty());
    // Set before the first createRequest(), which sends it along; the contract is also selected in
    // the account service, where the list takes it from.
    contractId = contracts.front().id;
    account->selectContract(contracts.front());
    auto products = await(resolve<halden::ProductAPIGateway>()->getProducts(
                              {.type = "Product", .parentId = std::string(loopback::longCategoryId)}))
                        .items;
    // Only products with a price are kept for the cart, and the test stops here if none is left,
    // since front() needs one.
    std::erase_if(products, [](const auto& product) { return !product.price; });
    ASSERT_FALSE(products.empty());
    productId = products.front().id;
    officeId = await(resolve<RequestService>()->getOffices()).items.at(0).id;

    // Together with ownCondition this mirrors the list's default query. The loop after them
    // creates requests until at least 24 match, four more than a page of 20, so a second page
    // exists; if the server already holds that many, none are added.
    const auto contractCondition = corvel::referenceCondition("contractId", contractId, "Contract");
    const auto ownCondition = corvel::ObjectListCondition{
        .property = "accountId",
        .value = std::vector{corvel::referenceJson(account->accountSettingsRelay.value()->accountId, "Account")},
        .comparisonOperator = "IN"};
    while (serverIds({contractCondition, ownCondition}, Direction::desc).size() < 24) createRequest();

    coordinator = RequestsCoordinator::create(navigation);
    coordinator->start();
    ASSERT_TRUE(until([&] { return listLoaded(); }));
    EXPECT_EQ(listedIds().size(), 20u) << "one page";
    EXPECT_TRUE(cards().front()->lblNumberRequest()->text().value_or("").starts_with("№З-2")) << "a request made here";

    // Made in the cart tab while the list is open: it comes to the top without a pull.
    const RequestModel made = createRequest();
    // The new id is awaited in the view model first and the cards separately, since the table
    // fills its cells in its own time.
    ASSERT_TRUE(until([&] { return !listedIds().empty() && listedIds().front() == made.id; }));
    ASSERT_TRUE(until([&] { return listLoaded() && !cards().empty(); }));
    EXPECT_EQ(cards().front()->lblNumberRequest()->text(), "№" + *made.number);
    EXPECT_EQ(cards().front()->statusRequest()->title(), "Создана");

    // Scrolling to the very end loads the pages after it, until the server has no more.
    const auto ownNewestFirst = serverIds({contractCondition, ownCondition}, Direction::desc);
    // With one page or less the scrolling below would prove nothing.
    ASSERT_GT(ownNewestFirst.size(), 20u);
    // The scroll is repeated in every round, because each page that arrives moves the end further
    // down. The offset of 1e6 is meant to lie beyond any end.
    ASSERT_TRUE(until([&] {
        driver.scroll(listView()->tvRequestList(), {0, 1e6});
        return listedIds().size() == ownNewestFirst.size();
    }));
    // Compares the order too, so a row repeated or skipped where two pages meet would show up.
    EXPECT_EQ(listedIds(), ownNewestFirst);

    // The other order.
    const auto& dropDown = listView()->sortTypeView();
    driver.tap(dropDown);
    // Picker row 1 is oldest first, and the toolbar item tapped next confirms it.
    driver.spin(*dropDown->pvPicker(), 1);
    driver.tap(*dropDown->toolBar()->items().at(2));
    // All pages were read before, so the last id of the newest-first list must now come first.
    ASSERT_TRUE(until([&] { return listLoaded() && listedIds().front() == ownNewestFirst.back(); }));
    EXPECT_EQ(dropDown->lblTitle()->text(), "Сначала старые");

    // A status and an applicant: the colleague with completed requests under this contract, else the customer.
    const auto completed = corvel::ObjectListCondition{
        .property = "status", .value = std::vector<corvel::Json>{"completed"}, .comparisonOperator = "IN"};
    auto applicants = await(resolve<RequestService>()->getFilterAccounts(contractId)).items;
    // A customer and at least one colleague are needed for the choice below.
    ASSERT_GE(applicants.size(), 2u);
    // As the applicant list shows them: the customer first.
    std::stable_partition(applicants.begin(), applicants.end(), [](const auto& a) { return a.isLoggedUser; });
    // The partition keeps the server's order among the colleagues, so an index into applicants is
    // also the row on the screen.
    ASSERT_TRUE(applicants.front().isLoggedUser);
    const auto byApplicant = [](const corvel::Applicant& applicant) {
        return corvel::ObjectListCondition{.property = "accountId",
                                           .value = std::vector{corvel::referenceJson(applicant.id, "Account")},
                                           .comparisonOperator = "IN"};
    };
    // Row 0, the customer, stays the choice unless a colleague with completed requests is found.
    // The search starts at 1 and takes the first match.
    std::size_t chosenRow = 0;
    for (std::size_t i = 1; i < applicants.size(); ++i) {
        if (serverIds({contractCondition, byApplicant(applicants[i]), completed}, Direction::asc).empty()) continue;
        chosenRow = i;
        break;
    }
    const corvel::Applicant chosen = applicants[chosenRow];
    driver.tap(listView()->btnRequestFilter());
    // The screen can be on top before its transition and loading are over, so idle() is required
    // too.
    ASSERT_TRUE(until([&] { return idle() && std::dynamic_pointer_cast<RequestFilterViewController>(navigation->topViewController()); }));
    const auto filterView = std::dynamic_pointer_cast<RequestFilterViewController>(navigation->topViewController())->customView();
    driver.tap(filterView->chbStatusRequest()->itemsStack()->arrangedSubviews().at(3));
    driver.tap(filterView->tfRequestAccount());
    ASSERT_TRUE(until([&] {
        const auto list = std::dynamic_pointer_cast<RequestFilterListViewController>(navigation->topViewController());
        // The applicants are loaded after the screen appears, so their number is awaited before a
        // row is tapped.
        return list && idle() && list->customView()->rbStatusRequest()->items().size() == applicants.size();
    }));
    const auto applicantsView = std::dynamic_pointer_cast<RequestFilterListViewController>(navigation->topViewController())->customView();
    EXPECT_EQ(applicantsView->rbStatusRequest()->items().at(chosenRow).title,
              chosen.isLoggedUser ? std::string("Ваши заявки") : chosen.title.value_or(""));
    driver.tap(applicantsView->rbStatusRequest()->itemsStack()->arrangedSubviews().at(chosenRow));
    driver.tap(applicantsView->btnApply());
    // The filter is at index 1, just above the list; once it is on top again, the applicant list
    // has been popped.
    ASSERT_TRUE(until([&] { return idle() && navigation->topViewController() == std::dynamic_pointer_cast<uikit::UIViewController>(
                                                                                    navigation->viewControllers().at(1)); }));
    driver.tap(filterView->btnApply());
    // Ascending, because the sort chosen earlier stays in force when the filter changes.
    const auto expected = serverIds(
        {contractCondition, byApplicant(chosen), completed},
        Direction::asc);
    // Needed before the wait below, as listLoaded() would not become true for an empty result.
    ASSERT_FALSE(expected.empty());
    // The pop, the end of loading and the filtered ids are awaited together, since rows of the
    // earlier filter could otherwise be taken for the result.
    ASSERT_TRUE(until([&] { return navigation->viewControllers().size() == 1 && listLoaded() && listedIds() == expected; }));
    EXPECT_FALSE(listView()->selectedIndicator()->isHidden());
    for (const auto& card : cards()) EXPECT_EQ(card->statusRequest()->title(), "Выполнена");
    // Back on the list, its first card shows whole below the header.
    ASSERT_TRUE(until([&] { return !cards().empty(); }));
    const auto& header = *listView()->headerView();
    const auto& first = *cards().front();
    // Both rectangles are converted to window coordinates. The top of the card must not lie above
    // the bottom of the header, or the card would be partly covered.
    EXPECT_GE(first.convert(first.bounds(), nullptr).minY(), header.convert(header.bounds(), nullptr).maxY());
}

}  // namespace
