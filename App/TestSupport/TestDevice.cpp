#include "App/TestSupport/TestDevice.h"

#include <cstdlib>

#include "App/Shell/DI/DependencyProvider.h"

TestDevice::TestDevice() {
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
}

void TestDevice::fillAppContainer() const {
    DependencyProvider::registerCore();
    DependencyProvider::registerAPIGateways();
    DependencyProvider::registerServices();

    auto& container = DependencyProvider::shared().container();
    container.add<kits::Keychain>("secureKeychain", [keychain = keychain](di::Resolver&) { return keychain; });
    container.add<kits::UserDefaults>("standardUserDefaults", [defaults = defaults](di::Resolver&) { return defaults; });
}
