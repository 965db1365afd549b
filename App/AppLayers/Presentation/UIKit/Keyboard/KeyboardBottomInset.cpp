#include "App/AppLayers/Presentation/UIKit/Keyboard/KeyboardBottomInset.h"

#include <algorithm>

#include "platform/uikit/input/Keyboard.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIView.h"

using namespace uikit;

KeyboardBottomInset::KeyboardBottomInset(UIView& view, Constraint bottom, CGFloat inset)
    : view_(view), bottom_(std::move(bottom)), inset_(inset), applied_(inset) {
    auto& keyboard = Keyboard::shared();
    // Called before keyboard avoidance looks at the form, so the form it finds has its button above the keys.
    willShow_ = keyboard.willShow.add([this](CGFloat) { update(); });
    heightChanged_ = keyboard.visibleHeightChanged.add([this](CGFloat) { update(); });
}

KeyboardBottomInset::~KeyboardBottomInset() {
    auto& keyboard = Keyboard::shared();
    keyboard.willShow.remove(willShow_);
    keyboard.visibleHeightChanged.remove(heightChanged_);
}

void KeyboardBottomInset::update() {
    const CGFloat keyboardHeight = Keyboard::shared().visibleHeight();
    CGFloat covered = 0;
    if (keyboardHeight > 0) {
        const UIView* root = &view_;
        while (const auto parent = root->superview()) root = parent.get();
        // Taken where the screen rests: when keyboard avoidance lifts the whole screen, the button goes up with
        // the form it ends.
        const CGFloat safeBottom =
            root->frame().origin.y +
            view_.convert(CGPoint{0, view_.bounds().height() - view_.safeAreaInsets().bottom}, root).y;
        covered = std::max(0.0, safeBottom - (UIScreen::main().bounds().height() - keyboardHeight));
    }
    const CGFloat inset = inset_ + covered;
    if (inset == applied_) return;
    applied_ = inset;
    bottom_.updateInset(inset);
}
