#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/views/Geometry.h"

namespace uikit {

class UIView;
using UILayoutPriority = float;
inline constexpr UILayoutPriority UILayoutPriorityRequired = 1000;
inline constexpr UILayoutPriority UILayoutPriorityDefaultHigh = 750;
inline constexpr UILayoutPriority UILayoutPriorityDefaultLow = 250;
// What a view's size settles at when nothing else decides it.
inline constexpr UILayoutPriority UILayoutPriorityFittingSizeLevel = 50;

// Leading and trailing are left and right: the toolkit lays out left to right only.
enum class NSLayoutAttribute { left, right, top, bottom, leading, trailing, width, height, centerX, centerY, notAnAttribute };
enum class NSLayoutRelation { lessThanOrEqual, equal, greaterThanOrEqual };

// What a constraint relates: a view, or the safe-area guide of a view. Held weakly: a view owns its
// constraints, and a constraint whose view is gone takes no part in layout.
struct LayoutItem {
    std::weak_ptr<UIView> view;
    bool safeArea = false;
};

// first.attribute relation second.attribute × multiplier + constant, at a priority (1000 is required). Without
// a second item it is first.attribute relation constant. An active constraint is kept by its first item's view
// and takes part in the layout of the tree that view is in, once its second item is in that tree too.
class NSLayoutConstraint : public std::enable_shared_from_this<NSLayoutConstraint> {
public:
    static std::shared_ptr<NSLayoutConstraint> create(LayoutItem firstItem, NSLayoutAttribute firstAttribute,
                                                      NSLayoutRelation relation, LayoutItem secondItem,
                                                      NSLayoutAttribute secondAttribute, CGFloat multiplier,
                                                      CGFloat constant);
    // A constraint on a dimension of its own: first.attribute relation constant.
    static std::shared_ptr<NSLayoutConstraint> create(LayoutItem firstItem, NSLayoutAttribute firstAttribute,
                                                      NSLayoutRelation relation, CGFloat constant);

    const LayoutItem& firstItem() const { return firstItem_; }
    NSLayoutAttribute firstAttribute() const { return firstAttribute_; }
    NSLayoutRelation relation() const { return relation_; }
    // Its view is empty when the constraint has no second item.
    const LayoutItem& secondItem() const { return secondItem_; }
    NSLayoutAttribute secondAttribute() const { return secondAttribute_; }
    CGFloat multiplier() const { return multiplier_; }

    CGFloat constant() const { return constant_; }
    void setConstant(CGFloat constant);
    UILayoutPriority priority() const { return priority_; }
    void setPriority(UILayoutPriority priority);

    bool isActive() const { return active_; }
    void setActive(bool active);
    static void activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);
    static void deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints);

    // As the console shows it: <UILabel:0x….left == UIView:0x….left + 25 @750>.
    std::string description() const;

protected:
    NSLayoutConstraint(LayoutItem firstItem, NSLayoutAttribute firstAttribute, NSLayoutRelation relation,
                       LayoutItem secondItem, NSLayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant);

private:
    // The layout of the tree the first item is in has to take this change into account.
    void tellLayout(bool structural) const;

    LayoutItem firstItem_;
    NSLayoutAttribute firstAttribute_;
    NSLayoutRelation relation_;
    LayoutItem secondItem_;
    NSLayoutAttribute secondAttribute_;
    CGFloat multiplier_;
    CGFloat constant_;
    UILayoutPriority priority_ = UILayoutPriorityRequired;
    bool active_ = false;
};

// The name of a view and its address, as layout messages show it: "UILabel:0x55…".
std::string layoutName(const UIView& view);
std::string toString(NSLayoutAttribute attribute);

}  // namespace uikit
