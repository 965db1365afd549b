/*
 * Strokes a rounded border that stays inside its rectangle.
 */
#include "platform/uikit/views/CGContext.h"

namespace uikit {

void CGContext::strokeRoundedRect(CGRect rect, CGFloat cornerRadius, CGFloat lineWidth, const UIColor& color) {
    // A stroke straddles its path: a width of 4 insets by 2, and a radius of 10 becomes 8.
    const CGFloat half = lineWidth / 2;
    auto path = UIBezierPath::roundedRect(rect.insetBy(half, half), cornerRadius - half);
    path.lineWidth = lineWidth;
    strokePath(path, color);
}

}  // namespace uikit
