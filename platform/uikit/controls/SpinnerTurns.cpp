#include "platform/uikit/controls/SpinnerTurns.h"

#include <chrono>
#include <cmath>

#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

constexpr auto spokeTurn = std::chrono::milliseconds(125);

}  // namespace

int SpinnerTurns::phase() {
    const auto elapsed = std::chrono::duration<double>(platform::RunLoop::main().now().time_since_epoch()).count();
    return int(std::fmod(elapsed, 1.0) * 8);
}

void SpinnerTurns::spin(bool spinning) {
    if (!spinning || !viewShows()) {
        if (nextTurn_) nextTurn_->cancel();
        nextTurn_.reset();
        return;
    }
    if (nextTurn_) return;
    // Due when the next spoke lights up, on the clock's eighths of a second.
    const auto sinceTurn = platform::RunLoop::main().now().time_since_epoch() % spokeTurn;
    // The timer is cancelled with this object, which goes with its view: the view is there whenever it runs.
    nextTurn_ = platform::RunLoop::main().postAfter(spokeTurn - sinceTurn, [this] { turn(); });
}

void SpinnerTurns::turn() {
    nextTurn_.reset();
    if (!viewShows()) return;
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
