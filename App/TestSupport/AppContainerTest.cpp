#include "App/TestSupport/AppContainerTest.h"

AppContainerTest::AppContainerTest() {
    device.fillAppContainer();
    DependencyProvider::shared().container().add<halden::NetworkRequestable>(
        [network = network](di::Resolver&) { return network; });
}
