#pragma once

#include <filesystem>
#include <memory>

#include "App/Root/Registrations/AppConfig.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"

class AuthService;
class GlobalSettingsService;
class KeychainService;
class LocalizationService;
class LogoutService;
class UserDefaultsService;
namespace halden {
class NetworkService;
}

// The process-wide set-up that precedes every screen, and the choice of the top-level flow: the app coordinator
// starts whatever `output.startFlow` names.
class AppCoordinatorController : public std::enable_shared_from_this<AppCoordinatorController> {
public:
    enum class AppFlow { launch, main, auth, uiKit };

    struct Output {
        rx::PublishRelay<AppFlow> startFlow;
    };
    struct Input {
        // Asks for the flow that follows a finished launch or sign-in.
        rx::PublishRelay<rx::Unit> nextStep;
    };
    struct Dependencies {
        std::shared_ptr<AppConfig> appConfig;
        std::shared_ptr<AuthService> authService;
        std::shared_ptr<UserDefaultsService> ud;
        std::shared_ptr<KeychainService> kc;
        std::shared_ptr<LogoutService> logoutService;
        std::shared_ptr<GlobalSettingsService> settingService;
        std::shared_ptr<halden::NetworkService> networkService;
        std::shared_ptr<LocalizationService> localizationService;
        // The shipped font files.
        std::filesystem::path fontsFolder;
    };

    // Resolves its dependencies from the shared container (a missing one stops the program with "not
    // implemented") and runs the set-up.
    static std::shared_ptr<AppCoordinatorController> create();
    static std::shared_ptr<AppCoordinatorController> create(Dependencies dependencies);
    ~AppCoordinatorController();

    // Emits `main` when sign-in tokens are stored, `auth` when none are; the tokens are not checked with the server.
    void chooseNextFlow();
    // Sends the device parameters again with a settings fetch whose answer is not waited for.
    void refreshGlobalSettings();
    // Gives the network service the localisation table's texts of its failures.
    void updateNetworkFailureTexts();

    const Output output{};
    const Input input;
    const Dependencies dp;
    rx::DisposeBag bag;

protected:
    explicit AppCoordinatorController(Dependencies dependencies) : dp(std::move(dependencies)) {}

private:
    void setup();
};
