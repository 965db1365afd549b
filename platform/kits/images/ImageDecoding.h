#pragma once

#include <optional>
#include <string>

#include "platform/uikit/views/UIImage.h"

namespace kits {

// A picture from downloaded bytes (PNG, JPEG), read by Qt; its size in points is its pixel size over `scale`.
// None for bytes that are no picture Qt can read.
std::optional<uikit::UIImage> imageFromData(std::string bytes, uikit::CGFloat scale = 1);

}  // namespace kits
