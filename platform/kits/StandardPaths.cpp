/*
 * Works out a base folder from the environment, adds the app name, then creates the folder or
 * checks the one already there. An absolute XDG variable wins; otherwise the path is built on the
 * home folder, taken from HOME or the password database. Failures go to platform::fatal rather
 * than back to the caller.
 */
#include "platform/kits/StandardPaths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Fatal.h"

namespace kits {
namespace {

std::filesystem::path baseDirectory(const char* variable, const char* underHome) {
    // The XDG rules ignore relative paths in these variables.
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return StandardPaths::homeDirectory() / underHome;
}

// Makes `folder` for this user alone, or checks that the one already there is this user's own folder.
std::filesystem::path ownFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::create_directories(folder.parent_path(), error);
    if (error) platform::fatal("Could not create " + folder.parent_path().string() + ": " + error.message());
    // EEXIST tells only that something has this name, perhaps a file or another user's folder, so
    // the checks below run whether or not mkdir made it.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        platform::fatal("Could not create " + folder.string() + ": " + std::generic_category().message(errno));
    }
    struct stat status {};
    // lstat does not follow links, so a symbolic link is refused here even when it points to a
    // folder.
    if (::lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode)) {
        platform::fatal(folder.string() + " is not a folder");
    }
    if (status.st_uid != ::geteuid()) platform::fatal(folder.string() + " belongs to another user");
    return folder;
}

}  // namespace

std::filesystem::path StandardPaths::homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, and the buffer then gets 16384 bytes.
    std::vector<char> buffer(size > 0 ? static_cast<std::size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r can return 0 with found still null when the user has no entry, so both are
    // tested. pw_dir points into buffer, which is why the result is copied into a path on return.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_dir ||
        found->pw_dir[0] != '/') {
        platform::fatal("The user has no home folder");
    }
    return found->pw_dir;
}

std::filesystem::path StandardPaths::dataDirectory(std::string_view appName) {
    return ownFolder(baseDirectory("XDG_DATA_HOME", ".local/share") / appName);
}

std::filesystem::path StandardPaths::configDirectory(std::string_view appName) {
    return ownFolder(baseDirectory("XDG_CONFIG_HOME", ".config") / appName);
}

std::filesystem::path StandardPaths::cacheDirectory(std::string_view appName) {
    return ownFolder(baseDirectory("XDG_CACHE_HOME", ".cache") / appName);
}

}  // namespace kits
