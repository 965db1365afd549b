/*
 * Prepares the process for an app test: the constructor redirects the standard folders into the
 * temporary home, environment() swaps the in-memory user defaults into the app's own surroundings,
 * and fillAppContainer() registers the app's parts on top of them.
 */
#include "App/TestSupport/TestDevice.h"

#include <cstdlib>

#include "App/Root/Registrations/AppRegistrations.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "platform/uikit/input/KeyboardAvoidance.h"

// The initialiser reads the setting before the body changes it. Reading it afterwards would always
// save true and lose the earlier value.
TestDevice::TestDevice() : keyboardAvoidanceBefore_(uikit::KeyboardAvoidance::shared().isEnabled()) {
    uikit::KeyboardAvoidance::shared().setEnabled(true);
    // The last argument, 1, makes setenv overwrite a value that is already set.
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home.path() / "config").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home.path() / "cache").c_str(), 1);
}

TestDevice::~TestDevice() { uikit::KeyboardAvoidance::shared().setEnabled(keyboardAvoidanceBefore_); }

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
    // The lambda copies the shared pointer instead of capturing this, so the registration stays
    // usable after the device is gone.
    container.add<kits::Keychain>("secureKeychain", [keychain = keychain](di::Resolver&) { return keychain; });
}
