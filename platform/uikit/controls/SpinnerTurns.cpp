#include "platform/uikit/controls/SpinnerTurns.h"

#include <chrono>
#include <cmath>

#include "platform/core/RunLoop.h"
#include "platform/uikit/views/UIView.h"

namespace uikit::spinner {
namespace {

constexpr auto spokeTurn = std::chrono::milliseconds(125);

}  // namespace

int phase() {
    const auto elapsed = std::chrono::duration<double>(platform::RunLoop::main().now().time_since_epoch()).count();
    return int(std::fmod(elapsed, 1.0) * 8);
}

void redrawWhileSpinning(const std::shared_ptr<UIView>& view, std::function<bool(const UIView&)> spins) {
    // Due when the next spoke lights up, on the clock's eighths of a second.
    const auto sinceTurn = platform::RunLoop::main().now().time_since_epoch() % spokeTurn;
    platform::RunLoop::main().postAfter(spokeTurn - sinceTurn, [weak = std::weak_ptr(view), spins = std::move(spins)] {
        const auto strong = weak.lock();
        if (!strong || !spins(*strong)) return;
        strong->setNeedsDisplay();
        redrawWhileSpinning(strong, spins);
    });
}

}  // namespace uikit::spinner
