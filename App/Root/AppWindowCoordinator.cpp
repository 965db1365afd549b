#include "App/Root/AppWindowCoordinator.h"

#include "App/Common/Extensions/ReleaseLog.h"
#include "App/Root/AppCoordinator.h"
#include "App/Shell/Coordinator/ChildCoordinators.h"

AppWindowCoordinator::~AppWindowCoordinator() {
    logRelease("AppWindowCoordinator");
}

void AppWindowCoordinator::start() {
    const auto navigation = uikit::UINavigationController::create();
    // Every screen draws its own header: a shown bar would cover their tops, also the showcase's when the app
    // starts in it.
    navigation->setNavigationBarHidden(true, false);
    const auto app = AppCoordinator::create(navigation, firstFlow_);
    addChildCoordinator(*navigation, app);
    container()->setRootViewController(navigation);
    app->start();
}
