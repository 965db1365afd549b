#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/NSRange.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/views/UIBezierPath.h"
#include "platform/uikit/views/UIColor.h"
#include "platform/uikit/views/UIImage.h"

namespace uikit {

// Where views draw themselves (UIView::draw): the toolkit's side of the graphics backend, which implements it.
// Coordinates are points of the current user space; the backend maps them to pixels at its scale. State (the
// transform, the clip, the alpha and the shadow) is kept on a stack: saveGState pushes a copy, restoreGState
// returns to it. Main thread only.
class CGContext {
public:
    virtual ~CGContext() = default;

    // State.
    virtual void saveGState() = 0;
    virtual void restoreGState() = 0;
    // `transform` is applied to everything drawn after, before the current transform.
    virtual void concatenate(const CGAffineTransform& transform) = 0;
    void translateBy(CGFloat tx, CGFloat ty) { concatenate(CGAffineTransform::translation(tx, ty)); }
    void scaleBy(CGFloat sx, CGFloat sy) { concatenate(CGAffineTransform::scale(sx, sy)); }
    void rotateBy(CGFloat angle) { concatenate(CGAffineTransform::rotation(angle)); }
    // The opacity everything drawn after is multiplied with, 0…1; it replaces the alpha set before.
    virtual void setAlpha(CGFloat alpha) = 0;
    // Everything drawn after casts a shadow `blur` points soft, moved by `offset`, in `color` (none, or a clear
    // colour, turns shadows off).
    virtual void setShadow(CGSize offset, CGFloat blur, std::optional<UIColor> color) = 0;
    // Narrows the clip to the inside of `path` (to `rect`); it never widens.
    virtual void clip(const UIBezierPath& path) = 0;
    virtual void clip(CGRect rect) = 0;
    // The smallest rectangle of user space holding the clip: what lies outside it can be skipped.
    virtual CGRect clipBoundingBox() const = 0;

    // Group drawing: what is drawn until the matching end is composed alone, then laid onto what is below at
    // once with the alpha and the shadow current at begin (so overlapping parts of a half-transparent group
    // do not show through each other, and the group casts one shadow). What is drawn outside `bounds` (user
    // space) may be lost; without bounds the layer covers the clip.
    virtual void beginTransparencyLayer(std::optional<CGRect> bounds = std::nullopt) = 0;
    virtual void endTransparencyLayer() = 0;

    // Shapes.
    virtual void fillPath(const UIBezierPath& path, const UIColor& color) = 0;
    // With the path's line width, caps, joins and dash.
    virtual void strokePath(const UIBezierPath& path, const UIColor& color) = 0;
    void fill(CGRect rect, const UIColor& color) { fillPath(UIBezierPath::rect(rect), color); }
    void fillRoundedRect(CGRect rect, CGFloat cornerRadius, const UIColor& color) {
        fillPath(UIBezierPath::roundedRect(rect, cornerRadius), color);
    }
    // The outline of `rect` inset by half the width, so the line lies wholly inside the rectangle.
    void strokeRoundedRect(CGRect rect, CGFloat cornerRadius, CGFloat lineWidth, const UIColor& color);

    // Images: `image` scaled into `rect`; a tint draws only its shape, in that colour. Images the backend
    // cannot read draw nothing.
    virtual void drawImage(const UIImage& image, CGRect rect, std::optional<UIColor> tint = std::nullopt) = 0;

    // Text laid out as the text measurer measures it, within `rect.size.width`, from the top of `rect`, with
    // the line limit and break mode of `container` (its maxWidth is ignored). The paragraph style of the first
    // character aligns every line; the last allowed line of a longer text ends in "…" unless the break mode
    // clips. Runs without a font use the 12-point system font, runs without a colour are black.
    virtual void drawText(const NSAttributedString& text, CGRect rect, const TextContainer& container) = 0;
    // Where the insertion point before UTF-16 index `index` lies in text laid out as drawText lays it out: a
    // zero-width rectangle as tall as its line.
    virtual CGRect caretRect(const NSAttributedString& text, CGRect rect, const TextContainer& container,
                             std::size_t index) const = 0;
    // The rectangles that cover `range` of that text, one per line it touches.
    virtual std::vector<CGRect> selectionRects(const NSAttributedString& text, CGRect rect,
                                               const TextContainer& container, NSRange range) const = 0;
};

}  // namespace uikit
