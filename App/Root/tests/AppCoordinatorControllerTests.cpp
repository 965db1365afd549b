/*
 * Drives the controller that chooses the app's next flow, through its `nextStep` input, the logout
 * signal and the application's state changes, and checks the flows it names. The fixture records
 * these flows in `flows` and reads keychain, user defaults and network calls from the test's own
 * container. A test therefore prepares the stored state first, then makes the controller, then
 * sends the event.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/Root/AppCoordinatorController.h"
#include "App/TestSupport/AppContainerTest.h"
#include "Halden/NetworkService.h"
#include "platform/core/Log.h"
#include "server/store/RussianTexts.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/text/UIFont.h"

namespace {

using AppFlow = AppCoordinatorController::AppFlow;
using namespace std::chrono_literals;

// The start only looks whether tokens are stored, so these need not be valid for a server.
const corvel::AuthTokens storedTokens{.accessToken = "access", .refreshToken = "refresh", .accountId = "7"};

class AppCoordinatorControllerTest : public AppContainerTest {
protected:
    // The localisation service is shared by the whole process, so a table left in it would reach
    // the tests that follow.
    ~AppCoordinatorControllerTest() override { LocalizationService::shared()->replaceStrings({}); }

    // The controller as the app makes it, with every flow it names recorded.
    std::shared_ptr<AppCoordinatorController> makeController() {
        auto controller = AppCoordinatorController::create();
        // Subscribes before the controller is handed out, so that no flow caused by a test's input
        // is missed.
        controller->output.startFlow.asObservable().subscribe([this](AppFlow flow) { flows.push_back(flow); }).disposed(bag);
        return controller;
    }
    std::size_t settingsFetches() const { return network->callsOf(halden::Operation::getGlobalSetting).size(); }

    std::shared_ptr<KeychainService> keychain = resolve<KeychainService>();
    std::shared_ptr<UserDefaultsService> defaults = resolve<UserDefaultsService>();
    std::vector<AppFlow> flows;
    // Declared last and so destroyed first: the subscription ends before the `flows` it writes to
    // is gone.
    rx::DisposeBag bag;
};

TEST_F(AppCoordinatorControllerTest, TheFirstStartWipesAnEarlierInstallationButKeepsTheGlobalSettings) {
    // The first-launch flag is left as it is in a new store, while the keychain already holds
    // tokens: the state after the app was removed and installed again.
    keychain->setAuthTokens(storedTokens);
    defaults->saveGlobalSetting(corvel::GlobalSetting{});
    defaults->setCurrentRegion(corvel::Region{.id = "1", .title = "Москва"});

    const auto controller = makeController();
    controller->input.nextStep.accept({});

    EXPECT_FALSE(keychain->authTokens());
    EXPECT_FALSE(defaults->currentRegion());
    EXPECT_TRUE(defaults->globalSetting());
    // With the flag lowered, the next start no longer wipes anything.
    EXPECT_FALSE(defaults->firstLaunch());
    EXPECT_EQ(flows, std::vector{AppFlow::auth});
}

TEST_F(AppCoordinatorControllerTest, ALaterStartKeepsTheTokensAndGoesStraightToTheMainFlow) {
    // Has to come before the step. With the flag still up, the tokens stored below would be wiped
    // and the flow would be `auth`.
    defaults->setFirstLaunch(false);
    keychain->setAuthTokens(storedTokens);
    defaults->setCurrentRegion(corvel::Region{.id = "1", .title = "Москва"});

    const auto controller = makeController();
    controller->input.nextStep.accept({});

    EXPECT_TRUE(keychain->authTokens());
    EXPECT_TRUE(defaults->currentRegion());
    EXPECT_EQ(flows, std::vector{AppFlow::main});
    EXPECT_TRUE(network->calls.empty()) << "the tokens are not checked or refreshed";
}

TEST_F(AppCoordinatorControllerTest, ALaterControllerOfTheSameProcessFindsTheFontsRegistered) {
    // The first controller of the process registers the fonts, unless an earlier case made it.
    makeController();
    // Capturing starts after the first controller, so only the second one's lines are searched.
    platform::ScopedLogCapture log;
    makeController();

    EXPECT_TRUE(uikit::UIFont::isRegistered("ProximaNova-Regular"));
    EXPECT_FALSE(log.contains("already registered"));
    EXPECT_FALSE(log.contains("Some Font error occured"));
}

TEST_F(AppCoordinatorControllerTest, ALogoutAnywhereLeadsToSignIn) {
    defaults->setFirstLaunch(false);
    keychain->setAuthTokens(storedTokens);
    const auto controller = makeController();

    // Fires the signal alone, without `logout()`, so the tokens stay stored. The signal leads to
    // `auth`; the step after it still finds the tokens and leads to `main`, which gives the two
    // flows in this order.
    resolve<LogoutService>()->output.didLogout.accept({});
    controller->input.nextStep.accept({});

    EXPECT_EQ(flows, (std::vector{AppFlow::auth, AppFlow::main}));
}

TEST_F(AppCoordinatorControllerTest, EachReturnToTheForegroundFetchesTheSettingsOnceButTheLaunchActivationDoesNot) {
    const auto controller = makeController();
    auto& application = uikit::UIApplication::shared();

    application.becomeActive();
    // Gives a fetch time to start, so that a count of 0 is not merely read too early.
    driver.advance(1s);
    EXPECT_EQ(settingsFetches(), 0u);

    application.enterForeground();
    driver.advance(1s);
    EXPECT_EQ(settingsFetches(), 1u);

    application.enterForeground();
    driver.advance(1s);
    // The count runs on from the start of the test: 0 after the activation, 1 after the first
    // return, 2 after the second.
    EXPECT_EQ(settingsFetches(), 2u);
}

// The demo back end's table names every kind; a table without a kind's key shows the key itself.
TEST_F(AppCoordinatorControllerTest, EachNetworkFailureTextFollowsTheLocalisationTable) {
    struct Case {
        kits::TransportFailure kind;
        std::string key;
        std::string text;
    };
    const Case cases[] = {
        {kits::TransportFailure::noConnection, "error_noInternetConnection", "Нет соединения с интернетом"},
        {kits::TransportFailure::serverUnreachable, "error_serverUnreachable", "Сервер недоступен"},
        {kits::TransportFailure::connectionLost, "error_connectionLost", "Соединение с сервером прервалось"},
        {kits::TransportFailure::secureConnectionFailed, "error_secureConnectionFailed",
         "Не удалось установить защищённое соединение с сервером"},
        {kits::TransportFailure::timedOut, "error_timedOut", "Сервер не ответил вовремя"},
    };
    const auto controller = makeController();
    const auto service = resolve<halden::NetworkService>();
    std::map<std::string, std::string> demoTable;
    for (const auto& [key, text] : loopback::russianTexts()) demoTable.emplace(key, text);

    // The table is replaced after the controller was made, so the texts pass only if they are
    // looked up at each call and not stored when the controller sets up the network service.
    LocalizationService::shared()->replaceStrings(demoTable);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(service->failureMessage(c.kind), c.text);
    }
    EXPECT_EQ(service->noInternetConnectionMessage(), "Нет соединения с интернетом");

    LocalizationService::shared()->replaceStrings({});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(service->failureMessage(c.kind), c.key);
    }
}

TEST_F(AppCoordinatorControllerTest, AReleasedControllerFollowsNothing) {
    // The returned pointer is a temporary that ends with this statement. The weak one is expired
    // only if none of the controller's subscriptions holds it strongly.
    std::weak_ptr<AppCoordinatorController> released = makeController();
    ASSERT_TRUE(released.expired());

    resolve<LogoutService>()->output.didLogout.accept({});
    uikit::UIApplication::shared().enterForeground();
    driver.advance(1s);

    // A controller still listening would have recorded `auth` for the logout and fetched the
    // settings for the return to the foreground.
    EXPECT_TRUE(flows.empty());
    EXPECT_EQ(settingsFetches(), 0u);
}

}  // namespace
