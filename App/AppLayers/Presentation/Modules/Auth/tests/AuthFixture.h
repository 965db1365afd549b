#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "App/TestSupport/SignedInFixture.h"
#include "Halden/NetworkServiceError.h"
#include "platform/core/RunLoop.h"

// A start-up data load that answers on the run loop with the next scripted result (success once the script is
// used up) and counts its loads.
class ScriptedStartData final : public StartDataFetcher {
public:
    static std::shared_ptr<ScriptedStartData> create() {
        return std::shared_ptr<ScriptedStartData>(new ScriptedStartData());
    }

    rx::Single<rx::Unit> fetch() override {
        ++loads;
        if (results.empty()) return answerLater<rx::Unit>(rx::Unit{});
        auto next = results.front();
        results.pop_front();
        return answerLater<rx::Unit>(next);
    }

    std::deque<std::variant<rx::Unit, rx::Error>> results;
    int loads = 0;

protected:
    ScriptedStartData() : StartDataFetcher(Dependencies{}) {}
};

// Settings held or not as a test sets them; the agreement's text answers on the run loop and is counted.
class FakeSettingsService final : public GlobalSettingsService {
public:
    static std::shared_ptr<FakeSettingsService> create() {
        return std::shared_ptr<FakeSettingsService>(new FakeSettingsService());
    }

    rx::Completable fetchGlobalSettings() override { return completeLater(); }
    rx::Completable fetchContacts() override { return completeLater(); }
    rx::Single<corvel::PDAModel> fetchPDAText() override {
        ++pdaRequests;
        return answerLater<corvel::PDAModel>(pda);
    }

    // At least eight characters, a digit and a letter, as the demo back end has it.
    static corvel::GlobalSetting rules() {
        return {.pdaId = "pda-1",
                .serviceTerms = "/docs//service-terms.html",
                .privacyPolicy = "docs/privacy.html",
                .passwordComplexity = "^(?=.*[0-9])(?=.*[A-Za-zА-Яа-яЁё]).{8,}$"};
    }

    std::variant<corvel::PDAModel, rx::Error> pda = corvel::PDAModel{"Текст согласия"};
    int pdaRequests = 0;

protected:
    FakeSettingsService() = default;
};

// The sign-in screens' services over mock gateways; answers come on later turns of the run loop.
class AuthFixture : public SignedInFixture {
protected:
    ~AuthFixture() override { platform::RunLoop::main().discardPending(); }

    void settle() { time.runUntilIdle(); }
    void setCountry(std::string code) { countryService->countryResponce.accept(corvel::CountryCodeResponce{std::move(code)}); }

    static rx::Error refusal(std::string text, int code = 400) {
        return halden::NetworkServiceError::message(std::move(text), code);
    }

    std::shared_ptr<::testing::StrictMock<MockCountryAPGateway>> countryAPI =
        std::make_shared<::testing::StrictMock<MockCountryAPGateway>>();
    std::shared_ptr<CountryServiceImpl> countryService =
        CountryServiceImpl::create(CountryServiceImpl::Dependencies{countryAPI});
    std::shared_ptr<ScriptedStartData> startData = ScriptedStartData::create();
    std::shared_ptr<FakeSettingsService> settings = FakeSettingsService::create();
    // The auth service whose settings service holds the password rule, once a test puts settings in.
    std::shared_ptr<AuthService> authWithSettings = AuthService::create(AuthService::Dependencies{
        .authAPI = authAPI, .kc = kc, .settingService = settings, .logoutServce = logoutService});
};
