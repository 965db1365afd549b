#include "App/TestSupport/AppContainerTest.h"

#include "platform/render/testing/ScreenChecks.h"

AppContainerTest::AppContainerTest() {
    // Its fixtures serve view models and flows without their views as well as screens.
    render::testing::checkScreenAfterEachStep(driver, render::testing::NoWindow::allowedWhenNoneWasShown);
    device.fillAppContainer();
    DependencyProvider::shared().container().add<halden::NetworkRequestable>(
        [network = network](di::Resolver&) { return network; });
}
