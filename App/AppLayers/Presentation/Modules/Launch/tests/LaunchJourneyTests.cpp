#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Launch/tests/LaunchWindow.h"
#include "App/TestSupport/LoopbackAppTest.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "server/store/DemoData.h"
#include "server/testing/StoreServerTest.h"

namespace {

using halden::Operation;
using platform::runMainLoopUntil;

// The app's real container against the loopback back end over its demo store: the answers come from the
// network's thread.
class LaunchJourneyTest : public LoopbackAppTest {
protected:
    ~LaunchJourneyTest() override { LocalizationService::shared()->replaceStrings({}); }

    // The demo customer signs in, as the sign-in screen would.
    void signIn() {
        resolve<KeychainService>()->setAuthTokens(loopback::testing::await(
            resolve<halden::AuthAPIGateway>()->authorize(loopback::testing::signIn(std::string(loopback::demoPhone)))));
    }

    // Waits for the server's answers until `condition` holds, then lets the overlay's fade-out and the alert's
    // fade-in run on the driver's virtual time.
    bool settlesWith(const std::function<bool()>& condition) {
        const bool held = runMainLoopUntil(condition);
        driver.advance(std::chrono::milliseconds(300));
        return held;
    }
    bool overlayShown() const { return launch.overlay() != nullptr; }
    std::size_t requests(Operation operation) const { return server->received(operation).size(); }

    LaunchWindow launch{{0, 0, 390, 844}};
};

TEST_F(LaunchJourneyTest, ASignedOutCustomerGetsTheOpenDataAndMovesOn) {
    launch.open();
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(settlesWith([&] { return launch.finishes == 1; }));
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(launch.alert());
    for (Operation operation : {Operation::getCountry, Operation::getContacts, Operation::getGlobalSetting})
        EXPECT_EQ(requests(operation), 1u);
    for (Operation operation : {Operation::accountSettings, Operation::getAccountData, Operation::favoritesProductsIds})
        EXPECT_EQ(requests(operation), 0u);
    EXPECT_EQ(LocalizationService::localized("launch_retry_title"), "Повторить");
}

TEST_F(LaunchJourneyTest, ASignedInCustomerGetsTheAccountOfTheCountryTheServerReports) {
    signIn();
    launch.open();
    ASSERT_TRUE(settlesWith([&] { return launch.finishes == 1; }));
    EXPECT_FALSE(overlayShown());
    const auto country = resolve<CountryService>()->countryResponce.value();
    ASSERT_TRUE(country);
    EXPECT_FALSE(country->countryCode.empty());
    const auto accountData = server->received(Operation::getAccountData);
    ASSERT_EQ(accountData.size(), 1u);
    EXPECT_EQ(accountData[0].arguments.at("countryCode"), country->countryCode);
    EXPECT_EQ(requests(Operation::accountSettings), 1u);
    EXPECT_EQ(requests(Operation::favoritesProductsIds), 1u);
    const auto account = resolve<AccountService>()->accountRelay.value();
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->login.empty());
}

// The server fails once; the alert in the server's own texts offers the retry, which loads everything again.
TEST_F(LaunchJourneyTest, AServerFailureIsRetriedFromTheAlert) {
    signIn();
    launch.open();
    ASSERT_TRUE(settlesWith([&] { return launch.finishes == 1; }));

    server->addFault(Operation::getContacts, loopback::Fault::httpStatus(503, "Сервис недоступен"));
    launch.open();
    ASSERT_TRUE(settlesWith([&] { return launch.alert() != nullptr; }));
    EXPECT_FALSE(overlayShown());
    const auto& card = launch.alert()->alert();
    EXPECT_EQ(card->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(card->lblSubTitle()->text(), "Не удалось загрузить данные для работы приложения\nСервис недоступен");
    EXPECT_EQ(card->btnOk()->title(uikit::UIControl::State::normal), "Повторить");
    // The failure cancels the loads still in flight, which may or may not have reached the server by then.
    const auto favoritesBeforeRetry = requests(Operation::favoritesProductsIds);

    driver.tap(card->btnOk());
    ASSERT_TRUE(settlesWith([&] { return launch.finishes == 2; }));
    EXPECT_FALSE(overlayShown());
    EXPECT_FALSE(launch.alert());
    EXPECT_EQ(requests(Operation::getContacts), 3u);
    EXPECT_EQ(requests(Operation::favoritesProductsIds), favoritesBeforeRetry + 1);
}

}  // namespace
