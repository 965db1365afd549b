/*
 * Sets up UIKit views for layout: rounds a view's corners, empties a view, or puts a view inside a
 * new container. The named wrapping helpers differ only in the constraints they make; they pass
 * these as a closure to the general overload, which builds the container and returns it. The
 * closures run before that call returns, so capturing the parameters by reference is enough.
 */
#include "App/Common/Extensions/ViewHelpers.h"

#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIView.h"

void roundCorners(uikit::UIView& view, uikit::CGFloat radius) {
    view.setClipsToBounds(true);
    view.layer().setCornerRadius(radius);
    view.layer().setShouldRasterize(true);
    // A rasterised layer is drawn from a cached bitmap. Without the screen's own scale, that
    // bitmap would look soft on a dense screen.
    view.layer().setRasterizationScale(uikit::UIScreen::main().scale());
}

void removeAllSubviews(uikit::UIView& view) {
    // A copy: each removal changes the list.
    const auto subviews = view.subviews();
    for (const auto& subview : subviews) subview->removeFromSuperview();
}

using uikit::ConstraintMaker;

std::shared_ptr<uikit::UIView> wrapped(uikit::UIView& view, const std::function<void(ConstraintMaker&)>& pinning) {
    auto container = uikit::UIView::create();
    // The container is placed by its owner's constraints, so none may be derived from its frame.
    container->setTranslatesAutoresizingMaskIntoConstraints(false);
    // The view must be in the container before `pinning` runs, because the constraints refer to
    // its superview.
    container->addSubview(view.sharedAs<uikit::UIView>());
    view.makeConstraints(pinning);
    return container;
}

std::shared_ptr<uikit::UIView> wrapped(uikit::UIView& view, uikit::UIEdgeInsets insets) {
    return wrapped(view, [&](ConstraintMaker& make) { make.edges().equalToSuperview().inset(insets); });
}

// With left 16 and right -16 in a container 320 wide, the view runs from 16 to 304.
std::shared_ptr<uikit::UIView> wrapped(uikit::UIView& view, WrapOffsets offsets) {
    return wrapped(view, [&](ConstraintMaker& make) {
        make.left().equalToSuperview().offset(offsets.left);
        make.right().equalToSuperview().offset(offsets.right);
        make.top().equalToSuperview().offset(offsets.top);
        make.bottom().equalToSuperview().offset(offsets.bottom);
    });
}

std::shared_ptr<uikit::UIView> wrappedAlignedLeft(uikit::UIView& view) {
    return wrapped(view, [](ConstraintMaker& make) { make.left().top().bottom().equalToSuperview(); });
}

std::shared_ptr<uikit::UIView> wrappedCenteredX(uikit::UIView& view) {
    return wrapped(view, [](ConstraintMaker& make) { make.centerX().top().bottom().equalToSuperview(); });
}

std::shared_ptr<uikit::UIView> wrappedAlignedRight(uikit::UIView& view) {
    return wrapped(view, [](ConstraintMaker& make) { make.right().top().bottom().equalToSuperview(); });
}

std::shared_ptr<uikit::UIView> wrappedCenteredY(uikit::UIView& view) {
    return wrapped(view, [](ConstraintMaker& make) { make.centerY().left().right().equalToSuperview(); });
}

std::shared_ptr<uikit::UIView> wrappedAlignedBottom(uikit::UIView& view) {
    return wrapped(view, [](ConstraintMaker& make) {
        make.left().right().bottom().equalToSuperview();
        // A container taller than the view leaves the spare space above it, while a taller view
        // cannot stick out at the top.
        make.top().greaterThanOrEqualToSuperview();
    });
}
