#include "platform/kits/share/DesktopUrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <thread>

#include "platform/kits/URL.h"

extern char** environ;

namespace kits {
namespace {

// The number of a "tel:" address: digits with an optional leading "+", and nothing else.
std::optional<std::string> phoneNumber(const URL& url) {
    std::string number = url.hasAuthority ? url.host + url.path : url.path;
    if (number.empty() || url.query || url.fragment) return std::nullopt;
    const bool valid = std::ranges::all_of(number.substr(number.front() == '+' ? 1 : 0),
                                           [](char c) { return c >= '0' && c <= '9'; });
    if (!valid || number == "+") return std::nullopt;
    return number;
}

std::optional<std::string> folderPath(const URL& url) {
    if (url.scheme != "file" || (!url.host.empty() && url.host != "localhost") || url.path.empty()) return std::nullopt;
    // Escapes in a folder path would need decoding; the folders the app opens have none.
    if (url.path.find('%') != std::string::npos) return std::nullopt;
    std::error_code error;
    if (!std::filesystem::is_directory(url.path, error)) return std::nullopt;
    return url.path;
}

bool isWebAddress(const URL& url) { return url.scheme == "https" && url.hasAuthority && !url.host.empty(); }

}  // namespace

bool DesktopUrlOpener::canOpen(const std::string& url) {
    const auto parsed = URL::fromString(url);
    if (!parsed) return false;
    if (parsed->scheme == "tel") return phoneNumber(*parsed).has_value();
    return isWebAddress(*parsed) || folderPath(*parsed).has_value();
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
    if (isWebAddress(*parsed)) return dp.launch({"xdg-open", parsed->absoluteString()});
    if (const auto folder = folderPath(*parsed)) return dp.launch({"xdg-open", *folder});
    return false;
}

bool DesktopUrlOpener::launchDetached(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return false;
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return false;
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

}  // namespace kits
