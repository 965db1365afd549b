#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/tests/SignedInFixture.h"

namespace {

using LogoutServiceTest = SignedInFixture;

TEST_F(LogoutServiceTest, ClearsTheDeviceButKeepsSettingsFirstLaunchAndTheContractsInMemory) {
    const corvel::Contract contract{.id = "c1", .title = "Договор", .number = "7"};
    kc->setAuthTokens(tokens("a", "r"));
    ud->setFirstLaunch(false);
    ud->saveGlobalSetting(corvel::GlobalSetting{});
    ud->setFilesJsonText("[]");
    accountService->accountRelay.accept(
        corvel::Account{.login = "user", .firstName = "Иван", .region = corvel::Region{.id = "r1", .title = "Тула"}});
    accountService->accountSettingsRelay.accept(corvel::AccountSettings{.lastSyncDate = 1, .accountId = "acc-1"});
    accountService->contractsRelay.accept(std::vector{contract});
    accountService->selectContract(contract);
    cartService->cartRelay.accept(corvel::Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 10});
    favoritesService->favoritesProductsIdsRelay.accept({"p1", "p2"});

    logoutService->logout();

    EXPECT_FALSE(kc->authTokens());
    EXPECT_EQ(defaults->keys(), (std::vector<std::string>{"firstLaunch", "globalSetting"}));
    EXPECT_FALSE(cartService->cartRelay.value());
    EXPECT_TRUE(favoritesService->favoritesProductsIdsRelay.value().empty());
    EXPECT_FALSE(accountService->accountRelay.value());
    EXPECT_FALSE(accountService->accountSettingsRelay.value());
    EXPECT_FALSE(accountService->selectedRegionRelay.value());
    EXPECT_EQ(accountService->selectedContractRelay.value(), contract);
    EXPECT_EQ(accountService->contractsRelay.value(), std::vector{contract});

    // A second run finds nothing to remove.
    logoutService->logout();
    EXPECT_EQ(defaults->keys(), (std::vector<std::string>{"firstLaunch", "globalSetting"}));
}

TEST_F(LogoutServiceTest, EmitsNothingItself) {
    int logouts = 0;
    rx::DisposeBag bag;
    logoutService->output.didLogout.asObservable().subscribe([&](rx::Unit) { ++logouts; }).disposed(bag);
    logoutService->logout();
    EXPECT_EQ(logouts, 0);
}

}  // namespace
