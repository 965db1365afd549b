#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <vector>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "platform/core/RunLoop.h"
#include "platform/core/VirtualTime.h"
#include "platform/render/ApplicationMain.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/Rx.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controls/Streams.h"
#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

// Runs on the virtual X display that the desktop window tests of this program start.
namespace {

using namespace uikit;
using namespace std::chrono_literals;

// A delegate that makes its window when launching finishes, and closes it once the app has become active.
class ClosingDelegate : public UIApplicationDelegate {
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

// What an app left as it ended: when it ended, and the background tasks that would never end.
struct LeftAtTheEnd {
    platform::TimePoint endedAt{};
    // Real time since it ended.
    QElapsedTimer sinceTheEnd;
    std::vector<std::shared_ptr<void>> unending;
};

// A delegate that closes its window once the app has become active and, as it goes, begins background tasks that
// end after their lengths on the main loop's clock (none: never), and may ask Qt's loop to quit after `quitAfter`.
class FinishingDelegate final : public ClosingDelegate {
public:
    FinishingDelegate(std::vector<std::optional<platform::Duration>> tasks, std::optional<platform::Duration> quitAfter,
                      LeftAtTheEnd& left)
        : tasks_(std::move(tasks)), quitAfter_(quitAfter), left_(left) {}
    ~FinishingDelegate() override {
        auto& loop = platform::RunLoop::main();
        left_.endedAt = loop.now();
        left_.sinceTheEnd.start();
        for (const auto& length : tasks_) {
            auto task = UIApplication::shared().beginBackgroundTask();
            if (length)
                loop.postAfter(*length, [task]() mutable { task.reset(); });
            else
                left_.unending.push_back(std::move(task));
        }
        if (quitAfter_) loop.postAfter(*quitAfter_, [] { QCoreApplication::exit(0); });
    }

private:
    std::vector<std::optional<platform::Duration>> tasks_;
    std::optional<platform::Duration> quitAfter_;
    LeftAtTheEnd& left_;
};

// The loop's end waits for the background tasks the app holds as it goes, on the main loop's clock, for
// `backgroundTimeAtExit` at most, also when something asks Qt's loop to quit meanwhile; without any it does not
// wait at all. Virtual time passes in steps of `step` while Qt's loop runs.
TEST(ApplicationMainTest, TheEndWaitsForTheAppsBackgroundTasksForAShortTimeAtMost) {
    constexpr platform::Duration step = 10ms;
    struct Case {
        const char* name;
        std::vector<std::optional<platform::Duration>> tasks;
        std::optional<platform::Duration> quitAfter;
        platform::Duration waited;
    };
    const Case cases[] = {
        {"no background task", {}, std::nullopt, 0ms},
        {"a task that ends after a second", {1s}, std::nullopt, 1s},
        {"tasks that end after one and two seconds", {2s, 1s}, std::nullopt, 2s},
        {"a task that never ends", {std::nullopt}, std::nullopt, render::backgroundTimeAtExit},
        {"a task that ends after two seconds, Qt asked to quit after one", {2s}, 1s, 2s},
        {"a task that never ends, Qt asked to quit after one second", {std::nullopt}, 1s, render::backgroundTimeAtExit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        static char name[] = "vedra-window-tests";
        static char* arguments[] = {name, nullptr};
        platform::VirtualTime time;
        std::unique_ptr<QTimer> ticks;
        LeftAtTheEnd left;

        const int code = render::UIApplicationMain(
            1, arguments,
            [&] {
                ticks = std::make_unique<QTimer>();
                QObject::connect(ticks.get(), &QTimer::timeout, [&time, step] { time.advance(step); });
                ticks->start(0);
                return std::make_shared<FinishingDelegate>(c.tasks, c.quitAfter, left);
            },
            render::DesktopWindowSettings{.scale = 1.0});
        const platform::Duration waited = time.now() - left.endedAt;
        ticks.reset();

        EXPECT_EQ(code, 0);
        EXPECT_GE(waited, c.waited);
        EXPECT_LT(waited, c.waited + step);
        EXPECT_EQ(platform::RunLoop::main().nextDueTime(), std::nullopt) << "what is left is dropped after the wait";
        left.unending.clear();
        EXPECT_FALSE(UIApplication::shared().hasBackgroundTasks());
    }
}

// The wait is bounded by the wall clock too: a task that never ends, while the main loop's clock stands still, is
// waited for `backgroundTimeAtExit` of real time.
TEST(ApplicationMainTest, TheEndsWaitIsBoundedByTheWallClockWhenTheMainLoopsClockStandsStill) {
    static char name[] = "vedra-window-tests";
    static char* arguments[] = {name, nullptr};
    platform::VirtualTime time;
    LeftAtTheEnd left;

    const int code = render::UIApplicationMain(1, arguments, [&] {
        return std::make_shared<FinishingDelegate>(std::vector<std::optional<platform::Duration>>{std::nullopt}, std::nullopt, left);
    }, render::DesktopWindowSettings{.scale = 1.0});

    EXPECT_EQ(code, 0);
    EXPECT_EQ(time.now(), left.endedAt) << "the main loop's clock stood still";
    EXPECT_GE(left.sinceTheEnd.elapsed(), std::chrono::duration_cast<std::chrono::milliseconds>(render::backgroundTimeAtExit).count());
    EXPECT_FALSE(left.unending.empty());
    left.unending.clear();
    EXPECT_FALSE(UIApplication::shared().hasBackgroundTasks());
}

}  // namespace
