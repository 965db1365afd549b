#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/controllers/UIApplication.h"

namespace kits {

// What the desktop does with the addresses the app opens: a "tel:" number is shown to the user; an https
// address goes to the desktop's browser and a "file:" address of a folder to its file manager, each by starting
// "xdg-open" with the address as its one argument, never through a shell. Every other address is refused, and so
// are web addresses and folders on a desktop without "xdg-open".
class DesktopUrlOpener final : public uikit::UrlOpener {
public:
    struct Dependencies {
        // Shows the number to call.
        std::function<void(const std::string& number)> showNumber;
        // Starts a program with these arguments (the program first); answers whether it started.
        std::function<bool(const std::vector<std::string>& arguments)> launch = launchDetached;
        // Whether a program of this name can be started.
        std::function<bool(const std::string& program)> installed = isOnPath;
    };

    explicit DesktopUrlOpener(Dependencies dependencies) : dp(std::move(dependencies)) {}

    bool canOpen(const std::string& url) override;
    bool open(const std::string& url) override;

    // posix_spawn of the program found on PATH; the child is reaped in the background.
    static bool launchDetached(const std::vector<std::string>& arguments);
    // An executable file of that name in one of the folders of PATH.
    static bool isOnPath(const std::string& program);

    Dependencies dp;
};

}  // namespace kits
