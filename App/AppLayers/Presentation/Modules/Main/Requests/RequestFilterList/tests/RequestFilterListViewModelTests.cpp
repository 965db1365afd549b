/*
 * Checks the applicant list's view model without a screen, against a mocked requests API. The
 * fixture feeds the input relay, records the chosen ids, error texts and contract ids asked for,
 * and reads rows and mark from the bindings. Answers arrive only when a test calls settle(), so
 * the state during a load can be checked as well as the state after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "App/AppLayers/Presentation/Modules/Main/Requests/RequestFilterList/RequestFilterListViewModel.h"
#include "App/AppLayers/Presentation/Modules/Main/Requests/tests/RequestsTestSupport.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Applicant;
using ::testing::_;
using namespace requests_testing;

using ApplicantPage = corvel::GetObjectListResponse<Applicant>;

// The signed-in customer stands in the middle to make the move to the front visible, and the last
// applicant has no title. Shown, the order is me, a, u, with indexes 0, 1 and 2.
const std::vector<Applicant> serverApplicants{{.id = "a", .title = "Анна", .isLoggedUser = false},
                                              {.id = "me", .title = "Иван Петров", .isLoggedUser = true},
                                              {.id = "u", .title = std::nullopt, .isLoggedUser = false}};

class RequestFilterListViewModelTest : public RequestServicesFixture {
protected:
    // Listens to the outputs first and accepts the preselection last, because that value starts
    // the load. The view model holds a copy of the input relay that shares its state, so accepting
    // here reaches it.
    void open(std::optional<Applicant> preselection) {
        viewModel = RequestFilterListViewModel::create(
            {.requestService = requestService, .authService = nullptr, .accountService = accountService}, input);
        viewModel->moduleOutput().applicantRequest.asObservable()
            .subscribe([this](const Applicant& chosen) { chosenIds.push_back(chosen.id); })
            .disposed(bag);
        viewModel->bindings().error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        input.accept(std::move(preselection));
    }
    // Expects exactly one request and notes the contract it asks for; the page itself is delivered
    // later, by settle().
    void answer(const std::vector<Applicant>& applicants) {
        EXPECT_CALL(*requestsAPI, getFilterAccounts(_)).WillOnce([this, applicants](const corvel::RequestFilterParams& params) {
            askedContracts.push_back(conditionIdOf(params));
            return answerLater<ApplicantPage>(ApplicantPage{.items = applicants, .isLastPage = true});
        });
    }
    // Digs the id out of the first value of the first condition. A request without these parts
    // throws here and fails the test.
    static std::string conditionIdOf(const corvel::RequestFilterParams& params) {
        return params.conditions.value().at(0).value.value().at(0).at("id").get<std::string>();
    }
    // The first value() reads the relay, the second unwraps the optional, so this throws if no
    // list was ever published.
    std::vector<std::string> titles() const {
        std::vector<std::string> texts;
        for (const auto& item : viewModel->bindings().requestList.value().value()) texts.push_back(item.title);
        return texts;
    }

    rx::BehaviorRelay<std::optional<Applicant>> input{std::nullopt};
    std::shared_ptr<RequestFilterListViewModel> viewModel;
    std::vector<std::string> chosenIds;
    std::vector<std::string> errors;
    std::vector<std::string> askedContracts;
    rx::DisposeBag bag;
};

TEST_F(RequestFilterListViewModelTest, TheSignedInCustomerComesFirstUnderTheOwnRequestsTitle) {
    ud->setCurrentContract(corvel::Contract{.id = "c7", .title = "Договор", .number = "7"});
    answer(serverApplicants);
    open(std::nullopt);
    // Checked before settle(), while the answer is still pending.
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    settle();
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(askedContracts, (std::vector<std::string>{"c7"}));
    EXPECT_EQ(titles(), (std::vector<std::string>{"Ваши заявки", "Анна", ""}));
    EXPECT_FALSE(viewModel->bindings().currentRequestIndex.value());

    viewModel->commands().applyFilter.accept(rx::Unit{});
    EXPECT_TRUE(chosenIds.empty()) << "nothing tapped yet";
    viewModel->commands().selectRequest.accept(0);
    // With rows 0 to 2, these are the nearest indexes outside the list; neither may disturb the
    // choice of row 0.
    for (const int outside : {-1, 3}) viewModel->commands().selectRequest.accept(outside);
    EXPECT_EQ(viewModel->bindings().currentRequestIndex.value(), 0);
    viewModel->commands().applyFilter.accept(rx::Unit{});
    // Applying does not use the choice up, so a second tap sends the same applicant again.
    viewModel->commands().applyFilter.accept(rx::Unit{});
    EXPECT_EQ(chosenIds, (std::vector<std::string>{"me", "me"}));
}

TEST_F(RequestFilterListViewModelTest, TwoSignedInApplicantsBothTakeTheTitleAndOnlyTheFirstMoves) {
    answer({{.id = "a", .title = "Анна"}, {.id = "me1", .title = "Я", .isLoggedUser = true},
            {.id = "me2", .title = "Тоже я", .isLoggedUser = true}});
    open(std::nullopt);
    settle();
    // From a, me1, me2 only me1 moves, giving me1, a, me2; me2 is retitled where it stands.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Ваши заявки", "Анна", "Ваши заявки"}));
    EXPECT_EQ(askedContracts, (std::vector<std::string>{""})) << "no stored contract";
}

TEST_F(RequestFilterListViewModelTest, ThePreselectedApplicantIsFoundByItsId) {
    struct Case {
        const char* name;
        std::optional<Applicant> preselection;
        std::optional<int> marked;
    };
    // Marks count rows after the reordering, so "a" is expected at 1, behind the customer at 0. A
    // matching title with an unknown id marks nothing, while an unknown id flagged as the
    // signed-in customer falls back to the customer's row.
    const std::vector<Case> cases{
        {"none", std::nullopt, std::nullopt},
        {"renamed on the server", Applicant{.id = "a", .title = "Анна (старое имя)"}, 1},
        {"another's title", Applicant{.id = "gone", .title = "Анна"}, std::nullopt},
        {"no title", Applicant{.id = "u"}, 2},
        {"the relabelled customer", Applicant{.id = "me", .title = "Ваши заявки", .isLoggedUser = true}, 0},
        {"the customer as the account", Applicant{.id = "acc-demo", .isLoggedUser = true}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        input = rx::BehaviorRelay<std::optional<Applicant>>(std::nullopt);
        // Each case adds an expectation, and gMock tries the newest first, so every case gets its
        // own single answer.
        answer(serverApplicants);
        open(c.preselection);
        settle();
        EXPECT_EQ(viewModel->bindings().currentRequestIndex.value(), c.marked);
        viewModel->commands().applyFilter.accept(rx::Unit{});
        // The recorded ids are shared by all the cases and not cleared, so one wrong emission
        // keeps failing from there on.
        EXPECT_TRUE(chosenIds.empty()) << "a preselected row is not a choice";
    }
}

TEST_F(RequestFilterListViewModelTest, AFailedLoadShowsTheErrorAndKeepsTheRows) {
    answer({});
    open(std::nullopt);
    settle();
    // Passing shows that an empty list was published, since titles() throws while there is none.
    EXPECT_EQ(titles(), std::vector<std::string>{});

    EXPECT_CALL(*requestsAPI, getFilterAccounts(_)).WillOnce([](const corvel::RequestFilterParams&) {
        return answerLater<ApplicantPage>(rx::Error(std::runtime_error("Нет такого договора")));
    });
    // The same nullopt again still counts as a new request to load.
    input.accept(std::nullopt);
    settle();
    EXPECT_EQ(errors, (std::vector<std::string>{"Нет такого договора"}));
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(titles(), std::vector<std::string>{});
    viewModel->commands().applyFilter.accept(rx::Unit{});
    EXPECT_TRUE(chosenIds.empty());
}

TEST_F(RequestFilterListViewModelTest, AnAnswerAfterTheScreenIsGoneIsDropped) {
    answer(serverApplicants);
    open(std::nullopt);
    std::weak_ptr<RequestFilterListViewModel> weak = viewModel;
    viewModel.reset();
    // Expires while the load is still pending, which proves the callbacks hold no strong pointer.
    EXPECT_TRUE(weak.expired());
    // Delivers the late answer; it has to pass without touching the destroyed view model.
    settle();
}

}  // namespace
