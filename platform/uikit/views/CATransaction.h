#pragma once

#include <memory>

namespace uikit {

class UIWindow;

// The commit that ends a turn of the main run loop, as on the phone: the first change in a turn that needs
// layout or display schedules it; it runs the layout pass of every visible window, then tells each window's
// display which parts of it changed. Main thread only.
class CATransaction {
public:
    // Commits now what has changed so far.
    static void flush();

    // For the toolkit: a view changed in a way that needs layout or display.
    static void setNeedsCommit();
    // For the toolkit: a window that shows, laid out and displayed by every commit while it is visible.
    static void addWindow(const std::shared_ptr<UIWindow>& window);
};

}  // namespace uikit
