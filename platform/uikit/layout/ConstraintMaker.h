#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/layout/NSLayoutAnchor.h"

// The builder views are laid out with. Each statement names attributes of the view, one relation to a target,
// then modifiers; the statements become active constraints when the closure returns:
//
//   title->makeConstraints([&](ConstraintMaker& make) {
//       make.left().right().equalToSuperview().inset(20);
//       make.top().equalTo(header->bottomAnchor()).offset(8);
//       make.height().greaterThanOrEqualTo(44).priority(999);
//       titleTop = make.centerY().equalTo(container).constraint();
//   });
//   titleTop.updateOffset(-30);
//
// Targets: a view or guide (its same attribute), an anchor, or a number: the constant of a width or height,
// else the offset from the superview's same attribute (a size gives width and height). `offset` adds to the
// constant as given; `inset` moves edges inward: + on left, leading and top, − on right, trailing and bottom,
// −(left + right) on a width, −(top + bottom) on a height, half the difference on a centre.
namespace uikit {

class UIView;

// A statement kept after the closure: its constraints, which can move, go and come back.
class Constraint {
public:
    Constraint();

    void activate();
    void deactivate();
    bool isActive() const;
    // The constant of each constraint becomes its target's number plus the offset, or plus the inset.
    void updateOffset(CGFloat amount);
    void updateInset(CGFloat amount);
    void updateInset(UIEdgeInsets insets);
    void updatePriority(UILayoutPriority priority);
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& layoutConstraints() const { return data_->constraints; }

private:
    friend class ConstraintMaker;
    struct Data {
        std::weak_ptr<UIView> view;
        std::vector<std::shared_ptr<NSLayoutConstraint>> constraints;
        // The part of each constant that comes from the target, before offsets and insets.
        std::vector<CGFloat> baseConstants;
    };
    std::shared_ptr<Data> data_;
};

class ConstraintTarget {
public:
    template <std::derived_from<UIView> View>
    ConstraintTarget(const std::shared_ptr<View>& view) : item_(LayoutItem{view}) {}
    ConstraintTarget(const UILayoutGuide& guide) : item_(guide.item()) {}
    ConstraintTarget(const NSLayoutAnchor& anchor) : item_(anchor.item()), attribute_(anchor.attribute()) {}
    ConstraintTarget(CGFloat constant) : size_{constant, constant} {}
    ConstraintTarget(CGSize size) : size_(size) {}

private:
    friend class ConstraintMaker;
    std::optional<LayoutItem> item_;
    // notAnAttribute: the same attribute as the constrained one.
    NSLayoutAttribute attribute_ = NSLayoutAttribute::notAnAttribute;
    CGSize size_;
    bool superview_ = false;
};

class ConstraintMakerExtendable;

// The modifiers of a statement after its relation.
class ConstraintMakerEditable {
public:
    ConstraintMakerEditable& offset(CGFloat amount);
    ConstraintMakerEditable& inset(CGFloat amount);
    ConstraintMakerEditable& inset(UIEdgeInsets insets);
    ConstraintMakerEditable& multipliedBy(CGFloat factor);
    ConstraintMakerEditable& priority(UILayoutPriority priority);
    // The handle of this statement's constraints, for changing them later.
    Constraint constraint() const;

private:
    friend class ConstraintMakerExtendable;
    explicit ConstraintMakerEditable(ConstraintMakerExtendable& statement) : statement_(statement) {}
    ConstraintMakerExtendable& statement_;
};

// A statement: more attributes, then its relation.
class ConstraintMakerExtendable {
public:
    ConstraintMakerExtendable(const ConstraintMakerExtendable&) = delete;
    ConstraintMakerExtendable& operator=(const ConstraintMakerExtendable&) = delete;

    ConstraintMakerExtendable& left() { return add({NSLayoutAttribute::left}); }
    ConstraintMakerExtendable& right() { return add({NSLayoutAttribute::right}); }
    ConstraintMakerExtendable& top() { return add({NSLayoutAttribute::top}); }
    ConstraintMakerExtendable& bottom() { return add({NSLayoutAttribute::bottom}); }
    ConstraintMakerExtendable& leading() { return add({NSLayoutAttribute::leading}); }
    ConstraintMakerExtendable& trailing() { return add({NSLayoutAttribute::trailing}); }
    ConstraintMakerExtendable& width() { return add({NSLayoutAttribute::width}); }
    ConstraintMakerExtendable& height() { return add({NSLayoutAttribute::height}); }
    ConstraintMakerExtendable& centerX() { return add({NSLayoutAttribute::centerX}); }
    ConstraintMakerExtendable& centerY() { return add({NSLayoutAttribute::centerY}); }
    ConstraintMakerExtendable& edges();
    ConstraintMakerExtendable& size() { return add({NSLayoutAttribute::width, NSLayoutAttribute::height}); }
    ConstraintMakerExtendable& center() { return add({NSLayoutAttribute::centerX, NSLayoutAttribute::centerY}); }

    ConstraintMakerEditable& equalTo(const ConstraintTarget& target);
    ConstraintMakerEditable& lessThanOrEqualTo(const ConstraintTarget& target);
    ConstraintMakerEditable& greaterThanOrEqualTo(const ConstraintTarget& target);
    ConstraintMakerEditable& equalToSuperview();
    ConstraintMakerEditable& lessThanOrEqualToSuperview();
    ConstraintMakerEditable& greaterThanOrEqualToSuperview();

private:
    friend class ConstraintMaker;
    friend class ConstraintMakerEditable;
    ConstraintMakerExtendable(UIView& view, std::initializer_list<NSLayoutAttribute> attributes);
    ConstraintMakerExtendable& add(std::initializer_list<NSLayoutAttribute> attributes);
    ConstraintMakerEditable& relate(NSLayoutRelation relation, const ConstraintTarget& target);
    ConstraintMakerEditable& relateToSuperview(NSLayoutRelation relation);

    UIView& view_;
    std::vector<NSLayoutAttribute> attributes_;
    std::optional<NSLayoutRelation> relation_;
    std::optional<ConstraintTarget> target_;
    CGFloat offset_ = 0;
    UIEdgeInsets insets_;
    CGFloat multiplier_ = 1;
    UILayoutPriority priority_ = UILayoutPriorityRequired;
    Constraint handle_;
    ConstraintMakerEditable editable_{*this};
};

class ConstraintMaker {
public:
    ConstraintMakerExtendable& left() { return statement({NSLayoutAttribute::left}); }
    ConstraintMakerExtendable& right() { return statement({NSLayoutAttribute::right}); }
    ConstraintMakerExtendable& top() { return statement({NSLayoutAttribute::top}); }
    ConstraintMakerExtendable& bottom() { return statement({NSLayoutAttribute::bottom}); }
    ConstraintMakerExtendable& leading() { return statement({NSLayoutAttribute::leading}); }
    ConstraintMakerExtendable& trailing() { return statement({NSLayoutAttribute::trailing}); }
    ConstraintMakerExtendable& width() { return statement({NSLayoutAttribute::width}); }
    ConstraintMakerExtendable& height() { return statement({NSLayoutAttribute::height}); }
    ConstraintMakerExtendable& centerX() { return statement({NSLayoutAttribute::centerX}); }
    ConstraintMakerExtendable& centerY() { return statement({NSLayoutAttribute::centerY}); }
    ConstraintMakerExtendable& edges();
    ConstraintMakerExtendable& size() { return statement({NSLayoutAttribute::width, NSLayoutAttribute::height}); }
    ConstraintMakerExtendable& center() { return statement({NSLayoutAttribute::centerX, NSLayoutAttribute::centerY}); }

    // The work of UIView::makeConstraints, updateConstraints and removeConstraints.
    static void makeConstraints(UIView& view, const std::function<void(ConstraintMaker&)>& closure);
    static void updateConstraints(UIView& view, const std::function<void(ConstraintMaker&)>& closure);
    static void removeConstraints(UIView& view);

private:
    explicit ConstraintMaker(UIView& view) : view_(view) {}
    ConstraintMakerExtendable& statement(std::initializer_list<NSLayoutAttribute> attributes);
    // The constraints of every complete statement, inactive; each statement's handle holds its own.
    std::vector<std::shared_ptr<NSLayoutConstraint>> build();

    UIView& view_;
    std::vector<std::unique_ptr<ConstraintMakerExtendable>> statements_;
};

}  // namespace uikit
