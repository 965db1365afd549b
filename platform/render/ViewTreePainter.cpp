#include "platform/render/ViewTreePainter.h"

#include <algorithm>
#include <cmath>

namespace render {
namespace {

using uikit::CGAffineTransform;
using uikit::CGFloat;
using uikit::CGPoint;
using uikit::CGRect;
using uikit::UIBezierPath;
using uikit::UIView;

// Views this transparent are not drawn, as on the phone.
constexpr CGFloat invisibleAlpha = 0.01;

bool isEmpty(const CGRect& rect) { return rect.size.width <= 0 || rect.size.height <= 0; }

CGRect intersection(const CGRect& a, const CGRect& b) {
    const CGFloat x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const CGFloat x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0, x1 - x0), std::max(0.0, y1 - y0)};
}

CGRect boundingBox(const CGRect& rect, const CGAffineTransform& t) {
    const CGPoint corners[4] = {t.apply(rect.origin), t.apply({rect.maxX(), rect.minY()}),
                                t.apply({rect.minX(), rect.maxY()}), t.apply({rect.maxX(), rect.maxY()})};
    CGFloat x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (const auto& p : corners) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// From a view's bounds coordinates to its superview's, as it shows now.
CGAffineTransform toSuperview(const uikit::UIViewPresentation& shown) {
    const CGRect bounds = shown.bounds;
    return CGAffineTransform::translation(-(bounds.origin.x + bounds.size.width / 2),
                                          -(bounds.origin.y + bounds.size.height / 2))
        .concatenating(shown.transform)
        .concatenating(CGAffineTransform::translation(shown.center.x, shown.center.y));
}

bool castsShadow(const uikit::CALayer& layer) {
    return layer.shadowOpacity() > 0 && layer.shadowColor() && layer.shadowColor()->alphaComponent() > 0 &&
           !layer.masksToBounds();
}

bool hasVisibleBackground(const uikit::UIViewPresentation& shown) {
    return shown.backgroundColor && shown.backgroundColor->alphaComponent() > 0;
}

}  // namespace

void ViewTreePainter::paint(const UIView& view, CGRect dirty) { paintView(view, dirty, 1); }

void ViewTreePainter::paintRoot(const UIView& root, CGRect dirty) {
    context_.saveGState();
    const uikit::UIViewPresentation shown = root.presentation();
    const CGRect bounds = shown.bounds;
    const CGRect whole{{0, 0}, bounds.size};
    // Clipped also when painted whole: Qt strokes thin lines (a hairline border round a thumb) a little
    // differently with a clip than without, and a repaint of part of the window must match a paint of all of it.
    context_.clip(intersection(dirty, whole));
    // The root is painted without its own transform: a window is the screen.
    context_.translateBy(-bounds.origin.x, -bounds.origin.y);
    CGRect visible = dirty;
    visible.origin.x += bounds.origin.x;
    visible.origin.y += bounds.origin.y;
    if (!root.isHidden() && shown.alpha >= invisibleAlpha) {
        context_.setAlpha(shown.alpha);
        paintContent(root, visible, shown.alpha);
    }
    context_.restoreGState();
}

void ViewTreePainter::paintView(const UIView& view, CGRect visible, CGFloat alpha) {
    // Animations show in-between values; the view's own are where they are going.
    const uikit::UIViewPresentation shown = view.presentation();
    if (view.isHidden() || shown.alpha < invisibleAlpha) return;
    const CGAffineTransform transform = toSuperview(shown);
    // What draws only within its bounds is skipped when they lie outside the painted area.
    const bool staysInside = view.clipsToBounds() || (view.subviews().empty() && !castsShadow(view.layer()));
    const CGRect drawn = view.clipsToBounds() ? shown.bounds : view.drawingArea(shown.bounds);
    if (staysInside && isEmpty(intersection(boundingBox(drawn, transform), visible))) return;

    context_.saveGState();
    context_.concatenate(transform);
    const CGRect visibleHere = boundingBox(visible, transform.inverted());
    const bool group = shown.alpha < 1 && !view.subviews().empty();
    if (group) {
        context_.setAlpha(alpha * shown.alpha);
        if (castsShadow(view.layer()) && !hasVisibleBackground(shown)) {
            // The group's shadow is cast by the whole composed group.
            paintContent(view, visibleHere, 1);
        } else {
            context_.beginTransparencyLayer(view.clipsToBounds() ? std::optional(view.bounds()) : std::nullopt);
            paintContent(view, visibleHere, 1);
            context_.endTransparencyLayer();
        }
    } else {
        context_.setAlpha(alpha * shown.alpha);
        paintContent(view, visibleHere, alpha * shown.alpha);
    }
    context_.restoreGState();
}

void ViewTreePainter::paintContent(const UIView& view, CGRect visible, CGFloat alpha) {
    const uikit::CALayer& layer = view.layer();
    const uikit::UIViewPresentation shown = view.presentation();
    const CGRect bounds = shown.bounds;
    const CGFloat radius = layer.cornerRadius();
    const auto shape = [&] { return UIBezierPath::roundedRect(bounds, radius); };

    const bool shadowOfContent = castsShadow(layer) && !hasVisibleBackground(shown);
    // Background, border and a background's shadow outside what is repainted are left out.
    const CGFloat reach = castsShadow(layer) ? std::abs(layer.shadowOffset().width) + std::abs(layer.shadowOffset().height) +
                                                   3 * layer.shadowRadius() + 1
                                             : 0;
    const bool seen = !isEmpty(intersection(bounds.insetBy(-reach, -reach), visible));
    const bool shadow = castsShadow(layer) && (seen || shadowOfContent);
    if (shadow) {
        const auto color = layer.shadowColor()->withAlphaComponent(layer.shadowColor()->alphaComponent() *
                                                                   layer.shadowOpacity());
        context_.saveGState();
        // The phone's shadow radius is the blur's standard deviation; the context's blur is twice that.
        context_.setShadow(layer.shadowOffset(), layer.shadowRadius() * 2, color);
        if (shadowOfContent) context_.beginTransparencyLayer();
    }
    if (seen && hasVisibleBackground(shown)) context_.fillPath(shape(), *shown.backgroundColor);
    if (shadow && !shadowOfContent) context_.restoreGState();

    // Content just outside what is repainted may cast its shadow into it.
    CGRect inside = shadowOfContent ? visible.insetBy(-reach, -reach) : visible;
    const bool clips = layer.masksToBounds();
    if (clips) {
        context_.saveGState();
        if (radius > 0)
            context_.clip(shape());
        else
            context_.clip(bounds);
        inside = intersection(visible, bounds);
    }
    if (!isEmpty(inside)) {
        // Outside what is repainted a view is not asked to draw.
        const CGRect own = intersection(inside, clips ? bounds : view.drawingArea(bounds));
        if (!isEmpty(own)) view.draw(context_, own);
        for (const auto& subview : view.subviews()) paintView(*subview, inside, alpha);
        if (!isEmpty(own)) view.drawOverlay(context_, own);
    }
    if (clips) context_.restoreGState();

    if (seen && layer.borderWidth() > 0 && layer.borderColor() && layer.borderColor()->alphaComponent() > 0)
        context_.strokeRoundedRect(bounds, radius, layer.borderWidth(), *layer.borderColor());
    if (shadowOfContent) {
        context_.endTransparencyLayer();
        context_.restoreGState();
    }
}

}  // namespace render
