#include "platform/uikit/views/CATransaction.h"

#include <algorithm>
#include <vector>

#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/uikit/views/UIWindow.h"

namespace uikit {
namespace {

struct Commits {
    bool scheduled = false;
    std::vector<std::weak_ptr<UIWindow>> windows;
};

Commits& commits() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static Commits& state = *new Commits;
    return state;
}

// Goes with the scheduled commit task: when the loop drops the task unrun (a test discarding what is pending),
// the next change schedules a new one.
struct Ticket {
    Ticket() = default;
    Ticket(const Ticket&) = delete;
    Ticket& operator=(const Ticket&) = delete;
    ~Ticket() { commits().scheduled = false; }
};

}  // namespace

void CATransaction::setNeedsCommit() {
    auto& state = commits();
    if (state.scheduled) return;
    if (!platform::isMainThread()) platform::fatal("A view was changed off the main thread");
    state.scheduled = true;
    platform::RunLoop::main().post([ticket = std::make_shared<Ticket>()] { flush(); });
}

void CATransaction::addWindow(const std::shared_ptr<UIWindow>& window) {
    auto& windows = commits().windows;
    std::erase_if(windows, [](const std::weak_ptr<UIWindow>& weak) { return weak.expired(); });
    const bool known = std::any_of(windows.begin(), windows.end(),
                                   [&](const std::weak_ptr<UIWindow>& weak) { return weak.lock() == window; });
    if (!known) windows.push_back(window);
    setNeedsCommit();
}

void CATransaction::flush() {
    if (!platform::isMainThread()) platform::fatal("CATransaction: commits run on the main thread only");
    auto& state = commits();
    // Changes made by the layout pass and the display walk belong to this commit.
    state.scheduled = true;
    std::vector<std::shared_ptr<UIWindow>> windows;
    for (const auto& weak : state.windows)
        if (auto window = weak.lock(); window && !window->isHidden()) windows.push_back(window);
    for (const auto& window : windows) window->layoutIfNeeded();
    for (const auto& window : windows) window->commitDisplay();
    state.scheduled = false;
}

}  // namespace uikit
