/*
 * Holds a colour as four numbers that are set together at construction and then only read or
 * replaced as a whole. The named colours are built anew on each call through the same clamping
 * constructor, so they compare equal to a colour built from the same numbers.
 */
#pragma once

#include <string>

#include "platform/uikit/views/Geometry.h"

namespace uikit {

// An sRGB colour with components in 0…1.
class UIColor {
public:
    // Gives opaque black, equal to black().
    UIColor() = default;
    UIColor(CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha = 1);
    static UIColor white(CGFloat white, CGFloat alpha = 1) { return {white, white, white, alpha}; }

    CGFloat redComponent() const { return red_; }
    CGFloat greenComponent() const { return green_; }
    CGFloat blueComponent() const { return blue_; }
    CGFloat alphaComponent() const { return alpha_; }
    UIColor withAlphaComponent(CGFloat alpha) const;
    // "UIColor(r g b a)" with components to three decimals: stable text for descriptions and test output.
    std::string description() const;

    static UIColor clear() { return {0, 0, 0, 0}; }
    static UIColor black() { return {0, 0, 0}; }
    static UIColor white() { return {1, 1, 1}; }
    static UIColor gray() { return {0.5, 0.5, 0.5}; }
    static UIColor lightGray() { return {2.0 / 3, 2.0 / 3, 2.0 / 3}; }
    static UIColor darkGray() { return {1.0 / 3, 1.0 / 3, 1.0 / 3}; }
    static UIColor red() { return {1, 0, 0}; }
    static UIColor green() { return {0, 1, 0}; }
    static UIColor blue() { return {0, 0, 1}; }
    static UIColor systemBlue() { return {0, 122.0 / 255, 1}; }
    static UIColor systemGray() { return {142.0 / 255, 142.0 / 255, 147.0 / 255}; }
    static UIColor label() { return black(); }

    // Compares the exact numbers, alpha included: 0.333 and 1.0 / 3 differ although description
    // prints both as 0.333, and clear() differs from a transparent white.
    bool operator==(const UIColor&) const = default;

private:
    CGFloat red_ = 0;
    CGFloat green_ = 0;
    CGFloat blue_ = 0;
    CGFloat alpha_ = 1;
};

}  // namespace uikit
