/*
 * Decides which addresses the desktop may open and hands them on. An address is parsed and then
 * sorted by scheme: telephone numbers go to a callback, while https addresses and existing local
 * folders go to "xdg-open". canOpen and open share the same helpers, so they accept the same
 * addresses, but only open acts. The default search of PATH and the detached process start are
 * replaceable through the dependencies.
 */
#include "platform/kits/share/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/kits/URL.h"

// The app's own environment, handed unchanged to the programs it starts.
extern char** environ;

namespace kits {
namespace {

// The number of a "tel:" address: digits with an optional leading "+", and nothing else.
std::optional<std::string> phoneNumber(const URL& url) {
    std::string number = url.hasAuthority ? url.host + url.path : url.path;
    if (number.empty() || url.query || url.fragment) return std::nullopt;
    const bool valid = std::ranges::all_of(number.substr(number.front() == '+' ? 1 : 0),
                                           [](char c) { return c >= '0' && c <= '9'; });
    // A lone "+" needs its own check: nothing is left after the sign, and all_of is true for an
    // empty range.
    if (!valid || number == "+") return std::nullopt;
    return number;
}

std::optional<std::string> folderPath(const URL& url) {
    if (url.scheme != "file" || (!url.host.empty() && url.host != "localhost") || url.path.empty()) return std::nullopt;
    // Escapes in a folder path would need decoding; the folders the app opens have none.
    if (url.path.find('%') != std::string::npos) return std::nullopt;
    // With an error code, a path that cannot be examined counts as no folder instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_directory(url.path, error)) return std::nullopt;
    return url.path;
}

bool isWebAddress(const URL& url) { return url.scheme == "https" && url.hasAuthority && !url.host.empty(); }

constexpr const char* desktopOpener = "xdg-open";

}  // namespace

bool DesktopUrlOpener::canOpen(const std::string& url) {
    const auto parsed = URL::fromString(url);
    if (!parsed) return false;
    // A number needs no "xdg-open", only a callback; an empty std::function tests as false.
    if (parsed->scheme == "tel") return phoneNumber(*parsed).has_value() && dp.showNumber;
    return (isWebAddress(*parsed) || folderPath(*parsed).has_value()) && dp.installed(desktopOpener);
}

bool DesktopUrlOpener::open(const std::string& url) {
    const auto parsed = URL::fromString(url);
    if (!parsed) return false;
    if (parsed->scheme == "tel") {
        const auto number = phoneNumber(*parsed);
        if (!number || !dp.showNumber) return false;
        dp.showNumber(*number);
        return true;
    }
    if (!dp.installed(desktopOpener)) return false;
    // True means that the program was started, not that the page was shown.
    if (isWebAddress(*parsed)) return dp.launch({desktopOpener, parsed->absoluteString()});
    // The opener gets the plain path here, not the "file:" address.
    if (const auto folder = folderPath(*parsed)) return dp.launch({desktopOpener, *folder});
    return false;
}

// A name with a slash is refused, since it would be a path and not something to look up in PATH.
bool DesktopUrlOpener::isOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path || program.empty() || program.find('/') != std::string::npos) return false;
    std::string_view folders(path);
    while (!folders.empty()) {
        const auto colon = folders.find(':');
        const auto folder = folders.substr(0, colon);
        // "/usr/bin:/bin" gives "/usr/bin", then "/bin"; with no colon left the view becomes empty
        // and the loop ends.
        folders = colon == std::string_view::npos ? std::string_view() : folders.substr(colon + 1);
        if (folder.empty()) continue;
        const auto candidate = std::filesystem::path(folder) / program;
        std::error_code error;
        // Folders usually carry the execute permission too, so access alone would accept a folder
        // of that name.
        if (std::filesystem::is_regular_file(candidate, error) && ::access(candidate.c_str(), X_OK) == 0) return true;
    }
    return false;
}

bool DesktopUrlOpener::launchDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    // posix_spawnp wants non-const pointers; they point into the caller's strings, which outlive
    // the call.
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Waiting for the child keeps it from staying a zombie after it exits; a separate thread does
    // it so the caller is not held up while the program runs.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace kits
