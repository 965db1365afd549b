/*
 * Runs the payments screen against the loopback back end from sign-in to the last page, in both
 * sort orders. The expected ids are first fetched straight from the gateway, then compared with
 * the rows the view model holds while the list is scrolled. Answers come through the main loop
 * while animations follow the driver's clock, so every wait has to move both, which is what until
 * does.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListView.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Corvel/API/APIParams/Payments/TransactionsListParams.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "Halden/Gateways/PaymentsAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/render/Backend.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/testing/StoreServerTest.h"

namespace {

using loopback::testing::await;
using namespace std::chrono_literals;

// The demo customer pages through a year of payments against the loopback back end, newest first, then oldest
// first.
class TransactionsJourneyTest : public LoopbackAppTest {
protected:
    static void SetUpTestSuite() { render::Backend::start(); }

    TransactionsJourneyTest() {
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
        // Signing in comes before a test's body, so the tokens are stored when serverPayments and
        // the screen ask for the account's payments.
        resolve<KeychainService>()->setAuthTokens(await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    }
    bool until(const std::function<bool()>& condition) {
        // Each check first moves the driver's clock by 50ms and lays the window out, so the
        // condition sees the effect of whatever the main loop has delivered.
        return platform::runMainLoopUntil([&] {
            driver.advance(50ms);
            window->layoutIfNeeded();
            return condition();
        });
    }
    // Every payment of the account, newest first, as the server pages them.
    std::vector<std::string> serverPayments() {
        std::vector<std::string> ids;
        std::optional<std::string> last;
        for (;;) {
            const auto page = await(resolve<halden::PaymentsAPIGateway>()->transactions(
                {.lastFetchedId = last, .sort = corvel::ObjectListSort{.property = "date",
                                                                       .direction = corvel::ObjectListSort::SortDirectionType::desc}}));
            for (const auto& item : page.items) ids.push_back(item.id);
            // Stopping on an empty page as well keeps the loop from asking forever with the same
            // cursor, and keeps back() away from an empty vector when the account has no payments.
            if (page.isLastPage || page.items.empty()) return ids;
            last = ids.back();
        }
    }
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        // Rows not made yet count as none, so a wait can start before the first page is in.
        for (const auto& row : controller->viewModel()->bindings().transactions.value().value_or(std::vector<TransactionCellModel>{}))
            ids.push_back(row.model.id);
        return ids;
    }
    // Keeps scrolling to the end, as a customer would, until every payment is shown. Rows size themselves once
    // they come into view, so the end moves while the list is scrolled.
    bool pageToTheEnd(std::size_t expected) {
        const auto& table = controller->customView()->tvTransactionList();
        return until([&] {
            driver.scroll(table, {0, table->contentSize().height - table->frame().size.height + table->contentInset().bottom});
            return shownIds().size() >= expected;
        });
    }
    void scrollToTop() {
        const auto& table = controller->customView()->tvTransactionList();
        // The top inset moves the resting point above zero: with an inset of 100 the top is at
        // -100.
        driver.scroll(table, {0, -table->contentInset().top});
        // True at once, so this is a single pass of clock and layout.
        until([] { return true; });
        driver.advance(500ms);
        window->layoutIfNeeded();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, 390, 844});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();
    std::shared_ptr<TransactionListViewController> controller;
};

TEST_F(TransactionsJourneyTest, AYearOfPaymentsPagesInNewestFirstThenOldestFirst) {
    const auto expected = serverPayments();
    ASSERT_GE(expected.size(), 52u) << "a payment every week of the year at least";

    controller = TransactionListConfigurator::configure().controller;
    navigation->pushViewController(controller, false);
    ASSERT_TRUE(until([&] { return !shownIds().empty(); }));
    // Without this the test could pass on a back end that sends the whole year in one page, and no
    // paging would be tried.
    EXPECT_LT(shownIds().size(), expected.size()) << "the first page holds part of the year";
    ASSERT_TRUE(pageToTheEnd(expected.size()));
    // Waiting stops at the expected count or above it, so it is this comparison that catches a
    // payment repeated, skipped or out of place between pages.
    EXPECT_EQ(shownIds(), expected);
    EXPECT_TRUE(until([&] { return !controller->viewModel()->bindings().morePageActivity.value(); }));

    scrollToTop();
    const auto& sort = controller->customView()->sortTypeView();
    driver.tap(sort);
    driver.spin(*sort->pvPicker(), 1);
    driver.tap(*sort->toolBar()->items().at(2));
    // Checked before the main loop runs again, so the non-empty list awaited next can only come
    // from the new order.
    EXPECT_TRUE(shownIds().empty());
    ASSERT_TRUE(until([&] { return !shownIds().empty(); }));
    EXPECT_EQ(shownIds().front(), expected.back()) << "the oldest payment comes first";
    ASSERT_TRUE(pageToTheEnd(expected.size()));
    // Exactly the reverse is required, so payments that share a date have to swap places too.
    EXPECT_EQ(shownIds(), std::vector<std::string>(expected.rbegin(), expected.rend()));
}

}  // namespace
