#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "platform/core/RunLoop.h"
#include "platform/render/ApplicationMain.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

#include <QGuiApplication>
#include <QWindow>

// Runs on the virtual X display that the desktop window tests of this program start.
namespace {

using namespace uikit;

// A delegate that makes its window when launching finishes, and closes it once the app has become active.
class ClosingDelegate final : public UIApplicationDelegate {
public:
    bool didFinishLaunching(UIApplication& application, const UIApplicationLaunchOptions& options) override {
        launchOptions = options;
        window = UIWindow::create(UIScreen::main().bounds());
        window->makeKeyAndVisible();
        application.didBecomeActiveNotification()
            .subscribe([this](rx::Unit) {
                ++activations;
                for (QWindow* shown : QGuiApplication::topLevelWindows()) shown->close();
            })
            .disposed(bag);
        return true;
    }

    std::optional<UIApplicationLaunchOptions> launchOptions;
    std::shared_ptr<UIWindow> window;
    int activations = 0;
    rx::DisposeBag bag;
};

TEST(ApplicationMainTest, TheDelegateLaunchesOnAPhoneScreenAndTheLoopEndsWhenItsWindowCloses) {
    static char name[] = "vedra-window-tests";
    static char* arguments[] = {name, nullptr};
    std::shared_ptr<ClosingDelegate> delegate;

    const int code = render::UIApplicationMain(1, arguments, [&] { return delegate = std::make_shared<ClosingDelegate>(); },
                                               render::DesktopWindowSettings{.scale = 1.0});

    EXPECT_EQ(code, 0);
    ASSERT_TRUE(delegate);
    EXPECT_EQ(UIApplication::shared().delegate(), nullptr) << "the application lets go of it when the loop ends";
    EXPECT_EQ(delegate->launchOptions, UIApplicationLaunchOptions{});
    EXPECT_EQ(delegate->window->frame(), (CGRect{0, 0, 390, 844}));
    EXPECT_EQ(delegate->activations, 1);
}

// A delegate whose window follows the keyboard and has work waiting on the main loop when the window closes.
class BusyDelegate final : public UIApplicationDelegate {
public:
    explicit BusyDelegate(std::weak_ptr<UIWindow>& seenWindow) : seenWindow_(seenWindow) {}

    bool didFinishLaunching(UIApplication& application, const UIApplicationLaunchOptions&) override {
        window = UIWindow::create(UIScreen::main().bounds());
        window->makeKeyAndVisible();
        seenWindow_ = window;
        keyboardVisibleHeight().subscribe([](CGFloat) {}).disposed(bag);
        platform::RunLoop::main().postAfter(std::chrono::hours(1), [window = window] { (void)window; });
        application.didBecomeActiveNotification()
            .subscribe([](rx::Unit) {
                for (QWindow* shown : QGuiApplication::topLevelWindows()) shown->close();
            })
            .disposed(bag);
        return true;
    }

    std::shared_ptr<UIWindow> window;
    rx::DisposeBag bag;

private:
    std::weak_ptr<UIWindow>& seenWindow_;
};

TEST(ApplicationMainTest, WhenTheLoopEndsTheAppGoesWithItsWindowAndTheWorkItLeftWhileTheKeyboardStays) {
    static char name[] = "vedra-window-tests";
    static char* arguments[] = {name, nullptr};
    std::weak_ptr<UIApplicationDelegate> delegate;
    std::weak_ptr<UIWindow> window;

    const int code = render::UIApplicationMain(1, arguments, [&] {
        auto made = std::make_shared<BusyDelegate>(window);
        delegate = made;
        return made;
    }, render::DesktopWindowSettings{.scale = 1.0});

    EXPECT_EQ(code, 0);
    EXPECT_TRUE(delegate.expired());
    EXPECT_TRUE(window.expired());
    EXPECT_EQ(platform::RunLoop::main().nextDueTime(), std::nullopt) << "the work the app left is dropped";
    EXPECT_TRUE(Keyboard::shared().visibleHeightChanged.empty()) << "nothing follows the keyboard any more";
}

}  // namespace
