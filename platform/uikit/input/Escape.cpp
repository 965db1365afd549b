/*
 * Works in two passes: down from the window to the front-most shown view, then up through its
 * superviews, asking each for its way out. The keyboard's bars are asked only when the climb
 * passes the last superview without meeting a taker or a modal view.
 */
#include "platform/uikit/input/Escape.h"

#include <memory>

#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

bool shown(const UIView& view) { return !view.isHidden() && view.alpha() > 0.01 && view.isUserInteractionEnabled(); }

// The view a person sees on top: the front-most shown subview, level by level.
std::shared_ptr<UIView> topmost(const std::shared_ptr<UIView>& view) {
    const auto& subviews = view->subviews();
    // Later subviews lie in front, hence the reverse walk.
    for (auto subview = subviews.rbegin(); subview != subviews.rend(); ++subview)
        if (shown(**subview)) return topmost(*subview);
    return view;
}

}  // namespace

bool performEscape(UIView& window) {
    for (auto view = topmost(window.sharedAs<UIView>()); view; view = view->superview()) {
        if (view->accessibilityPerformEscape()) return true;
        // Checked after the view's own escape, so a modal layer with a way out still closes.
        if (view->accessibilityViewIsModal()) return false;
    }
    const auto& keyboard = Keyboard::shared();
    if (!keyboard.isVisible()) return false;
    for (const auto& bar : {keyboard.accessoryView(), keyboard.inputView()})
        if (bar && bar->accessibilityPerformEscape()) return true;
    return false;
}

}  // namespace uikit
