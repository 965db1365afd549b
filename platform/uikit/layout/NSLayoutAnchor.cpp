/*
 * Turns a pair of anchors into a constraint: the item and attribute of both go to
 * NSLayoutConstraint::create with a multiplier of 1, so other multipliers have to be made through
 * create itself. A safe-area guide joins in by handing out its owning view's item with the
 * safe-area flag set.
 */
#include "platform/uikit/layout/NSLayoutAnchor.h"

#include "platform/uikit/views/UIView.h"

namespace uikit {

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualTo(const NSLayoutAnchor& other,
                                                                      CGFloat constant) const {
    return NSLayoutConstraint::create(item_, attribute_, NSLayoutRelation::equal, other.item_, other.attribute_, 1,
                                      constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintLessThanOrEqualTo(const NSLayoutAnchor& other,
                                                                                CGFloat constant) const {
    return NSLayoutConstraint::create(item_, attribute_, NSLayoutRelation::lessThanOrEqual, other.item_,
                                      other.attribute_, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintGreaterThanOrEqualTo(const NSLayoutAnchor& other,
                                                                                   CGFloat constant) const {
    return NSLayoutConstraint::create(item_, attribute_, NSLayoutRelation::greaterThanOrEqual, other.item_,
                                      other.attribute_, 1, constant);
}

std::shared_ptr<NSLayoutConstraint> NSLayoutAnchor::constraintEqualToConstant(CGFloat constant) const {
    return NSLayoutConstraint::create(item_, attribute_, NSLayoutRelation::equal, constant);
}

// Borrows the weak pointer that the view's own anchor holds; the attribute asked for is
// irrelevant, since just the item's view is read from it.
LayoutItem UILayoutGuide::item() const { return {owningView_.anchor(NSLayoutAttribute::notAnAttribute).item().view, true}; }

// Computed from the current bounds and insets at each call, not read from the solved layout.
CGRect UILayoutGuide::layoutFrame() const { return owningView_.bounds().insetBy(owningView_.safeAreaInsets()); }

}  // namespace uikit
