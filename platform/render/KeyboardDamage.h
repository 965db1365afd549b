#pragma once

#include <memory>
#include <vector>

#include "platform/uikit/controls/HandlerList.h"
#include "platform/uikit/views/Geometry.h"

namespace uikit {
class UIWindow;
}

namespace render {

// The on-screen keyboard is painted over a window without being part of its tree: what it covered, or covers
// now, is damaged whenever its height changes, and the part it covers is painted again with every frame. For
// what shows a window's pixels; main thread only.
class KeyboardDamage {
public:
    explicit KeyboardDamage(std::weak_ptr<uikit::UIWindow> window);
    ~KeyboardDamage();
    KeyboardDamage(const KeyboardDamage&) = delete;
    KeyboardDamage& operator=(const KeyboardDamage&) = delete;

    // Adds the keyboard's part of the screen to a frame's `damage` while it shows.
    void addCovered(std::vector<uikit::CGRect>& damage) const;

private:
    std::weak_ptr<uikit::UIWindow> window_;
    uikit::CGFloat height_ = 0;
    uikit::HandlerList<uikit::CGFloat>::Token token_ = 0;
};

}  // namespace render
