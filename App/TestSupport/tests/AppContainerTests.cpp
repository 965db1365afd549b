/*
 * Checks that the app's container, filled for a test, runs its services against a fake network on
 * virtual time. The request tests subscribe, advance the clock by the network's delay and then
 * read the outcome, so nothing waits in real time. The last test checks that building another
 * fixture clears what was stored and resolved before.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/TestSupport/AppContainerTest.h"
#include "platform/rx/DisposeBag.h"

namespace {

using namespace std::chrono_literals;
using halden::Operation;

TEST_F(AppContainerTest, ServicesSendThroughTheFakeNetworkAndHearBackOnVirtualTime) {
    network->answer(Operation::getCountry, corvel::Json{{"countryCode", "RU"}});
    const auto countries = resolve<CountryService>();
    std::optional<std::string> outcome;
    // Declared after outcome and so destroyed before it, which ends the subscription while the
    // variable its callbacks write to still exists.
    rx::DisposeBag bag;
    countries->fetchCountry().subscribe([&] { outcome = "done"; }, [&](const rx::Error& e) { outcome = e.description(); })
        .disposed(bag);

    // Stopping one millisecond short shows that the answer is not early. With a delay of 50 ms,
    // the steps would be 49 ms and then 1 ms.
    driver.advance(network->delay - 1ms);
    EXPECT_FALSE(outcome);
    driver.advance(1ms);
    EXPECT_EQ(outcome, "done");
    // Completion carries no value, so the country is read from the service's own state.
    EXPECT_EQ(countries->countryResponce.value()->countryCode, "RU");
    EXPECT_EQ(network->callsOf(Operation::getCountry).size(), 1u);
}

TEST_F(AppContainerTest, AnOperationWithoutAnAnswerFails) {
    std::optional<std::string> outcome;
    rx::DisposeBag bag;
    resolve<CountryService>()->fetchCountry()
        .subscribe([&] { outcome = "done"; }, [&](const rx::Error& e) { outcome = e.description(); })
        .disposed(bag);
    driver.advance(network->delay);
    EXPECT_EQ(outcome, "no answer");
}

TEST_F(AppContainerTest, TheNextTestStartsFromAFreshContainerAndDevice) {
    resolve<KeychainService>()->setAuthTokens(corvel::AuthTokens{.accessToken = "a", .refreshToken = "r", .accountId = "1"});
    resolve<UserDefaultsService>()->setFirstLaunch(false);
    // Keychain services are new for each resolution; what they keep stays in the test device's keychain.
    EXPECT_TRUE(resolve<KeychainService>()->authTokens());
    const auto countries = resolve<CountryService>();

    // Constructing the fixture directly does not run SetUp, so the checks below hold only if the
    // constructor does the resetting. TestBody is pure virtual in GoogleTest and needs an empty
    // body here.
    struct NextTest : AppContainerTest {
        void TestBody() override {}
    } next;
    EXPECT_FALSE(resolve<KeychainService>()->authTokens());
    EXPECT_TRUE(resolve<UserDefaultsService>()->firstLaunch());
    EXPECT_NE(resolve<CountryService>(), countries);
}

}  // namespace
