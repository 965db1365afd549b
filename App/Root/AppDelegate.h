#pragma once

#include <memory>

#include "App/Root/AppCoordinatorController.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/views/UIWindow.h"

class AppWindowCoordinator;

// The first of the app's own code to run: when launching has finished it brings up the reporting kit, fills the
// dependency container, configures the map kit, and starts the coordinator tree on the app's one window.
class AppDelegate final : public uikit::UIApplicationDelegate {
public:
    using AppFlow = AppCoordinatorController::AppFlow;

    // The map kit's API key is a setting of the app: the main bundle's "YMKMapKitApiKey".
    static constexpr const char* mapKitApiKeySetting = "YMKMapKitApiKey";

    // The app opens on `firstFlow`: the launch screen, or the UI kit showcase for a person looking through the kit.
    static std::shared_ptr<AppDelegate> create(AppFlow firstFlow = AppFlow::launch) {
        return std::shared_ptr<AppDelegate>(new AppDelegate(firstFlow));
    }

    // Launch options are not read; answers true.
    bool didFinishLaunching(uikit::UIApplication& application, const uikit::UIApplicationLaunchOptions& options) override;
    // The token is dropped: nothing is stored, logged or sent.
    void didRegisterForRemoteNotifications(uikit::UIApplication&, const std::vector<std::uint8_t>&) override {}

    std::shared_ptr<uikit::UIWindow> window;
    std::shared_ptr<AppWindowCoordinator> coordinator;

private:
    explicit AppDelegate(AppFlow firstFlow) : firstFlow_(firstFlow) {}

    const AppFlow firstFlow_;
};
