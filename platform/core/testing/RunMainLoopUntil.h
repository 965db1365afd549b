#pragma once

#include <chrono>
#include <functional>

namespace platform {

// Runs the main run loop's ready tasks until `condition` holds, for answers that other threads post (the
// network's, the loopback server's). It moves no time, so it works on the virtual clock too, and it sleeps on
// the loop between checks instead of spinning. Gives up after `limit` of real time; answers whether the
// condition held.
bool runMainLoopUntil(const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = std::chrono::seconds(30));

}  // namespace platform
