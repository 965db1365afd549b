/*
 * Checks the payments list's view model without a view: commands go in through its relays, and the
 * rows, activity flags and errors are read from its bindings. The real paging data source sits
 * between the model and a fake network, so the tests also cover what each page request asks for.
 * Nothing arrives until the driver's clock passes the network's delay, which lets a test look at
 * the state between a request and its answer. Answers must be in place before open, because
 * creating the model already requests the first page.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Paging/TransactionPaginationDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Transactions/TransactionList/TransactionListViewModel.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/kits/locale/DateFormatter.h"
#include "platform/kits/locale/TimeZone.h"
#include "server/store/ListQuery.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::ObjectListSort;
using corvel::TransactionModel;
using halden::Operation;
using namespace std::chrono_literals;

corvel::Json transactionPage(const std::vector<TransactionModel>& items, bool isLastPage) {
    corvel::Json list = corvel::Json::array();
    for (const auto& item : items) list.push_back(item.toJson());
    return corvel::Json{{"items", list}, {"isLastPage", isLastPage}};
}

// The default total is 1500.00 roubles in kopecks, and the date is 11:07 UTC on the 5th of March
// 2021, which is 14:07 in Moscow. There is no order number, so a row made from it has one line of
// numbers.
TransactionModel payment(std::string id, std::int64_t total = 150000) {
    return {.id = std::move(id), .total = total, .requestNumber = "З-9001", .date = 1614942420, .number = "П-1"};
}

class TransactionListViewModelTest : public AppContainerTest {
protected:
    TransactionListViewModelTest() {
        // The oldest-first title is left out, and its key then stands in the list of sort types in
        // place of a text.
        LocalizationService::shared()->replaceStrings({{"transactionList_requestNumber", "Заявка № "},
                                                       {"transactionList_orderNumber", "Заказ № "},
                                                       {"sort_sortList_date_desc", "Сначала новые"}});
    }
    ~TransactionListViewModelTest() override {
        LocalizationService::shared()->replaceStrings({});
        kits::TimeZone::setCurrent(savedZone_);
    }

    void open() {
        viewModel = TransactionListViewModel::create({.transactionDS = resolve<TransactionPaginationDataSource>()});
        // Subscribed after create, which loses nothing: a failed page is reported only once the
        // clock has moved on. The closure holds the fixture itself, and the bag, a member of it,
        // ends the subscription.
        viewModel->bindings().error.asObservable().subscribe([this](const rx::Error& e) { errors.push_back(e.description()); }).disposed(bag);
    }
    // The ids of the rows shown; none while the rows are absent.
    std::optional<std::vector<std::string>> rowIds() const {
        // Absent and empty rows stay apart here: nullopt means no rows were ever made, an empty
        // vector that the list is there with nothing in it.
        const auto& rows = viewModel->bindings().transactions.value();
        if (!rows) return std::nullopt;
        std::vector<std::string> ids;
        for (const auto& row : *rows) ids.push_back(row.model.id);
        return ids;
    }
    // What each page request asked for: the last id and the sort.
    std::vector<loopback::ListQuery> requests() const {
        std::vector<loopback::ListQuery> sent;
        for (const auto& call : network->callsOf(Operation::transactions))
            sent.push_back(loopback::ListQuery::read(call.body.value_or(corvel::Json::object()), {}));
        return sent;
    }

    std::shared_ptr<TransactionListViewModel> viewModel;
    std::vector<std::string> errors;
    rx::DisposeBag bag;

private:
    kits::TimeZone savedZone_ = kits::TimeZone::current();
};

TEST_F(TransactionListViewModelTest, OpeningAsksOnceForTheNewestFirstAndShowsTheRows) {
    network->answer(Operation::transactions, transactionPage({payment("t1"), payment("t2")}, true));
    open();
    EXPECT_TRUE(viewModel->bindings().startPageActivity.value());
    // Opening already makes an empty list, so the rows are present, not absent, while the first
    // page loads.
    EXPECT_EQ(rowIds(), std::vector<std::string>{});
    EXPECT_EQ(viewModel->bindings().sortTypes.value(), (std::vector<std::string>{"Сначала новые", "sort_sortList_date_asc"}));
    driver.advance(network->delay);

    ASSERT_EQ(requests().size(), 1u);
    EXPECT_FALSE(requests()[0].offsetId);
    ASSERT_TRUE(requests()[0].sort);
    EXPECT_EQ(requests()[0].sort->property, "date");
    EXPECT_EQ(requests()[0].sort->direction, ObjectListSort::SortDirectionType::desc);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"t1", "t2"}));
    EXPECT_FALSE(viewModel->bindings().startPageActivity.value());
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 0);
}

TEST_F(TransactionListViewModelTest, RowsShowTheAmountTheNumbersAndTheDate) {
    // The zone is part of the formatter passed in, so these cases do not depend on the device's
    // zone.
    const kits::DateFormatter moscow("dd MMM yyyy, HH:mm", kits::Locale("ru_RU"), *kits::TimeZone::named("Europe/Moscow"));
    struct Case {
        const char* name;
        TransactionModel transaction;
        TransactionView::Model expected;
    };
    // Totals are kopecks with two digits always kept after the point: 5 gives 0.05 and -150000
    // gives -1500.00. A missing order number drops the whole second line, while an empty request
    // number still leaves its label. A missing date gives an empty text, but a date of 0 is a real
    // moment, 03:00 on the 1st of January 1970 in Moscow. The payment's own number appears in no
    // row.
    const std::vector<Case> cases = {
        {"order and date",
         {.id = "a", .total = 123456, .requestNumber = "З-1", .date = 1614942420, .number = "П-1", .orderNumber = "12/1"},
         {.price = "1234.56 Р", .cardPan = "", .description = "Заявка № З-1\nЗаказ № 12/1", .date = "05 мар. 2021, 14:07"}},
        {"a few kopecks, no order",
         {.id = "b", .total = 5, .requestNumber = "З-2", .date = 1614942420, .number = "П-2"},
         {.price = "0.05 Р", .cardPan = "", .description = "Заявка № З-2", .date = "05 мар. 2021, 14:07"}},
        {"a refund without a date",
         {.id = "c", .total = -150000, .requestNumber = "З-3", .number = "П-3"},
         {.price = "-1500.00 Р", .cardPan = "", .description = "Заявка № З-3", .date = ""}},
        {"no grouping of thousands",
         {.id = "d", .total = 123456789, .requestNumber = "", .date = 0, .number = "П-4"},
         {.price = "1234567.89 Р", .cardPan = "", .description = "Заявка № ", .date = "01 янв. 1970, 03:00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto row = TransactionListViewModel::makeCellModel(c.transaction, moscow);
        EXPECT_EQ(row.model.id, c.transaction.id);
        EXPECT_EQ(row.model.model.price, c.expected.price);
        EXPECT_EQ(row.model.model.cardPan, c.expected.cardPan);
        EXPECT_EQ(row.model.model.description, c.expected.description);
        EXPECT_EQ(row.model.model.date, c.expected.date);
        // Both identities are the payment's id, so a payment that comes back with the same id
        // counts as the same row with the same content.
        EXPECT_EQ(row.identity(), c.transaction.id);
        EXPECT_EQ(row.contentIdentity(), c.transaction.id);
    }
}

// 22:00 UTC on the 5th of March is already the 6th in Moscow: the date is the device's, not the server's.
TEST_F(TransactionListViewModelTest, DatesFollowTheDeviceTimeZoneAcrossMidnight) {
    TransactionModel late = payment("late");
    // Ten hours and 53 minutes after the default payment's 11:07 UTC. Moscow is three hours ahead,
    // which passes midnight; New York is five behind in early March, which gives 17:00 on the 5th.
    late.date = 1614981600;
    struct Case {
        const char* zone;
        const char* expected;
    };
    for (const Case& c : {Case{"UTC", "05 мар. 2021, 22:00"}, Case{"Europe/Moscow", "06 мар. 2021, 01:00"},
                          Case{"America/New_York", "05 мар. 2021, 17:00"}}) {
        SCOPED_TRACE(c.zone);
        // Set before open, so that whatever the new view model formats falls under this zone. Each
        // pass replaces the model of the pass before.
        kits::TimeZone::setCurrent(*kits::TimeZone::named(c.zone));
        network->answer(Operation::transactions, transactionPage({late}, true));
        open();
        driver.advance(network->delay);
        const auto& rows = viewModel->bindings().transactions.value();
        ASSERT_TRUE(rows && rows->size() == 1u);
        EXPECT_EQ(rows->front().model.model.date, c.expected);
    }
}

TEST_F(TransactionListViewModelTest, ChoosingOldestFirstEmptiesTheRowsAndReloadsInThatOrder) {
    network->answers = {transactionPage({payment("new"), payment("old")}, true),
                        transactionPage({payment("old"), payment("new")}, true),
                        transactionPage({payment("old"), payment("new")}, true)};
    open();
    driver.advance(network->delay);

    viewModel->commands().selectedSortIndex.accept(1);
    // No time has passed since the command: the rows are emptied at once and not when the new page
    // arrives.
    EXPECT_EQ(rowIds(), std::vector<std::string>{});
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 1);
    driver.advance(network->delay);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"old", "new"}));
    ASSERT_EQ(requests().size(), 2u);
    EXPECT_FALSE(requests()[1].offsetId);
    EXPECT_EQ(requests()[1].sort->direction, ObjectListSort::SortDirectionType::asc);

    // Confirming the same choice again reloads it too; choices that do not exist change nothing.
    viewModel->commands().selectedSortIndex.accept(1);
    EXPECT_EQ(rowIds(), std::vector<std::string>{});
    driver.advance(network->delay);
    // Only 0 and 1 exist. An index past the end and a negative one must both be turned away before
    // they reach the list of sorts, so the count stays at three requests and the rows stay as they
    // were.
    for (int index : {2, -1}) viewModel->commands().selectedSortIndex.accept(index);
    driver.advance(network->delay);
    EXPECT_EQ(requests().size(), 3u);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"old", "new"}));
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 1);
}

// The newest-first page still in flight when oldest-first is chosen must not fill the oldest-first list.
TEST_F(TransactionListViewModelTest, ASortChosenWhileAPageLoadsCancelsThatPage) {
    network->answers = {transactionPage({payment("newest")}, true), transactionPage({payment("oldest")}, true)};
    open();
    // The first page is due after one delay and the sort is chosen at half of it. Waiting a full
    // delay from there ends at one and a half, past the moment the first page would have come, so
    // its rows would show if it had not been cancelled.
    driver.advance(network->delay / 2);
    viewModel->commands().selectedSortIndex.accept(1);
    // Cancelling the old page must not switch the activity off, since its replacement is already
    // loading.
    EXPECT_TRUE(viewModel->bindings().startPageActivity.value());
    driver.advance(network->delay);

    ASSERT_EQ(requests().size(), 2u);
    EXPECT_EQ(requests()[1].sort->direction, ObjectListSort::SortDirectionType::asc);
    EXPECT_EQ(rowIds(), std::vector<std::string>{"oldest"});
    EXPECT_FALSE(viewModel->bindings().startPageActivity.value());
    // Leaves time for a late answer to turn up and spoil the rows.
    driver.advance(1s);
    EXPECT_EQ(rowIds(), std::vector<std::string>{"oldest"});
}

TEST_F(TransactionListViewModelTest, FurtherPagesAreAskedOnlyWhenNothingLoadsAndMoreExist) {
    network->answers = {transactionPage({payment("t1"), payment("t2")}, false),
                        transactionPage({payment("t3")}, true)};
    open();
    viewModel->commands().fetchNextPage.accept(rx::Unit{});  // the first page still loads
    driver.advance(network->delay);
    ASSERT_EQ(requests().size(), 1u);

    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    EXPECT_TRUE(viewModel->bindings().morePageActivity.value());
    viewModel->commands().fetchNextPage.accept(rx::Unit{});  // that page still loads
    driver.advance(network->delay);
    ASSERT_EQ(requests().size(), 2u);
    // The cursor is the last id shown, and the sort goes with it again, because a cursor only has
    // a meaning within one order.
    EXPECT_EQ(requests()[1].offsetId, "t2");
    EXPECT_EQ(requests()[1].sort->direction, ObjectListSort::SortDirectionType::desc);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"t1", "t2", "t3"}));
    EXPECT_FALSE(viewModel->bindings().morePageActivity.value());

    viewModel->commands().fetchNextPage.accept(rx::Unit{});  // past the last page
    driver.advance(network->delay);
    EXPECT_EQ(requests().size(), 2u);
}

TEST_F(TransactionListViewModelTest, AFailedPageReportsTheErrorAndKeepsTheRows) {
    network->answers = {transactionPage({payment("t1")}, false), halden::NetworkServiceError::message("Сервер недоступен", 503)};
    open();
    driver.advance(network->delay);
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Сервер недоступен"});
    EXPECT_EQ(rowIds(), std::vector<std::string>{"t1"});
    EXPECT_FALSE(viewModel->bindings().morePageActivity.value());

    // Pull to refresh asks for the first page again.
    network->answers = {transactionPage({payment("t0"), payment("t1")}, true)};
    viewModel->commands().fetchFirstPage.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(rowIds(), (std::vector<std::string>{"t0", "t1"}));
    EXPECT_FALSE(requests().back().offsetId);
}

TEST_F(TransactionListViewModelTest, AnEmptyFirstPageGivesNoRows) {
    network->answer(Operation::transactions, transactionPage({}, true));
    open();
    driver.advance(network->delay);
    EXPECT_EQ(rowIds(), std::vector<std::string>{});
}

TEST_F(TransactionListViewModelTest, ClosingTheScreenWhileAPageLoadsDropsTheAnswer) {
    network->answer(Operation::transactions, transactionPage({payment("t1")}, true));
    open();
    std::weak_ptr<TransactionListViewModel> weak = viewModel;
    // Drops the fixture's only strong reference, and the new bag ends the error subscription. If
    // the model is gone now, the request in flight does not keep it alive.
    viewModel.reset();
    bag = rx::DisposeBag();
    EXPECT_TRUE(weak.expired());
    // The answer falls due with no model left to take it. There is nothing to expect afterwards;
    // the test passes by getting through this step.
    driver.advance(network->delay);
}

}  // namespace
