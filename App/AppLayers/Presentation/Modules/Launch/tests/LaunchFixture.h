/*
 * Gives launch tests real country and settings services over scripted gateways, plus a fetcher
 * wired to them. A test adjusts `scripts`, signs in if it needs to, runs the main loop and then
 * checks `sent` for what was requested and in which order. With the default delays a signed-in
 * fetch takes about 20 ms: the country answers at 10, the account data is sent then and answers 10
 * later. Signed out, it takes about 10.
 */
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsServiceImpl.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/TestSupport/SignedInFixture.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/RunLoop.h"

// The launch area over fake gateways. Each request is logged when it is sent ("accountData RU" with its country
// code) and answers on the main run loop after its part's delay, or fails then with `failure` while its part is
// set to fail.
class LaunchFixture : public SignedInFixture {
protected:
    // The values index `scripts`, so a new part also needs a larger array.
    enum Part { country, contacts, globalSettings, accountSettings, accountData, favorites };
    struct Script {
        // Giving parts different delays sets the order in which their answers arrive.
        platform::Duration after = std::chrono::milliseconds(10);
        bool fails = false;
    };

    void SetUp() override {
        using ::testing::_;
        // WillRepeatedly also accepts no call at all, so these expectations only supply answers.
        // Whether a request went out is checked through `sent`.
        EXPECT_CALL(*countryAPI, getCountry).WillRepeatedly([this] {
            // The type is spelled out because a braced value gives the template nothing to deduce
            // T from.
            return answer<corvel::CountryCodeResponce>(country, "country", {.countryCode = "RU"});
        });
        EXPECT_CALL(*settingsAPI, getContacts).WillRepeatedly([this] {
            return answer(contacts, "contacts", std::vector{corvel::Contact{.id = "1", .title = "Офис"}});
        });
        EXPECT_CALL(*settingsAPI, getGlobalSetting).WillRepeatedly([this](const corvel::GetGlobalSettingsParams&) {
            // Without the explicit type T would be deduced as a plain GlobalSetting instead of the
            // optional.
            return answer<std::optional<corvel::GlobalSetting>>(globalSettings, "globalSettings", settings());
        });
        EXPECT_CALL(*accountAPI, accountSettings(_)).WillRepeatedly([this](std::int64_t) {
            return answer<corvel::AccountSettings>(accountSettings, "accountSettings",
                                                   {.lastSyncDate = 3, .accountId = "a"});
        });
        EXPECT_CALL(*accountAPI, getAccountData).WillRepeatedly([this](const std::string& countryCode) {
            // The label is built when the gateway is called. The fetcher makes that call only
            // after the country has answered, so a full fetch logs "accountData RU".
            return answer<corvel::Account>(accountData, "accountData " + countryCode,
                                           {.login = "u", .firstName = "Иван"});
        });
        EXPECT_CALL(*favoritesAPI, favoritesProductsIds).WillRepeatedly([this] {
            return answer<corvel::FavoritesProductsIdsResponce>(favorites, "favorites", {{"p1", "p2"}});
        });
    }
    // Timers still pending capture `this`; dropping them here keeps them from firing in a later
    // test on a destroyed fixture.
    ~LaunchFixture() override { platform::RunLoop::main().discardPending(); }

    // To get the signed-in requests, call this before `fetch`, which checks for tokens while it
    // builds its parts.
    void signIn() { kc->setAuthTokens(tokens("access-1", "refresh-1")); }

    static corvel::GlobalSetting settings() {
        return {.lastSyncDate = 200,
                .pdaId = "pda-1",
                .serviceTerms = "terms",
                .privacyPolicy = "policy",
                .uiMessages = {},
                .passwordComplexity = ".{8,}"};
    }

    // One entry for each Part, all starting at 10 ms and succeeding.
    std::array<Script, 6> scripts{};
    std::vector<std::string> sent;
    const rx::Error failure = halden::NetworkServiceError::message("Сервис недоступен", 503);

    // Strict mocks fail the test on a call without an expectation, so a gateway method not set up
    // in SetUp cannot be used unnoticed.
    std::shared_ptr<::testing::StrictMock<MockCountryAPGateway>> countryAPI =
        std::make_shared<::testing::StrictMock<MockCountryAPGateway>>();
    std::shared_ptr<::testing::StrictMock<MockSettingsAPIGateway>> settingsAPI =
        std::make_shared<::testing::StrictMock<MockSettingsAPIGateway>>();
    std::shared_ptr<LocalizationService> localization = LocalizationService::shared();
    // Members are initialized in declaration order, so the gateways and `localization` have to
    // stay above the services that take them.
    std::shared_ptr<CountryServiceImpl> countryService =
        CountryServiceImpl::create(CountryServiceImpl::Dependencies{countryAPI});
    std::shared_ptr<GlobalSettingsServiceImpl> settingService =
        GlobalSettingsServiceImpl::create({.localization = localization,
                                           .settingAPIGateway = settingsAPI,
                                           .userDefaults = ud,
                                           .deviceModel = "iPhone X"});

    // Each call returns a new fetcher over the same services, so fetchers made in one test share
    // the stored answers.
    std::shared_ptr<StartDataFetcher> makeFetcher() {
        return StartDataFetcher::create({.settingService = settingService,
                                         .authService = authService,
                                         .countryService = countryService,
                                         .accountService = accountService,
                                         .favoritesSerice = favoritesService});
    }

private:
    template <class T>
    rx::Single<T> answer(Part part, std::string request, T value) {
        // The body runs on every subscription, not when the gateway is called. A request that is
        // built but never subscribed to is therefore not logged, and subscribing twice logs it
        // twice.
        return rx::Single<T>::create([this, part, request, value](rx::SingleObserver<T> observer) {
            sent.push_back(request);
            // Copied at sending time: changing `scripts` affects later requests, such as a retry,
            // but not one already under way.
            const Script script = scripts[part];
            auto timer = platform::RunLoop::main().postAfter(script.after, [this, observer, value, script] {
                if (script.fails)
                    observer.onError(failure);
                else
                    observer.onSuccess(value);
            });
            // Disposing cancels the timer, so when one part fails and the combined stream ends the
            // others, their answers are never delivered.
            return rx::Disposable([timer]() mutable { timer.cancel(); });
        });
    }
};
