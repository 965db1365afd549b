#pragma once

#include <memory>

#include "platform/core/Clock.h"

// The calendar clock that goes with the main run loop's clock: the loop's own when it keeps calendar time too
// (a test's virtual time), the system's otherwise.
std::shared_ptr<platform::WallClock> mainWallClock();
