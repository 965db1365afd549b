#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/core/Clock.h"
#include "platform/render/DesktopWindowSettings.h"
#include "platform/uikit/controllers/UIApplicationDelegate.h"

namespace render {

// Long enough for a change on its way to a server to be answered, short enough that a closed app is soon gone.
inline constexpr platform::Duration backgroundTimeAtExit = std::chrono::seconds(3);

// The application loop of the desktop, in place of the phone's: makes the Qt application (unless the process
// has one) with the process's arguments, runs the main run loop inside Qt's loop, makes the main screen the size
// of one phone screen, creates the delegate and tells it that launching has finished, then shows the key window
// it made in a desktop window and runs until that window is closed. The application becomes active once the
// window is shown, and enters the foreground again each time the window comes back from being minimised. When
// the loop ends the app goes first: the delegate, and with it the window tree. The background tasks the app
// holds then (`UIApplication::beginBackgroundTask`) get up to `backgroundTimeAtExit` to end, on the main loop's
// clock and on the wall clock alike, the main loop running meanwhile also when something asks Qt's loop to quit;
// without any, nothing waits. Then the work left on the main loop is
// dropped. The platform's shared objects (keyboard, application, screen, main loop, ...) are never destroyed, so
// no screen or view outlives what it is subscribed to. Answers the loop's exit code. Main thread only.
int UIApplicationMain(int argc, char** argv,
                      const std::function<std::shared_ptr<uikit::UIApplicationDelegate>()>& makeDelegate,
                      DesktopWindowSettings settings = {});

}  // namespace render
