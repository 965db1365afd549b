/*
 * Follows the keyboard's height and turns it into damage along the window's lower edge; the window
 * is held weakly, so once it is gone changes mark nothing.
 */
#include "platform/render/KeyboardDamage.h"

#include <algorithm>

#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIWindow.h"

namespace render {

KeyboardDamage::KeyboardDamage(std::weak_ptr<uikit::UIWindow> window)
    : window_(std::move(window)), height_(uikit::Keyboard::shared().visibleHeight()) {
    token_ = uikit::Keyboard::shared().visibleHeightChanged.add([this](uikit::CGFloat height) {
        // The larger of the old and new heights: closing from 300 to 0 still damages the lower 300
        // points, where the views must show again.
        const uikit::CGFloat covered = std::max(height, height_);
        height_ = height;
        const auto window = window_.lock();
        if (!window) return;
        const uikit::CGSize screen = window->bounds().size;
        window->addDamage({0, screen.height - covered, screen.width, covered});
    });
}

KeyboardDamage::~KeyboardDamage() { uikit::Keyboard::shared().visibleHeightChanged.remove(token_); }

void KeyboardDamage::addCovered(std::vector<uikit::CGRect>& damage) const {
    const auto window = window_.lock();
    if (height_ <= 0 || !window) return;
    const uikit::CGSize screen = window->bounds().size;
    damage.push_back({0, screen.height - height_, screen.width, height_});
}

}  // namespace render
