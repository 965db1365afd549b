/*
 * Prepares the process once per controller and then reacts to four sources. A logout and a
 * `nextStep` request both end in `output.startFlow`, while a return to the foreground refreshes
 * the settings and a localisation update renews the network failure texts. The subscriptions live
 * in the controller's bag, and their handlers reach the controller weakly.
 */
#include "App/Root/AppCoordinatorController.h"

#include <mutex>

#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Domain/Services/GlobalSettings/GlobalSettingsService.h"
#include "App/AppLayers/Domain/Services/Keychain/KeychainService.h"
#include "App/AppLayers/Domain/Services/Localization/LocalizationService.h"
#include "App/AppLayers/Domain/Services/Localization/NetworkFailureTexts.h"
#include "App/AppLayers/Domain/Services/Logout/LogoutService.h"
#include "App/AppLayers/Domain/Services/UserDefaults/UserDefaultsService.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Resources/R.h"
#include "App/Shell/Config/FontsConnector.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/NetworkService.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/input/KeyboardAvoidance.h"

std::shared_ptr<AppCoordinatorController> AppCoordinatorController::create() {
    return create({
        .appConfig = DependencyProvider::resolve<AppConfig>(),
        .authService = DependencyProvider::resolve<AuthService>(),
        .ud = DependencyProvider::resolve<UserDefaultsService>(),
        .kc = DependencyProvider::resolve<KeychainService>(),
        .logoutService = DependencyProvider::resolve<LogoutService>(),
        .settingService = DependencyProvider::resolve<GlobalSettingsService>(),
        .networkService = DependencyProvider::resolve<halden::NetworkService>(),
        .localizationService = DependencyProvider::resolve<LocalizationService>(),
        .fontsFolder = AppResources::fontsFolder(),
    });
}

std::shared_ptr<AppCoordinatorController> AppCoordinatorController::create(Dependencies dependencies) {
    std::shared_ptr<AppCoordinatorController> controller(new AppCoordinatorController(std::move(dependencies)));
    // The set-up calls `weak_from_this`, which is empty until a shared pointer owns the object, so
    // it cannot move into the constructor.
    controller->setup();
    return controller;
}

AppCoordinatorController::~AppCoordinatorController() {
    logRelease("AppCoordinatorController");
}

void AppCoordinatorController::setup() {
    if (dp.ud->firstLaunch()) {
        // Tokens of an earlier installation must not sign a new one in.
        dp.kc->removeAuthTokens();
        dp.ud->clearAll();
        // Written after the clearing: in the opposite order `clearAll` could drop the flag, and
        // the next start would remove the tokens again.
        dp.ud->setFirstLaunch(false);
    }
    // Fonts stay registered for the life of the process, which on a phone is that of its one start-up controller; a
    // later controller of the same process (another start in a benchmark or a test) finds them registered.
    static std::once_flag fontsRegistered;
    // The first controller's folder counts; a later one with another `fontsFolder` registers
    // nothing. A call that throws leaves the flag unset, so a later controller tries again.
    std::call_once(fontsRegistered, [this] { FontsConnector().registerFonts({"ttf", "otf"}, dp.fontsFolder); });
    uikit::KeyboardAvoidance::shared().setEnabled(true);

    // A logout leads straight to sign-in, without looking at the stored tokens as `chooseNextFlow`
    // does.
    dp.logoutService->output.didLogout.asObservable()
        .map([](rx::Unit) { return AppFlow::auth; })
        .bind(output.startFlow)
        .disposed(bag);
    const std::weak_ptr<AppCoordinatorController> weak = weak_from_this();
    input.nextStep.asObservable()
        .bind(rx::Binder<rx::Unit>(weak, [](AppCoordinatorController& self, rx::Unit) { self.chooseNextFlow(); }))
        .disposed(bag);
    // The first activation seen here belongs to the launch, which loads its own start-up data. Of
    // activations 1, 2 and 3, only 2 and 3 fetch the settings.
    uikit::UIApplication::shared().didBecomeActiveNotification()
        .skip(1)
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->refreshGlobalSettings();
        })
        .disposed(bag);
    dp.localizationService->updated_.asObservable()
        .subscribe([weak](rx::Unit) {
            if (const auto self = weak.lock()) self->updateNetworkFailureTexts();
        })
        .disposed(bag);
}

void AppCoordinatorController::chooseNextFlow() {
    // The tokens are read through the auth service's own keychain, while `setup` clears this
    // controller's `dp.kc`; the first-launch removal affects this choice only if both reach the
    // same store.
    output.startFlow.accept(dp.authService->dp.kc->authTokens() ? AppFlow::main : AppFlow::auth);
}

void AppCoordinatorController::refreshGlobalSettings() {
    // A failure is dropped and the settings stay as they were until the next activation asks
    // again.
    dp.settingService->fetchGlobalSettings().subscribe([] {}, [](const rx::Error&) {}).disposed(bag);
}

void AppCoordinatorController::updateNetworkFailureTexts() {
    localizeNetworkFailures(*dp.networkService, *dp.localizationService);
}
