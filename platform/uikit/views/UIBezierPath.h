#pragma once

#include <vector>

#include "platform/uikit/views/Geometry.h"

namespace uikit {

enum class CGLineCap { butt, round, square };
enum class CGLineJoin { miter, round, bevel };

// A shape of straight and curved segments in the coordinates of the view that draws it. Angles are in radians,
// measured from the positive x axis towards the positive y axis (downwards on screen); clockwise is as seen on
// screen.
class UIBezierPath {
public:
    enum class ElementType { moveTo, lineTo, quadCurveTo, curveTo, close };
    struct Element {
        ElementType type;
        // The end point first, then the control points the type uses.
        CGPoint points[3];
    };

    UIBezierPath() = default;
    static UIBezierPath rect(CGRect rect);
    // A rectangle whose corners are quarter circles of `cornerRadius`, kept within half the shorter side.
    static UIBezierPath roundedRect(CGRect rect, CGFloat cornerRadius);
    static UIBezierPath ovalIn(CGRect rect);
    static UIBezierPath arc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);

    void moveTo(CGPoint point);
    // Segments that start with no current point start at their own end.
    void addLineTo(CGPoint point);
    void addQuadCurveTo(CGPoint end, CGPoint control);
    void addCurveTo(CGPoint end, CGPoint control1, CGPoint control2);
    // A line from the current point to the arc's start (when there is a current point), then the arc.
    void addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise);
    void close();
    void append(const UIBezierPath& other);

    const std::vector<Element>& elements() const { return elements_; }
    bool isEmpty() const { return elements_.empty(); }
    // The smallest rectangle holding every point of the path, control points included.
    CGRect bounds() const;

    // How strokePath draws the outline.
    CGFloat lineWidth = 1;
    CGLineCap lineCapStyle = CGLineCap::butt;
    CGLineJoin lineJoinStyle = CGLineJoin::miter;
    // Alternating lengths of dashes and gaps; empty draws a solid line.
    std::vector<CGFloat> lineDash;
    // Even-odd filling leaves holes where shapes overlap an even number of times; otherwise non-zero winding.
    bool usesEvenOddFillRule = false;

private:
    bool hasCurrentPoint() const { return !elements_.empty() && elements_.back().type != ElementType::close; }

    std::vector<Element> elements_;
    CGPoint current_;
    CGPoint subpathStart_;
};

}  // namespace uikit
