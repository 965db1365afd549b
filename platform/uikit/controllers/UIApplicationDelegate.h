#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace uikit {

class UIApplication;

// What the app is launched with: a notification or an address that opened it, by key.
using UIApplicationLaunchOptions = std::map<std::string, std::string>;

// The app's own code behind the application: told when launching has finished and when the push service
// answers a registration.
class UIApplicationDelegate {
public:
    virtual ~UIApplicationDelegate() = default;
    // Answers whether the app could launch.
    virtual bool didFinishLaunching(UIApplication& application, const UIApplicationLaunchOptions& options) = 0;
    virtual void didRegisterForRemoteNotifications(UIApplication&, const std::vector<std::uint8_t>& deviceToken) {
        (void)deviceToken;
    }
    virtual void didFailToRegisterForRemoteNotifications(UIApplication&, const std::string& error) { (void)error; }
};

}  // namespace uikit
