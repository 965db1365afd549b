#pragma once

#include <string>

namespace uikit {

using CGFloat = double;

struct CGPoint {
    CGFloat x = 0;
    CGFloat y = 0;
    bool operator==(const CGPoint&) const = default;
};

struct CGSize {
    CGFloat width = 0;
    CGFloat height = 0;
    bool operator==(const CGSize&) const = default;
};

struct UIEdgeInsets {
    CGFloat top = 0;
    CGFloat left = 0;
    CGFloat bottom = 0;
    CGFloat right = 0;
    bool operator==(const UIEdgeInsets&) const = default;
};

struct CGAffineTransform;

struct CGRect {
    CGPoint origin;
    CGSize size;

    CGRect() = default;
    CGRect(CGPoint origin, CGSize size) : origin(origin), size(size) {}
    CGRect(CGFloat x, CGFloat y, CGFloat width, CGFloat height) : origin{x, y}, size{width, height} {}

    CGFloat minX() const;
    CGFloat minY() const;
    CGFloat maxX() const;
    CGFloat maxY() const;
    CGFloat midX() const;
    CGFloat midY() const;
    CGFloat width() const { return size.width; }
    CGFloat height() const { return size.height; }
    // A rectangle with a negative size is treated as its normalised form, as the platform does.
    bool contains(CGPoint point) const;
    CGRect insetBy(CGFloat dx, CGFloat dy) const;
    CGRect insetBy(const UIEdgeInsets& insets) const;
    // Whether the two share an area; rectangles that only touch do not.
    bool intersects(const CGRect& other) const;
    // No area: a zero or negative width or height.
    bool isEmpty() const;
    // The common part; an empty rectangle when there is none.
    CGRect intersection(const CGRect& other) const;
    // The smallest rectangle holding both; an empty one adds nothing.
    CGRect unionWith(const CGRect& other) const;
    // The smallest rectangle holding this one mapped by `transform`.
    CGRect applying(const CGAffineTransform& transform) const;

    bool operator==(const CGRect&) const = default;
};

// An affine map of points: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct CGAffineTransform {
    CGFloat a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static CGAffineTransform identity() { return {}; }
    static CGAffineTransform rotation(CGFloat angle);
    static CGAffineTransform scale(CGFloat sx, CGFloat sy);
    static CGAffineTransform translation(CGFloat tx, CGFloat ty);

    bool isIdentity() const { return *this == CGAffineTransform{}; }
    // This transform followed by `next`.
    CGAffineTransform concatenating(const CGAffineTransform& next) const;
    CGAffineTransform inverted() const;
    CGPoint apply(CGPoint point) const;

    bool operator==(const CGAffineTransform&) const = default;
};

std::string toString(const CGPoint& point);
std::string toString(const CGSize& size);
std::string toString(const CGRect& rect);

}  // namespace uikit
