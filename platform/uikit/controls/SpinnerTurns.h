#pragma once

#include <optional>

#include "platform/core/RunLoop.h"

namespace uikit {

class UIView;

// Has a spinning view drawn again each time its brightest spoke moves on, on the main run loop's clock (so that
// spinners follow virtual time in tests): one timer at most however often the spinner stops and starts, and only
// while the view shows in a window. A spinner nobody sees stops waking the run loop; drawing it, or its coming
// back to a window, starts the turns again. Belongs to the view it turns; main thread only.
class SpinnerTurns {
public:
    explicit SpinnerTurns(UIView& view) : view_(view) {}
    ~SpinnerTurns() { spin(false); }
    SpinnerTurns(const SpinnerTurns&) = delete;
    SpinnerTurns& operator=(const SpinnerTurns&) = delete;

    // The brightest of the eight spokes as last turned: what the view draws until its next turn asks for a redraw,
    // so that a drawing at any moment between two turns shows what the screen shows.
    int phase() const { return phase_; }

    // While `spinning` and the view shows, the view is redrawn from the next spoke on (a turn already due stays
    // the one; turns that start take the clock's spoke); otherwise no turn is due any more.
    void spin(bool spinning);

private:
    void turn();
    bool viewShows() const;

    UIView& view_;
    std::optional<platform::TimerHandle> nextTurn_;
    int phase_ = 0;
};

}  // namespace uikit
