/*
 * Makes the launch screen the container's whole stack and passes its module's finish on as the
 * coordinator's own.
 */
#include "App/Root/LaunchCoordinator.h"

#include "App/AppLayers/Presentation/Modules/Launch/LaunchConfigurator.h"
#include "App/Common/Extensions/ReleaseLog.h"
#include "platform/rx/Rx.h"

LaunchCoordinator::~LaunchCoordinator() {
    logRelease("LaunchCoordinator");
}

void LaunchCoordinator::start() {
    container()->setNavigationBarHidden(true, false);
    showLaunch();
}

void LaunchCoordinator::showLaunch() {
    auto module = LaunchConfigurator::configure();
    // Bound before the screen is installed, so an early finish is not missed.
    module.module->moduleOutput().finish.asObservable().bind(output.finish).disposed(bag);
    container()->setViewControllers({module.controller}, true);
}
