#pragma once

#include <string>
#include <vector>

namespace uikit {

class UIWindow;

// The scroll views shown in `window` whose content offset lies outside the range their content size, size and
// insets allow, while no finger holds them (dragging, decelerating or zooming) and no animation runs: content
// cut off at its start or a gap past its end that only a drag would mend. Each is described by its type, its
// frame, its offset and its range.
std::vector<std::string> scrollViewsOutOfRange(UIWindow& window);

}  // namespace uikit
