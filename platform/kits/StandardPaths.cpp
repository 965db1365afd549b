#include "platform/kits/StandardPaths.h"

#include <cstdlib>

namespace kits {
namespace {

std::filesystem::path baseDirectory(const char* variable, const char* fallbackUnderHome) {
    // The XDG rules ignore relative paths in these variables.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : "/tmp") / fallbackUnderHome;
}

}  // namespace

std::filesystem::path StandardPaths::dataDirectory(std::string_view appName) {
    return baseDirectory("XDG_DATA_HOME", ".local/share") / appName;
}

std::filesystem::path StandardPaths::configDirectory(std::string_view appName) {
    return baseDirectory("XDG_CONFIG_HOME", ".config") / appName;
}

std::filesystem::path StandardPaths::cacheDirectory(std::string_view appName) {
    return baseDirectory("XDG_CACHE_HOME", ".cache") / appName;
}

}  // namespace kits
