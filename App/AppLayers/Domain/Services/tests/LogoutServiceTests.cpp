/*
 * Checks what a logout clears and what it leaves, using services that the shared signed-in fixture
 * has connected to one another. One test fills the stores and relays, logs out and looks at each
 * of them. Another logs out while requests are still waiting on the virtual clock, then lets the
 * answers arrive and checks that they are ignored. This matters because a late answer could
 * otherwise put the old user's data into the next session.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "App/TestSupport/SignedInFixture.h"

namespace {

using LogoutServiceTest = SignedInFixture;

TEST_F(LogoutServiceTest, ClearsTheDeviceButKeepsSettingsFirstLaunchAndTheContractsInMemory) {
    const corvel::Contract contract{.id = "c1", .title = "Договор", .number = "7"};
    // From here on each store gets a value that differs from its empty state, so an item that is
    // cleared can be told from one that was never set.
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
    // Lists the exact keys left, so an item that logout forgets fails the test; the text of the
    // files set above is among those that must go.
    EXPECT_EQ(defaults->keys(), (std::vector<std::string>{"firstLaunch", "globalSetting"}));
    EXPECT_FALSE(cartService->cartRelay.value());
    EXPECT_TRUE(favoritesService->favoritesProductsIdsRelay.value().empty());
    EXPECT_FALSE(accountService->accountRelay.value());
    EXPECT_FALSE(accountService->accountSettingsRelay.value());
    EXPECT_FALSE(accountService->selectedRegionRelay.value());
    // The contracts and the selected one stay in memory after a logout, unlike the account, its
    // settings and the region.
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
    // The caller gets no didLogout event from logout itself, so code that waits for one must not
    // count on this call.
    EXPECT_EQ(logouts, 0);
}

// Answers that the old session asked for and that arrive after the logout bring nothing of it back, in memory
// or on disk.
TEST_F(LogoutServiceTest, AnswersInFlightAtLogoutAreDropped) {
    using ::testing::_;
    using ::testing::Return;
    const corvel::Region tula{.id = "r1", .title = "Тула"};
    // The fixture gives no direct access to the cart mock here, so it is taken back from the
    // service's dependencies. The cast is unchecked and relies on the fixture having put a mock
    // there.
    const auto cartAPI = std::static_pointer_cast<MockCartAPIGateway>(cartService->dp.cartAPI);
    EXPECT_CALL(*accountAPI, getAccountData(_))
        .WillOnce(Return(answerLater<corvel::Account>(corvel::Account{.login = "old", .firstName = "Иван", .region = tula})));
    EXPECT_CALL(*accountAPI, accountSettings(_))
        .WillOnce(Return(answerLater<corvel::AccountSettings>(corvel::AccountSettings{.lastSyncDate = 1, .accountId = "acc-1"})));
    EXPECT_CALL(*cartAPI, getCart())
        .WillOnce(Return(answerLater<std::optional<corvel::Cart>>(
            std::optional(corvel::Cart{.items = {}, .suggestions = std::nullopt, .totalPrice = 10}))));
    EXPECT_CALL(*favoritesAPI, favoritesProductsIds())
        .WillOnce(Return(answerLater<corvel::FavoritesProductsIdsResponce>(
            corvel::FavoritesProductsIdsResponce{.productIds = {"p1"}})));
    EXPECT_CALL(*favoritesAPI, addToFavorites("p2")).WillOnce(Return(completeLater()));
    kc->setAuthTokens(tokens("a", "r"));
    int added = 0;
    rx::DisposeBag bag;
    favoritesService->newFavoriteWasAddedRelay.asObservable().subscribe([&](rx::Unit) { ++added; }).disposed(bag);
    // The five pieces of work cover the account, its settings, the cart, loading the favourites
    // and adding one. Errors are swallowed because the test judges the state left behind, not how
    // each piece ends.
    for (const auto& work : {accountService->fetchAccount(std::nullopt), accountService->fetchAccountSettings(),
                             cartService->getCart(), favoritesService->fetchFavoritesProductsIds(),
                             favoritesService->addToFavorites("p2")}) {
        work.subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
    }

    // Must come before the clock runs: at this point the requests are out and none of the answers
    // has arrived.
    logoutService->logout();
    time.runUntilIdle();

    EXPECT_FALSE(accountService->accountRelay.value());
    EXPECT_FALSE(accountService->accountSettingsRelay.value());
    EXPECT_FALSE(accountService->selectedRegionRelay.value());
    EXPECT_FALSE(cartService->cartRelay.value());
    EXPECT_TRUE(favoritesService->favoritesProductsIdsRelay.value().empty());
    // The server confirmed the add, yet it belongs to the old session and so is not announced.
    EXPECT_EQ(added, 0);
    // Asks both the service and the raw store, so a region written to disk by the late account
    // answer would be noticed.
    EXPECT_FALSE(ud->currentRegion());
    EXPECT_FALSE(defaults->contains("currentRegion"));

    // The next session's answers count again.
    EXPECT_CALL(*cartAPI, getCart())
        .WillOnce(Return(answerLater<std::optional<corvel::Cart>>(std::optional<corvel::Cart>())));
    cartService->getCart().subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
    time.runUntilIdle();
    // The relay was empty after the logout, so this value comes from the new request. It is set
    // even though the answer carried no cart.
    EXPECT_TRUE(cartService->cartRelay.value());
}

}  // namespace
