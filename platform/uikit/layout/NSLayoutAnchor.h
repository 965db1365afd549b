#pragma once

#include <memory>

#include "platform/uikit/layout/NSLayoutConstraint.h"

namespace uikit {

// One attribute of a view or of its safe-area guide; makes constraints against another anchor.
class NSLayoutAnchor {
public:
    NSLayoutAnchor(LayoutItem item, NSLayoutAttribute attribute) : item_(std::move(item)), attribute_(attribute) {}

    const LayoutItem& item() const { return item_; }
    NSLayoutAttribute attribute() const { return attribute_; }

    // Inactive constraints: this = other + constant (≤, ≥), and, for a width or height, this = constant.
    std::shared_ptr<NSLayoutConstraint> constraintEqualTo(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintLessThanOrEqualTo(const NSLayoutAnchor& other, CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintGreaterThanOrEqualTo(const NSLayoutAnchor& other,
                                                                       CGFloat constant = 0) const;
    std::shared_ptr<NSLayoutConstraint> constraintEqualToConstant(CGFloat constant) const;

private:
    LayoutItem item_;
    NSLayoutAttribute attribute_;
};

// The named anchors of anything with an anchor(attribute) function.
template <typename Item>
class LayoutAnchors {
public:
    NSLayoutAnchor leftAnchor() { return self().anchor(NSLayoutAttribute::left); }
    NSLayoutAnchor rightAnchor() { return self().anchor(NSLayoutAttribute::right); }
    NSLayoutAnchor topAnchor() { return self().anchor(NSLayoutAttribute::top); }
    NSLayoutAnchor bottomAnchor() { return self().anchor(NSLayoutAttribute::bottom); }
    NSLayoutAnchor leadingAnchor() { return self().anchor(NSLayoutAttribute::leading); }
    NSLayoutAnchor trailingAnchor() { return self().anchor(NSLayoutAttribute::trailing); }
    NSLayoutAnchor widthAnchor() { return self().anchor(NSLayoutAttribute::width); }
    NSLayoutAnchor heightAnchor() { return self().anchor(NSLayoutAttribute::height); }
    NSLayoutAnchor centerXAnchor() { return self().anchor(NSLayoutAttribute::centerX); }
    NSLayoutAnchor centerYAnchor() { return self().anchor(NSLayoutAttribute::centerY); }

private:
    Item& self() { return static_cast<Item&>(*this); }
};

// The safe area of a view as something constraints can refer to: the view's bounds inset by its
// safeAreaInsets(). It lives and dies with its view.
class UILayoutGuide : public LayoutAnchors<UILayoutGuide> {
public:
    explicit UILayoutGuide(UIView& owningView) : owningView_(owningView) {}
    UILayoutGuide(const UILayoutGuide&) = delete;
    UILayoutGuide& operator=(const UILayoutGuide&) = delete;

    UIView& owningView() const { return owningView_; }
    LayoutItem item() const;
    NSLayoutAnchor anchor(NSLayoutAttribute attribute) const { return {item(), attribute}; }
    // In the owning view's coordinates.
    CGRect layoutFrame() const;

private:
    UIView& owningView_;
};

}  // namespace uikit
