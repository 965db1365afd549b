/*
 * Drives the view model as the screen and its caller would: through its commands and the two input
 * relays, reading back the rows, the field's text and what it sends out. Open builds a new view
 * model on the fixture's relays, records its outputs and only then feeds the list's filter. The
 * relays and the record of saved filters outlive a single open, so loops over cases empty what
 * they rely on before the next one. Expected rows are written as titles with a star for a tick, in
 * the order created, processing, cancelled, completed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilter/RequestFilterViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsTestSupport.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Applicant;
using corvel::RequestFilterModel;
using corvel::RequestStatus;
using namespace requests_testing;

const Applicant anna{.id = "applicant-2", .title = "Анна Кузнецова"};
const Applicant oleg{.id = "applicant-3", .title = "Олег Смирнов"};
// The signed-in customer, as the field's "your requests" stands for it.
const Applicant self{.id = "acc-demo", .title = "Ваши заявки", .isLoggedUser = true};

class RequestFilterViewModelTest : public RequestServicesFixture {
protected:
    // The filter as the flow opens it: configured, then fed the list's filter.
    void open(std::optional<RequestFilterModel> listFilter) {
        // The relays are passed by value, yet later accepts on the fixture's own reach the view
        // model: copies share one stream.
        viewModel = RequestFilterViewModel::create({.accountService = accountService}, requestFilter, applicant);
        viewModel->moduleOutput().changedFilter.asObservable()
            .subscribe([this](const std::optional<RequestFilterModel>& filter) { saved.push_back(filter); })
            .disposed(bag);
        viewModel->moduleOutput().changeRequest.asObservable()
            .subscribe([this](const std::optional<Applicant>& preselection) { applicantListOpened.push_back(preselection); })
            .disposed(bag);
        // Sent after create, which replays the applicant relay through pickApplicant and so
        // rewrites the applicant of a filter already there. Sent earlier, a filter with Anna would
        // keep its statuses but lose her.
        requestFilter.accept(std::move(listFilter));
    }
    // Each row's title, with "*" in front of a ticked one.
    std::vector<std::string> rows() const {
        std::vector<std::string> texts;
        // The second value() unwraps the optional and throws if the rows have not been made.
        for (const auto& item : viewModel->bindings().filterStatus.value().value())
            texts.push_back((item.isSelected ? "*" : "") + item.title);
        return texts;
    }
    void tick(int index) { viewModel->commands().selectStatus.accept(index); }
    void save() { viewModel->commands().saveFilter.accept(rx::Unit{}); }

    rx::BehaviorRelay<std::optional<RequestFilterModel>> requestFilter{std::nullopt};
    rx::BehaviorRelay<std::optional<Applicant>> applicant{std::nullopt};
    std::shared_ptr<RequestFilterViewModel> viewModel;
    std::vector<std::optional<RequestFilterModel>> saved;
    std::vector<std::optional<Applicant>> applicantListOpened;
    // Declared last and so destroyed first: the subscriptions end before the vectors they write to
    // through the captured pointer.
    rx::DisposeBag bag;
};

TEST_F(RequestFilterViewModelTest, OpensWithTheListsFilter) {
    struct Case {
        const char* name;
        std::optional<RequestFilterModel> filter;
        std::vector<std::string> rows;
        std::string field;
    };
    // The two statuses are given in reverse row order to show that ticks are placed by id:
    // completed marks index 3, processing index 1. The last case has an applicant but no title, so
    // the field falls back to the general text.
    const std::vector<Case> cases{
        {"no filter", std::nullopt, {"Создана", "В работе", "Отменена", "Выполнена"}, "Ваши заявки"},
        {"two statuses", RequestFilterModel{.statusList = std::vector{RequestStatus::completed, RequestStatus::processing}},
         {"Создана", "*В работе", "Отменена", "*Выполнена"}, "Ваши заявки"},
        {"an applicant", RequestFilterModel{.responsiblePerson = anna}, {"Создана", "В работе", "Отменена", "Выполнена"},
         "Анна Кузнецова"},
        {"an applicant without a title", RequestFilterModel{.responsiblePerson = Applicant{.id = "x"}},
         {"Создана", "В работе", "Отменена", "Выполнена"}, "Ваши заявки"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Create reads whatever the relay still holds. Left over, the two statuses of the second
        // case would tick rows in the third, whose filter has no status list and so would not
        // clear them.
        requestFilter.accept(std::nullopt);
        open(c.filter);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(viewModel->bindings().requestAccount.value(), c.field);
        std::vector<std::string> ids;
        for (const auto& item : *viewModel->bindings().filterStatus.value()) ids.push_back(item.id);
        EXPECT_EQ(ids, (std::vector<std::string>{"created", "processing", "cancelled", "completed"}))
            << "rows are keyed by the status, whatever the texts say";
    }
}

TEST_F(RequestFilterViewModelTest, TheApplicantFieldShowsOnlyUnderAContract) {
    open(std::nullopt);
    EXPECT_FALSE(viewModel->bindings().isShowAccountFilter.value());
    // The flag follows the account service while the screen is open, in both directions, with no
    // new view model.
    selectContract("c1");
    EXPECT_TRUE(viewModel->bindings().isShowAccountFilter.value());
    accountService->selectedContractRelay.accept(std::nullopt);
    EXPECT_FALSE(viewModel->bindings().isShowAccountFilter.value());
}

TEST_F(RequestFilterViewModelTest, TicksToggleOneRowAndIgnoreIndexesOutsideTheList) {
    open(std::nullopt);
    tick(1);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Создана", "*В работе", "Отменена", "Выполнена"}));
    // The second tap on the same row takes the tick off again. Then 4, one past the last row, and
    // -1 are tried; neither may change a row.
    tick(1);
    for (const int outside : {4, -1}) tick(outside);
    EXPECT_EQ(rows(), (std::vector<std::string>{"Создана", "В работе", "Отменена", "Выполнена"}));
}

TEST_F(RequestFilterViewModelTest, ChoosingAnApplicantKeepsTheTicksTheCustomerSet) {
    struct Case {
        const char* name;
        std::optional<std::vector<RequestStatus>> listStatuses;
        std::vector<std::string> rows;
    };
    // In the first case the filter ticks cancelled and the tap adds created, so two ticks must
    // survive the pick. In the second the filter has no list, so the tap on row 0 is the only
    // source of a tick.
    for (const auto& c : std::vector<Case>{
             {"the list's filter had cancelled", std::vector{RequestStatus::cancelled},
              {"*Создана", "В работе", "*Отменена", "Выполнена"}},
             {"the list's filter had no statuses", std::nullopt, {"*Создана", "В работе", "Отменена", "Выполнена"}}}) {
        SCOPED_TRACE(c.name);
        requestFilter.accept(std::nullopt);
        // Without this the next view model would start with Oleg already picked by the previous
        // case.
        applicant.accept(std::nullopt);
        open(RequestFilterModel{.statusList = c.listStatuses});
        tick(0);
        applicant.accept(oleg);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(viewModel->bindings().requestAccount.value(), "Олег Смирнов");
        viewModel->commands().changeRequest.accept(rx::Unit{});
        // Stops the test here if nothing was recorded, since back() on an empty vector is
        // undefined.
        ASSERT_FALSE(applicantListOpened.empty());
        EXPECT_EQ(applicantListOpened.back()->id, oleg.id) << "the applicant list marks the one chosen";
    }
}

TEST_F(RequestFilterViewModelTest, SaveSendsTheTicksWithTheApplicantTheFieldShows) {
    struct Case {
        const char* name;
        std::optional<RequestFilterModel> listFilter;
        std::optional<Applicant> picked;
        std::vector<int> ticks;
        bool reset;
        std::optional<RequestFilterModel> expected;
    };
    // The cases cover the three outcomes of save. Ticks with an applicant send both; ticks without
    // one send the signed-in customer, as with processing alone; an applicant without ticks goes
    // out with an empty list. With neither, the value sent is empty. The two reset cases show that
    // both Anna from the list and the picked Oleg are forgotten.
    const std::vector<Case> cases{
        {"created ticked, the list's applicant kept", RequestFilterModel{.responsiblePerson = anna}, std::nullopt, {0}, false,
         RequestFilterModel{.responsiblePerson = anna, .statusList = std::vector{RequestStatus::created}}},
        {"an applicant picked, nothing ticked", std::nullopt, oleg, {}, false,
         RequestFilterModel{.responsiblePerson = oleg, .statusList = std::vector<RequestStatus>{}}},
        {"a picked applicant replaces the list's", RequestFilterModel{.responsiblePerson = anna}, oleg, {3}, false,
         RequestFilterModel{.responsiblePerson = oleg, .statusList = std::vector{RequestStatus::completed}}},
        {"nothing", std::nullopt, std::nullopt, {}, false, std::nullopt},
        {"no applicant, processing ticked: the customer's own", std::nullopt, std::nullopt, {1}, false,
         RequestFilterModel{.responsiblePerson = self, .statusList = std::vector{RequestStatus::processing}}},
        {"reset after a pick, nothing ticked", RequestFilterModel{.responsiblePerson = anna}, oleg, {}, true, std::nullopt},
        {"reset after a pick, then processing", RequestFilterModel{.responsiblePerson = anna}, oleg, {1}, true,
         RequestFilterModel{.responsiblePerson = self, .statusList = std::vector{RequestStatus::processing}}},
    };
    // Needed for the cases that expect the customer's own requests: save takes the id from the
    // account settings, and it has to equal the one in self.
    signIn("acc-demo");
    selectContract("c1");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        requestFilter.accept(std::nullopt);
        applicant.accept(std::nullopt);
        // Open does not empty this record, and the size check below counts the sends of one case.
        saved.clear();
        open(c.listFilter);
        // Sent only when there is a pick: an empty value would count as picking nobody and remove
        // Anna from the list's filter.
        if (c.picked) applicant.accept(c.picked);
        if (c.reset) {
            // Gives reset a tick to clear, on a row that no case expects in its result.
            tick(2);
            viewModel->commands().resetFilter.accept(rx::Unit{});
            EXPECT_TRUE(saved.empty()) << "reset sends nothing";
            EXPECT_EQ(rows(), (std::vector<std::string>{"Создана", "В работе", "Отменена", "Выполнена"}));
            EXPECT_EQ(viewModel->bindings().requestAccount.value(), "Ваши заявки");
        }
        // Ticks come after the reset, so the last case checks that editing goes on from a cleared
        // state.
        for (const int index : c.ticks) tick(index);
        save();
        ASSERT_EQ(saved.size(), 1u);
        ASSERT_EQ(saved[0].has_value(), c.expected.has_value());
        if (!c.expected) continue;
        EXPECT_EQ(saved[0]->responsiblePerson.has_value(), c.expected->responsiblePerson.has_value());
        if (c.expected->responsiblePerson) {
            EXPECT_EQ(saved[0]->responsiblePerson->id, c.expected->responsiblePerson->id);
            // Tells the customer's own entry, which has the flag set, from an applicant chosen by
            // name.
            EXPECT_EQ(saved[0]->responsiblePerson->isLoggedUser, c.expected->responsiblePerson->isLoggedUser);
        }
        // Both sides are optional, and an empty list does not equal a missing one, so the case
        // with nothing ticked checks that the list is there.
        EXPECT_EQ(saved[0]->statusList, c.expected->statusList);
    }
}

}  // namespace
