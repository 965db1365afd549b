#include "App/Root/AppWindowCoordinator.h"

#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Root/AppCoordinator.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"

AppWindowCoordinator::~AppWindowCoordinator() {
    logRelease("AppWindowCoordinator");
}

void AppWindowCoordinator::start() {
    const auto navigation = uikit::UINavigationController::create();
    const auto app = AppCoordinator::create(navigation);
    addChildCoordinator(*navigation, app);
    container()->setRootViewController(navigation);
    app->start();
}
