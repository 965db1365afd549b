/*
 * Runs the requests list view model over a scripted fetcher, with a real pagination data source in
 * between, and checks what it asks for, shows and sends out. Input enters through relays: the
 * account service's settings and contract, the filter input, the update signal and the view
 * model's own commands. Results are read back from the fetcher's recorded queries, from the
 * bindings and from vectors that collect the module outputs. Tests that look at loaded rows store
 * requests first, build the list and call settle() before reading, since a load is still running
 * until then. The last test needs none of this and compares row models directly.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Paging/RequestPaginationDataSource.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestsList/RequestsListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsTestSupport.h"
#include "App/Common/Extensions/UIColorHex.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Applicant;
using corvel::RequestFilterModel;
using corvel::RequestModel;
using corvel::RequestStatus;
using Direction = corvel::ObjectListSort::SortDirectionType;
using namespace requests_testing;

// Holds both ends of the view model, so a test can push into its inputs and read its outputs
// without a screen. The account service, request service and clock come from the base fixture.
class RequestsListViewModelTest : public RequestServicesFixture {
protected:
    // The list as the configurator builds it, with what it sends out recorded.
    void makeList() {
        // The loader, relays and recording vectors are shared by every list built in one test;
        // only the view model is replaced. Tests that call this in a loop therefore look at the
        // newest recorded entry, not at the total.
        viewModel = RequestsListViewModel::create(
            {.accountService = accountService, .requestService = requestService, .requestPaginationDataSource = loader},
            filterInput, update);
        viewModel->moduleOutput()
            .moreInfoOfRequest.asObservable()
            .subscribe([this](const RequestModel& opened) { openedRequests.push_back(opened.id); })
            .disposed(bag);
        viewModel->moduleOutput()
            .changeFilter.asObservable()
            .subscribe([this](const std::optional<RequestFilterModel>& filter) { sentFilters.push_back(filter); })
            .disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
    }
    // Needs at least one recorded query, because back() on an empty list is undefined. The
    // reference points into the record, so use it before the next load.
    const corvel::RequestListParams& lastQuery() const { return fetcher->calls.back(); }
    // Rows that were not set yet and rows that are empty both come out as an empty vector. A test
    // that must tell the two apart compares the binding itself.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        for (const auto& cell : viewModel->bindings().requestCells.value().value_or(std::vector<std::shared_ptr<const RequestCellModel>>{}))
            ids.push_back(cell->model.id);
        return ids;
    }
    // Call only once rows are loaded: the optional is dereferenced unchecked, and at() throws for
    // an index past the end. The cell belongs to the current rows, so copy what has to outlive a
    // reload.
    const RequestCellModel& row(std::size_t index) const { return *viewModel->bindings().requestCells.value()->at(index); }

    // Steered through stored (what it answers from), delay (how long an answer takes) and answer
    // (a replacement reply). It records each query in calls.
    std::shared_ptr<FakeRequestFetcher> fetcher = std::make_shared<FakeRequestFetcher>();
    // Built from fetcher in its initializer, so it has to stay declared after it.
    std::shared_ptr<RequestPaginationDataSource> loader = RequestPaginationDataSource::create({fetcher});
    // nullopt stands for the default filter and a value for an explicit one, even if that value
    // names no person.
    rx::BehaviorRelay<std::optional<RequestFilterModel>> filterInput{std::nullopt};
    rx::PublishRelay<rx::Unit> update;
    std::shared_ptr<RequestsListViewModel> viewModel;
    std::vector<std::string> openedRequests;
    std::vector<std::optional<RequestFilterModel>> sentFilters;
    std::vector<std::string> errors;
    // Declared last so that it is destroyed first: the subscriptions end before the vectors their
    // callbacks write to are gone.
    rx::DisposeBag bag;
};

// The contract and the account settings vary independently. A missing account leaves out the
// accountId condition, while a missing contract still sends a contractId condition.
TEST_F(RequestsListViewModelTest, StartsWithOneLoadOfTheNewestUnderTheContractAndTheDefaultFilter) {
    struct Case {
        const char* name;
        bool signedIn;
        std::optional<std::string> contract;
        // nullopt expects a query without any accountId condition, so the list is not narrowed to
        // one applicant.
        std::optional<std::string> expectedApplicant;
        bool displayTransactions;
    };
    for (const auto& c : std::vector<Case>{{"signed in, contract", true, "c1", "acc-demo", false},
                                           {"settings not loaded", false, "c1", std::nullopt, false},
                                           {"no contract", true, std::nullopt, "acc-demo", true}}) {
        SCOPED_TRACE(c.name);
        // One account service serves all cases, so both relays are reset first. Otherwise the
        // second case would still see the first one's settings and count as signed in.
        accountService->accountSettingsRelay.accept(std::nullopt);
        accountService->selectedContractRelay.accept(std::nullopt);
        if (c.signedIn) signIn();
        if (c.contract) selectContract(*c.contract);
        // Cleared after the relays change, because the previous case's list is still held and may
        // query in response to them.
        fetcher->calls.clear();
        fetcher->stored = {request("r2", c.contract.value_or("")), request("r1", c.contract.value_or(""))};
        makeList();
        settle();

        // Asserted rather than expected, since every lastQuery() below needs a recorded call.
        ASSERT_FALSE(fetcher->calls.empty());
        EXPECT_EQ(lastQuery().sort->property, "date");
        EXPECT_EQ(lastQuery().sort->direction, Direction::desc);
        EXPECT_EQ(conditionId(lastQuery(), "contractId"), c.contract.value_or(""));
        EXPECT_EQ(conditionId(lastQuery(), "accountId"), c.expectedApplicant);
        EXPECT_FALSE(conditionValues(lastQuery(), "status"));
        EXPECT_EQ(shownIds(), (std::vector<std::string>{"r2", "r1"})) << "only the last load fills the list";
        // The position in this list is the sort index: 0 is newest first (desc) and 1 is oldest
        // first (asc).
        EXPECT_EQ(viewModel->bindings().sortTypes.value(), (std::vector<std::string>{"Сначала новые", "Сначала старые"}));
        EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 0);
        EXPECT_EQ(viewModel->bindings().displayTransactions.value(), c.displayTransactions);
        EXPECT_EQ(viewModel->bindings().contract.value().has_value(), c.contract.has_value());
        EXPECT_FALSE(viewModel->bindings().isSelectedFilter.value());
        EXPECT_FALSE(viewModel->bindings().isEmpty.value());
        EXPECT_FALSE(viewModel->bindings().startPageActivity.value());
    }
}

// Covers settings that arrive after the list was built, once under the default filter, which
// depends on them, and once under an explicit filter, which does not.
TEST_F(RequestsListViewModelTest, TheOwnRequestsFilterFollowsAccountSettingsThatArriveLater) {
    selectContract("c1");
    makeList();
    settle();
    ASSERT_FALSE(conditionId(lastQuery(), "accountId"));

    // Only growth of the count is checked, so the test does not fix how many loads one change of
    // settings causes.
    const std::size_t before = fetcher->calls.size();
    signIn("acc-late");
    settle();
    ASSERT_GT(fetcher->calls.size(), before) << "the list reloads with the customer's own requests";
    EXPECT_EQ(conditionId(lastQuery(), "accountId"), "acc-late");
    EXPECT_EQ(conditionId(lastQuery(), "contractId"), "c1");

    // The same settings again change nothing; under an explicit filter new settings do not reload either.
    const std::size_t settled = fetcher->calls.size();
    signIn("acc-late");
    filterInput.accept(RequestFilterModel{.responsiblePerson = std::nullopt, .statusList = std::vector{RequestStatus::completed}});
    settle();
    // Counted after the filter's own reload has settled, so the equality below shows the effect of
    // the next sign-in alone.
    const std::size_t filtered = fetcher->calls.size();
    EXPECT_GT(filtered, settled);
    signIn("acc-other");
    settle();
    EXPECT_EQ(fetcher->calls.size(), filtered);
    // An explicit filter without a person sends no accountId condition, so a change of account
    // could not alter this query.
    EXPECT_FALSE(conditionId(lastQuery(), "accountId"));
}

TEST_F(RequestsListViewModelTest, ALogoutClearingTheAccountSettingsLoadsNothing) {
    signIn();
    selectContract("c1");
    makeList();
    settle();
    const std::size_t signedIn = fetcher->calls.size();
    // Setting the settings back to nullopt is the logout as the view model sees it; the contract
    // stays selected.
    accountService->accountSettingsRelay.accept(std::nullopt);
    settle();
    EXPECT_EQ(fetcher->calls.size(), signedIn) << "no one is signed in to see the list";
    // Also rules out a load that was tried and failed, which would be reported here.
    EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(RequestsListViewModelTest, AContractChangeWhileAPageLoadsShowsOnlyTheNewContractsRequests) {
    signIn();
    selectContract("c1");
    // Requests of both contracts are stored, so the rows show whether a query was limited to its
    // contract: c1 gives one row and c2 gives two.
    fetcher->stored = {request("old-1", "c1"), request("new-1", "c2"), request("new-2", "c2")};
    makeList();
    settle();
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"old-1"}));

    // The old contract's page is slow: unless it is cancelled, it arrives after the new contract's.
    fetcher->delay = [](const corvel::RequestListParams& params) {
        return conditionId(params, "contractId") == "c1" ? std::chrono::milliseconds(500) : std::chrono::milliseconds(100);
    };
    // Starts the slow load for c1, and the assertion after it makes sure that load is still
    // running when the contract changes.
    update.accept(rx::Unit{});
    ASSERT_TRUE(viewModel->bindings().startPageActivity.value());
    selectContract("c2");
    // One second passes both delays. The c2 page is due at 100 ms and the c1 page at 500 ms, so an
    // uncancelled c1 answer would come last and put old-1 back in the list.
    time.advance(std::chrono::seconds(1));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"new-1", "new-2"}));
    // The indicator was switched on by the cancelled load, so the load that replaced it has to
    // switch it off.
    EXPECT_FALSE(viewModel->bindings().startPageActivity.value());
    EXPECT_EQ(conditionId(lastQuery(), "contractId"), "c2");
}

// A contract change removes the filter's person and keeps its statuses. If no status is left,
// whether the list is absent or empty, nothing remains to filter by and the default filter
// returns.
TEST_F(RequestsListViewModelTest, AContractChangeDropsTheApplicantOfTheExplicitFilter) {
    const Applicant colleague{.id = "applicant-2", .title = "Анна"};
    struct Case {
        const char* name;
        std::optional<std::vector<RequestStatus>> statuses;
        // nullopt expects the default filter after the change.
        std::optional<RequestFilterModel> expected;
    };
    for (const auto& c : std::vector<Case>{
             {"no statuses", std::nullopt, std::nullopt},
             {"empty statuses", std::vector<RequestStatus>{}, std::nullopt},
             {"statuses", std::vector{RequestStatus::created, RequestStatus::completed},
              RequestFilterModel{.responsiblePerson = std::nullopt,
                                 .statusList = std::vector{RequestStatus::created, RequestStatus::completed}}}}) {
        SCOPED_TRACE(c.name);
        signIn();
        selectContract("c1");
        makeList();
        // The relay still holds the previous case's filter while the new list is built, so each
        // case sets its own before anything is checked.
        filterInput.accept(RequestFilterModel{.responsiblePerson = colleague, .statusList = c.statuses});
        settle();
        EXPECT_TRUE(viewModel->bindings().isSelectedFilter.value());
        EXPECT_EQ(conditionId(lastQuery(), "accountId"), "applicant-2");

        // The id is the same as before on purpose: choosing a contract counts as a change even
        // when the same one is chosen again.
        selectContract("c1");
        settle();
        EXPECT_EQ(viewModel->bindings().isSelectedFilter.value(), c.expected.has_value());
        // The view model answers this command at once with its current filter, so no settle() is
        // needed. sentFilters grows across the cases, which is why only the last entry is read.
        viewModel->commands().changeFilter.accept(rx::Unit{});
        ASSERT_FALSE(sentFilters.empty());
        EXPECT_EQ(sentFilters.back().has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_FALSE(sentFilters.back()->responsiblePerson);
            EXPECT_EQ(sentFilters.back()->statusList, c.expected->statusList);
            EXPECT_FALSE(conditionId(lastQuery(), "accountId")) << "every applicant's requests with those statuses";
            EXPECT_EQ(conditionValues(lastQuery(), "status"), (std::vector<std::string>{"created", "completed"}));
        } else {
            EXPECT_EQ(conditionId(lastQuery(), "accountId"), "acc-demo") << "the default filter again";
        }
    }
}

// Walks from the default filter to an explicit one and back. At each state the query and the
// selected mark must agree on which filter is in force.
TEST_F(RequestsListViewModelTest, AnExplicitFilterReplacesTheDefaultOneAndIsWhatTheFilterScreenGets) {
    signIn();
    selectContract("c1");
    makeList();
    // Sent before the first load has settled: the answer depends on the filter and not on loaded
    // rows.
    viewModel->commands().changeFilter.accept(rx::Unit{});
    ASSERT_EQ(sentFilters.size(), 1u);
    EXPECT_FALSE(sentFilters[0]) << "the default filter is never sent";

    filterInput.accept(RequestFilterModel{.responsiblePerson = std::nullopt, .statusList = std::vector{RequestStatus::processing}});
    settle();
    EXPECT_TRUE(viewModel->bindings().isSelectedFilter.value());
    EXPECT_FALSE(conditionId(lastQuery(), "accountId"));
    EXPECT_EQ(conditionValues(lastQuery(), "status"), (std::vector<std::string>{"processing"}));
    EXPECT_EQ(conditionId(lastQuery(), "contractId"), "c1");
    viewModel->commands().changeFilter.accept(rx::Unit{});
    ASSERT_TRUE(sentFilters.back());
    EXPECT_EQ(sentFilters.back()->statusList, std::vector{RequestStatus::processing});

    // nullopt removes the explicit filter, and the account id from the settings returns to the
    // query.
    filterInput.accept(std::nullopt);
    settle();
    EXPECT_FALSE(viewModel->bindings().isSelectedFilter.value());
    EXPECT_EQ(conditionId(lastQuery(), "accountId"), "acc-demo");
}

TEST_F(RequestsListViewModelTest, ASortChoiceEmptiesTheRowsAtOnceAndReloadsInItsOrder) {
    selectContract("c1");
    fetcher->stored = {request("r3"), request("r2"), request("r1")};
    makeList();
    settle();
    viewModel->commands().selectedSortIndex.accept(1);
    // Compared with a set but empty list, not with nullopt. The rows go away during the command
    // itself, before the reload has answered, so rows in the old order are not shown under the new
    // choice.
    EXPECT_EQ(viewModel->bindings().requestCells.value(), std::vector<std::shared_ptr<const RequestCellModel>>{});
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 1);
    settle();
    EXPECT_EQ(lastQuery().sort->direction, Direction::asc);
    // The requests are stored newest first, so ascending order returns them reversed.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"r1", "r2", "r3"}));

    const std::size_t calls = fetcher->calls.size();
    // The valid indexes are 0 and 1, so -1 and 2 are the nearest values outside on either side.
    // Queries are recorded as soon as they are sent, so the count can be compared without
    // settle().
    for (const int outside : {-1, 2}) viewModel->commands().selectedSortIndex.accept(outside);
    EXPECT_EQ(fetcher->calls.size(), calls);
    EXPECT_EQ(viewModel->bindings().selectedSortIndex.value(), 1);
}

TEST_F(RequestsListViewModelTest, TheNextPageIsAskedOnlyWhenIdleAndMorePagesAreLeft) {
    selectContract("c1");
    // Stores r12 down to r1, newest first. With five to a page this makes r12 to r8, r7 to r3, and
    // a short last page of r2 and r1.
    for (int i = 12; i >= 1; --i) fetcher->stored.push_back(request("r" + std::to_string(i)));
    makeList();
    settle();
    ASSERT_EQ(shownIds().size(), 5u);

    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    const std::size_t calls = fetcher->calls.size();
    // The next page is asked for by the id of the last row held, not by a page number.
    EXPECT_EQ(lastQuery().lastFetchedId, "r8");
    EXPECT_TRUE(viewModel->bindings().morePageActivity.value());
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    EXPECT_EQ(fetcher->calls.size(), calls) << "ignored while a page loads";
    settle();
    // The second page has brought the list to ten rows; this third one adds two and reaches the
    // end.
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    settle();
    EXPECT_EQ(shownIds().size(), 12u);
    EXPECT_EQ(shownIds().back(), "r1");
    const std::size_t atEnd = fetcher->calls.size();
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    EXPECT_EQ(fetcher->calls.size(), atEnd) << "no page is left";

    // A reload while a further page loads replaces it, and paging goes on in the new list.
    viewModel->commands().fetchFirstPage.accept(rx::Unit{});
    settle();
    // Starts a page after r8 and replaces it at once with a first-page load. The further-page
    // indicator must drop immediately, as that page will not arrive.
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    viewModel->commands().fetchFirstPage.accept(rx::Unit{});
    EXPECT_FALSE(viewModel->bindings().morePageActivity.value());
    settle();
    // Ten rows here would mean the abandoned page had been appended to the reloaded list.
    EXPECT_EQ(shownIds().size(), 5u);
    viewModel->commands().fetchNextPage.accept(rx::Unit{});
    // The cursor follows the reloaded rows: it is r8 again, not r1 from the end of the earlier
    // list.
    EXPECT_EQ(lastQuery().lastFetchedId, "r8");
}

TEST_F(RequestsListViewModelTest, ARequestCreatedElsewhereAppearsAtTheTopWithoutARefresh) {
    signIn();
    selectContract("c1");
    fetcher->stored = {request("r1")};
    makeList();
    settle();
    ASSERT_EQ(shownIds(), (std::vector<std::string>{"r1"}));

    const RequestModel created = request("r-new");
    // The new request is stored before the creation is answered, so the reload that follows the
    // answer already finds it.
    EXPECT_CALL(*requestsAPI, createRequest(::testing::_)).WillOnce([&](const corvel::CreateRequestParams&) {
        fetcher->stored.insert(fetcher->stored.begin(), created);
        return answerLater<RequestModel>(created);
    });
    requestService->createRequest({.officeId = "office-1"}).subscribe([](const RequestModel&) {}).disposed(bag);
    // Two rounds are needed: one for the answer to the creation and one for the reload it sets
    // off.
    settle();
    settle();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"r-new", "r1"}));
    EXPECT_EQ(conditionId(lastQuery(), "accountId"), "acc-demo") << "under the same filter and contract";
}

TEST_F(RequestsListViewModelTest, AFailedLoadReportsItsErrorAndKeepsTheRows) {
    selectContract("c1");
    fetcher->stored = {request("r1")};
    makeList();
    settle();
    // Replaces the answer made from stored, so every query fails until this is set back to
    // nullptr.
    fetcher->answer = [](const corvel::RequestListParams&) {
        return std::variant<RequestPage, rx::Error>(rx::Error(std::runtime_error("Сервер недоступен")));
    };
    viewModel->commands().fetchFirstPage.accept(rx::Unit{});
    settle();
    EXPECT_EQ(errors, (std::vector<std::string>{"Сервер недоступен"}));
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"r1"}));
    // The indicator has to stop after a failure too, not only after a page arrives.
    EXPECT_FALSE(viewModel->bindings().startPageActivity.value());

    fetcher->answer = nullptr;
    // The counterpart of the failure: a successful answer with no requests does clear the rows and
    // marks the list empty.
    fetcher->stored.clear();
    update.accept(rx::Unit{});
    settle();
    EXPECT_TRUE(viewModel->bindings().isEmpty.value());
}

// Each case changes a fresh request("r") and compares the whole card, so a change that leaks into
// another text is caught as well.
TEST_F(RequestsListViewModelTest, RowsShowTheRequestsTextsWithServerTextsAsPlainText) {
    struct Case {
        const char* name;
        std::function<void(RequestModel&)> change;
        std::string number, price, status;
        // The two colours are used only as a pair. With just the background missing, the text also
        // falls back to black on a white background.
        uikit::UIColor text, background;
    };
    const auto blue = colorFromHex("#1E88E5");
    const auto lightBlue = colorFromHex("#E3F2FD");
    // Totals are in kopecks, grouped by thousands and without trailing zeros: 150000 becomes 1
    // 500, and 1234567801 becomes 12 345 678,01. A missing number falls back to the title, then to
    // an empty text; a missing total becomes a text of its own instead of a zero price.
    const std::vector<Case> cases{
        {"numbered, kopecks", [](RequestModel& r) { r.number = "128"; }, "№128", "Сумма: 1 500,5", "Создана", blue, lightBlue},
        {"whole roubles", [](RequestModel& r) { r.total = 150000; }, "№r", "Сумма: 1 500", "Создана", blue, lightBlue},
        {"one kopeck", [](RequestModel& r) { r.total = 1234567801; }, "№r", "Сумма: 12 345 678,01", "Создана", blue, lightBlue},
        {"title only", [](RequestModel& r) { r.number.reset(); }, "Заявка r", "Сумма: 1 500,5", "Создана", blue, lightBlue},
        {"nothing", [](RequestModel& r) { r.number.reset(); r.title.reset(); }, "", "Сумма: 1 500,5", "Создана", blue, lightBlue},
        {"no total", [](RequestModel& r) { r.total.reset(); }, "№r", "Цена по запросу", "Создана", blue, lightBlue},
        {"colour missing", [](RequestModel& r) { r.statusBackgroundColor.reset(); r.status = RequestStatus::completed; },
         "№r", "Сумма: 1 500,5", "Выполнена", uikit::UIColor::black(), uikit::UIColor::white()},
        {"no status", [](RequestModel& r) { r.status.reset(); }, "№r", "Сумма: 1 500,5", "", blue, lightBlue},
    };
    selectContract("c1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RequestModel changed = request("r");
        c.change(changed);
        fetcher->stored = {changed};
        makeList();
        settle();
        const auto& shown = row(0).model.requestModel;
        EXPECT_EQ(shown.numberRequest, c.number);
        EXPECT_EQ(shown.price, c.price);
        EXPECT_EQ(shown.status.title, c.status);
        EXPECT_EQ(shown.status.style, StatusView::Style::custom(c.text, c.background));
        EXPECT_EQ(shown.date, "Создана 05 марта 2021, 14:07");
        EXPECT_FALSE(shown.isShowPaymentButton);
        EXPECT_EQ(shown.author, "Ирина");
    }

    // A server text with printf conversions is shown as it is, the amount put only where "%@" stands.
    LocalizationService::shared()->replaceStrings({{"reqeust_item_price", "%d %n%x: %@ / %@"}});
    // The list is built again so that its row is formatted with the replaced text.
    fetcher->stored = {request("r")};
    makeList();
    settle();
    // Each "%@" takes the amount, so both places show 1 500,5, while %d, %n and %x stay as they
    // were written. The misspelled key is the one the price is looked up under, so correcting it
    // here alone would break the test.
    EXPECT_EQ(row(0).model.requestModel.price, "%d %n%x: 1 500,5 / 1 500,5");
}

TEST_F(RequestsListViewModelTest, ARowTapOpensItsRequestAsLongAsTheRequestIsListed) {
    selectContract("c1");
    fetcher->stored = {request("r2"), request("r1")};
    makeList();
    settle();
    // A copy of the relays of the second row, r1, kept across the reloads below just as a table
    // cell would keep them.
    const RequestView::Output firstRowTaps = row(1).model.output;
    firstRowTaps.tapMoreInfo.accept(rx::Unit{});
    EXPECT_EQ(openedRequests, (std::vector<std::string>{"r1"}));

    // After a reload the row keeps its relays: the table leaves an unchanged row's cell bound to them.
    fetcher->stored = {request("r3"), request("r2"), request("r1")};
    update.accept(rx::Unit{});
    settle();
    // r1 has moved from index 1 to index 2, yet the tap still opens r1: a row's relays belong to
    // its request and not to its position.
    firstRowTaps.tapMoreInfo.accept(rx::Unit{});
    EXPECT_EQ(openedRequests, (std::vector<std::string>{"r1", "r1"}));

    std::vector<std::string> payments;
    viewModel->moduleOutput().paymentRequest.asObservable()
        .subscribe([&](const std::string& id) { payments.push_back(id); })
        .disposed(bag);
    // After the reload the first row is r3, so its id is the one sent out for payment.
    row(0).model.output.tapPayment.accept(rx::Unit{});
    EXPECT_EQ(payments, (std::vector<std::string>{"r3"}));

    fetcher->stored = {request("r3")};
    update.accept(rx::Unit{});
    settle();
    // Both ways to open a request, the kept tap and the command with an id, look for it among the
    // current rows. With r1 gone neither adds to the two openings recorded so far.
    firstRowTaps.tapMoreInfo.accept(rx::Unit{});
    viewModel->commands().showMoreInfoOfRequest.accept("r1");
    EXPECT_EQ(openedRequests.size(), 2u) << "r1 is no longer listed";
}

// identity() tells which request a row stands for, and contentIdentity() tells whether its card
// looks different. A shown field left out of the second would let a changed card pass as
// unchanged.
TEST(RequestCellModelTest, TheContentIdentityChangesWithEveryFieldTheCardShows) {
    const RequestCellModel base({.id = "r1",
                                 .requestModel = {.numberRequest = "№1", .price = "Сумма: 10", .date = "Создана 1",
                                                  .author = "Ирина", .rating = 4},
                                 .output = {}});
    const std::vector<std::pair<const char*, std::function<void(RequestView::Model&)>>> changes{
        {"number", [](RequestView::Model& m) { m.numberRequest = "№2"; }},
        {"price", [](RequestView::Model& m) { m.price = "Сумма: 11"; }},
        {"status title", [](RequestView::Model& m) { m.status.title = "Выполнена"; }},
        {"status colour", [](RequestView::Model& m) { m.status.style = StatusView::Style::custom(uikit::UIColor::red(), uikit::UIColor::white()); }},
        {"payment button", [](RequestView::Model& m) { m.isShowPaymentButton = true; }},
        {"date", [](RequestView::Model& m) { m.date = "Создана 2"; }},
        {"author", [](RequestView::Model& m) { m.author.reset(); }},
        {"rating", [](RequestView::Model& m) { m.rating = 5; }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Copied from base for each case, so exactly one field differs at a time.
        RequestCellModel changed(base.model);
        change(changed.model.requestModel);
        EXPECT_EQ(changed.identity(), base.identity());
        EXPECT_NE(changed.contentIdentity(), base.contentIdentity());
    }
    // Equal content has to give an equal identity; without this check, a value that differed for
    // each instance would pass the whole loop.
    EXPECT_EQ(RequestCellModel(base.model).contentIdentity(), base.contentIdentity());
}

}  // namespace
