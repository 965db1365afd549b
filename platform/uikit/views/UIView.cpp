/*
 * Keeps a tree of views and what depends on a view's place in it: geometry, layout, repainting,
 * hit testing and inherited tint. Superviews own their subviews and the way up is a weak pointer,
 * so lookups of the root, window, tint and coordinates walk upwards. Setters of what a view shows
 * write the model value and ask CATransaction for a commit; layoutIfNeeded later clears the layout
 * marks, and collectDamage turns display marks and moved places into rectangles to repaint. One
 * LayoutEngine serves a whole tree and sits in its root. Joining and leaving a tree go through
 * insertAt and detachFromSuperview, whose steps are ordered because several read the links that
 * the later ones cut.
 */
#include "platform/uikit/views/UIView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fatal.h"
#include "platform/uikit/views/CATransaction.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/LayoutEngine.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/animation/UIViewAnimator.h"
#include "platform/uikit/views/UIWindow.h"

namespace uikit {

// No std::shared_ptr owns the view yet, so the setters called here only store values:
// recordAnimated returns early and no commit is requested.
UIView::UIView(CGRect frame) { setFrame(frame); }

UIView::~UIView() {
    // A recognizer is shared and may outlive its view, so its pointer back is cleared first.
    for (const auto& recognizer : gestureRecognizers_) recognizer->setView(nullptr);
    UIViewAnimator::shared().viewDestroyed(*this);
}

std::shared_ptr<UIView> UIView::window() const {
    UIView* found = windowPointer();
    return found ? found->sharedAs<UIView>() : nullptr;
}

// The walk starts at this view, so a window finds itself. It follows the weak links, which means
// the answer changes as soon as superview_ does.
UIView* UIView::windowPointer() const {
    for (const UIView* view = this; view; view = view->superview_.lock().get())
        if (view->isWindow()) return const_cast<UIView*>(view);
    return nullptr;
}

// The size counts the view itself when it is already a subview; insertAt clamps the index after
// taking it out, so it still ends on top.
void UIView::addSubview(const std::shared_ptr<UIView>& view) { insertAt(view, subviews_.size()); }

void UIView::insertSubview(const std::shared_ptr<UIView>& view, std::size_t index) { insertAt(view, index); }

void UIView::insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    const auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    // With an unknown sibling there is no place to refer to, and the view goes on top.
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = std::size_t(it - subviews_.begin()) + 1;
    // The index counts the view itself when it is already among the subviews below the sibling.
    const auto own = std::find(subviews_.begin(), subviews_.end(), view);
    // Example: in [A, B, C], placing A above C gives index 3, lowered to 2 because insertAt first
    // takes A out; inserting at 2 in [B, C] gives [B, C, A].
    if (own != subviews_.end() && own < it) --index;
    insertAt(view, index);
}

void UIView::insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling) {
    const auto it = std::find(subviews_.begin(), subviews_.end(), sibling);
    if (it == subviews_.end()) return addSubview(view);
    std::size_t index = std::size_t(it - subviews_.begin());
    const auto own = std::find(subviews_.begin(), subviews_.end(), view);
    // The same correction as above: in [A, B, C], placing A below C gives 2, lowered to 1, and the
    // result is [B, A, C].
    if (own != subviews_.end() && own < it) --index;
    insertAt(view, index);
}

void UIView::bringSubviewToFront(const std::shared_ptr<UIView>& view) {
    const auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // Rotating keeps the order of the others: bringing B forward in [A, B, C, D] gives [A, C, D,
    // B]. Neither layout nor the move notifications are involved.
    std::rotate(it, it + 1, subviews_.end());
    view->displayChanged(true);
}

void UIView::sendSubviewToBack(const std::shared_ptr<UIView>& view) {
    const auto it = std::find(subviews_.begin(), subviews_.end(), view);
    if (it == subviews_.end()) return;
    // The mirror of the above: sending C back in [A, B, C, D] gives [C, A, B, D].
    std::rotate(subviews_.begin(), it, it + 1);
    view->displayChanged(true);
}

// The one way into subviews_. The index refers to the list without the view in it, and one past
// the end means on top. A null view, or the view itself, is ignored.
void UIView::insertAt(const std::shared_ptr<UIView>& view, std::size_t index) {
    if (!view || view.get() == this) return;
    if (weak_from_this().expired())
        platform::fatal("UIView: subviews are added in create(), once the view is owned by a std::shared_ptr");
    // Such a cycle would make the views own each other, and the walks up to the root would not
    // end.
    if (isDescendant(*view)) platform::fatal("UIView: a view cannot become a subview of its own subview");
    const auto self = sharedAs<UIView>();
    if (view->superview_.lock() == self) {
        // A move within this view: no tree notifications, as on the platform.
        auto it = std::find(subviews_.begin(), subviews_.end(), view);
        // Erased before the index is clamped, so the clamp uses the shortened list.
        subviews_.erase(it);
        subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
        view->displayChanged(true);
        return;
    }
    // Both windows are looked up before anything moves, because the old one can no longer be found
    // once the view is detached.
    UIView* oldWindow = view->windowPointer();
    UIView* newWindow = windowPointer();
    view->willMoveToSuperview(this);
    // The "will" notifications run while the view still has its old superview, the "did" ones
    // below once the new link is set. A move within one window sends no window notifications.
    if (oldWindow != newWindow) view->notifyWindowChange(newWindow, false);
    // Does nothing for a view without a superview; otherwise it also drops the constraints that
    // tie the view to its old surroundings.
    view->detachFromSuperview();
    subviews_.insert(subviews_.begin() + std::ptrdiff_t(std::min(index, subviews_.size())), view);
    view->superview_ = self;
    // The view's tree is now part of this one, laid out by this tree's engine.
    view->layoutEngine_.reset();
    setNeedsLayoutRebuild();
    setNeedsLayout();
    view->didMoveToSuperview();
    // A view with a tint of its own shows the same colour under any superview, and so do the
    // descendants that inherit from it.
    if (!view->tintColor_) view->notifyTintChange();
    if (oldWindow != newWindow) view->notifyWindowChange(newWindow, true);
    didAddSubview(*view);
}

void UIView::removeFromSuperview() {
    const auto parent = superview_.lock();
    if (!parent) return;
    // Keep this view alive while its superview lets go of it.
    const auto self = sharedAs<UIView>();
    // Read while the link still exists; it decides whether both window notifications are sent
    // below.
    UIView* oldWindow = windowPointer();
    willMoveToSuperview(nullptr);
    if (oldWindow) notifyWindowChange(nullptr, false);
    parent->setNeedsLayoutRebuild();
    detachFromSuperview();
    parent->setNeedsLayout();
    didMoveToSuperview();
    if (oldWindow) notifyWindowChange(nullptr, true);
}

void UIView::detachFromSuperview() {
    const auto parent = superview_.lock();
    if (!parent) return;
    // The window is reached through superview_, so the painted area has to be handed over before
    // the link is cut.
    if (UIView* window = windowPointer()) forgetDisplayed(*window);
    // Runs while this subtree still hangs in the tree: a constraint is held by the view of its
    // first item, which may be on either side, and the walk from the root has to reach both.
    dropConstraintsLeaving(parent->rootView());
    parent->willRemoveSubview(*this);
    auto& siblings = parent->subviews_;
    // The first responder leaves with the view it is in.
    if (const auto responder = currentFirstResponder()) {
        // A first responder need not be a view, hence the cast. The resignation is forced, so a
        // refusal cannot leave the focus in a subtree that is going away.
        if (auto* view = dynamic_cast<UIView*>(responder.get()); view && (view == this || view->isDescendant(*this)))
            responder->resign(true);
    }
    // Besides serving as the value to look for, this reference keeps the view alive when the list
    // held the last one; superview_ is still written after the erase.
    const auto self = sharedAs<UIView>();
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self), siblings.end());
    superview_.reset();
}

void UIView::dropConstraintsLeaving(UIView& root) {
    // Constraints between this subtree and the rest of the tree go, as the platform removes them.
    const auto crosses = [this](const NSLayoutConstraint& constraint) {
        // A constraint with only one view, such as a fixed width, crosses nothing and stays. With
        // two, it goes when exactly one lies in this subtree: a label pinned to a view outside
        // leaves, one pinned to its own superview inside the subtree stays.
        const auto first = constraint.firstItem().view.lock();
        const auto second = constraint.secondItem().view.lock();
        return first && second && first->isDescendant(*this) != second->isDescendant(*this);
    };
    // Gathered first and deactivated together after the walk, so that no constraints_ list changes
    // while it is being iterated.
    std::vector<std::shared_ptr<NSLayoutConstraint>> leaving;
    std::vector<UIView*> pending{&root};
    while (!pending.empty()) {
        UIView* view = pending.back();
        pending.pop_back();
        for (const auto& constraint : view->constraints_)
            if (crosses(*constraint)) leaving.push_back(constraint);
        for (const auto& subview : view->subviews_) pending.push_back(subview.get());
    }
    NSLayoutConstraint::deactivate(leaving);
}

void UIView::notifyWindowChange(UIView* newWindow, bool moved) {
    if (moved)
        didMoveToWindow();
    else
        willMoveToWindow(newWindow);
    // Goes through a copy, since the notifications are overridable and may add or remove subviews;
    // the copy also keeps each subview alive for its turn. A view is told before its subviews.
    for (const auto& subview : std::vector(subviews_)) subview->notifyWindowChange(newWindow, moved);
}

// A view counts as its own descendant. insertAt, endEditing and the constraint check rely on that
// to include the view itself.
bool UIView::isDescendant(const UIView& ancestor) const {
    for (const UIView* view = this; view; view = view->superview_.lock().get())
        if (view == &ancestor) return true;
    return false;
}

// The smallest upright rectangle around the transformed bounds, with the transform applied about
// the centre. Bounds of 100 × 50 centred at (100, 100) and turned by a quarter give (75, 50, 50,
// 100). The origin of the bounds plays no part.
CGRect UIView::frame() const {
    const CGPoint corners[4] = {{-bounds_.size.width / 2, -bounds_.size.height / 2},
                                {bounds_.size.width / 2, -bounds_.size.height / 2},
                                {-bounds_.size.width / 2, bounds_.size.height / 2},
                                {bounds_.size.width / 2, bounds_.size.height / 2}};
    CGFloat minX = INFINITY, minY = INFINITY, maxX = -INFINITY, maxY = -INFINITY;
    for (const auto& corner : corners) {
        const CGPoint p = transform_.apply(corner);
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    return {center_.x + minX, center_.y + minY, maxX - minX, maxY - minY};
}

void UIView::setFrame(CGRect frame) {
    setCenter({frame.midX(), frame.midY()});
    // Keeps the bounds' origin, so a scrolled view stays scrolled when it is resized. A frame of
    // (10, 20, 100, 50) becomes centre (60, 45) and size 100 × 50.
    setBounds({bounds_.origin, frame.size});
}

void UIView::setBounds(CGRect bounds) {
    // Recorded before the value is written, while the view still holds the value it is leaving;
    // the other animatable setters keep this order too.
    recordAnimated(AnimatableProperty::bounds);
    // Only a new size marks layout. Moving the origin, as scrolling does, shifts what shows
    // without placing the subviews anew.
    if (bounds.size != bounds_.size) setNeedsLayout();
    bounds_ = bounds;
}

void UIView::setCenter(CGPoint center) {
    recordAnimated(AnimatableProperty::center);
    center_ = center;
}

void UIView::setTransform(CGAffineTransform transform) {
    // Comes before the comparison: during an animation the model value may already equal the new
    // one while what shows is still on its way.
    recordAnimated(AnimatableProperty::transform);
    if (transform == transform_) return;
    transform_ = transform;
    displayChanged(true);
}

void UIView::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    displayChanged(true);
    // Told after the flag has changed, so the superview reads the new state when it arranges its
    // subviews again.
    if (const auto parent = superview_.lock()) parent->subviewHiddenDidChange(*this);
}

void UIView::setAlpha(CGFloat alpha) {
    recordAnimated(AnimatableProperty::alpha);
    if (alpha == alpha_) return;
    alpha_ = alpha;
    displayChanged(true);
}

void UIView::setBackgroundColor(std::optional<UIColor> color) {
    recordAnimated(AnimatableProperty::backgroundColor);
    if (color == backgroundColor_) return;
    backgroundColor_ = color;
    // The subviews paint themselves, so only this view's own drawing is marked, unlike alpha or
    // transform, which alter the whole subtree.
    displayChanged(false);
}

void UIView::setContentMode(UIViewContentMode mode) {
    if (mode == contentMode_) return;
    contentMode_ = mode;
    displayChanged(false);
}

void UIView::recordAnimated(AnimatableProperty property) {
    // A view under construction is not on screen yet: nothing of it is animated.
    const auto self = weak_from_this().lock();
    if (!self) return;
    UIViewAnimator::shared().record(std::static_pointer_cast<UIView>(self), property);
    // Where it shows is compared at the commit.
    CATransaction::setNeedsCommit();
}

void UIView::setNeedsDisplay() { displayChanged(false); }

void UIView::setNeedsDisplay(CGRect rect) {
    // Requests gather in one rectangle, cut to the bounds, until collectDamage takes it.
    dirtyRect_ = dirtyRect_.unionWith(rect.intersection(bounds_));
    if (!weak_from_this().expired()) CATransaction::setNeedsCommit();
}

void UIView::displayChanged(bool subtree) {
    needsDisplay_ = true;
    // Once set, the subtree mark stays until collectDamage clears it; a later change of the view's
    // own drawing alone must not take it back.
    needsSubtreeDisplay_ = needsSubtreeDisplay_ || subtree;
    // A view under construction is painted whole when it first shows.
    if (!weak_from_this().expired()) CATransaction::setNeedsCommit();
}

UIViewPresentation UIView::presentation() const { return UIViewAnimator::shared().presentation(*this); }

CGRect UIView::drawnRect(const UIViewPresentation& shown, const CGAffineTransform& toWindow) const {
    // A view that masks to its bounds shows nothing of its content beyond them; otherwise
    // drawingArea may reach further.
    CGRect drawn = layer_.masksToBounds() ? shown.bounds : drawingArea(shown.bounds);
    if (layer_.shadowOpacity() > 0 && layer_.shadowColor()) {
        // The blur's radius is its standard deviation: three of them hold all that shows, one point more for rounding.
        const CGFloat spread = 3 * layer_.shadowRadius() + 1;
        // Example: bounds (0, 0, 100, 40), radius 4 and offset (0, 2) give a spread of 13 and a
        // shadow area of (-13, -11, 126, 66).
        CGRect shadow = shown.bounds;
        shadow.origin.x += layer_.shadowOffset().width;
        shadow.origin.y += layer_.shadowOffset().height;
        drawn = drawn.unionWith(shadow.insetBy(-spread, -spread));
    }
    return drawn.applying(toWindow);
}

// Compares where each view shows now with where the last call left it, and adds the differences to
// the damage. It works on presentation values, so a view in the middle of an animation is compared
// where it is seen, and it visits hidden subtrees too, to clear what they showed before.
void UIView::collectDamage(const UIViewPresentation& shown, const CGAffineTransform& toWindow, const CGRect& clip,
                           bool forced, std::vector<CGRect>& damage) {
    const auto& animator = UIViewAnimator::shared();
    // The frame after an animation ends shows its final values once more.
    const bool moving = animator.isAnimating(*this) || displayedMoving_;
    // Updated only after the line above has read the previous value; the other way round, the
    // extra frame at the end would be lost.
    displayedMoving_ = animator.isAnimating(*this);
    const bool visible = !clip.isEmpty() && !hidden_ && shown.alpha > 0;
    // A view that is not visible gets an empty place. This differs from the remembered one if it
    // was showing, so the area it leaves is repainted.
    const CGRect placed = visible ? drawnRect(shown, toWindow) : CGRect{};
    const CGRect now = placed.intersection(clip);
    // Drawing that overflows its clip (a zoomed picture) can move under it and still cover the same part of the window.
    if (forced || moving || needsDisplay_ || now != displayed_ || placed != displayedPlace_) {
        // Both places are needed: a view going from x 0–50 to x 100–150 uncovers the first and
        // covers the second.
        if (!displayed_.isEmpty()) damage.push_back(displayed_);
        if (!now.isEmpty()) damage.push_back(now);
    } else if (!dirtyRect_.isEmpty() && visible) {
        // A partial repaint is enough only when the view stayed in place and nothing else changed.
        damage.push_back(dirtyRect_.applying(toWindow).intersection(clip));
    }
    displayed_ = now;
    displayedPlace_ = placed;
    // A change of this view's own drawing alone does not force the subviews; they compare their
    // own places.
    const bool subtreeForced = forced || moving || needsSubtreeDisplay_;
    needsDisplay_ = needsSubtreeDisplay_ = false;
    // Dropped even if the view is not visible: when it shows again, its place differs from the
    // empty one and it is painted whole.
    dirtyRect_ = {};

    // An empty clip passes the invisibility down, so each descendant also gives up the area it
    // showed.
    const CGRect subviewClip = !visible ? CGRect{} : layer_.masksToBounds() ? clip.intersection(shown.bounds.applying(toWindow)) : clip;
    const std::size_t before = damage.size();
    for (const auto& subview : subviews_) {
        const UIViewPresentation child = animator.presentation(*subview);
        // The same steps as toSuperview, with the values shown now: the centre of the bounds moves
        // to zero, the transform applies, the result moves to the centre point, then this view's
        // own mapping follows. For bounds (0, 0, 40, 20), centre (50, 50) and no transform, the
        // corner (0, 0) goes to (-20, -10) and then to (30, 40) in this view. Another order would
        // turn or scale about the wrong point.
        const CGAffineTransform childToWindow =
            CGAffineTransform::translation(-child.bounds.origin.x - child.bounds.width() / 2,
                                           -child.bounds.origin.y - child.bounds.height() / 2)
                .concatenating(child.transform)
                .concatenating(CGAffineTransform::translation(child.center.x, child.center.y))
                .concatenating(toWindow);
        subview->collectDamage(child, childToWindow, subviewClip, subtreeForced, damage);
    }
    // A shadow is cast by what the subviews draw too: a change of theirs moves it.
    if (damage.size() > before && layer_.shadowOpacity() > 0 && layer_.shadowColor() && !now.isEmpty()) damage.push_back(now);
}

void UIView::forgetDisplayed(UIView& window) {
    // The cast relies on the caller passing what windowPointer found, which is a view that answers
    // true to isWindow.
    if (!displayed_.isEmpty()) static_cast<UIWindow&>(window).addDamage(displayed_);
    displayed_ = {};
    // Makes the view paint again when it returns, even at the same place.
    needsDisplay_ = true;
    for (const auto& subview : subviews_) subview->forgetDisplayed(window);
}

// The exact reverse of toSuperview: the offset from the centre goes back through the inverted
// transform, then is measured from the middle of the bounds.
CGPoint UIView::fromSuperview(CGPoint p) const {
    const CGPoint offset = transform_.inverted().apply({p.x - center_.x, p.y - center_.y});
    return {offset.x + bounds_.origin.x + bounds_.size.width / 2, offset.y + bounds_.origin.y + bounds_.size.height / 2};
}

// The origin of the bounds is the scroll position. With bounds (0, 100, 200, 100) and centre (100,
// 50), the point (0, 100) has the offset (-100, -50) and lands at (0, 0), the top left corner.
CGPoint UIView::toSuperview(CGPoint p) const {
    const CGPoint offset = transform_.apply({p.x - bounds_.origin.x - bounds_.size.width / 2,
                                             p.y - bounds_.origin.y - bounds_.size.height / 2});
    return {offset.x + center_.x, offset.y + center_.y};
}

CGPoint UIView::convert(CGPoint point, const UIView* to) const {
    // Up to the root, then down to `to`.
    for (const UIView* view = this; view; view = view->superview_.lock().get()) {
        // Stops early when the target is this view or one of its ancestors, which spares the way
        // down.
        if (view == to) return point;
        // The point is now in the root's coordinates. The root's own centre and transform are not
        // applied, and a null target means exactly these coordinates.
        if (!view->superview_.lock()) break;
        point = view->toSuperview(point);
    }
    return to ? to->convertFrom(point, nullptr) : point;
}

CGPoint UIView::convertFrom(CGPoint point, const UIView* from) const {
    if (from) return from->convert(point, this);
    std::vector<const UIView*> chain;
    for (const UIView* view = this; view && view->superview_.lock(); view = view->superview_.lock().get())
        chain.push_back(view);
    // The chain was gathered from this view upwards and leaves out the root, so it is walked
    // backwards, from just below the root down to this view.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) point = (*it)->fromSuperview(point);
    return point;
}

// All four corners are converted because a rotation on the way can make any of them the outermost;
// the result is the upright rectangle around them.
CGRect UIView::convert(CGRect rect, const UIView* to) const {
    const CGPoint a = convert(rect.origin, to);
    const CGPoint b = convert(CGPoint{rect.maxX(), rect.maxY()}, to);
    const CGPoint c = convert(CGPoint{rect.minX(), rect.maxY()}, to);
    const CGPoint d = convert(CGPoint{rect.maxX(), rect.minY()}, to);
    const CGFloat minX = std::min({a.x, b.x, c.x, d.x}), maxX = std::max({a.x, b.x, c.x, d.x});
    const CGFloat minY = std::min({a.y, b.y, c.y, d.y}), maxY = std::max({a.y, b.y, c.y, d.y});
    return {minX, minY, maxX - minX, maxY - minY};
}

void UIView::setTintColor(std::optional<UIColor> color) {
    if (color == tintColor_) return;
    tintColor_ = color;
    displayChanged(true);
    notifyTintChange();
}

void UIView::notifyTintChange() {
    tintColorDidChange();
    // A subview with its own tint is passed over with its whole subtree, whose inherited tint
    // comes from that subview.
    for (const auto& subview : subviews_)
        if (!subview->tintColor_) subview->notifyTintChange();
}

UIColor UIView::tintColor() const {
    for (const UIView* view = this; view; view = view->superview_.lock().get())
        if (view->tintColor_) return *view->tintColor_;
    return UIColor::systemBlue();
}

std::shared_ptr<UIView> UIView::hitTest(CGPoint point) {
    // Checked before the subviews, so a part of a subview that sticks out of this view gets no
    // touches unless pointInside is overridden to include it.
    if (hidden_ || alpha_ < 0.01 || !userInteractionEnabled_ || !pointInside(point)) return nullptr;
    // Backwards, since later subviews lie on top; the first hit wins.
    for (auto it = subviews_.rbegin(); it != subviews_.rend(); ++it) {
        const auto subview = *it;
        if (auto hit = subview->hitTest(subview->fromSuperview(point))) return hit;
    }
    return sharedAs<UIView>();
}

bool UIView::pointInside(CGPoint point) const { return bounds_.contains(point); }

bool UIView::endEditing(bool force) {
    const auto responder = currentFirstResponder();
    auto* view = dynamic_cast<UIView*>(responder.get());
    // True here means that nothing in this view is being edited, so there is nothing that could
    // refuse.
    if (!view || !view->isDescendant(*this)) return true;
    return responder->resign(force);
}

void UIView::addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    if (!recognizer) return;
    // A recognizer belongs to one view at a time: adding it here takes it from the view that had
    // it. Adding it twice to the same view changes nothing.
    if (const auto previous = recognizer->view(); previous && previous.get() != this) previous->removeGestureRecognizer(recognizer);
    if (std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer) != gestureRecognizers_.end()) return;
    gestureRecognizers_.push_back(recognizer);
    recognizer->setView(this);
}

void UIView::removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer) {
    const auto it = std::find(gestureRecognizers_.begin(), gestureRecognizers_.end(), recognizer);
    if (it == gestureRecognizers_.end()) return;
    // Cleared before the erase, because the argument may be a reference to the very element of the
    // list that is erased.
    recognizer->setView(nullptr);
    gestureRecognizers_.erase(it);
}

void UIView::invalidateIntrinsicContentSize() {
    setNeedsLayout();
    // There is no engine until the tree is first laid out, and then there is nothing to update.
    // The superview is told afterwards, so that it can react to the new size.
    if (auto* engine = treeEngine()) engine->intrinsicSizeChanged(*this);
    if (const auto parent = superview_.lock()) parent->subviewIntrinsicSizeDidChange(*this);
}

// The axis is the index: horizontal is 0, vertical is 1.
UILayoutPriority UIView::contentHuggingPriority(UILayoutAxis axis) const { return hugging_[int(axis)]; }

void UIView::setContentHuggingPriority(UILayoutPriority priority, UILayoutAxis axis) {
    hugging_[int(axis)] = priority;
    if (auto* engine = treeEngine()) engine->intrinsicSizeChanged(*this);
}

UILayoutPriority UIView::contentCompressionResistancePriority(UILayoutAxis axis) const {
    return compressionResistance_[int(axis)];
}

void UIView::setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutAxis axis) {
    compressionResistance_[int(axis)] = priority;
    if (auto* engine = treeEngine()) engine->intrinsicSizeChanged(*this);
}

void UIView::setTranslatesAutoresizingMaskIntoConstraints(bool translates) {
    if (translates == translatesAutoresizingMask_) return;
    translatesAutoresizingMask_ = translates;
    setNeedsLayoutRebuild();
}

UIEdgeInsets UIView::safeAreaInsets() const {
    const auto parent = superview_.lock();
    UIEdgeInsets insets = ownSafeAreaInsets_;
    if (parent) {
        const UIEdgeInsets outer = parent->safeAreaInsets();
        const CGRect inParent = convert(bounds_, parent.get());
        CGRect parentBounds = parent->bounds();
        // A root whose content is moved (above the keyboard) moves the safe area along with it.
        if (!parent->superview()) parentBounds.origin = {};
        // Each edge keeps only the part that reaches into this view. If the superview's top inset
        // is 47, a view starting 20 points down gets 27, and one starting 100 points down gets 0.
        // A bottom inset of 34 leaves 22 for a view that ends 12 points above the superview's
        // lower edge.
        insets = {std::max(0.0, outer.top - (inParent.minY() - parentBounds.minY())),
                  std::max(0.0, outer.left - (inParent.minX() - parentBounds.minX())),
                  std::max(0.0, outer.bottom - (parentBounds.maxY() - inParent.maxY())),
                  std::max(0.0, outer.right - (parentBounds.maxX() - inParent.maxX()))};
    }
    // The larger of the two counts, not their sum, because a bar and the outer inset may cover the
    // same strip.
    return {std::max(insets.top, coveredByBars_.top), std::max(insets.left, coveredByBars_.left),
            std::max(insets.bottom, coveredByBars_.bottom), std::max(insets.right, coveredByBars_.right)};
}

void UIView::setInsetsCoveredByBars(UIEdgeInsets insets) {
    if (insets == coveredByBars_) return;
    coveredByBars_ = insets;
    setNeedsLayout();
}

void UIView::setNeedsLayout() {
    needsLayout_ = true;
    // Without an owner only the mark is kept; the commit is requested once the view is added to a
    // superview that has one.
    if (!weak_from_this().expired()) CATransaction::setNeedsCommit();
}

void UIView::setSafeAreaInsets(UIEdgeInsets insets) {
    // Takes effect only while the view has no superview; otherwise safeAreaInsets derives them
    // from the superview.
    ownSafeAreaInsets_ = insets;
    setNeedsLayout();
}

NSLayoutAnchor UIView::anchor(NSLayoutAttribute attribute) {
    // A view not yet owned by a std::shared_ptr gives an anchor that constrains nothing.
    return {LayoutItem{std::static_pointer_cast<UIView>(weak_from_this().lock())}, attribute};
}

void UIView::makeConstraints(const std::function<void(ConstraintMaker&)>& closure) {
    ConstraintMaker::makeConstraints(*this, closure);
}

void UIView::remakeConstraints(const std::function<void(ConstraintMaker&)>& closure) {
    ConstraintMaker::removeConstraints(*this);
    ConstraintMaker::makeConstraints(*this, closure);
}

void UIView::updateConstraints(const std::function<void(ConstraintMaker&)>& closure) {
    ConstraintMaker::updateConstraints(*this, closure);
}

void UIView::removeConstraints() { ConstraintMaker::removeConstraints(*this); }

UIView& UIView::rootView() {
    UIView* view = this;
    while (const auto parent = view->superview_.lock()) view = parent.get();
    return *view;
}

CGSize UIView::systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) {
    return LayoutEngine::fittingSize(*this, target, horizontal, vertical);
}

// Only the root's engine is used. A view that joins another tree gives up its own in insertAt, and
// null means that this tree has not been laid out yet.
LayoutEngine* UIView::treeEngine() { return rootView().layoutEngine_.get(); }

void UIView::setNeedsLayoutRebuild() {
    if (auto* engine = treeEngine()) engine->setNeedsRebuild();
    if (!weak_from_this().expired()) CATransaction::setNeedsCommit();
}

void UIView::layoutIfNeeded() {
    UIView& root = rootView();
    if (!root.layoutEngine_) root.layoutEngine_ = std::make_unique<LayoutEngine>();
    // Keep the root alive while layoutSubviews changes the tree.
    const auto keepRoot = root.weak_from_this().lock();
    // layoutSubviews may place views that constrained views depend on: solve again until nothing moves.
    constexpr int maximumPasses = 8;
    // The limit ends the loop even if some layoutSubviews marks a view again on every pass; marks
    // left over wait for the next layout. Each pass solves the whole tree, but layoutSubviews runs
    // only in this view's subtree.
    for (int pass = 0; pass < maximumPasses; ++pass) {
        // Asked again on each pass, since layoutSubviews may have put the root under another view,
        // which drops its engine.
        if (root.layoutEngine_) root.layoutEngine_->layout(root);
        if (!layoutMarkedSubviews()) break;
    }
    // Only what still cannot hold once the passes have settled is a conflict.
    if (root.layoutEngine_) root.layoutEngine_->reportConflicts();
}

bool UIView::layoutMarkedSubviews() {
    bool ran = false;
    if (needsLayout_) {
        // Cleared before the call, so a mark set inside layoutSubviews survives and is handled on
        // the next pass.
        needsLayout_ = false;
        layoutSubviews();
        ran = true;
    }
    // The call stands left of the "or", so each subview is visited even after one has run. The
    // copy of the list allows layoutSubviews to add or remove views.
    for (const auto& subview : std::vector(subviews_)) ran = subview->layoutMarkedSubviews() || ran;
    return ran;
}

void UIView::animate(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
                     const std::function<void()>& animations, std::function<void(bool)> completion) {
    UIViewAnimator::shared().run(duration, delay, options, animations, std::move(completion));
}

void UIView::animate(TimeInterval duration, const std::function<void()>& animations,
                     std::function<void(bool)> completion) {
    animate(duration, 0, UIViewAnimationOptions::none, animations, std::move(completion));
}

void UIView::performWithoutAnimation(const std::function<void()>& actions) {
    UIViewAnimator::shared().runWithoutAnimation(actions);
}

std::vector<UIViewAnimation> UIView::runningAnimations() { return UIViewAnimator::shared().running(); }

bool UIView::accessibilityPerformEscape() {
    if (!escapeAction_) return false;
    // The action may let go of this view, and of itself with it.
    const auto action = escapeAction_;
    action();
    return true;
}

// The chain goes up through the superviews and ends with null at a view that has none.
UIResponder* UIView::nextResponder() const { return superview_.lock().get(); }

}  // namespace uikit
