/*
 * Drives the payments list in a window, with its navigation controller and view, over a fake
 * network and a clock the tests advance. A test sets the answers, calls open, moves time on with
 * finishLoading, then reads the views and the requests the network recorded. Answers and delay
 * have to be set before open, because building the module already asks for the first page.
 * Strings, time zone and screen bounds are shared between tests, so the fixture sets them each
 * time and clears or restores them at the end.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListConfigurator.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListView.h"
#include "App/AppLayers/Presentation/UIKit/Alert/VedraAlertController.h"
#include "App/TestSupport/AppContainerTest.h"
#include "App/TestSupport/DrawingWithAppFonts.h"
#include "platform/kits/locale/TimeZone.h"
#include "server/store/ListQuery.h"
#include "platform/render/testing/Screenshot.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

namespace {

using corvel::TransactionModel;
using halden::Operation;
using namespace std::chrono_literals;

// The flag is given apart from the items, since it alone tells the list whether scrolling further
// may ask again.
corvel::Json paymentsPage(const std::vector<TransactionModel>& items, bool isLastPage) {
    corvel::Json list = corvel::Json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    return corvel::Json{{"items", list}, {"isLastPage", isLastPage}};
}

// Weekly payments, newest first, from `first` on.
std::vector<TransactionModel> weeklyPayments(int first, int count) {
    // Each payment is a week (7 * 86400 s) older than the one before, and totals are in kopecks:
    // week 1 gives 1'250'000 + 10'050 = 1'260'050, shown as 12600.50 Р. weeklyPayments(1, 10) ends
    // at tr-10 and weeklyPayments(11, 10) goes on from tr-11 without overlap. Only odd weeks have
    // an order number, so rows with one and two lines of numbers mix.
    std::vector<TransactionModel> payments;
    for (int week = first; week < first + count; ++week) {
        payments.push_back({.id = "tr-" + std::to_string(week),
                            .total = 1'250'000 + week * 10'050,
                            .requestNumber = "З-" + std::to_string(9000 + week),
                            .date = 1'760'000'000.0 - week * 7 * 86400,
                            .number = "П-" + std::to_string(40000 + week),
                            .orderNumber = week % 2 ? std::optional<std::string>("ORD-" + std::to_string(week))
                                                    : std::nullopt});
    }
    return payments;
}

// The list pushed from the requests tab onto a phone-sized window, on the app's container with a fake network.
class TransactionListScreenTest : public AppContainerTest {
protected:
    static constexpr uikit::CGFloat screenWidth = 390;
    static constexpr uikit::CGFloat screenHeight = 844;

    static void SetUpTestSuite() { startDrawingWithAppFonts(); }

    TransactionListScreenTest() {
        LocalizationService::shared()->replaceStrings({{"common_error", "Ошибка"},
                                                       {"transactionList_title", "Платежи"},
                                                       {"transactionList_requestNumber", "Заявка № "},
                                                       {"transactionList_orderNumber", "Заказ № "},
                                                       {"sort_sortList_date_desc", "Сначала новые"},
                                                       {"sort_sortList_date_asc", "Сначала старые"},
                                                       {"sort_pickerView_cancel_button_title", "Отмена"},
                                                       {"sort_pickerView_done_button_title", "Готово"}});
        // Row dates follow the current zone, so a fixed one keeps the screenshots independent of
        // the machine's own.
        kits::TimeZone::setCurrent(*kits::TimeZone::named("Europe/Moscow"));
        // Has to be read before setBounds replaces it, as the destructor puts this value back.
        savedScreen_ = uikit::UIScreen::main().bounds();
        uikit::UIScreen::main().setBounds({0, 0, screenWidth, screenHeight});
        previous->setTitle("Заявки");
        navigation->setNavigationBarHidden(true, false);
        navigation->pushViewController(previous, false);
        window->setSafeAreaInsets({47, 0, 34, 0});
        window->setRootViewController(navigation);
        window->makeKeyAndVisible();
    }
    ~TransactionListScreenTest() override {
        LocalizationService::shared()->replaceStrings({});
        kits::TimeZone::setCurrent(savedZone_);
        uikit::UIScreen::main().setBounds(savedScreen_);
    }

    void open() {
        // Creating the view model sends the first request, so the page's delay counts from here
        // and not from the push.
        auto module = TransactionListConfigurator::configure();
        controller = module.controller;
        navigation->pushViewController(controller, false);
        view = controller->customView();
        settle();
    }
    void settle() {
        driver.advance(1ms);
        window->layoutIfNeeded();
    }
    // Lets the page arrive and the fades end.
    void finishLoading() {
        // The delay is read at the time of the call, so it must still be the one the awaited
        // request was sent with. The fades start only when the page is in, hence a second step for
        // them.
        driver.advance(network->delay);
        driver.advance(400ms);
        settle();
    }
    std::vector<std::string> shownPrices() {
        std::vector<std::string> prices;
        // Only the cells on screen are read, so a long list gives just part of its rows. The cast
        // is to a reference: a cell of another type throws and fails the test instead of being
        // skipped.
        for (const auto& cell : view->tvTransactionList()->visibleCells()) {
            const auto& row = dynamic_cast<TransactionCellModel::Cell&>(*cell);
            prices.push_back(row.cargoView()->lblPrice()->text().value_or(""));
        }
        return prices;
    }
    // Reads the recorded bodies with the loopback server's own parser, so offsetId and sort are
    // what that server would see. A call without a body counts as an empty object, which keeps the
    // indexes in step with the calls.
    std::vector<loopback::ListQuery> requests() const {
        std::vector<loopback::ListQuery> sent;
        for (const auto& call : network->callsOf(Operation::transactions))
            sent.push_back(loopback::ListQuery::read(call.body.value_or(corvel::Json::object()), {}));
        return sent;
    }
    void scrollToEnd() {
        const auto& table = view->tvTransactionList();
        // The offset at which the last row rests above the bottom inset: 1500 points of content in
        // a frame of 700 with an inset of 34 give 834. It is worked out on each call because every
        // loaded page lengthens the content.
        const auto end = table->contentSize().height - table->frame().size.height + table->contentInset().bottom;
        driver.scroll(table, {0, end});
        settle();
    }

    std::shared_ptr<uikit::UIWindow> window = uikit::UIWindow::create({0, 0, screenWidth, screenHeight});
    std::shared_ptr<uikit::UINavigationController> navigation = uikit::UINavigationController::create();
    std::shared_ptr<uikit::UIViewController> previous = uikit::UIViewController::create();
    std::shared_ptr<TransactionListViewController> controller;
    std::shared_ptr<TransactionListView> view;

private:
    uikit::CGRect savedScreen_;
    // Initialised before the constructor's body runs, so it holds the zone from before the switch
    // to Moscow.
    kits::TimeZone savedZone_ = kits::TimeZone::current();
};

TEST_F(TransactionListScreenTest, TheFirstLoadShowsTheSpinnerThenThePayments) {
    network->answers = {paymentsPage(weeklyPayments(1, 10), false)};
    network->delay = 1s;
    open();
    EXPECT_FALSE(view->aivLoading()->isHidden());
    EXPECT_TRUE(view->aivLoading()->isAnimating());
    // Only 0.4 s of the 1 s delay have passed, yet enough for a fade to end, so an alpha of 0
    // means the table has not begun to appear.
    driver.advance(400ms);
    EXPECT_DOUBLE_EQ(view->tvTransactionList()->alpha(), 0);

    finishLoading();
    EXPECT_TRUE(view->aivLoading()->isHidden());
    EXPECT_DOUBLE_EQ(view->tvTransactionList()->alpha(), 1);
    EXPECT_DOUBLE_EQ(view->footerActivityView()->alpha(), 0);
    EXPECT_EQ(controller->title(), "Платежи");
    EXPECT_EQ(view->lblTitle()->text(), "Платежи");
    EXPECT_EQ(view->sortTypeView()->lblTitle()->text(), "Сначала новые");
    EXPECT_EQ(view->headerView()->btnBack()->title(), "Заявки");
    ASSERT_FALSE(shownPrices().empty());
    EXPECT_EQ(shownPrices().front(), "12600.50 Р");
    EXPECT_GT(controller->heightDictionary().size(), 0u);
    EXPECT_SCREENSHOT(*window, "transactions-loaded");
}

TEST_F(TransactionListScreenTest, AnEmptyListShowsAnEmptyTableUnderTheHeader) {
    network->answer(Operation::transactions, paymentsPage({}, true));
    open();
    finishLoading();
    EXPECT_EQ(view->tvTransactionList()->numberOfRows(0), 0);
    EXPECT_TRUE(view->aivLoading()->isHidden());
    EXPECT_SCREENSHOT(*window, "transactions-empty");
}

// A page that arrives before the list is shown ends the spinner's part at once: it never shows.
TEST_F(TransactionListScreenTest, APageThatArrivesBeforeTheViewLoadsNeverShowsTheSpinner) {
    network->answer(Operation::transactions, paymentsPage(weeklyPayments(1, 3), true));
    auto module = TransactionListConfigurator::configure();
    // The view is asked for only further down, so the page is already in when the view starts to
    // listen.
    driver.advance(network->delay);
    controller = module.controller;
    navigation->pushViewController(controller, false);
    view = controller->customView();
    settle();
    EXPECT_TRUE(view->aivLoading()->isHidden());
    driver.advance(400ms);
    EXPECT_DOUBLE_EQ(view->tvTransactionList()->alpha(), 1);
    EXPECT_EQ(shownPrices().size(), 3u);
}

TEST_F(TransactionListScreenTest, ScrollingToTheEndLoadsTheNextPageWithTheFooterSpinner) {
    network->answers = {paymentsPage(weeklyPayments(1, 10), false), paymentsPage(weeklyPayments(11, 10), true)};
    open();
    finishLoading();
    // A scroll that stays at the top must not ask for a page, although there is one more.
    driver.scroll(view->tvTransactionList(), {0, 0});
    settle();
    EXPECT_EQ(requests().size(), 1u);

    network->delay = 1s;
    scrollToEnd();
    ASSERT_EQ(requests().size(), 2u);
    // The last id of the first page is the cursor for the second.
    EXPECT_EQ(requests()[1].offsetId, "tr-10");
    driver.advance(50ms);
    EXPECT_TRUE(view->footerActivityView()->activityView()->isAnimating());
    scrollToEnd();  // the page still loads
    EXPECT_EQ(requests().size(), 2u);
    // About 450 ms of the 1 s delay are over after this, so the footer has faded in while the page
    // still loads.
    driver.advance(400ms);
    EXPECT_DOUBLE_EQ(view->footerActivityView()->alpha(), 1);

    finishLoading();
    EXPECT_DOUBLE_EQ(view->footerActivityView()->alpha(), 0);
    EXPECT_EQ(view->tvTransactionList()->numberOfRows(0), 20);
    scrollToEnd();  // past the last page
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(TransactionListScreenTest, PullToRefreshReloadsWithoutTheFullScreenSpinner) {
    // This one answer serves both the first load and the refresh, whereas the answers list holds
    // one for each request.
    network->answer(Operation::transactions, paymentsPage(weeklyPayments(1, 4), true));
    open();
    finishLoading();
    driver.pullToRefresh(view->tvTransactionList());
    EXPECT_TRUE(view->refreshControl()->isRefreshing());
    ASSERT_EQ(requests().size(), 2u);
    // No offset means that the first page was asked for again, not the one after tr-4.
    EXPECT_FALSE(requests()[1].offsetId);
    driver.advance(50ms);
    EXPECT_TRUE(view->aivLoading()->isHidden());
    EXPECT_DOUBLE_EQ(view->tvTransactionList()->alpha(), 1);
    finishLoading();
    EXPECT_FALSE(view->refreshControl()->isRefreshing());
}

// Payments have no actions: the rows kept through a reload with the same payments only have to go on showing them.
TEST_F(TransactionListScreenTest, RowsKeptThroughAReloadShowTheirPayments) {
    network->answer(Operation::transactions, paymentsPage(weeklyPayments(1, 4), true));
    open();
    finishLoading();
    const auto shown = shownPrices();
    // The cell object itself is remembered, so the comparison after the reload shows that the
    // table kept the row and did not build an equal one.
    const auto kept = view->tvTransactionList()->cellForRow({0, 1});
    driver.pullToRefresh(view->tvTransactionList());
    finishLoading();
    EXPECT_EQ(view->tvTransactionList()->cellForRow({0, 1}), kept);
    EXPECT_EQ(shownPrices(), shown);
}

TEST_F(TransactionListScreenTest, ConfirmingASortInTheChooserEmptiesTheTableAndReloads) {
    // Four, two and three rows: the count alone tells which answer the table shows.
    network->answers = {paymentsPage(weeklyPayments(1, 4), true), paymentsPage(weeklyPayments(1, 2), true),
                        paymentsPage(weeklyPayments(1, 3), true)};
    open();
    finishLoading();
    driver.tap(view->sortTypeView());
    driver.spin(*view->sortTypeView()->pvPicker(), 1);
    driver.tap(*view->sortTypeView()->toolBar()->items().at(2));
    settle();
    // The rows go as soon as the choice is confirmed, so payments in the former order do not stand
    // under the new title while the page loads.
    EXPECT_EQ(view->tvTransactionList()->numberOfRows(0), 0);
    EXPECT_EQ(view->sortTypeView()->lblTitle()->text(), "Сначала старые");
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[1].sort->direction, corvel::ObjectListSort::SortDirectionType::asc);
    finishLoading();
    EXPECT_EQ(view->tvTransactionList()->numberOfRows(0), 2);

    // The choice already made, confirmed again, reloads too.
    driver.tap(view->sortTypeView());
    driver.tap(*view->sortTypeView()->toolBar()->items().at(2));
    finishLoading();
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_EQ(view->tvTransactionList()->numberOfRows(0), 3);
}

TEST_F(TransactionListScreenTest, AFailedLoadShowsTheCommonAlert) {
    network->answer(Operation::transactions, halden::NetworkServiceError::message("Сервер недоступен", 503));
    open();
    finishLoading();
    // The cast gives null when nothing, or another controller, is presented, and the assert then
    // stops the test before the labels are read.
    const auto alert = std::dynamic_pointer_cast<VedraAlertController>(navigation->presentedViewController());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->alert()->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(alert->alert()->lblSubTitle()->text(), "Сервер недоступен");
    EXPECT_TRUE(view->aivLoading()->isHidden());
}

TEST_F(TransactionListScreenTest, TheBackButtonPopsAndReleasesTheScreen) {
    network->answer(Operation::transactions, paymentsPage(weeklyPayments(1, 3), true));
    open();
    finishLoading();
    std::weak_ptr<TransactionListViewController> weakController = controller;
    std::weak_ptr<TransactionListViewModelProtocol> weakViewModel = controller->viewModel();
    driver.tap(view->headerView()->btnBack()->btnAction());
    driver.advance(500ms);
    EXPECT_EQ(navigation->topViewController(), previous);
    // The fixture's own references have to go first. Only then do the expired pointers prove that
    // no subscription or closure keeps the screen or its view model alive.
    controller.reset();
    view.reset();
    EXPECT_TRUE(weakController.expired());
    EXPECT_TRUE(weakViewModel.expired());
}

}  // namespace
