#pragma once

#include <optional>

#include "platform/uikit/views/Geometry.h"

namespace render {

// The phone screen a desktop window shows.
struct DesktopWindowSettings {
    uikit::CGSize size{390, 844};
    uikit::UIEdgeInsets safeArea{47, 0, 34, 0};
    // Pixels per point; the display's own ratio when none.
    std::optional<double> scale;
};

}  // namespace render
