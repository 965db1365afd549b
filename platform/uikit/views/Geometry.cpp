/*
 * Computes edges, overlaps, insets and bounding boxes of rectangles, and builds, combines and
 * inverts affine transforms. The rectangle methods read their edges through minX, minY, maxX and
 * maxY, so a negative width or height is sorted out there instead of in each caller.
 * CGRect::applying joins the two halves by sending corners through CGAffineTransform::apply.
 * Results are returned as new values and no state is shared, so the one order that matters is the
 * order in which transforms are concatenated.
 */
#include "platform/uikit/views/Geometry.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace uikit {

// Taking the smaller of the two ends handles a negative width: x 10 with width -4 gives minX 6 and
// maxX 10.
CGFloat CGRect::minX() const { return std::min(origin.x, origin.x + size.width); }
CGFloat CGRect::minY() const { return std::min(origin.y, origin.y + size.height); }
CGFloat CGRect::maxX() const { return std::max(origin.x, origin.x + size.width); }
CGFloat CGRect::maxY() const { return std::max(origin.y, origin.y + size.height); }
CGFloat CGRect::midX() const { return origin.x + size.width / 2; }
CGFloat CGRect::midY() const { return origin.y + size.height / 2; }

bool CGRect::contains(CGPoint point) const {
    // The left and top edges count as inside, the right and bottom ones do not, so a point on the
    // border between two adjoining rectangles belongs to one of them only.
    return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

bool CGRect::intersects(const CGRect& other) const {
    return minX() < other.maxX() && other.minX() < maxX() && minY() < other.maxY() && other.minY() < maxY();
}

CGRect CGRect::insetBy(CGFloat dx, CGFloat dy) const {
    // An inset of more than half the side leaves a negative size: width 10 with dx 6 gives -2,
    // which isEmpty reports as empty. Negative insets grow the rectangle.
    return {minX() + dx, minY() + dy, std::abs(size.width) - 2 * dx, std::abs(size.height) - 2 * dy};
}

CGRect CGRect::insetBy(const UIEdgeInsets& insets) const {
    return {minX() + insets.left, minY() + insets.top, std::abs(size.width) - insets.left - insets.right,
            std::abs(size.height) - insets.top - insets.bottom};
}

// Written as a negated test so that a NaN size also counts as empty.
bool CGRect::isEmpty() const { return !(size.width > 0 && size.height > 0); }

CGRect CGRect::intersection(const CGRect& other) const {
    const CGFloat left = std::max(minX(), other.minX()), top = std::max(minY(), other.minY());
    const CGFloat right = std::min(maxX(), other.maxX()), bottom = std::min(maxY(), other.maxY());
    // Without this return, rectangles that lie apart would give a negative size, which minX and
    // maxX would read as a real area.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

CGRect CGRect::unionWith(const CGRect& other) const {
    if (other.isEmpty()) return *this;
    if (isEmpty()) return other;
    const CGFloat left = std::min(minX(), other.minX()), top = std::min(minY(), other.minY());
    return {left, top, std::max(maxX(), other.maxX()) - left, std::max(maxY(), other.maxY()) - top};
}

CGRect CGRect::applying(const CGAffineTransform& transform) const {
    // After a rotation any corner can be the outermost one, so all four are mapped. A 2 by 1
    // rectangle at the origin, turned by a quarter, spans x from -1 to 0 and y from 0 to 2.
    const CGPoint corners[4] = {transform.apply({minX(), minY()}), transform.apply({maxX(), minY()}),
                                transform.apply({minX(), maxY()}), transform.apply({maxX(), maxY()})};
    CGFloat left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
    for (const auto& corner : corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        top = std::min(top, corner.y);
        bottom = std::max(bottom, corner.y);
    }
    return {left, top, right - left, bottom - top};
}

CGAffineTransform CGAffineTransform::rotation(CGFloat angle) {
    const CGFloat cosine = std::cos(angle);
    const CGFloat sine = std::sin(angle);
    // A positive angle turns the x axis towards the y axis: a quarter turn takes (1, 0) to (0, 1),
    // which is clockwise on a screen with y downwards.
    return {cosine, sine, -sine, cosine, 0, 0};
}

CGAffineTransform CGAffineTransform::scale(CGFloat sx, CGFloat sy) { return {sx, 0, 0, sy, 0, 0}; }

CGAffineTransform CGAffineTransform::translation(CGFloat tx, CGFloat ty) { return {1, 0, 0, 1, tx, ty}; }

CGAffineTransform CGAffineTransform::concatenating(const CGAffineTransform& n) const {
    // The order matters: scale 2 followed by a move of 10 maps x to 2x + 10, while the move
    // followed by the scale gives 2x + 20.
    return {a * n.a + b * n.c,         a * n.b + b * n.d,         c * n.a + d * n.c,
            c * n.b + d * n.d,         tx * n.a + ty * n.c + n.tx, tx * n.b + ty * n.d + n.ty};
}

CGAffineTransform CGAffineTransform::inverted() const {
    const CGFloat determinant = a * d - b * c;
    // A singular transform (scale 0) has no inverse; the platform answers it unchanged.
    if (determinant == 0) return *this;
    const CGFloat ia = d / determinant, ib = -b / determinant, ic = -c / determinant, id = a / determinant;
    // The translation is undone after the inverse scale, so it goes through the inverted
    // coefficients first. For scale 2 and tx 10 the new tx is -5: 3 maps to 16, and 16 / 2 - 5 is
    // 3 again.
    return {ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

CGPoint CGAffineTransform::apply(CGPoint p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

std::string toString(const CGPoint& point) {
    std::ostringstream out;
    out << "(" << point.x << ", " << point.y << ")";
    return out.str();
}

std::string toString(const CGSize& size) {
    std::ostringstream out;
    out << "(" << size.width << ", " << size.height << ")";
    return out.str();
}

std::string toString(const CGRect& rect) {
    std::ostringstream out;
    out << "(" << rect.origin.x << ", " << rect.origin.y << ", " << rect.size.width << ", " << rect.size.height << ")";
    return out.str();
}

}  // namespace uikit
