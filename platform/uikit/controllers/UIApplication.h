#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/rx/Observable.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/controllers/UIApplicationDelegate.h"

namespace uikit {

class UIWindow;

// Opens addresses outside the app (a browser, the phone, mail). The application asks it; tests and the
// desktop shell replace it.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual bool canOpen(const std::string& url) = 0;
    virtual bool open(const std::string& url) = 0;
};

enum class UIUserInterfaceLayoutDirection { leftToRight, rightToLeft };

// The running app: its key window, the opener of outside addresses, activation, the writing direction and the
// work it finishes at its end.
class UIApplication {
public:
    static UIApplication& shared();

    // The delegate the application loop was started with, until that loop ends.
    const std::shared_ptr<UIApplicationDelegate>& delegate() const { return delegate_; }
    void setDelegate(std::shared_ptr<UIApplicationDelegate> delegate) { delegate_ = std::move(delegate); }

    // Held weakly: the window's owner decides how long it lives.
    std::shared_ptr<UIWindow> keyWindow() const { return keyWindow_.lock(); }
    void setKeyWindow(const std::shared_ptr<UIWindow>& window) {
        keyWindow_ = window;
        windowDidBecomeKey_.accept(window);
    }
    // Emits each window as it becomes the key window.
    rx::Observable<std::shared_ptr<UIWindow>> windowDidBecomeKeyNotification() const {
        return windowDidBecomeKey_.asObservable();
    }

    // Without an opener nothing can be opened.
    void setUrlOpener(std::shared_ptr<UrlOpener> opener) { urlOpener_ = std::move(opener); }
    bool canOpenURL(const std::string& url) const;
    // Answers through `completion` (on the next turn of the main queue) whether the address was opened.
    void open(const std::string& url, std::function<void(bool)> completion = {});

    // Emits each time the app becomes active: after launch and on every return to the foreground.
    rx::Observable<rx::Unit> didBecomeActiveNotification() const { return didBecomeActive_.asObservable(); }
    // Emits each time the app comes back from the background, before it becomes active again; never at launch.
    rx::Observable<rx::Unit> willEnterForegroundNotification() const { return willEnterForeground_.asObservable(); }
    void becomeActive() { didBecomeActive_.accept(rx::Unit{}); }
    // The app returns from the background: first will-enter-foreground, then did-become-active.
    void enterForeground();

    UIUserInterfaceLayoutDirection userInterfaceLayoutDirection() const { return layoutDirection_; }
    void setUserInterfaceLayoutDirection(UIUserInterfaceLayoutDirection direction) { layoutDirection_ = direction; }

    // Touches land on nothing while any answered token lives: navigation and presentation transitions hold
    // one from their start until they complete. A token rather than a begin/end pair, so that a transition
    // torn down halfway cannot leave the app deaf.
    [[nodiscard]] std::shared_ptr<void> beginIgnoringInteractionEvents();
    bool isIgnoringInteractionEvents() const { return ignoringInteractionEvents_ > 0; }

    // Work the app asks to finish even when it ends, such as a change on its way to the server: when the
    // application loop ends it waits, for a short time at most, while any answered token lives. A token, as above.
    [[nodiscard]] std::shared_ptr<void> beginBackgroundTask();
    bool hasBackgroundTasks() const { return backgroundTasks_ > 0; }
    // Emits each time the last background task running ends.
    rx::Observable<rx::Unit> backgroundTasksEndedNotification() const { return backgroundTasksEnded_.asObservable(); }

private:
    UIApplication() = default;

    std::shared_ptr<UIApplicationDelegate> delegate_;
    std::weak_ptr<UIWindow> keyWindow_;
    rx::PublishRelay<std::shared_ptr<UIWindow>> windowDidBecomeKey_;
    std::shared_ptr<UrlOpener> urlOpener_;
    rx::PublishRelay<rx::Unit> didBecomeActive_;
    rx::PublishRelay<rx::Unit> willEnterForeground_;
    UIUserInterfaceLayoutDirection layoutDirection_ = UIUserInterfaceLayoutDirection::leftToRight;
    int ignoringInteractionEvents_ = 0;
    int backgroundTasks_ = 0;
    rx::PublishRelay<rx::Unit> backgroundTasksEnded_;
};

}  // namespace uikit
