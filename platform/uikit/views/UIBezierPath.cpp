/*
 * Builds paths as a flat list of move, line, curve and close elements, and measures the box around
 * them. The ready-made shapes go through the same moveTo, add and close calls as hand-built paths,
 * which keep the element list and the subpath's start in step. A segment added to an empty path,
 * or straight after a close, first gets a moveTo of its own. Arcs are broken into cubic curves
 * here, so whoever reads the elements needs no arc case.
 */
#include "platform/uikit/views/UIBezierPath.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace uikit {
namespace {

constexpr CGFloat pi = std::numbers::pi;

CGPoint onCircle(CGPoint center, CGFloat radius, CGFloat angle) {
    return {center.x + radius * std::cos(angle), center.y + radius * std::sin(angle)};
}

}  // namespace

UIBezierPath UIBezierPath::rect(CGRect rect) {
    UIBezierPath path;
    // The sorted edges give a rectangle of negative size the same outline. The corners run
    // clockwise on screen, as in roundedRect, which matters for non-zero winding once paths are
    // appended to each other.
    path.moveTo({rect.minX(), rect.minY()});
    path.addLineTo({rect.maxX(), rect.minY()});
    path.addLineTo({rect.maxX(), rect.maxY()});
    path.addLineTo({rect.minX(), rect.maxY()});
    path.close();
    return path;
}

UIBezierPath UIBezierPath::roundedRect(CGRect rect, CGFloat cornerRadius) {
    // A 100 by 40 rectangle with radius 30 gets 20, so its short sides become half circles; a
    // larger radius would make the corner arcs overlap.
    const CGFloat r = std::clamp(cornerRadius, CGFloat(0), std::min(std::abs(rect.width()), std::abs(rect.height())) / 2);
    if (r <= 0) return UIBezierPath::rect(rect);
    UIBezierPath path;
    const CGFloat x0 = rect.minX(), y0 = rect.minY(), x1 = rect.maxX(), y1 = rect.maxY();
    // Starts just past the top left corner. Each addArc first draws a line to its own start, and
    // those lines are the straight sides.
    path.moveTo({x0 + r, y0});
    path.addArc({x1 - r, y0 + r}, r, -pi / 2, 0, true);
    path.addArc({x1 - r, y1 - r}, r, 0, pi / 2, true);
    path.addArc({x0 + r, y1 - r}, r, pi / 2, pi, true);
    path.addArc({x0 + r, y0 + r}, r, pi, 3 * pi / 2, true);
    path.close();
    return path;
}

UIBezierPath UIBezierPath::ovalIn(CGRect rect) {
    // Four quarter curves with the usual control distance for a circle.
    constexpr CGFloat k = 0.5522847498;
    const CGFloat cx = rect.midX(), cy = rect.midY(), rx = rect.width() / 2, ry = rect.height() / 2;
    UIBezierPath path;
    path.moveTo({cx + rx, cy});
    // The quarters run from the rightmost point through the bottom, left and top, for positive
    // sizes the same way round as rect.
    path.addCurveTo({cx, cy + ry}, {cx + rx, cy + k * ry}, {cx + k * rx, cy + ry});
    path.addCurveTo({cx - rx, cy}, {cx - k * rx, cy + ry}, {cx - rx, cy + k * ry});
    path.addCurveTo({cx, cy - ry}, {cx - rx, cy - k * ry}, {cx - k * rx, cy - ry});
    path.addCurveTo({cx + rx, cy}, {cx + k * rx, cy - ry}, {cx + rx, cy - k * ry});
    path.close();
    return path;
}

UIBezierPath UIBezierPath::arc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    UIBezierPath path;
    path.addArc(center, radius, startAngle, endAngle, clockwise);
    return path;
}

void UIBezierPath::moveTo(CGPoint point) {
    elements_.push_back({ElementType::moveTo, {point}});
    current_ = subpathStart_ = point;
}

void UIBezierPath::addLineTo(CGPoint point) {
    if (!hasCurrentPoint()) moveTo(point);
    elements_.push_back({ElementType::lineTo, {point}});
    current_ = point;
}

void UIBezierPath::addQuadCurveTo(CGPoint end, CGPoint control) {
    if (!hasCurrentPoint()) moveTo(end);
    elements_.push_back({ElementType::quadCurveTo, {end, control}});
    current_ = end;
}

void UIBezierPath::addCurveTo(CGPoint end, CGPoint control1, CGPoint control2) {
    if (!hasCurrentPoint()) moveTo(end);
    elements_.push_back({ElementType::curveTo, {end, control1, control2}});
    current_ = end;
}

void UIBezierPath::addArc(CGPoint center, CGFloat radius, CGFloat startAngle, CGFloat endAngle, bool clockwise) {
    // On screen, with y downwards, clockwise means growing angles.
    CGFloat sweep = endAngle - startAngle;
    // fmod keeps the sign of the sweep, so the result is above 0 and at most a full turn.
    // Clockwise from 3π/2 to 0 starts as -3π/2 and becomes π/2. A sweep that already runs the
    // right way is left alone, even beyond a full turn.
    if (clockwise && sweep < 0) sweep = std::fmod(sweep, 2 * pi) + 2 * pi;
    if (!clockwise && sweep > 0) sweep = std::fmod(sweep, 2 * pi) - 2 * pi;
    const CGPoint start = onCircle(center, radius, startAngle);
    if (hasCurrentPoint())
        addLineTo(start);
    else
        moveTo(start);
    // Cubic curves of at most a quarter turn each stay within a fraction of a pixel of the circle.
    const int pieces = std::max(1, int(std::ceil(std::abs(sweep) / (pi / 2) - 1e-9)));
    // The step keeps the sign of the sweep, and k below takes it over, so anticlockwise arcs need
    // no separate case. The small amount subtracted in the piece count stops rounding from
    // splitting an exact quarter turn in two.
    const CGFloat step = sweep / pieces;
    // For a quarter turn this is about 0.5523 times the radius, the same proportion ovalIn uses.
    const CGFloat k = 4.0 / 3.0 * std::tan(step / 4) * radius;
    CGFloat angle = startAngle;
    for (int i = 0; i < pieces; ++i) {
        const CGFloat next = angle + step;
        const CGPoint from = onCircle(center, radius, angle), to = onCircle(center, radius, next);
        // Both control points lie on the circle's tangents, one ahead of the start and one behind
        // the end, so neighbouring pieces join without a kink.
        addCurveTo(to, {from.x - k * std::sin(angle), from.y + k * std::cos(angle)},
                   {to.x + k * std::sin(next), to.y - k * std::cos(next)});
        angle = next;
    }
}

void UIBezierPath::close() {
    // An empty or just closed path has nothing to close, so repeated calls add no further element.
    if (!hasCurrentPoint()) return;
    elements_.push_back({ElementType::close, {}});
    current_ = subpathStart_;
}

void UIBezierPath::append(const UIBezierPath& other) {
    // Only the elements and the position are taken over; line width, caps, joins, dash and fill
    // rule stay those of this path.
    elements_.insert(elements_.end(), other.elements_.begin(), other.elements_.end());
    current_ = other.current_;
    subpathStart_ = other.subpathStart_;
}

CGRect UIBezierPath::bounds() const {
    if (elements_.empty()) return {};
    CGFloat x0 = std::numeric_limits<CGFloat>::infinity(), y0 = x0, x1 = -x0, y1 = -x0;
    for (const auto& element : elements_) {
        // Counts the points the element really uses. The unused ones are zero and would pull the
        // box towards the origin.
        const int count = element.type == ElementType::close     ? 0
                          : element.type == ElementType::curveTo ? 3
                          : element.type == ElementType::quadCurveTo ? 2
                                                                     : 1;
        for (int i = 0; i < count; ++i) {
            x0 = std::min(x0, element.points[i].x);
            y0 = std::min(y0, element.points[i].y);
            x1 = std::max(x1, element.points[i].x);
            y1 = std::max(y1, element.points[i].y);
        }
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace uikit
