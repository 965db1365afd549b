#include "platform/uikit/controls/SpinnerTurns.h"

#include <chrono>

#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

constexpr auto spokeTurn = std::chrono::milliseconds(125);

// The spoke the clock has reached: one turn of eight spokes a second, on the clock's eighths of a second.
int clockPhase() { return int(platform::RunLoop::main().now().time_since_epoch() / spokeTurn % 8); }

}  // namespace

void SpinnerTurns::spin(bool spinning) {
    if (!spinning || !viewShows()) {
        if (nextTurn_) nextTurn_->cancel();
        nextTurn_.reset();
        return;
    }
    if (nextTurn_) return;
    phase_ = clockPhase();
    // Due when the next spoke lights up, on the clock's eighths of a second.
    const auto sinceTurn = platform::RunLoop::main().now().time_since_epoch() % spokeTurn;
    // The timer is cancelled with this object, which goes with its view: the view is there whenever it runs.
    nextTurn_ = platform::RunLoop::main().postAfter(spokeTurn - sinceTurn, [this] { turn(); });
}

void SpinnerTurns::turn() {
    nextTurn_.reset();
    if (!viewShows()) return;
    phase_ = clockPhase();
    view_.setNeedsDisplay();
    spin(true);
}

bool SpinnerTurns::viewShows() const {
    if (!view_.window()) return false;
    // Hidden or transparent, as hit testing sees it, with everything around it.
    for (const UIView* view = &view_; view; view = view->superview().get()) {
        if (view->isHidden() || view->alpha() < 0.01) return false;
    }
    return true;
}

}  // namespace uikit
