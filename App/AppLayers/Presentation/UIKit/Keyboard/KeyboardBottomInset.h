#pragma once

#include "platform/uikit/controls/HandlerList.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/Geometry.h"

namespace uikit {
class UIView;
}

// Keeps what a view pins to the bottom of its safe area (the button at the foot of a form) above the keyboard:
// while the keyboard is up, the bottom constraint's inset grows by the part of the safe area that the keyboard
// covers, and it comes back when the keyboard goes down. Made and held by the view it serves.
class KeyboardBottomInset {
public:
    KeyboardBottomInset(uikit::UIView& view, uikit::Constraint bottom, uikit::CGFloat inset);
    ~KeyboardBottomInset();
    KeyboardBottomInset(const KeyboardBottomInset&) = delete;
    KeyboardBottomInset& operator=(const KeyboardBottomInset&) = delete;

    // Places the constraint anew for where the view now lies on the screen.
    void update();

private:
    uikit::UIView& view_;
    uikit::Constraint bottom_;
    uikit::CGFloat inset_;
    uikit::CGFloat applied_;
    uikit::HandlerList<uikit::CGFloat>::Token willShow_;
    uikit::HandlerList<uikit::CGFloat>::Token heightChanged_;
};
