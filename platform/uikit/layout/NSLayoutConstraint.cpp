/*
 * Keeps a constraint's state in step with the view tree and describes it for layout messages.
 * Activation files the constraint in the list of its first item's view. Activation and changes to
 * the constant or priority then go through tellLayout, which marks that view for layout and tells
 * the engine of its tree, if there is one, either to rebuild or to take the change in place. The
 * remaining functions build the text of a constraint and its items.
 */
#include "platform/uikit/layout/NSLayoutConstraint.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <typeinfo>

#include "platform/uikit/layout/LayoutEngine.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

NSLayoutConstraint::NSLayoutConstraint(LayoutItem firstItem, NSLayoutAttribute firstAttribute,
                                       NSLayoutRelation relation, LayoutItem secondItem,
                                       NSLayoutAttribute secondAttribute, CGFloat multiplier, CGFloat constant)
    : firstItem_(std::move(firstItem)),
      firstAttribute_(firstAttribute),
      relation_(relation),
      secondItem_(std::move(secondItem)),
      secondAttribute_(secondAttribute),
      multiplier_(multiplier),
      constant_(constant) {}

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::create(LayoutItem firstItem, NSLayoutAttribute firstAttribute,
                                                               NSLayoutRelation relation, LayoutItem secondItem,
                                                               NSLayoutAttribute secondAttribute, CGFloat multiplier,
                                                               CGFloat constant) {
    // The constructor is protected, so std::make_shared could not reach it. The object must be
    // owned by a shared_ptr, because setActive calls shared_from_this.
    return std::shared_ptr<NSLayoutConstraint>(new NSLayoutConstraint(
        std::move(firstItem), firstAttribute, relation, std::move(secondItem), secondAttribute, multiplier, constant));
}

std::shared_ptr<NSLayoutConstraint> NSLayoutConstraint::create(LayoutItem firstItem, NSLayoutAttribute firstAttribute,
                                                               NSLayoutRelation relation, CGFloat constant) {
    // The empty item together with notAnAttribute marks the absence of a second side; description
    // tests for that pair.
    return create(std::move(firstItem), firstAttribute, relation, {}, NSLayoutAttribute::notAnAttribute, 1, constant);
}

void NSLayoutConstraint::setConstant(CGFloat constant) {
    if (constant == constant_) return;
    constant_ = constant;
    tellLayout(false);
}

void NSLayoutConstraint::setPriority(UILayoutPriority priority) {
    if (priority == priority_) return;
    priority_ = priority;
    tellLayout(false);
}

void NSLayoutConstraint::setActive(bool active) {
    if (active == active_) return;
    // The view's list is where an active constraint is kept, so when the view is gone the call
    // returns with the flag unchanged.
    const auto view = firstItem_.view.lock();
    if (!view) return;
    active_ = active;
    auto& list = view->constraints_;
    if (active)
        list.push_back(shared_from_this());
    else
        list.erase(std::remove(list.begin(), list.end(), shared_from_this()), list.end());
    // Comes after the flag and the list are updated, so the layout is told once the new state is
    // in place.
    tellLayout(true);
}

void NSLayoutConstraint::activate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) constraint->setActive(true);
}

void NSLayoutConstraint::deactivate(const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints) {
    for (const auto& constraint : constraints) constraint->setActive(false);
}

void NSLayoutConstraint::tellLayout(bool structural) const {
    // An inactive constraint has no part in the layout, so a new constant can wait until
    // activation. A structural change must pass even so: on deactivation active_ is already false
    // here.
    if (!active_ && !structural) return;
    const auto view = firstItem_.view.lock();
    if (!view) return;
    view->setNeedsLayout();
    // The view has been marked for layout by now, so a tree without an engine still gets its
    // layout pass.
    auto* engine = view->treeEngine();
    if (!engine) return;
    if (structural)
        engine->setNeedsRebuild();
    else
        engine->constraintChanged(*this);
}

namespace {

std::string itemName(const LayoutItem& item) {
    const auto view = item.view.lock();
    if (!view) return "(gone)";
    return layoutName(*view) + (item.safeArea ? ".safeAreaLayoutGuide" : "");
}

std::string number(CGFloat value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string NSLayoutConstraint::description() const {
    // Indexed by the value of NSLayoutRelation, so the order must follow that enum.
    static constexpr const char* relations[] = {"<=", "==", ">="};
    std::string text = "<" + itemName(firstItem_) + "." + toString(firstAttribute_) + " " + relations[int(relation_)];
    // The attribute is tested as well as the view, so a constraint whose second view has been
    // destroyed still prints that side, as "(gone)".
    if (secondItem_.view.lock() || secondAttribute_ != NSLayoutAttribute::notAnAttribute) {
        text += " " + itemName(secondItem_) + "." + toString(secondAttribute_);
        if (multiplier_ != 1) text += " * " + number(multiplier_);
        // The sign is written apart from the number: a constant of -8 gives " - 8", not " + -8".
        if (constant_ != 0) text += (constant_ < 0 ? " - " : " + ") + number(std::abs(constant_));
    } else {
        text += " " + number(constant_);
    }
    if (priority_ < UILayoutPriorityRequired) text += " @" + number(priority_);
    return text + ">";
}

std::string layoutName(const UIView& view) {
    const char* mangled = typeid(view).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, hence std::free below, which also accepts the null
    // returned on failure; the mangled name is used in that case.
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : mangled;
    std::free(demangled);
    // Drops the namespaces: "uikit::UILabel" becomes "UILabel".
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    char address[32];
    std::snprintf(address, sizeof address, ":%p", static_cast<const void*>(&view));
    return name + address;
}

std::string toString(NSLayoutAttribute attribute) {
    // Indexed by the value of NSLayoutAttribute, so a new attribute needs its name at the same
    // position.
    static constexpr const char* names[] = {"left",    "right",  "top",     "bottom",  "leading",       "trailing",
                                            "width",   "height", "centerX", "centerY", "notAnAttribute"};
    return names[int(attribute)];
}

}  // namespace uikit
