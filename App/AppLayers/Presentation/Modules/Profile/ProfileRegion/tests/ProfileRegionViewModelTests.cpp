/*
 * Tests the region choice's view model without a screen, by sending its commands and reading its
 * bindings. The fixture supplies three regions and records each `done`, error and activity change,
 * while the network answers once the driver's clock has passed its delay. Together the tests cover
 * both save routes, a missing choice, failure with retry, absent settings and the texts for each
 * context.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/AppLayers/Presentation/Modules/Profile/ProfileRegion/ProfileRegionConfigurator.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"

namespace {

using corvel::Region;
using halden::Operation;
using RegionContext = ProfileRegionViewModel::Context;

// Listed as Moscow, Tula, Kazan in the settings, so the indexes sent by the tests are 0, 1 and 2.
const Region moscow{.id = "r-msk", .title = "Москва"};
const Region tula{.id = "r-tula", .title = "Тула"};
const Region kazan{.id = "r-kzn", .title = "Казань"};

corvel::GlobalSetting settingsWith(const std::vector<Region>& regions) {
    corvel::GlobalSetting settings;
    for (const auto& region : regions)
        settings.availableRegions.push_back({.objectId = region, .phone = "+7 800 000-00-00", .timeOffset = 3});
    return settings;
}

// The recorders are fields that live as long as the test, and they add up over several calls of
// open().
class ProfileRegionViewModelTest : public AppContainerTest {
protected:
    // The services are default member initialisers, so `settings` is already resolved when this
    // body uses it.
    ProfileRegionViewModelTest() { settings->settingsRelay.accept(settingsWith({moscow, tula, kazan})); }

    // Subscribes before returning, since `done`, error and activity are publish relays: an event
    // sent before the subscription would be missed.
    std::shared_ptr<ProfileRegionViewModel> open(RegionContext context = RegionContext::profile) {
        auto viewModel = ProfileRegionViewModel::create(ProfileRegionConfigurator::resolveDependencies(), context);
        viewModel->moduleOutput().done.asObservable().subscribe([this](rx::Unit) { ++done; }).disposed(bag);
        viewModel->bindings()
            .error.asObservable()
            .subscribe([this](const rx::Error& error) { errors.push_back(error.description()); })
            .disposed(bag);
        viewModel->bindings()
            .networkActivity.asObservable()
            .subscribe([this](bool active) { activity.push_back(active); })
            .disposed(bag);
        return viewModel;
    }
    // Passing nullopt gives a loaded account that has no region yet.
    void signIn(std::optional<Region> region) {
        account->accountRelay.accept(corvel::Account{.login = "79001234567", .firstName = "Иван", .region = region});
    }
    // Collects every selected row, so a second selection by mistake would fail the comparison.
    // Models that are still unset count as an empty list.
    static std::vector<std::string> selectedIds(const ProfileRegionViewModel& viewModel) {
        std::vector<std::string> ids;
        for (const auto& row : viewModel.bindings().models.value().value_or(std::vector<SelectionItemView::Model>{}))
            if (row.isSelected) ids.push_back(row.id);
        return ids;
    }

    std::shared_ptr<GlobalSettingsService> settings = resolve<GlobalSettingsService>();
    std::shared_ptr<AccountService> account = resolve<AccountService>();
    std::shared_ptr<UserDefaultsService> defaults = resolve<UserDefaultsService>();
    int done = 0;
    std::vector<std::string> errors;
    std::vector<bool> activity;
    rx::DisposeBag bag;
};

TEST_F(ProfileRegionViewModelTest, SignedInTheSaveGoesToTheServerAndMovesTheAccount) {
    signIn(moscow);
    network->answer(Operation::saveAccountData, corvel::Json::object());
    const auto viewModel = open();
    EXPECT_EQ(selectedIds(*viewModel), std::vector<std::string>{"r-msk"});
    EXPECT_TRUE(viewModel->bindings().btnApplyEnabled.value());

    // Index 1 is Tula: the mark moves in the rows while the account service still reports Moscow.
    viewModel->commands().selectedItem.accept(1);
    EXPECT_EQ(selectedIds(*viewModel), std::vector<std::string>{"r-tula"});
    EXPECT_EQ(account->selectedRegionRelay.value(), moscow) << "nothing is saved before the apply button";
    viewModel->commands().save.accept(rx::Unit{});
    // The request is still waiting for the network delay, so nothing has been reported.
    EXPECT_EQ(done, 0);
    driver.advance(network->delay);

    const auto calls = network->callsOf(Operation::saveAccountData);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].body->at("regionId"), "r-tula");
    // The account was created without a last name, and the request carries it as an empty string.
    EXPECT_EQ(calls[0].body->at("lastName"), "");
    EXPECT_EQ(done, 1);
    // Exactly one start and one end, with no repeated values in between.
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
    // A successful save reaches three places: the account, the service's selected region and the
    // stored region.
    EXPECT_EQ(account->accountRelay.value()->region, tula);
    EXPECT_EQ(account->selectedRegionRelay.value(), tula);
    EXPECT_EQ(defaults->currentRegion(), tula);
}

TEST_F(ProfileRegionViewModelTest, WithoutAnAccountTheRegionIsStoredAtOnce) {
    // The region is stored first and the container filled again afterwards, so that the
    // preselection comes from storage and not from an account.
    defaults->setCurrentRegion(kazan);
    device.fillAppContainer();
    account = resolve<AccountService>();
    // The fixture's constructor fed the settings service resolved before the refill, so the list
    // is given once more to the one resolved now.
    resolve<GlobalSettingsService>()->settingsRelay.accept(settingsWith({moscow, tula, kazan}));
    const auto viewModel = open(RegionContext::registration);
    EXPECT_EQ(selectedIds(*viewModel), std::vector<std::string>{"r-kzn"}) << "the stored region is preselected";

    viewModel->commands().selectedItem.accept(0);
    viewModel->commands().save.accept(rx::Unit{});
    // The clock is not advanced: without an account the save completes within the call and sends
    // no request.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(network->calls.empty());
    EXPECT_EQ(defaults->currentRegion(), moscow);
    EXPECT_EQ(account->selectedRegionRelay.value(), moscow);
}

TEST_F(ProfileRegionViewModelTest, NothingChosenKeepsApplyOffUntilATap) {
    signIn(std::nullopt);
    const auto viewModel = open();
    EXPECT_TRUE(selectedIds(*viewModel).empty());
    // The rows are there even though none is selected.
    EXPECT_EQ(viewModel->bindings().models.value()->size(), 3u);
    EXPECT_FALSE(viewModel->bindings().btnApplyEnabled.value());
    // Sent past the disabled button on purpose: with no region chosen, the command is dropped.
    viewModel->commands().save.accept(rx::Unit{});
    // The valid indexes are 0 to 2, so these are the nearest values outside on either side;
    // neither counts as a choice.
    for (int outside : {-1, 3}) viewModel->commands().selectedItem.accept(outside);
    EXPECT_FALSE(viewModel->bindings().btnApplyEnabled.value());
    EXPECT_EQ(done, 0);
    EXPECT_TRUE(network->calls.empty());

    viewModel->commands().selectedItem.accept(2);
    EXPECT_TRUE(viewModel->bindings().btnApplyEnabled.value());
    EXPECT_EQ(selectedIds(*viewModel), std::vector<std::string>{"r-kzn"});
}

TEST_F(ProfileRegionViewModelTest, AFailedSaveKeepsTheChoiceAndASecondApplyRetries) {
    signIn(moscow);
    // Answers are used in order: the first save fails and the second succeeds.
    network->answers.push_back(halden::NetworkServiceError::message("Internal error", 500));
    network->answers.push_back(corvel::Json::object());
    const auto viewModel = open();
    viewModel->commands().selectedItem.accept(1);
    viewModel->commands().save.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(errors, std::vector<std::string>{"Internal error"});
    EXPECT_EQ(done, 0);
    EXPECT_EQ(activity, (std::vector<bool>{true, false}));
    // The failed save leaves Tula chosen here, while the account service stays on Moscow.
    EXPECT_EQ(selectedIds(*viewModel), std::vector<std::string>{"r-tula"});
    EXPECT_EQ(account->selectedRegionRelay.value(), moscow);

    // Needs no new tap on a row, because the choice survived the failure. It also shows that one
    // error does not end the save subscription.
    viewModel->commands().save.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(network->callsOf(Operation::saveAccountData).size(), 2u);
    EXPECT_EQ(account->selectedRegionRelay.value(), tula);
}

TEST_F(ProfileRegionViewModelTest, WithoutSettingsTheListIsEmptyAndApplySavesTheRegionAgain) {
    // Replaces the fixture's list before the view model is created, so no regions are seen at all.
    settings->settingsRelay.accept(std::nullopt);
    signIn(moscow);
    network->answer(Operation::saveAccountData, corvel::Json::object());
    const auto viewModel = open();
    // The value is an empty list, not nullopt: the missing settings were turned into zero rows.
    EXPECT_EQ(viewModel->bindings().models.value(), std::vector<SelectionItemView::Model>{});
    // The button follows the chosen region, not the rows, so the account's region can be applied
    // although it is not listed.
    EXPECT_TRUE(viewModel->bindings().btnApplyEnabled.value());
    viewModel->commands().save.accept(rx::Unit{});
    driver.advance(network->delay);
    EXPECT_EQ(network->callsOf(Operation::saveAccountData).at(0).body->at("regionId"), "r-msk");
    EXPECT_EQ(done, 1);
}

TEST_F(ProfileRegionViewModelTest, TextsAndTheBackButtonFollowTheContext) {
    // Gives the three keys known texts before any view model is created, because the texts are
    // read once, at creation.
    LocalizationService::shared()->replaceStrings({{"auth_regionSelect_title", "Выберите регион"},
                                                   {"auth_regionSelect_apply", "Применить"},
                                                   {"profile_defaultRegion", "Регион"}});
    struct Case {
        const char* name;
        RegionContext context;
        bool back;
        const char* title;
    };
    // Login is the one context without a back button, and profile the one with a different title.
    for (const auto& c : {Case{"login", RegionContext::login, false, "Выберите регион"},
                          Case{"registration", RegionContext::registration, true, "Выберите регион"},
                          Case{"profile", RegionContext::profile, true, "Регион"}}) {
        SCOPED_TRACE(c.name);
        const auto viewModel = open(c.context);
        EXPECT_EQ(viewModel->bindings().displayBackButton.value(), c.back);
        EXPECT_EQ(viewModel->bindings().title.value(), c.title);
        EXPECT_EQ(viewModel->bindings().btnApplyTitle.value(), "Применить");
    }
    // Empties the shared table so that these texts do not stay in it after the test.
    LocalizationService::shared()->replaceStrings({});
}

}  // namespace
