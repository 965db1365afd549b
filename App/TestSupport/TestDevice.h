#pragma once

#include <memory>

#include "App/AppLayers/Domain/Services/ServicesEnvironment.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/kits/Keychain.h"
#include "platform/kits/UserDefaults.h"

// The device under the app in tests: the standard folders inside a temporary one, an in-memory keychain and
// in-memory user defaults, so that no test reads or leaves anything in the user's home. The keyboard keeps the
// focused input in sight as the app's start switches it on, so forms meet the keyboard as in the app; the setting
// before comes back when the device goes.
struct TestDevice {
    TestDevice();
    ~TestDevice();
    TestDevice(const TestDevice&) = delete;
    TestDevice& operator=(const TestDevice&) = delete;

    // The app's surroundings on this device: its folders and user defaults, the server the main bundle names.
    ServicesEnvironment environment() const;
    // Fills the app's shared container as the launch does, on this device's stores. Filling again replaces every
    // registration and drops whatever an earlier test resolved.
    void fillAppContainer() const;

    platform::TemporaryDirectory home;
    std::shared_ptr<kits::InMemoryKeychain> keychain = std::make_shared<kits::InMemoryKeychain>();
    std::shared_ptr<kits::UserDefaults> defaults = std::make_shared<kits::UserDefaults>();

private:
    bool keyboardAvoidanceBefore_;
};
