#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <gtest/gtest.h>

#include "platform/render/KeyboardDamage.h"

namespace uikit {
class UIWindow;
}

namespace render::testing {

// Shows a window as the desktop window does, painting only what each commit damaged over what it showed
// before, so that a test can compare it with a fresh paint of the whole window: a change that damages too
// little leaves stale pixels behind. Takes over the window's display (it must have none) while both live; holds
// the window weakly.
class IncrementalDisplay {
public:
    explicit IncrementalDisplay(std::shared_ptr<uikit::UIWindow> window);
    ~IncrementalDisplay();
    IncrementalDisplay(const IncrementalDisplay&) = delete;
    IncrementalDisplay& operator=(const IncrementalDisplay&) = delete;

    std::shared_ptr<uikit::UIWindow> window() const { return window_.lock(); }
    // Commits what is pending and paints its damage, if any; then compares the window with a paint of all of it.
    // A difference fails, naming the rectangle (in screen points) that holds it, and leaves both paints in the
    // build folder's "screenshot-failures". Fails once the window is gone: there is nothing left to compare.
    ::testing::AssertionResult matchesFullPaint();

private:
    std::weak_ptr<uikit::UIWindow> window_;
    KeyboardDamage keyboard_;
    QImage shown_;
    QImage whole_;
};

// Compares `shown`, what a display shows of a window, with `whole`, a fresh paint of all of it at the same scale.
// A difference fails, naming `what` was shown and the rectangle of pixels that holds the difference, and leaves
// both images in the build folder's "screenshot-failures" (`shown` with the file name ending `suffix`).
::testing::AssertionResult sameAsWholePaint(const QImage& shown, const QImage& whole, const std::string& what,
                                            const std::string& suffix);

}  // namespace render::testing
