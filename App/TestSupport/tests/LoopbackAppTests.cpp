#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AccountAPIGateway.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/rx/DisposeBag.h"
#include "server/testing/StoreServerTest.h"

namespace {

// The app's own wiring reaches the demo store: signing in, then requests that carry the token the keychain
// holds, through the authentication service that the container makes the network's token handler.
TEST_F(LoopbackAppTest, TheAppsContainerTalksToTheDemoStore) {
    using loopback::testing::await;
    const auto tokens = await(
        resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone))));
    resolve<KeychainService>()->setAuthTokens(tokens);
    EXPECT_EQ(await(resolve<halden::AccountAPIGateway>()->accountSettings(0)).accountId, tokens.accountId);

    rx::DisposeBag bag;
    std::optional<std::string> country;
    resolve<CountryService>()->fetchCountry().subscribe([&] { country = "done"; }, [&](const rx::Error& e) {
        country = e.description();
    }).disposed(bag);
    ASSERT_TRUE(platform::runMainLoopUntil([&] { return country.has_value(); }));
    EXPECT_EQ(country, "done");
}

}  // namespace
