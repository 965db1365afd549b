/*
 * Tracks the keyboard's visibility and height as focus moves between responders, in one shared
 * instance. A focus change picks the input and accessory views, then show or hide updates the
 * state and notifies listeners.
 */
#include "platform/uikit/Keyboard.h"

#include "platform/uikit/KeyboardAvoidance.h"
#include "platform/uikit/UIView.h"

namespace uikit {

Keyboard& Keyboard::shared() {
    static Keyboard keyboard;
    return keyboard;
}

void Keyboard::setSystemKeyboardHeight(CGFloat height) {
    systemHeight_ = height;
    // A custom input view replaces the system keys, so their height matters only without one.
    // Passing false keeps an unchanged height silent.
    if (visible_ && !inputView_) show(height + (accessoryView_ ? accessoryView_->frame().height() : 0), false);
}

void Keyboard::firstResponderChanged(const std::shared_ptr<UIResponder>& responder) {
    const auto input = responder ? responder->inputView() : nullptr;
    const auto accessory = responder ? KeyboardAvoidance::shared().accessoryViewFor(*responder) : nullptr;
    if (!responder || (!responder->acceptsKeyInput() && !input && !accessory)) {
        hide();
        return;
    }
    inputView_ = input;
    accessoryView_ = accessory;
    const CGFloat keys = input ? input->frame().height() : systemHeight_;
    // Every responder that takes the keyboard announces it again, as the system does when focus moves.
    show(keys + (accessory ? accessory->frame().height() : 0), true);
    // Must follow show, which sets height_.
    KeyboardAvoidance::shared().keyboardDidShow(*responder, height_);
}

void Keyboard::show(CGFloat height, bool announce) {
    const bool changed = !visible_ || height != height_;
    visible_ = true;
    height_ = height;
    // Refocusing at the same height repeats willShow but not visibleHeightChanged.
    if (changed || announce) willShow.call(height);
    if (changed) visibleHeightChanged.call(height);
}

void Keyboard::hide() {
    inputView_.reset();
    accessoryView_.reset();
    // The views are released even when already hidden; notifications need a real transition.
    if (!visible_) return;
    visible_ = false;
    KeyboardAvoidance::shared().keyboardDidHide();
    visibleHeightChanged.call(0);
}

}  // namespace uikit
