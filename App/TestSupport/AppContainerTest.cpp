#include "App/TestSupport/AppContainerTest.h"

#include "platform/render/testing/ScreenChecks.h"

AppContainerTest::AppContainerTest() {
    render::testing::checkScreenAfterEachStep(driver);
    device.fillAppContainer();
    DependencyProvider::shared().container().add<halden::NetworkRequestable>(
        [network = network](di::Resolver&) { return network; });
}
