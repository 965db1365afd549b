#include "platform/render/ApplicationMain.h"

#include <algorithm>
#include <chrono>

// Before any Qt header: Qt's "emit" keyword macro would rewrite the relays' emit().
#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"
#include "platform/uikit/controllers/UIApplication.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIWindow.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>

#include "platform/render/Backend.h"
#include "platform/render/DesktopWindow.h"
#include "platform/render/QtRunLoop.h"

namespace render {
namespace {

void makeApplication(int& argc, char** argv) {
    if (QCoreApplication::instance()) return;
    // Never destroyed, as the backend's own: Qt's globals may be gone when static destructors run.
    static QGuiApplication* application = new QGuiApplication(argc, argv);
    (void)application;
}

// Minimising the window sends the app to the background; showing it again is a return to the foreground.
void followVisibility(DesktopWindow& window) {
    QObject::connect(&window, &QWindow::visibilityChanged, [previous = window.visibility()](QWindow::Visibility now) mutable {
        const QWindow::Visibility before = std::exchange(previous, now);
        const auto away = [](QWindow::Visibility visibility) {
            return visibility == QWindow::Minimized || visibility == QWindow::Hidden;
        };
        if (away(before) && !away(now)) uikit::UIApplication::shared().enterForeground();
    });
}

// Runs the main loop until the app's background tasks have ended, for `backgroundTimeAtExit` at most on the main
// loop's clock and on the wall clock alike. Qt's events are processed a batch at a time, not in an event loop of
// the wait's own: once anything has asked Qt to quit, every event loop started later returns at once.
void finishBackgroundTasks(uikit::UIApplication& application) {
    if (!application.hasBackgroundTasks()) return;
    bool timeIsUp = false;
    auto deadline = platform::RunLoop::main().postAfter(backgroundTimeAtExit, [&timeIsUp] { timeIsUp = true; });
    const QDeadlineTimer wallDeadline(std::chrono::ceil<std::chrono::milliseconds>(backgroundTimeAtExit), Qt::PreciseTimer);
    // Wakes the wait at the wall clock's deadline when nothing else does.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (application.hasBackgroundTasks() && !timeIsUp && !wallDeadline.hasExpired()) {
        if (!wake.isActive())
            wake.start(std::max(std::chrono::ceil<std::chrono::milliseconds>(wallDeadline.remainingTimeAsDuration()),
                                std::chrono::milliseconds(1)));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    deadline.cancel();
}

// The app's objects go while the platform's shared objects, which are never destroyed, are all there for them
// to let go of: the keyboard's views, the delegate with the window tree it holds (screens send the changes they
// were still settling as they go), then the work the app left on the main loop once its background tasks had
// their time.
void endApp(uikit::UIApplication& application) {
    if (const auto window = application.keyWindow()) window->endEditing(true);
    application.setDelegate(nullptr);
    finishBackgroundTasks(application);
    platform::RunLoop::main().discardPending();
}

}  // namespace

int UIApplicationMain(int argc, char** argv,
                      const std::function<std::shared_ptr<uikit::UIApplicationDelegate>()>& makeDelegate,
                      DesktopWindowSettings settings) {
    // Qt keeps a reference to the count for the application's life.
    static int argumentCount = argc;
    makeApplication(argumentCount, argv);
    Backend::start();
    QtRunLoop runLoop;
    uikit::UIScreen::main().setBounds({0, 0, settings.size.width, settings.size.height});

    auto& application = uikit::UIApplication::shared();
    application.setDelegate(makeDelegate());
    if (!application.delegate()) platform::fatal("UIApplicationMain was given no application delegate");
    application.delegate()->didFinishLaunching(application, {});

    int exitCode = 0;
    {
        const auto window = application.keyWindow();
        if (!window) platform::fatal("The application delegate made no key window");
        DesktopWindow desktopWindow(window, settings);
        desktopWindow.show();
        followVisibility(desktopWindow);
        // As on the phone, the app becomes active once launching is over and its window is on screen.
        platform::RunLoop::main().post([] { uikit::UIApplication::shared().becomeActive(); });
        exitCode = QGuiApplication::exec();
    }
    endApp(application);
    return exitCode;
}

}  // namespace render
