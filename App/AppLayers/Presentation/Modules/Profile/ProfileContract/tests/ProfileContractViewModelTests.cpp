/*
 * Checks the view model without any view: commands are sent straight into its relays, and the
 * bindings, the stored contract and the account service are read back. The load starts inside
 * `create`, but its answer arrives only when the test advances the clock, so the state before and
 * after the answer can be checked apart. The prepared answer has to be set before `open` or
 * `retry`. The localization table is shared, so tests that replace it empty it again at the end.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileContract/ProfileContractConfigurator.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Contract;
using halden::Operation;
using ContractContext = ProfileContractViewModel::Context;

const Contract supply{.id = "c1", .title = "Поставка 2024", .number = "12-34"};
const Contract delivery{.id = "c2", .title = "Доставка", .number = "7"};
const Contract service{.id = "c3", .title = "Сервис", .number = "8"};

// One page holding the whole list, marked as the last.
corvel::Json contractsPage(const std::vector<Contract>& contracts) {
    corvel::Json items = corvel::Json::array();
    for (const auto& contract : contracts) items.push_back(contract.toJson());
    return corvel::Json{{"items", items}, {"isLastPage", true}};
}

// Collects what the view model reports, counting `done` and keeping the error texts. The account
// service and the defaults are taken from the container, so the tests see the same stored state as
// the view model.
class ProfileContractViewModelTest : public AppContainerTest {
protected:
    // Subscribing after `create` loses no network error, because the request cannot be answered
    // until the clock moves. The subscriptions do not keep the view model alive; the last test
    // depends on that.
    std::shared_ptr<ProfileContractViewModel> open(ContractContext context = ContractContext::profile) {
        auto viewModel = ProfileContractViewModel::create(ProfileContractConfigurator::resolveDependencies(), context);
        viewModel->moduleOutput().done.asObservable().subscribe([this](rx::Unit) { ++done; }).disposed(bag);
        viewModel->bindings()
            .error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        return viewModel;
    }
    void offer(const std::vector<Contract>& contracts) {
        network->answer(Operation::getContracts, contractsPage(contracts));
    }
    // Moves the clock by exactly one network delay, which is enough for a request sent just
    // before.
    void answerAll() { driver.advance(network->delay); }

    // The ids of the selected rows, in order.
    static std::vector<std::string> selectedIds(const ProfileContractViewModel& viewModel) {
        // Before the first rows exist `models` is empty, and the result is then an empty list
        // rather than a failure.
        std::vector<std::string> ids;
        for (const auto& row : viewModel.bindings().models.value().value_or(std::vector<SelectionItemView::Model>{}))
            if (row.isSelected) ids.push_back(row.id);
        return ids;
    }

    std::shared_ptr<AccountService> account = resolve<AccountService>();
    std::shared_ptr<UserDefaultsService> defaults = resolve<UserDefaultsService>();
    int done = 0;
    std::vector<std::string> errors;
    rx::DisposeBag bag;
};

// Each case stores a contract, loads a list, taps rows in order and applies. `selected` holds the
// ids marked after the taps, and `expectedStored` what must be saved at the end.
TEST_F(ProfileContractViewModelTest, RowsSelectionAndWhatApplyingStores) {
    struct Case {
        const char* name;
        std::optional<Contract> stored;
        std::vector<Contract> offered;
        std::vector<int> taps;
        std::vector<std::string> selected;
        std::optional<Contract> expectedStored;
    };
    // Tap 3 gives position 2, so `service` is chosen. Tap 5 with one contract gives position 4,
    // past the end, and chooses none. Tap -1 is filtered out, so `supply` stays. A stored contract
    // missing from the list marks no row, yet applying saves it again. Rows compare ids only, so
    // two contracts with the id "c1" are both marked.
    const Case cases[] = {
        {"no contracts, nothing stored", std::nullopt, {}, {}, {"noCotractId"}, std::nullopt},
        {"one contract, stored", supply, {supply}, {}, {"c1"}, supply},
        {"many, the third tapped", std::nullopt, {supply, delivery, service}, {3}, {"c3"}, service},
        {"the stored one no longer offered", service, {supply, delivery}, {}, {}, service},
        {"no contract after a contract", supply, {supply, delivery}, {2, 0}, {"noCotractId"}, std::nullopt},
        {"a row past the list", supply, {supply}, {5}, {"noCotractId"}, std::nullopt},
        {"a negative index is ignored", supply, {supply}, {-1}, {"c1"}, supply},
        {"two contracts with one id",
         supply,
         {supply, Contract{.id = "c1", .title = "Копия", .number = "9"}},
         {},
         {"c1", "c1"},
         supply},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        defaults->setCurrentContract(c.stored);
        offer(c.offered);
        // All the cases run on one fixture, so the counter has to start again for each.
        done = 0;
        const auto viewModel = open();
        // From the second case on, the account service still holds the previous case's list, which
        // shows first. Taps have to wait for the new answer or they would pick from the old one.
        answerAll();
        for (int tap : c.taps) viewModel->commands().selectedItem.accept(tap);

        // One row more than there are contracts, for the no-contract row.
        EXPECT_EQ(viewModel->bindings().models.value()->size(), c.offered.size() + 1);
        EXPECT_EQ(selectedIds(*viewModel), c.selected);
        EXPECT_TRUE(viewModel->bindings().btnApplyEnabled.value());

        viewModel->commands().save.accept(rx::Unit{});
        EXPECT_EQ(done, 1);
        EXPECT_EQ(defaults->currentContract(), c.expectedStored);
        EXPECT_EQ(account->selectedContractRelay.value(), c.expectedStored);
        // The list is kept as it was received, with the repeated id still in it.
        EXPECT_EQ(account->contractsRelay.value(), c.offered);
    }
    EXPECT_TRUE(errors.empty());
}

// Compares whole rows, so a change in the id, either text or the mark shows up here.
TEST_F(ProfileContractViewModelTest, RowsShowTheNumberAfterTheSignAndTheTitleBelow) {
    // Replaced before opening, because the row title is looked up when the rows are built.
    LocalizationService::shared()->replaceStrings({{"products_list_no_contract", "Без договора"}});
    offer({supply});
    const auto viewModel = open();
    answerAll();
    const std::vector<SelectionItemView::Model> expected = {
        {.id = "noCotractId", .title = "Без договора", .subTitle = std::nullopt, .isSelected = true},
        {.id = "c1", .title = "№12-34", .subTitle = "Поставка 2024", .isSelected = false},
    };
    EXPECT_EQ(viewModel->bindings().models.value(), expected);
    // Empties the shared table again, so that these strings do not reach later tests.
    LocalizationService::shared()->replaceStrings({});
}

// The title and the button text are set inside `create`, so no answer from the network is needed
// before reading them.
TEST_F(ProfileContractViewModelTest, TextsFollowTheContext) {
    LocalizationService::shared()->replaceStrings({{"auth_contractSelect_title", "Выберите договор"},
                                                   {"auth_contractSelect_next", "Далее"},
                                                   {"auth_contractSelect_apply", "Применить"}});
    struct Case {
        ContractContext context;
        const char* title;
        const char* button;
    };
    // A key missing from the table shows as itself.
    for (const auto& c : {Case{ContractContext::login, "Выберите договор", "Далее"},
                          Case{ContractContext::profile, "profile_defaultContract", "Применить"}}) {
        SCOPED_TRACE(c.title);
        const auto viewModel = open(c.context);
        EXPECT_EQ(viewModel->bindings().title.value(), c.title);
        EXPECT_EQ(viewModel->bindings().btnApplyTitle.value(), c.button);
    }
    LocalizationService::shared()->replaceStrings({});
}

// No list is needed to choose no contract: a failed first load still offers that row, and a retry loads the rest.
TEST_F(ProfileContractViewModelTest, AFailedFirstLoadOffersTheNoContractRowAndARetryLoadsTheList) {
    // Stored up front to show that neither the failure nor the retry changes the choice.
    defaults->setCurrentContract(delivery);
    network->answer(Operation::getContracts, halden::NetworkServiceError::noInternetConnection());
    const auto viewModel = open();
    // The load has begun by the time `create` returns, so activity is on before the clock moves.
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    answerAll();
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(errors, std::vector<std::string>{"No internet connection"});
    ASSERT_TRUE(viewModel->bindings().models.value());
    // The failure sent an empty list, which yields 0 + 1 rows. The stored contract has no row yet,
    // but it is still the current choice.
    EXPECT_EQ(viewModel->bindings().models.value()->size(), 1u);
    EXPECT_EQ(viewModel->bindings().models.value()->front().id, ProfileContractViewModel::noContractId);
    EXPECT_TRUE(viewModel->bindings().btnApplyEnabled.value());

    offer({supply, delivery});
    viewModel->commands().retry.accept(rx::Unit{});
    EXPECT_TRUE(viewModel->bindings().networkActivity.value());
    answerAll();
    EXPECT_FALSE(viewModel->bindings().networkActivity.value());
    EXPECT_EQ(viewModel->bindings().models.value()->size(), 3u);
    EXPECT_EQ(selectedIds(*viewModel), std::vector<std::string>{"c2"}) << "the stored contract is still the choice";
    // Still the single error from the first load: the retry that succeeded added none.
    EXPECT_EQ(errors.size(), 1u);

    viewModel->commands().selectedItem.accept(0);
    viewModel->commands().save.accept(rx::Unit{});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(defaults->currentContract(), std::nullopt);
}

// Starts with a list already in the account service, as after an earlier load, and lets the new
// request fail.
TEST_F(ProfileContractViewModelTest, AFailedLoadKeepsTheListLoadedEarlier) {
    account->contractsRelay.accept(std::vector<Contract>{supply, delivery});
    network->answer(Operation::getContracts, halden::NetworkServiceError::noInternetConnection());
    const auto viewModel = open();
    // Two contracts and the no-contract row, read before any answer has arrived.
    EXPECT_EQ(viewModel->bindings().models.value()->size(), 3u) << "the shared list shows at once";
    answerAll();
    EXPECT_EQ(errors.size(), 1u);
    // The rows already existed when the load failed, so the error is reported without replacing
    // them by an empty list.
    EXPECT_EQ(viewModel->bindings().models.value()->size(), 3u);
    EXPECT_TRUE(viewModel->bindings().btnApplyEnabled.value());
}

TEST_F(ProfileContractViewModelTest, ClosedWhileTheListLoads) {
    offer({supply});
    // The only strong reference is the temporary returned by `open`, which is gone at the end of
    // this statement, while the request is still pending.
    std::weak_ptr<ProfileContractViewModel> weak = open();
    EXPECT_TRUE(weak.expired());
    // The answer would be due now. The view model's bag dropped the subscription, so nothing
    // reaches the account service's list.
    answerAll();
    EXPECT_EQ(account->contractsRelay.value(), std::nullopt) << "the request went with the screen";
}

}  // namespace
