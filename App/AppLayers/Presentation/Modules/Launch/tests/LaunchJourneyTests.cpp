#include <gtest/gtest.h>

#include <cstdlib>

#include "App/AppLayers/Domain/Services/Account/AccountService.h"
#include "App/AppLayers/Domain/Services/Country/CountryService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Presentation/Modules/Launch/tests/LaunchWindow.h"
#include "App/Common/Extensions/Sha256.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/testing/RunMainLoopUntil.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Bundle.h"
#include "server/Server.h"
#include "server/store/DemoData.h"

namespace {

using halden::Operation;
using platform::runMainLoopUntil;

// The app's real container against the loopback back end over its demo store, on real time: the answers come
// from the network's thread.
class LaunchJourneyTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        static platform::TemporaryDirectory home;
        setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
    }

    void SetUp() override {
        previousBundle_ = kits::Bundle::main();
        kits::Bundle::setMain({.bundleIdentifier = "com.vedra.journey",
                               .info = {{"VedraServerHost", server.host()},
                                        {"VedraServerCertificate", server.certificatePath().string()}}});
        DependencyProvider::registerCore();
        DependencyProvider::registerAPIGateways();
        DependencyProvider::registerServices();
    }
    void TearDown() override {
        DependencyProvider::resolve<KeychainService>()->removeAuthTokens();
        LocalizationService::shared()->replaceStrings({});
        kits::Bundle::setMain(previousBundle_);
        platform::RunLoop::main().discardPending();
    }

    // The demo customer signs in, as the sign-in screen would.
    void signIn() {
        std::optional<corvel::AuthTokens> tokens;
        DependencyProvider::resolve<halden::AuthAPIGateway>()
            ->authorize(
                {.credentials = {.login = std::string(loopback::demoPhone), .password = sha256(loopback::demoPassword)},
                 .device = {.appInstanceId = "1.0(1)", .pushToken = std::nullopt, .platform = "IOS", .model = "test"}})
            .subscribe([&](const corvel::AuthTokens& answer) { tokens = answer; }, [](const rx::Error&) {})
            .disposed(bag);
        ASSERT_TRUE(runMainLoopUntil([&] { return tokens.has_value(); }));
        DependencyProvider::resolve<KeychainService>()->setAuthTokens(*tokens);
    }

    bool overlayShown() const { return launch.overlay() != nullptr; }
    std::size_t requests(Operation operation) const { return server.received(operation).size(); }

    platform::TemporaryDirectory folder;
    loopback::Server server{{.store = std::make_shared<loopback::Store>(loopback::Store::Options{
                                 .folder = folder.path() / "store", .size = loopback::DemoSize::small})}};
    LaunchWindow launch{{0, 0, 390, 844}};
    rx::DisposeBag bag;

private:
    kits::Bundle previousBundle_;
};

TEST_F(LaunchJourneyTest, ASignedOutCustomerGetsTheOpenDataAndMovesOn) {
    launch.open();
    EXPECT_TRUE(overlayShown());
    ASSERT_TRUE(runMainLoopUntil([&] { return launch.finishes == 1 && !overlayShown(); }));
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
    ASSERT_TRUE(runMainLoopUntil([&] { return launch.finishes == 1 && !overlayShown(); }));
    const auto country = DependencyProvider::resolve<CountryService>()->countryResponce.value();
    ASSERT_TRUE(country);
    EXPECT_FALSE(country->countryCode.empty());
    const auto accountData = server.received(Operation::getAccountData);
    ASSERT_EQ(accountData.size(), 1u);
    EXPECT_EQ(accountData[0].arguments.at("countryCode"), country->countryCode);
    EXPECT_EQ(requests(Operation::accountSettings), 1u);
    EXPECT_EQ(requests(Operation::favoritesProductsIds), 1u);
    const auto account = DependencyProvider::resolve<AccountService>()->accountRelay.value();
    ASSERT_TRUE(account);
    EXPECT_FALSE(account->login.empty());
}

// The server fails once; the alert in the server's own texts offers the retry, which loads everything again.
TEST_F(LaunchJourneyTest, AServerFailureIsRetriedFromTheAlert) {
    signIn();
    launch.open();
    ASSERT_TRUE(runMainLoopUntil([&] { return launch.finishes == 1; }));

    server.addFault(Operation::getContacts, loopback::Fault::httpStatus(503, "Сервис недоступен"));
    launch.open();
    ASSERT_TRUE(runMainLoopUntil([&] { return launch.alert() && !overlayShown(); }));
    const auto& card = launch.alert()->alert();
    EXPECT_EQ(card->lblTitle()->text(), "Ошибка");
    EXPECT_EQ(card->lblSubTitle()->text(), "Не удалось загрузить данные для работы приложения\nСервис недоступен");
    EXPECT_EQ(card->btnOk()->title(uikit::UIControl::State::normal), "Повторить");

    card->btnOk()->sendActions(uikit::UIControl::Event::touchUpInside);
    ASSERT_TRUE(runMainLoopUntil([&] { return launch.finishes == 2 && !overlayShown(); }));
    EXPECT_FALSE(launch.alert());
    EXPECT_EQ(requests(Operation::getContacts), 3u);
    EXPECT_EQ(requests(Operation::favoritesProductsIds), 3u);
}

}  // namespace
