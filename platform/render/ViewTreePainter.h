#pragma once

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/views/UIView.h"

namespace render {

// Paints a view and its subtree through a drawing context, in the order the phone composes layers: shadow and
// background, the rounded clip when the view masks to its bounds, the view's own drawing, the subviews from
// back to front, what the view draws over them, then the border. Hidden and fully transparent views are
// skipped with their subtrees; a half-transparent view with subviews is composed as one group. Each view is
// drawn in its bounds coordinates, so a scroll view's content shows at its content offset.
class ViewTreePainter {
public:
    explicit ViewTreePainter(uikit::CGContext& context) : context_(context) {}

    // Paints `view` as its superview would, with the context in the superview's bounds coordinates; only
    // what falls in `dirty` (same coordinates) needs to be painted.
    void paint(const uikit::UIView& view, uikit::CGRect dirty);
    // Paints `root`'s content with the context in `root`'s own bounds coordinates, as a window is painted.
    void paintRoot(const uikit::UIView& root, uikit::CGRect dirty);

private:
    // `visible` is the part of the superview's bounds that is painted; `alpha` the opacity inherited from
    // ancestors that are not composed as groups.
    void paintView(const uikit::UIView& view, uikit::CGRect visible, uikit::CGFloat alpha);
    void paintContent(const uikit::UIView& view, uikit::CGRect visible, uikit::CGFloat alpha);

    uikit::CGContext& context_;
};

}  // namespace render
