/*
 * Tests the fetch that gathers the start-up data: which requests go out, in what order, when the
 * result comes and what a failure does to the rest. Real country and settings services sit on
 * mocked gateways, whose answers come from `Wire` after a scripted delay. A test sets the tokens,
 * calls `script` for each expected request, subscribes to `fetch()` and then advances virtual
 * time. `Wire` shows what was sent or cut short, `stored` shows what reached the services, and
 * `Result` counts what the subscriber received. Tokens and scripts have to be in place before
 * `fetch()` is called, because it reads the keychain while it builds the streams.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "App/AppLayers/Domain/Services/Country/CountryServiceImpl.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsServiceImpl.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/TestSupport/SignedInFixture.h"
#include "App/AppLayers/Presentation/Modules/Launch/StartDataFetcher.h"
#include "Halden/NetworkServiceError.h"

namespace {

using namespace std::chrono_literals;
using ::testing::Return;

// The numeric values matter: they index `partNames`, and the failure test turns them into time
// slots and compares them to tell earlier parts from later ones. `favorites` has to stay last, as
// it ends a loop there.
enum Part { country, contacts, globalSettings, accountSettings, accountData, favorites };
// Indexed by `Part`, so the order must match the enum.
constexpr std::array<const char*, 6> partNames = {"country",         "contacts",    "globalSettings",
                                                  "accountSettings", "accountData", "favorites"};
constexpr Part allParts[] = {country, contacts, globalSettings, accountSettings, accountData, favorites};

// The server side of the gateways: records each request when it is sent (on subscription), answers it on the
// main run loop after a delay, and records the requests whose subscription ended before their answer.
struct Wire {
    // Filled on subscription, so the order is that in which the requests really started.
    std::vector<std::string> sent;
    // Filled in the order in which the unanswered subscriptions were disposed.
    std::vector<std::string> ended;

    template <class T>
    rx::Single<T> answer(Part part, platform::Duration after, std::variant<T, rx::Error> result) {
        // The body runs on subscription, so a stream can be built long before its request counts
        // as sent. The stream keeps a pointer to this `Wire`, which therefore has to outlive it.
        return rx::Single<T>::create([this, part, after, result](rx::SingleObserver<T> observer) {
            sent.push_back(partNames[part]);
            // Shared by the timer and the disposable, which can also run after a normal answer.
            // The flag tells that case from a request that was cut short.
            auto answered = std::make_shared<bool>(false);
            // The flag is raised before the observer is called, because delivering the answer can
            // dispose the subscription at once, and that must not count as ended early.
            auto timer = platform::RunLoop::main().postAfter(after, [observer, result, answered] {
                *answered = true;
                if (const T* value = std::get_if<T>(&result))
                    observer.onSuccess(*value);
                else
                    observer.onError(std::get<rx::Error>(result));
            });
            return rx::Disposable([this, part, timer, answered]() mutable {
                // Without this check an answered request would be listed in `ended` as well.
                if (*answered) return;
                timer.cancel();
                ended.push_back(partNames[part]);
            });
        });
    }
};

class StartDataFetcherTest : public SignedInFixture {
protected:
    // The message table in these settings goes to the localization instance created for this
    // fixture's settings service, not to the shared one.
    static corvel::GlobalSetting settings() {
        return {.lastSyncDate = 200,
                .pdaId = "pda-1",
                .serviceTerms = "terms",
                .privacyPolicy = "policy",
                .uiMessages = {{"common_error", "Ошибка"}},
                .passwordComplexity = ".{8,}"};
    }

    // Stored tokens are what makes the fetcher add the three account requests.
    void signIn() { kc->setAuthTokens(tokens("access-1", "refresh-1")); }

    // Scripts the next request of `part`: it answers `after` it was sent, or fails then with `failure`.
    void script(Part part, platform::Duration after, bool fails = false) {
        // `WillOnce` allows exactly one call, so a request that is missing or repeated fails the
        // test. A part can be scripted again for a retry, since gMock tries the newest expectation
        // first.
        switch (part) {
            case country:
                EXPECT_CALL(*countryAPI, getCountry)
                    .WillOnce(Return(wire.answer<corvel::CountryCodeResponce>(
                        part, after, answerOrFailure(fails, corvel::CountryCodeResponce{.countryCode = "RU"}))));
                break;
            case contacts:
                EXPECT_CALL(*settingsAPI, getContacts)
                    .WillOnce(Return(wire.answer<std::vector<corvel::Contact>>(
                        part, after,
                        answerOrFailure(fails, std::vector{corvel::Contact{.id = "1", .title = "Офис"}}))));
                break;
            case globalSettings:
                // The type is spelled out because it would otherwise be deduced as a plain
                // `GlobalSetting`, while the gateway answers with an optional one.
                EXPECT_CALL(*settingsAPI, getGlobalSetting)
                    .WillOnce(Return(wire.answer<std::optional<corvel::GlobalSetting>>(
                        part, after, answerOrFailure<std::optional<corvel::GlobalSetting>>(fails, settings()))));
                break;
            case accountSettings:
                // Matches only a call whose argument is 0.
                EXPECT_CALL(*accountAPI, accountSettings(0))
                    .WillOnce(Return(wire.answer<corvel::AccountSettings>(
                        part, after,
                        answerOrFailure(fails, corvel::AccountSettings{.lastSyncDate = 3, .accountId = "a"}))));
                break;
            case accountData:
                // A lambda takes the place of `Return` because the country code has to be
                // recorded. That happens when the gateway is called, while `Wire` notes the
                // request when the stream is subscribed.
                EXPECT_CALL(*accountAPI, getAccountData).WillOnce([=, this](const std::string& countryCode) {
                    accountDataCodes.push_back(countryCode);
                    return wire.answer<corvel::Account>(
                        part, after, answerOrFailure(fails, corvel::Account{.login = "u", .firstName = "Иван"}));
                });
                break;
            case favorites:
                EXPECT_CALL(*favoritesAPI, favoritesProductsIds)
                    .WillOnce(Return(wire.answer<corvel::FavoritesProductsIdsResponce>(
                        part, after, answerOrFailure(fails, corvel::FavoritesProductsIdsResponce{{"p1", "p2"}}))));
                break;
        }
    }

    template <class T>
    std::variant<T, rx::Error> answerOrFailure(bool fails, T answer) const {
        // Both returns convert to the variant: the error to its second alternative, the answer to
        // its first.
        if (fails) return failure;
        return answer;
    }

    // Whether the answer of `part` reached its service.
    bool stored(Part part) const {
        switch (part) {
            // Compares the code and not just its presence, because a test may have stored another
            // country beforehand.
            case country:
                return countryService->countryResponce.value() &&
                       countryService->countryResponce.value()->countryCode == "RU";
            case contacts:
                return settingService->contactsRelay.value().has_value();
            case globalSettings:
                return settingService->settingsRelay.value().has_value();
            case accountSettings:
                return accountService->accountSettingsRelay.value().has_value();
            case accountData:
                return accountService->accountRelay.value().has_value();
            case favorites:
                // Compares the ids for the same reason: an earlier set may already be in the
                // relay.
                return favoritesService->favoritesProductsIdsRelay.value() == std::set<std::string>{"p1", "p2"};
        }
        return false;
    }

    // Counts the deliveries, so a second value, or a value next to an error, would show.
    struct Result {
        int values = 0;
        int errors = 0;
        std::string error;
    };
    // Both handlers share ownership of the result, so it stays valid for as long as the
    // subscription may write to it.
    std::shared_ptr<Result> subscribe(const rx::Single<rx::Unit>& stream) {
        auto result = std::make_shared<Result>();
        stream
            .subscribe([result](rx::Unit) { ++result->values; },
                       [result](const rx::Error& e) {
                           ++result->errors;
                           result->error = e.description();
                       })
            .disposed(bag);
        return result;
    }

    // A strict mock fails the test on any call without an expectation, so an unwanted request
    // cannot pass unnoticed.
    std::shared_ptr<::testing::StrictMock<MockCountryAPGateway>> countryAPI =
        std::make_shared<::testing::StrictMock<MockCountryAPGateway>>();
    std::shared_ptr<::testing::StrictMock<MockSettingsAPIGateway>> settingsAPI =
        std::make_shared<::testing::StrictMock<MockSettingsAPIGateway>>();
    std::shared_ptr<CountryServiceImpl> countryService =
        CountryServiceImpl::create(CountryServiceImpl::Dependencies{countryAPI});
    std::shared_ptr<GlobalSettingsServiceImpl> settingService =
        GlobalSettingsServiceImpl::create({.localization = LocalizationService::create(),
                                           .settingAPIGateway = settingsAPI,
                                           .userDefaults = ud,
                                           .deviceModel = "iPhone X"});
    // Members are initialized in the order of declaration, so the services this takes have to
    // stand above it.
    std::shared_ptr<StartDataFetcher> fetcher =
        StartDataFetcher::create(StartDataFetcher::Dependencies{.settingService = settingService,
                                                                .authService = authService,
                                                                .countryService = countryService,
                                                                .accountService = accountService,
                                                                .favoritesSerice = favoritesService});

    const rx::Error failure = halden::NetworkServiceError::message("Сервис недоступен", 503);
    Wire wire;
    std::vector<std::string> accountDataCodes;
    // Declared last and so destroyed first. Ending a request that is still open writes to
    // `wire.ended`, so `wire` must still exist then.
    rx::DisposeBag bag;
};

TEST_F(StartDataFetcherTest, WithoutTokensOnlyTheThreeOpenRequestsAreSent) {
    // Data from an earlier session, which a fetch without tokens has to leave as it is.
    accountService->accountRelay.accept(corvel::Account{.login = "earlier", .firstName = "Пётр"});
    favoritesService->favoritesProductsIdsRelay.accept({"p9"});
    script(country, 10ms);
    script(contacts, 20ms);
    script(globalSettings, 30ms);

    const auto result = subscribe(fetcher->fetch());
    EXPECT_EQ(wire.sent, (std::vector<std::string>{"country", "contacts", "globalSettings"}));
    // The slowest of the three answers comes at 30 ms: at 29 ms there is no value yet, at 30 ms
    // there is exactly one.
    time.advance(29ms);
    EXPECT_EQ(result->values, 0);
    time.advance(1ms);
    EXPECT_EQ(result->values, 1);
    EXPECT_EQ(result->errors, 0);

    EXPECT_TRUE(stored(country) && stored(contacts) && stored(globalSettings));
    EXPECT_EQ(accountService->accountRelay.value()->login, "earlier");
    EXPECT_FALSE(accountService->accountSettingsRelay.value());
    EXPECT_EQ(favoritesService->favoritesProductsIdsRelay.value(), std::set<std::string>{"p9"});
}

TEST_F(StartDataFetcherTest, WithTokensFiveRequestsGoAtOnceAndTheValueFollowsTheLastAnswer) {
    signIn();
    // The first request sent answers last but one; the account data, sent after it, last.
    script(country, 60ms);
    script(contacts, 10ms);
    script(globalSettings, 20ms);
    script(accountSettings, 30ms);
    // The shortest delay, yet the last answer: the request goes out when the country arrives at 60
    // ms, so it is answered at 65 ms.
    script(accountData, 5ms);
    script(favorites, 50ms);

    const auto result = subscribe(fetcher->fetch());
    EXPECT_EQ(wire.sent,
              (std::vector<std::string>{"country", "contacts", "globalSettings", "accountSettings", "favorites"}));
    // At 59 ms the four parts that do not depend on the country have been stored, although the
    // fetch as a whole has not finished.
    time.advance(59ms);
    for (Part part : {contacts, globalSettings, accountSettings, favorites}) {
        SCOPED_TRACE(partNames[part]);
        EXPECT_TRUE(stored(part));
    }
    time.advance(1ms);
    EXPECT_TRUE(stored(country));
    EXPECT_EQ(wire.sent.back(), "accountData");
    // 59 + 1 + 4 = 64 ms, one short of the account data's answer.
    time.advance(4ms);
    EXPECT_EQ(result->values, 0);
    time.advance(1ms);
    EXPECT_EQ(result->values, 1);
    EXPECT_EQ(result->errors, 0);
    EXPECT_TRUE(stored(accountData));
    EXPECT_TRUE(wire.ended.empty());
}

// The account data is asked for in the country the server has just reported, on the first start as on a retry.
TEST_F(StartDataFetcherTest, AccountDataCarriesTheCountryOfTheSameFetch) {
    signIn();
    // A country left over from before. If the fetcher used it, the account data would be asked for
    // with KZ.
    countryService->countryResponce.accept(corvel::CountryCodeResponce{.countryCode = "KZ"});
    script(country, 10ms);
    script(contacts, 20ms);
    script(globalSettings, 20ms);
    script(accountSettings, 20ms);
    script(accountData, 20ms);
    // Fails at 15 ms. The country's answer at 10 ms has already started the account data request,
    // and the other three parts are not due until 20 ms.
    script(favorites, 15ms, true);
    const auto first = subscribe(fetcher->fetch());
    time.advance(100ms);
    EXPECT_EQ(first->errors, 1);
    // The favourites failed while the account data was under way: it was ended.
    EXPECT_EQ(wire.ended, (std::vector<std::string>{"accountData", "contacts", "globalSettings", "accountSettings"}));

    // The first expectations are used up, so every part is scripted again.
    for (Part part : allParts) script(part, 10ms);
    const auto retry = subscribe(fetcher->fetch());
    // The country takes 10 ms and the account data that follows it another 10.
    time.advance(20ms);
    EXPECT_EQ(retry->values, 1);
    // The first code is listed although that request was cut short, since it is recorded at the
    // call.
    EXPECT_EQ(accountDataCodes, (std::vector<std::string>{"RU", "RU"}));
}

// Whether tokens are stored is read while the streams are built, not when they are subscribed.
TEST_F(StartDataFetcherTest, TheKeychainIsReadWhenTheFetchIsBuilt) {
    struct Case {
        const char* name;
        bool tokensWhenBuilt;
        std::vector<Part> requests;
    };
    const Case cases[] = {
        {"signed out after building",
         true,
         {country, contacts, globalSettings, accountSettings, accountData, favorites}},
        {"signed in after building", false, {country, contacts, globalSettings}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wire.sent.clear();
        // In the first case the tokens exist while the fetch is built and are gone when it is
        // subscribed; in the second it is the other way round.
        if (c.tokensWhenBuilt) signIn();
        for (Part part : c.requests) script(part, 10ms);
        const rx::Single<rx::Unit> fetch = fetcher->fetch();
        if (c.tokensWhenBuilt)
            kc->removeAuthTokens();
        else
            signIn();

        const auto result = subscribe(fetch);
        time.advance(20ms);
        EXPECT_EQ(result->values, 1);
        // Six requests or three, depending on the tokens at the time of building. The change made
        // afterwards has no effect.
        EXPECT_EQ(wire.sent.size(), c.requests.size());
        ::testing::Mock::VerifyAndClearExpectations(countryAPI.get());
        ::testing::Mock::VerifyAndClearExpectations(settingsAPI.get());
        ::testing::Mock::VerifyAndClearExpectations(accountAPI.get());
        ::testing::Mock::VerifyAndClearExpectations(favoritesAPI.get());
        // The second case leaves tokens behind.
        kc->removeAuthTokens();
    }
}

TEST_F(StartDataFetcherTest, SignedInPartsAnswerAtOnceWithoutTokens) {
    struct Case {
        const char* name;
        // A pointer to the method, so one body can test both operations.
        rx::Single<rx::Unit> (StartDataFetcher::*operation)();
    };
    for (const Case& c : {Case{"account settings", &StartDataFetcher::fetchAccountSettings},
                          Case{"account data", &StartDataFetcher::fetchAccountData}}) {
        SCOPED_TRACE(c.name);
        const auto result = subscribe((fetcher.get()->*c.operation)());
        // Time is not advanced, so the value has to arrive during the subscription itself.
        EXPECT_EQ(result->values, 1);
        EXPECT_TRUE(wire.sent.empty());
    }
}

// Each part in turn fails; the parts before it have answered, the ones after it are still under way.
class StartDataFetcherFailureTest : public StartDataFetcherTest, public ::testing::WithParamInterface<Part> {};

TEST_P(StartDataFetcherFailureTest, OneFailureFailsTheWholeFetchAndEndsTheOthers) {
    signIn();
    const Part failing = GetParam();
    // Each part answers 10 ms after the one before it; the account data is sent when the country answers.
    for (Part part : allParts) {
        // Without a country there is no account data request.
        if (failing == country && part == accountData) continue;
        // Gives each part its own slot at (part + 1) × 10 ms. The account data has the value 4 and
        // starts only when the country answers at 10 ms, so a delay of 40 ms puts its answer at 50
        // ms, between the account settings at 40 and the favourites at 60.
        script(part, (part == accountData ? part : part + 1) * 10ms, part == failing);
    }

    const auto result = subscribe(fetcher->fetch());
    // Stops exactly at the slot of the failing part; for `globalSettings`, with the value 2, that
    // is 30 ms.
    time.advance((failing + 1) * 10ms);
    EXPECT_EQ(result->errors, 1);
    EXPECT_EQ(result->error, failure.description());

    std::vector<std::string> expectedEnded;
    // The parts after the failing one are still open and have to be ended. When the country fails,
    // the account data was never sent and so is left out. When the favourites fail, the loop does
    // not run and the list stays empty.
    for (Part part = Part(failing + 1); part <= favorites; part = Part(part + 1))
        if (part != accountData || failing != country) expectedEnded.push_back(partNames[part]);
    // Both lists are sorted, so the order in which the requests are ended does not matter in this
    // test.
    std::ranges::sort(expectedEnded);
    std::ranges::sort(wire.ended);
    EXPECT_EQ(wire.ended, expectedEnded);

    // Goes past the last slot at 60 ms, so an answer that had not been cancelled would arrive and
    // be noticed below.
    time.advance(100ms);
    EXPECT_EQ(result->values, 0);
    EXPECT_EQ(result->errors, 1);
    for (Part part : allParts) {
        SCOPED_TRACE(partNames[part]);
        // What arrived before the failure stays stored; nothing arrives after it.
        EXPECT_EQ(stored(part), part < failing);
    }
}

// Runs the test once per part and puts the part's name into the test's name. Google Test accepts
// just letters, digits and underscores there, and the names must differ.
INSTANTIATE_TEST_SUITE_P(EachPart, StartDataFetcherFailureTest, ::testing::ValuesIn(allParts),
                         [](const ::testing::TestParamInfo<Part>& info) { return partNames[info.param]; });

}  // namespace
