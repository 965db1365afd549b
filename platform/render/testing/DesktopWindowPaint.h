#pragma once

#include <optional>

#include <gtest/gtest.h>

namespace render {
class DesktopWindow;
}

namespace render::testing {

// What `desktop` shows, read back from the display, compared with a fresh paint of the whole of its window at the
// same scale, as sameAsWholePaint compares them. None while the window has not painted all that changed (damage
// waiting for its frame) or an animation runs: there is nothing settled to compare yet.
std::optional<::testing::AssertionResult> showsWholePaint(DesktopWindow& desktop);

}  // namespace render::testing
