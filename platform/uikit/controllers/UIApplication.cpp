/*
 * Announces activation, hands addresses to the opener, and counts the tokens that hold off touches
 * or mark background work.
 */
#include "platform/uikit/controllers/UIApplication.h"

#include "platform/core/RunLoop.h"

namespace uikit {

UIApplication& UIApplication::shared() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static UIApplication& application = *new UIApplication;
    return application;
}

bool UIApplication::canOpenURL(const std::string& url) const { return urlOpener_ && urlOpener_->canOpen(url); }

void UIApplication::enterForeground() {
    willEnterForeground_.accept(rx::Unit{});
    becomeActive();
}

std::shared_ptr<void> UIApplication::beginIgnoringInteractionEvents() {
    ++ignoringInteractionEvents_;
    // The pointer is null, but its deleter still runs when the last copy goes. A token therefore
    // tests as false even while it counts.
    return std::shared_ptr<void>(nullptr, [this](void*) { --ignoringInteractionEvents_; });
}

std::shared_ptr<void> UIApplication::beginBackgroundTask() {
    ++backgroundTasks_;
    return std::shared_ptr<void>(nullptr, [this](void*) {
        // With two tasks running, the end of the first emits nothing.
        if (--backgroundTasks_ == 0) backgroundTasksEnded_.accept(rx::Unit{});
    });
}

void UIApplication::open(const std::string& url, std::function<void(bool)> completion) {
    // The opener is asked at once; only the answer waits for the loop.
    const bool opened = urlOpener_ && urlOpener_->open(url);
    if (completion) platform::RunLoop::main().post([completion = std::move(completion), opened] { completion(opened); });
}

}  // namespace uikit
