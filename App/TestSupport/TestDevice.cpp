#include "App/TestSupport/TestDevice.h"

#include <cstdlib>

#include "App/Root/Registrations/AppRegistrations.h"
#include "App/Shell/DI/DependencyProvider.h"

TestDevice::TestDevice() {
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
}

ServicesEnvironment TestDevice::environment() const {
    ServicesEnvironment environment = AppRegistrations::environment();
    environment.userDefaults = defaults;
    return environment;
}

void TestDevice::fillAppContainer() const {
    auto& container = DependencyProvider::shared().container();
    const ServicesEnvironment surroundings = environment();
    AppRegistrations::registerCore(container, surroundings);
    AppRegistrations::registerAPIGateways(container);
    AppRegistrations::registerServices(container, surroundings);
    container.add<kits::Keychain>("secureKeychain", [keychain = keychain](di::Resolver&) { return keychain; });
}
