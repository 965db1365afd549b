#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

// What the app knows about itself: its identifier and its information dictionary
// ("CFBundleShortVersionString", "CFBundleVersion", ...). The app sets the main bundle once at start.
struct Bundle {
    std::optional<std::string> bundleIdentifier;
    std::map<std::string, std::string, std::less<>> info;

    std::optional<std::string> infoValue(std::string_view key) const;

    static const Bundle& main();
    static void setMain(Bundle bundle);
};

// The hardware's machine identifier, as `uname` reports it ("x86_64" on a desktop).
std::string machineIdentifier();

}  // namespace kits
