#pragma once

#include "platform/uikit/views/Geometry.h"

namespace uikit {

// The device screen. Starts as a 375 × 812 point screen at scale 3; tests and the desktop window may change it.
class UIScreen {
public:
    static UIScreen& main();

    CGRect bounds() const { return bounds_; }
    CGFloat scale() const { return scale_; }
    void setBounds(CGRect bounds) { bounds_ = bounds; }
    void setScale(CGFloat scale) { scale_ = scale; }

private:
    UIScreen() = default;
    CGRect bounds_{0, 0, 375, 812};
    CGFloat scale_ = 3;
};

}  // namespace uikit
