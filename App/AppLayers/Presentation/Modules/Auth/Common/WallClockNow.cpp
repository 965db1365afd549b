/*
 * Picks the calendar clock by asking at run time whether the main loop's clock is one.
 */
#include "App/AppLayers/Presentation/Modules/Auth/Common/WallClockNow.h"

#include "platform/core/RunLoop.h"

std::shared_ptr<platform::WallClock> mainWallClock() {
    if (auto wall = std::dynamic_pointer_cast<platform::WallClock>(platform::RunLoop::main().clock())) return wall;
    return platform::WallClock::system();
}
