/*
 * Takes the app from launch to its first flow in a single call, with the dependencies registered
 * before any coordinator exists.
 */
#include "App/Root/AppDelegate.h"

#include "App/Root/AppWindowCoordinator.h"
#include "App/Root/Registrations/AppRegistrations.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "platform/kits/Bundle.h"
#include "platform/kits/ReportingKit.h"
#include "platform/kits/map/YMKMapKit.h"
#include "platform/uikit/views/UIScreen.h"

bool AppDelegate::didFinishLaunching(uikit::UIApplication&, const uikit::UIApplicationLaunchOptions&) {
    kits::ReportingKit::configure();
    DependencyProvider::shared();
    // All three registrations must precede `coordinator->start()`: it leads to the making of the
    // AppCoordinatorController, which resolves its services at once and stops the program if one
    // is missing.
    AppRegistrations::registerCore();
    AppRegistrations::registerAPIGateways();
    AppRegistrations::registerServices();
    kits::YMKMapKit::setApiKey(kits::Bundle::main().infoValue(mapKitApiKeySetting).value_or(""));
    kits::YMKMapKit::setLocale("ru_RU");

    window = uikit::UIWindow::create(uikit::UIScreen::main().bounds());
    window->makeKeyAndVisible();
    coordinator = AppWindowCoordinator::create(window, firstFlow_);
    addChildCoordinator(*window, coordinator);
    coordinator->start();
    return true;
}
