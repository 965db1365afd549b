#pragma once

#include <filesystem>
#include <string_view>

namespace kits {

// The app's own folders under the user's XDG base directories, each named after the app. Each is made on first
// ask, readable by the owner only (0700); one that is already there must be a folder of this user, else the program
// stops: another local user could have made it first to plant or read files.
struct StandardPaths {
    static std::filesystem::path dataDirectory(std::string_view appName);    // $XDG_DATA_HOME or ~/.local/share
    static std::filesystem::path configDirectory(std::string_view appName);  // $XDG_CONFIG_HOME or ~/.config
    static std::filesystem::path cacheDirectory(std::string_view appName);   // $XDG_CACHE_HOME or ~/.cache

    // $HOME when it is an absolute path, else the user's home from the password database.
    static std::filesystem::path homeDirectory();
};

}  // namespace kits
