/*
 * Swaps the main loop's clock for a virtual one and later puts the former back. Pending work is
 * dropped before each swap, since due times from one clock mean nothing on the other.
 */
#include "platform/core/VirtualTime.h"

namespace platform {

VirtualTime::VirtualTime(WallTime start)
    : clock_(std::make_shared<VirtualClock>(start)), previous_(RunLoop::main().clock()) {
    RunLoop::main().discardPending();
    RunLoop::main().setClock(clock_);
}

VirtualTime::~VirtualTime() {
    RunLoop::main().discardPending();
    RunLoop::main().setClock(previous_);
}

void VirtualTime::advance(Duration duration) { clock_->advance(duration, RunLoop::main()); }

std::size_t VirtualTime::runUntilIdle() { return RunLoop::main().runUntilIdle(); }

TimePoint VirtualTime::now() const { return clock_->now(); }

}  // namespace platform
