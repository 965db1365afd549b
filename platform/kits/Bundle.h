#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kits {

// What the app knows about itself: its identifier and its information dictionary
// ("CFBundleShortVersionString", "CFBundleVersion", ...). The app sets the main bundle once at start.
struct Bundle {
    std::optional<std::string> bundleIdentifier;
    std::map<std::string, std::string, std::less<>> info;
    // The folder of the app's resource files; "<language>.lproj" folders in it hold localised ones.
    std::filesystem::path resourceDirectory{};
    // The languages the bundle chooses from, most preferred first.
    std::vector<std::string> preferredLocalizations{};

    std::optional<std::string> infoValue(std::string_view key) const;

    // The resource "<name>.<type>": the unlocalised one first, then the one of each preferred language, then
    // the one of "Base.lproj". None when there is no such file or the name would leave the resource folder.
    std::optional<std::filesystem::path> path(std::string_view name, std::string_view type) const;

    static const Bundle& main();
    static void setMain(Bundle bundle);
};

// The hardware's machine identifier, as `uname` reports it ("x86_64" on a desktop).
std::string machineIdentifier();

}  // namespace kits
