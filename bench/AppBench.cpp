#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "App/AppLayers/Domain/Services/Auth/AuthService.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogView.h"
#include "App/AppLayers/Presentation/Modules/Main/Catalog/Catalog/CatalogViewController.h"
#include "App/Program/AppDevice.h"
#include "App/Root/AppDelegate.h"
#include "App/Root/Registrations/AppRegistrations.h"
#include "App/Shell/DI/DependencyProvider.h"
#include "Halden/Gateways/AuthAPIGateway.h"
#include "platform/core/RunLoop.h"
#include "platform/core/TemporaryDirectory.h"
#include "platform/rx/DisposeBag.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/controllers/UINavigationController.h"
#include "platform/uikit/controllers/UITabBarController.h"
#include "platform/uikit/lists/UICollectionView.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"
#include "server/Server.h"
#include "server/store/DemoData.h"
#include "server/store/Secrets.h"
#include "server/store/Store.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include "platform/render/Backend.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/QtRunLoop.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The user's folders in a temporary one, so that the app's keychain, user defaults and caches neither read nor
// leave anything in the home of whoever runs the benchmark. Set before anything asks for a standard folder.
struct Home {
    platform::TemporaryDirectory folder;
    Home() {
        setenv("XDG_DATA_HOME", (folder.path() / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder.path() / "config").c_str(), 1);
        setenv("XDG_CACHE_HOME", (folder.path() / "cache").c_str(), 1);
    }
};

Home& home() {
    static Home shared;
    return shared;
}

// How long making the process's Qt application on the offscreen platform took, once per process, before any
// start is measured.
double qtApplicationMilliseconds = 0;

// The loopback back end over the full demo store, made once; the Qt application exists before it, as the
// store's artwork is painted with Qt.
loopback::Server& server() {
    static const auto shared = [] {
        const auto before = Clock::now();
        render::Backend::start();
        qtApplicationMilliseconds = std::chrono::duration<double, std::milli>(Clock::now() - before).count();
        return std::make_shared<loopback::Server>(loopback::Server::Options{
            .store = std::make_shared<loopback::Store>(loopback::Store::Options{.folder = home().folder.path() / "server", .seed = 7})});
    }();
    return *shared;
}

// The app started as UIApplicationMain starts it, short of Qt's loop, which cannot be entered again per start:
// the delegate launches on a fresh container, and a desktop window on Qt's offscreen platform shows its window.
// Frames are counted as they reach the screen; `started` is when the start began.
class RunningApp {
public:
    explicit RunningApp(const std::string& serverHost, const std::string& certificate = {}) : started(Clock::now()) {
        setUpAppDevice(serverHost, certificate);
        render::Backend::start();
        runLoop_ = std::make_unique<render::QtRunLoop>();
        const render::DesktopWindowSettings settings;
        uikit::UIScreen::main().setBounds({0, 0, settings.size.width, settings.size.height});
        auto& application = uikit::UIApplication::shared();
        application.setDelegate(delegate_ = AppDelegate::create());
        application.delegate()->didFinishLaunching(application, {});
        desktop_ = std::make_unique<render::DesktopWindow>(application.keyWindow(), settings);
        desktop_->setFramePaintedHandler([this] {
            ++frames;
            lastFrame = Clock::now();
            if (!firstFrame) firstFrame = lastFrame;
            for (auto& moment : moments)
                if (!moment.at && moment.holds()) moment.at = lastFrame;
        });
        desktop_->show();
        platform::RunLoop::main().post([] { uikit::UIApplication::shared().becomeActive(); });
    }

    ~RunningApp() {
        desktop_.reset();
        uikit::UIApplication::shared().setDelegate(nullptr);
        delegate_.reset();
        // The next start fills a fresh container: what this one made is let go now, as tearing down the
        // services takes tens of milliseconds that are no part of a start.
        AppRegistrations::registerCore();
        AppRegistrations::registerAPIGateways();
        AppRegistrations::registerServices();
        // What the app left on its way, answers included, must not reach the next start.
        platform::RunLoop::main().discardPending();
        QCoreApplication::processEvents();
        runLoop_.reset();
    }

    // Runs the desktop's events until `done` holds; false once `limit` of real time has passed.
    static bool processUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 20s) {
        QElapsedTimer elapsed;
        elapsed.start();
        while (!done()) {
            if (elapsed.hasExpired(limit.count())) return false;
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        return true;
    }

    // Runs until a frame has been painted after this call, then until no frame has come for `quiet`: what the
    // screen asked for has arrived and its animations have ended. False when the screen does not settle.
    bool settle(std::chrono::milliseconds quiet = 150ms, std::chrono::milliseconds limit = 3s) {
        const int before = frames;
        if (!processUntil([&] { return frames > before; }, limit)) return false;
        return processUntil([&] { return Clock::now() - lastFrame >= quiet; }, limit);
    }

    const uikit::UIWindow& window() const { return *desktop_->uiWindow(); }

    // The tab bar of the main flow once it is the root stack's top.
    std::shared_ptr<uikit::UITabBarController> tabBar() const {
        const auto root = std::dynamic_pointer_cast<uikit::UINavigationController>(window().rootViewController());
        return root ? std::dynamic_pointer_cast<uikit::UITabBarController>(root->topViewController()) : nullptr;
    }

    // The catalogue root's grid of categories on screen with tiles in it, or none.
    std::shared_ptr<uikit::UICollectionView> catalogueCategories() const {
        const auto tabs = tabBar();
        if (!tabs || tabs->selectedIndex() != 0) return nullptr;
        const auto catalogue = std::dynamic_pointer_cast<uikit::UINavigationController>(tabs->viewControllers().front());
        const auto root = catalogue ? std::dynamic_pointer_cast<CatalogViewController>(catalogue->topViewController()) : nullptr;
        if (!root || !root->isViewLoaded()) return nullptr;
        const auto& view = root->customView();
        const auto& grid = view->cvItems();
        const bool shown = view->window().get() == &window() && !view->isHidden() && !grid->isHidden();
        return shown && !grid->visibleCells().empty() ? grid : nullptr;
    }
    // The grid fades in once its categories have arrived: they first show in the frame that paints it at all,
    // and in full once the fade has ended.
    bool showsCategories() const {
        const auto grid = catalogueCategories();
        return grid && grid->presentation().alpha > 0;
    }
    bool showsCategoriesInFull() const {
        const auto grid = catalogueCategories();
        return grid && grid->presentation().alpha >= 1;
    }

    const Clock::time_point started;
    int frames = 0;
    std::optional<Clock::time_point> firstFrame;
    Clock::time_point lastFrame;
    // What a frame shows, checked on each frame until it first holds; `at` is that frame's time.
    struct Moment {
        std::function<bool()> holds;
        std::optional<Clock::time_point> at;
    };
    std::vector<Moment> moments;

private:
    std::unique_ptr<render::QtRunLoop> runLoop_;
    std::shared_ptr<AppDelegate> delegate_;
    std::unique_ptr<render::DesktopWindow> desktop_;
};

double millisecondsBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Signs the demo customer in through the app's own gateway and keeps the tokens as a sign-in does, so that a
// later start goes straight to the main flow.
bool signInOnce(RunningApp& app) {
    const auto auth = DependencyProvider::resolve<AuthService>();
    std::optional<bool> signedIn;
    rx::DisposeBag bag;
    auth->dp.authAPI
        ->authorize(corvel::AuthorizeParams{
            .credentials = {.login = std::string(loopback::demoPhone),
                            .password = loopback::hexText(loopback::sha256(loopback::demoPassword))},
            .device = {.appInstanceId = "1.0(1)", .pushToken = std::nullopt, .platform = "IOS", .model = "bench"}})
        .subscribe(
            [&](const corvel::AuthTokens& tokens) {
                auth->storeAuthTokens(tokens);
                signedIn = true;
            },
            [&](const rx::Error&) { signedIn = false; })
        .disposed(bag);
    return app.processUntil([&] { return signedIn.has_value(); }) && *signedIn;
}

bool ensureSignedIn() {
    static const bool signedIn = [] {
        RunningApp app(server().host(), server().certificatePath().string());
        return app.processUntil([&] { return app.firstFrame.has_value(); }) && signInOnce(app);
    }();
    return signedIn;
}

// Resident memory and the heap in use, in MiB.
double residentMiB() {
    long pages = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double heapInUseMiB() { return double(mallinfo2().uordblks) / (1024.0 * 1024.0); }

// From the start's first step to the first frame of the launch screen on the screen.
// The process's first start is reported on its own, beside the Qt application's making, which every start
// after it finds done.
void BM_StartToLaunchScreenFirstFrame(benchmark::State& state) {
    static bool firstOfProcess = true;
    for (auto _ : state) {
        RunningApp app(server().host(), server().certificatePath().string());
        if (!app.processUntil([&] { return app.firstFrame.has_value(); })) {
            state.SkipWithError("no frame was painted");
            return;
        }
        const double elapsed = millisecondsBetween(app.started, *app.firstFrame);
        if (std::exchange(firstOfProcess, false)) {
            state.counters["qt_application_ms"] = qtApplicationMilliseconds;
            state.counters["first_start_ms"] = elapsed;
        }
        state.SetIterationTime(elapsed / 1000);
    }
}
BENCHMARK(BM_StartToLaunchScreenFirstFrame)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

// A later start with stored tokens, which goes from the launch screen straight to the main flow: from the
// start's first step to the first frame that shows the catalogue root with its categories.
void BM_SignedInStartToCatalogueFirstFrame(benchmark::State& state) {
    if (!ensureSignedIn()) {
        state.SkipWithError("the demo customer could not sign in");
        return;
    }
    double inFull = 0;
    for (auto _ : state) {
        RunningApp app(server().host(), server().certificatePath().string());
        app.moments = {{[&] { return app.showsCategories(); }, {}}, {[&] { return app.showsCategoriesInFull(); }, {}}};
        if (!app.processUntil([&] { return app.moments.back().at.has_value(); })) {
            state.SkipWithError("the catalogue's categories were never painted");
            return;
        }
        state.SetIterationTime(millisecondsBetween(app.started, *app.moments.front().at) / 1000);
        inFull += millisecondsBetween(app.started, *app.moments.back().at);
    }
    state.counters["in_full_ms"] = benchmark::Counter(inFull, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SignedInStartToCatalogueFirstFrame)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

// Memory of the signed-in app after selecting each of the five tabs in turn and coming back to the first, once
// and ten times; each selection settles (its screen loaded and painted) before the next. The time is that of
// the ten walks.
void BM_MemoryAfterWalkingTheTabs(benchmark::State& state) {
    if (!ensureSignedIn()) {
        state.SkipWithError("the demo customer could not sign in");
        return;
    }
    for (auto _ : state) {
        RunningApp app(server().host(), server().certificatePath().string());
        app.moments = {{[&] { return app.showsCategoriesInFull(); }, {}}};
        if (!app.processUntil([&] { return app.moments.front().at.has_value(); }) || !app.settle()) {
            state.SkipWithError("the catalogue did not settle");
            return;
        }
        const auto tabs = app.tabBar();
        int unsettled = 0;
        const double residentBefore = residentMiB();
        double residentAfterFirst = 0, heapAfterFirst = 0;
        const auto walkStarted = Clock::now();
        for (int walk = 1; walk <= 10; ++walk) {
            for (std::size_t tab = 1; tab <= tabs->viewControllers().size(); ++tab) {
                tabs->setSelectedIndex(tab % tabs->viewControllers().size());
                if (!app.settle()) ++unsettled;
            }
            if (walk == 1) {
                residentAfterFirst = residentMiB();
                heapAfterFirst = heapInUseMiB();
            }
        }
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - walkStarted).count());
        const double resident = residentMiB(), heap = heapInUseMiB();
        state.counters["rss_before_MiB"] = residentBefore;
        state.counters["rss_walk1_MiB"] = residentAfterFirst;
        state.counters["rss_walk10_MiB"] = resident;
        state.counters["rss_growth_MiB"] = resident - residentAfterFirst;
        state.counters["heap_walk1_MiB"] = heapAfterFirst;
        state.counters["heap_walk10_MiB"] = heap;
        state.counters["heap_growth_MiB"] = heap - heapAfterFirst;
        state.counters["unsettled_selections"] = unsettled;
    }
}
BENCHMARK(BM_MemoryAfterWalkingTheTabs)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
