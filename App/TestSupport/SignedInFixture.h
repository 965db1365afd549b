/*
 * Wires real account, cart, favourites, logout and authentication services together and replaces
 * only their edges: stores live in memory and gateways are mocks. Members are initialised in
 * declaration order, so each service stands below everything it is given, and moving one up would
 * pass on an uninitialised pointer. GoogleTest builds a new fixture object for each test, so these
 * members start afresh each time.
 */
#pragma once

#include <gtest/gtest.h>

#include "App/AppLayers/Domain/Services/Account/AccountServiceImpl.h"
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/Cart/CartServiceImpl.h"
#include "App/AppLayers/Domain/Services/Favorites/FavoritesServiceImpl.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/TestSupport/LaterAnswers.h"
#include "App/TestSupport/MockGateways.h"
#include "platform/core/VirtualTime.h"

// The services that signing in and out touch, over an in-memory keychain and store and mock gateways.
class SignedInFixture : public ::testing::Test {
protected:
    // The account id is fixed, so token sets made here differ only in their two strings and belong
    // to one account.
    static corvel::AuthTokens tokens(std::string access, std::string refresh) {
        return {.accessToken = std::move(access), .refreshToken = std::move(refresh), .accountId = "acc-1"};
    }

    // Declared first, so it exists before any service is built and, as members are destroyed in
    // reverse order, is destroyed after the fixture has released them.
    platform::VirtualTime time;
    std::shared_ptr<kits::InMemoryKeychain> keychain = std::make_shared<kits::InMemoryKeychain>();
    std::shared_ptr<kits::UserDefaults> defaults = std::make_shared<kits::UserDefaults>();
    std::shared_ptr<KeychainService> kc = KeychainService::create(KeychainService::Dependencies{keychain});
    std::shared_ptr<UserDefaultsService> ud = UserDefaultsService::create(UserDefaultsService::Dependencies{defaults});

    // StrictMock makes a call without a matching EXPECT_CALL fail the test, so a request sent by
    // mistake does not pass unnoticed.
    std::shared_ptr<::testing::StrictMock<MockAuthAPIGateway>> authAPI =
        std::make_shared<::testing::StrictMock<MockAuthAPIGateway>>();
    std::shared_ptr<::testing::StrictMock<MockAccountAPIGateway>> accountAPI =
        std::make_shared<::testing::StrictMock<MockAccountAPIGateway>>();
    std::shared_ptr<::testing::StrictMock<MockFavoritesAPIGateway>> favoritesAPI =
        std::make_shared<::testing::StrictMock<MockFavoritesAPIGateway>>();

    std::shared_ptr<AccountServiceImpl> accountService = AccountServiceImpl::create({.accountAPI = accountAPI, .ud = ud});
    // This mock is neither strict nor kept in a member, so a test has no handle for scripting it
    // through the fixture.
    std::shared_ptr<CartServiceImpl> cartService =
        CartServiceImpl::create(CartServiceImpl::Dependencies{std::make_shared<MockCartAPIGateway>()});
    std::shared_ptr<FavoritesServiceImpl> favoritesService =
        FavoritesServiceImpl::create(FavoritesServiceImpl::Dependencies{favoritesAPI});
    // Logout gets the same instances the fixture holds, so a test can check its effects through
    // those members.
    std::shared_ptr<LogoutService> logoutService =
        LogoutService::create(LogoutService::Dependencies{.kc = kc,
                                                          .ud = ud,
                                                          .accountService = accountService,
                                                          .cartService = cartService,
                                                          .favoritesService = favoritesService});
    // No setting service is supplied, so tests on this fixture must stay on paths that do without
    // one.
    std::shared_ptr<AuthService> authService = AuthService::create(AuthService::Dependencies{
        .authAPI = authAPI, .kc = kc, .settingService = nullptr, .logoutServce = logoutService});
};
