#pragma once

#include <functional>
#include <memory>

namespace uikit {

class UIView;

// Spinners turn by the main run loop's clock (so that they follow virtual time in tests): the brightest of
// their eight spokes moves on every eighth of a second.
namespace spinner {

// The brightest spoke at this moment.
int phase();
// While `spins` answers true for it, `view` is drawn again each time the brightest spoke moves on.
void redrawWhileSpinning(const std::shared_ptr<UIView>& view, std::function<bool(const UIView&)> spins);

}  // namespace spinner
}  // namespace uikit
