/*
 * Turns the statements recorded by a builder closure into layout constraints and remembers, per
 * view, which of them are installed. The closure runs first and only fills in statements; build()
 * then makes inactive constraints from them and stores them in the statements' handles. From there
 * makeConstraints installs the new constraints, while updateConstraints uses them as patterns to
 * find and change installed ones. A handle shares its data with its copies, so one taken inside
 * the closure sees the constraints made after it.
 */
#include "platform/uikit/layout/ConstraintMaker.h"

#include <algorithm>
#include <any>

#include "platform/core/Fatal.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

namespace {

using Constraints = std::vector<std::shared_ptr<NSLayoutConstraint>>;

// The builder's constraints of a view that are active, kept with the view.
const char kInstalledConstraintsKey = 0;

// The list is created empty on first use and returned by reference, so edits by install() and
// uninstall() stay with the view. The key's address identifies it, not its value.
Constraints& installed(UIView& view) {
    return view.associatedValue<Constraints>(&kInstalledConstraintsKey, [] { return Constraints{}; });
}

// Installing twice leaves one entry in the list. If the first item's view is gone, the constraint
// is neither listed nor activated.
void install(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    const auto view = constraint->firstItem().view.lock();
    if (!view) return;
    auto& list = installed(*view);
    if (std::find(list.begin(), list.end(), constraint) == list.end()) list.push_back(constraint);
    constraint->setActive(true);
}

void uninstall(const std::shared_ptr<NSLayoutConstraint>& constraint) {
    // Deactivation comes before the view lookup, so it happens even when the view has already been
    // destroyed.
    constraint->setActive(false);
    const auto view = constraint->firstItem().view.lock();
    if (!view) return;
    auto& list = installed(*view);
    list.erase(std::remove(list.begin(), list.end(), constraint), list.end());
}

// Signs follow the side, so positive insets shrink the view. With left 10 and right 30, a width
// gets -40 and centerX gets -10: in a 200 wide target the edges land at 10 and 170, whose middle
// is 90.
CGFloat insetConstant(NSLayoutAttribute attribute, const UIEdgeInsets& insets) {
    switch (attribute) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::leading: return insets.left;
        case NSLayoutAttribute::right:
        case NSLayoutAttribute::trailing: return -insets.right;
        case NSLayoutAttribute::top: return insets.top;
        case NSLayoutAttribute::bottom: return -insets.bottom;
        case NSLayoutAttribute::width: return -(insets.left + insets.right);
        case NSLayoutAttribute::height: return -(insets.top + insets.bottom);
        case NSLayoutAttribute::centerX: return (insets.left - insets.right) / 2;
        case NSLayoutAttribute::centerY: return (insets.top - insets.bottom) / 2;
        case NSLayoutAttribute::notAnAttribute: break;
    }
    return 0;
}

// Sizes can be compared with a bare number; build() gives the other attributes the superview as
// second item.
bool isDimension(NSLayoutAttribute attribute) {
    return attribute == NSLayoutAttribute::width || attribute == NSLayoutAttribute::height;
}

// Two items without a view compare equal here, which lets updateConstraints match constraints
// against plain numbers, such as a fixed height.
bool sameItem(const LayoutItem& a, const LayoutItem& b) {
    return a.view.lock() == b.view.lock() && a.safeArea == b.safeArea;
}

}  // namespace

// Constraint

Constraint::Constraint() : data_(std::make_shared<Data>()) {}

// Going through install() puts constraints removed by deactivate() back in the view's list, where
// updateConstraints and removeConstraints look for them.
void Constraint::activate() {
    for (const auto& constraint : data_->constraints) install(constraint);
}

void Constraint::deactivate() {
    for (const auto& constraint : data_->constraints) uninstall(constraint);
}

bool Constraint::isActive() const {
    // The emptiness test is needed because all_of is true for an empty range; a handle without
    // constraints counts as inactive.
    return !data_->constraints.empty() &&
           std::all_of(data_->constraints.begin(), data_->constraints.end(), [](const auto& c) { return c->isActive(); });
}

// Counts from the base constant, so calls don't add up: after equalTo(44).offset(8) the constant
// is 52, and updateOffset(10) makes it 54, not 62. An inset given earlier is replaced too.
void Constraint::updateOffset(CGFloat amount) {
    for (std::size_t i = 0; i < data_->constraints.size(); ++i)
        data_->constraints[i]->setConstant(data_->baseConstants[i] + amount);
}

void Constraint::updateInset(CGFloat amount) { updateInset(UIEdgeInsets{amount, amount, amount, amount}); }

// The sign is chosen per constraint, so one handle can move opposite edges: for edges equal to the
// superview, 20 all round gives 20, 20, -20, -20.
void Constraint::updateInset(UIEdgeInsets insets) {
    for (std::size_t i = 0; i < data_->constraints.size(); ++i) {
        const auto& constraint = data_->constraints[i];
        constraint->setConstant(data_->baseConstants[i] + insetConstant(constraint->firstAttribute(), insets));
    }
}

void Constraint::updatePriority(UILayoutPriority priority) {
    for (const auto& constraint : data_->constraints) constraint->setPriority(priority);
}

// ConstraintMakerEditable

ConstraintMakerEditable& ConstraintMakerEditable::offset(CGFloat amount) {
    // A second call replaces the first. Offset and inset are separate fields, and build() adds
    // both.
    statement_.offset_ = amount;
    return *this;
}

ConstraintMakerEditable& ConstraintMakerEditable::inset(CGFloat amount) {
    return inset(UIEdgeInsets{amount, amount, amount, amount});
}

ConstraintMakerEditable& ConstraintMakerEditable::inset(UIEdgeInsets insets) {
    statement_.insets_ = insets;
    return *this;
}

// Scales the target's attribute, not the constant: half of a 200 wide target with offset 10 asks
// for 110.
ConstraintMakerEditable& ConstraintMakerEditable::multipliedBy(CGFloat factor) {
    statement_.multiplier_ = factor;
    return *this;
}

ConstraintMakerEditable& ConstraintMakerEditable::priority(UILayoutPriority priority) {
    statement_.priority_ = priority;
    return *this;
}

// The returned copy shares the handle's data. It is still empty while the closure runs and is
// filled by build().
Constraint ConstraintMakerEditable::constraint() const { return statement_.handle_; }

// ConstraintMakerExtendable

ConstraintMakerExtendable::ConstraintMakerExtendable(UIView& view, std::initializer_list<NSLayoutAttribute> attributes)
    : view_(view), attributes_(attributes) {}

ConstraintMakerExtendable& ConstraintMakerExtendable::add(std::initializer_list<NSLayoutAttribute> attributes) {
    // Attributes accumulate in call order, and build() makes one constraint for each entry.
    attributes_.insert(attributes_.end(), attributes);
    return *this;
}

ConstraintMakerExtendable& ConstraintMakerExtendable::edges() {
    return add({NSLayoutAttribute::left, NSLayoutAttribute::top, NSLayoutAttribute::right, NSLayoutAttribute::bottom});
}

ConstraintMakerEditable& ConstraintMakerExtendable::equalTo(const ConstraintTarget& target) {
    return relate(NSLayoutRelation::equal, target);
}

ConstraintMakerEditable& ConstraintMakerExtendable::lessThanOrEqualTo(const ConstraintTarget& target) {
    return relate(NSLayoutRelation::lessThanOrEqual, target);
}

ConstraintMakerEditable& ConstraintMakerExtendable::greaterThanOrEqualTo(const ConstraintTarget& target) {
    return relate(NSLayoutRelation::greaterThanOrEqual, target);
}

ConstraintMakerEditable& ConstraintMakerExtendable::equalToSuperview() {
    return relateToSuperview(NSLayoutRelation::equal);
}

ConstraintMakerEditable& ConstraintMakerExtendable::lessThanOrEqualToSuperview() {
    return relateToSuperview(NSLayoutRelation::lessThanOrEqual);
}

ConstraintMakerEditable& ConstraintMakerExtendable::greaterThanOrEqualToSuperview() {
    return relateToSuperview(NSLayoutRelation::greaterThanOrEqual);
}

// Nothing is built yet. Relation and target are stored together, so build() may read the target
// whenever a relation is set. A second relation on the same statement overwrites the first.
ConstraintMakerEditable& ConstraintMakerExtendable::relate(NSLayoutRelation relation, const ConstraintTarget& target) {
    relation_ = relation;
    target_ = target;
    return editable_;
}

ConstraintMakerEditable& ConstraintMakerExtendable::relateToSuperview(NSLayoutRelation relation) {
    // The superview is looked up while the closure runs, so the view must be in its superview
    // before that.
    const auto superview = view_.superview();
    if (!superview) platform::fatal("ConstraintMaker: a constraint to the superview of a view that has none");
    return relate(relation, ConstraintTarget(superview));
}

// ConstraintMaker

ConstraintMakerExtendable& ConstraintMaker::statement(std::initializer_list<NSLayoutAttribute> attributes) {
    // Statements are held by pointer so that references handed to the closure stay valid when the
    // vector grows. The constructor is private, which rules out std::make_unique.
    statements_.push_back(std::unique_ptr<ConstraintMakerExtendable>(new ConstraintMakerExtendable(view_, attributes)));
    return *statements_.back();
}

ConstraintMakerExtendable& ConstraintMaker::edges() {
    return statement({NSLayoutAttribute::left, NSLayoutAttribute::top, NSLayoutAttribute::right,
                      NSLayoutAttribute::bottom});
}

Constraints ConstraintMaker::build() {
    // Needs a view owned by a std::shared_ptr; the callers check this before the closure runs.
    const LayoutItem self{std::static_pointer_cast<UIView>(view_.shared_from_this())};
    Constraints made;
    for (const auto& statement : statements_) {
        // A statement without a relation says nothing.
        if (!statement->relation_) continue;
        const ConstraintTarget& target = *statement->target_;
        auto& handle = *statement->handle_.data_;
        handle.view = self.view;
        for (const NSLayoutAttribute attribute : statement->attributes_) {
            LayoutItem second;
            NSLayoutAttribute secondAttribute = NSLayoutAttribute::notAnAttribute;
            CGFloat base = 0;
            if (target.item_) {
                second = *target.item_;
                // An anchor brings its own attribute; a view or guide is matched on the
                // constrained one, so left().right() relates left to left and right to right.
                secondAttribute = target.attribute_ == NSLayoutAttribute::notAnAttribute ? attribute : target.attribute_;
            } else {
                base = attribute == NSLayoutAttribute::height ? target.size_.height : target.size_.width;
                // A number for an edge or centre is an offset from the superview: top equal to 10
                // becomes top == superview.top + 10.
                if (!isDimension(attribute)) {
                    const auto superview = view_.superview();
                    if (!superview)
                        platform::fatal("ConstraintMaker: an offset from the superview of a view that has none");
                    second = LayoutItem{superview};
                    secondAttribute = attribute;
                }
            }
            // With base 10, offset 4 and inset 2, a top gets 16 and a bottom gets 12.
            const CGFloat constant = base + statement->offset_ + insetConstant(attribute, statement->insets_);
            auto constraint = NSLayoutConstraint::create(self, attribute, *statement->relation_, second,
                                                         secondAttribute, statement->multiplier_, constant);
            constraint->setPriority(statement->priority_);
            // The two vectors grow together because the update methods pair them by index.
            handle.constraints.push_back(constraint);
            handle.baseConstants.push_back(base);
            made.push_back(std::move(constraint));
        }
    }
    return made;
}

void ConstraintMaker::makeConstraints(UIView& view, const std::function<void(ConstraintMaker&)>& closure) {
    if (view.weak_from_this().expired())
        platform::fatal(
            "ConstraintMaker: constraints are made in create(), once the view is owned by a std::shared_ptr");
    ConstraintMaker maker(view);
    closure(maker);
    // While this flag is on, the layout engine pins the view to its current frame instead of
    // solving for it.
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    for (const auto& constraint : maker.build()) install(constraint);
}

void ConstraintMaker::updateConstraints(UIView& view, const std::function<void(ConstraintMaker&)>& closure) {
    if (view.weak_from_this().expired())
        platform::fatal(
            "ConstraintMaker: constraints are made in create(), once the view is owned by a std::shared_ptr");
    ConstraintMaker maker(view);
    closure(maker);
    view.setTranslatesAutoresizingMaskIntoConstraints(false);
    // The result is ignored because the handles hold the same constraints, which serve as patterns
    // and are never installed.
    maker.build();
    const Constraints existing = installed(view);
    for (const auto& statement : maker.statements_) {
        // The statement's handle takes the constraints it updated in place of the new ones.
        for (auto& made : statement->handle_.data_->constraints) {
            // Everything but constant and priority must agree, and the first match wins. A left
            // edge installed with inset 20 is found by the same statement with inset 8, and its
            // constant becomes 8.
            const auto match = std::find_if(existing.begin(), existing.end(), [&](const auto& old) {
                return old->isActive() && old->firstAttribute() == made->firstAttribute() &&
                       old->relation() == made->relation() && sameItem(old->secondItem(), made->secondItem()) &&
                       old->secondAttribute() == made->secondAttribute() && old->multiplier() == made->multiplier();
            });
            if (match == existing.end())
                platform::fatal("ConstraintMaker: no constraint to update matches " + made->description());
            (*match)->setConstant(made->constant());
            (*match)->setPriority(made->priority());
            // The base constants stay those of the new statement, so a later updateOffset() counts
            // from the new target number.
            made = *match;
        }
    }
}

void ConstraintMaker::removeConstraints(UIView& view) {
    // Iterates over a copy because uninstall() erases from the view's own list.
    for (const auto& constraint : Constraints(installed(view))) uninstall(constraint);
}

}  // namespace uikit
