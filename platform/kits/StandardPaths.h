#pragma once

#include <filesystem>
#include <string_view>

namespace kits {

// The app's own folders under the user's XDG base directories, each named after the app.
struct StandardPaths {
    static std::filesystem::path dataDirectory(std::string_view appName);    // $XDG_DATA_HOME or ~/.local/share
    static std::filesystem::path configDirectory(std::string_view appName);  // $XDG_CONFIG_HOME or ~/.config
    static std::filesystem::path cacheDirectory(std::string_view appName);   // $XDG_CACHE_HOME or ~/.cache
};

}  // namespace kits
