/*
 * Keeps a linear constraint solver in step with a view tree and writes the solved frames back to
 * the views. Each layout round either rebuilds the whole system or applies the queued changes,
 * then solves, rounds to pixels and sets frames, until nothing is left to solve or the round limit
 * is reached. Every participating view has a node with variables relative to its parent, and the
 * nodes are ordered parents first, which the final pass depends on. Constraints the solver refuses
 * are set aside and tried again before later solves. Measuring a fitting size runs the same steps
 * on a separate engine without applying frames.
 */
#include "platform/uikit/layout/LayoutEngine.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/Log.h"
#include "platform/uikit/lists/ListView.h"
#include "platform/uikit/views/UIScreen.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// A view's part in the system: its solver variables, plus copies of the inputs last given to the
// solver, so that changes can be noticed and old constraints taken out. Nodes live until the next
// rebuild.
struct LayoutEngine::Node {
    UIView* view;
    Node* parent;
    // The root has depth 0; commonAncestor() uses this to bring two nodes level.
    int depth;
    // The frame: origin in the parent's coordinates.
    layout::Variable left, top, width, height;
    // The root and views that translate their autoresizing mask: placed at their frame in the parent.
    bool fixed = false;
    // The frame the solver currently holds, compared with the view's actual one in
    // updateFixedFrames().
    CGRect fixedFrame;
    std::vector<layout::Constraint> fixedConstraints;
    CGSize intrinsicSize{UIView::noIntrinsicMetric, UIView::noIntrinsicMetric};
    std::vector<layout::Constraint> intrinsicConstraints;
    // Set while the node is queued, so repeated notices don't queue it again.
    bool intrinsicSizeChanged = false;
    // The width last handed to a view whose height follows its width.
    CGFloat measuredWidth = -1;
    // The safe-area insets its guide was built with, once a constraint refers to the guide.
    bool hasGuide = false;
    // These are built into expressions as plain numbers, so a change calls for a rebuild.
    UIEdgeInsets guideInsets;
    // The solved origin in root coordinates, while frames are applied.
    CGFloat rootX = 0, rootY = 0;
    // A scroll view whose content is sized by constraints: set when a constraint first reaches its content.
    UIScrollView* scrollView = nullptr;
    // The content's size, independent of the scroll view's own width and height.
    struct ContentSize {
        layout::Variable width, height;
    };
    // Stays null until a content edge is used, and then applyFrames() leaves the content size
    // alone.
    std::unique_ptr<ContentSize> content;
};

namespace {

// Bounds both the layout rounds and the measuring passes within one solve, so views that keep
// changing each other can't loop forever.
constexpr int maximumRounds = 4;

layout::Relation toSolver(NSLayoutRelation relation) {
    switch (relation) {
        case NSLayoutRelation::lessThanOrEqual: return layout::Relation::lessOrEqual;
        case NSLayoutRelation::equal: return layout::Relation::equal;
        case NSLayoutRelation::greaterThanOrEqual: return layout::Relation::greaterOrEqual;
    }
    return layout::Relation::equal;
}

// The frame a fixed view keeps, in its parent's coordinates; the root sits at the origin.
CGRect fixedFrameOf(const UIView& view, bool isRoot) {
    // Derived from centre and bounds: centre (50, 40) with size 20 by 10 gives origin (40, 35).
    const CGSize size = view.bounds().size;
    if (isRoot) return {{}, size};
    return {view.center().x - size.width / 2, view.center().y - size.height / 2, size.width, size.height};
}

// Zero is a real size; a negative value means the view has no natural size in that dimension.
bool hasMetric(CGFloat value) { return value >= 0; }

// "<UIStackView:0x… arrangement: UILabel:0x….top - UIStackView:0x….top == 0>": which of a view's relations it is.
std::string describe(const LayoutRelation& relation, const UIView& owner) {
    // Indexed by the relation's integer value, so the order of these strings is tied to that of
    // the enumerators.
    static constexpr const char* relations[] = {"<=", "==", ">="};
    std::string text = "<" + layoutName(owner) + " arrangement:";
    bool first = true;
    for (const auto& term : relation.terms) {
        const CGFloat c = term.coefficient;
        // The sign is written here and the magnitude below, so coefficients 1 and -1 read as "a -
        // b".
        text += first ? (c < 0 ? " -" : " ") : (c < 0 ? " - " : " + ");
        first = false;
        if (std::abs(c) != 1) text += std::to_string(std::abs(c)) + " * ";
        text += layoutName(*term.view) + (term.safeArea ? ".safeAreaLayoutGuide." : ".") + toString(term.attribute);
    }
    char constant[32];
    std::snprintf(constant, sizeof constant, "%g", relation.constant);
    return text + " " + relations[int(relation.relation)] + " " + constant + ">";
}

}  // namespace

// The insets are recorded once per build, at first use, so all expressions of this node agree on
// them.
void LayoutEngine::useGuide(Node& n) {
    if (n.hasGuide) return;
    n.hasGuide = true;
    n.guideInsets = n.view->safeAreaInsets();
}

// Levels the deeper node first, then climbs both together until they meet. Both nodes must belong
// to the same tree. If one view contains the other, the result is the outer one, which add() uses
// to recognise scroll content.
const LayoutEngine::Node& LayoutEngine::commonAncestor(const Node& a, const Node& b) {
    const Node* x = &a;
    const Node* y = &b;
    while (x->depth > y->depth) x = x->parent;
    while (y->depth > x->depth) y = y->parent;
    while (x != y) {
        x = x->parent;
        y = y->parent;
    }
    return *x;
}

LayoutEngine::LayoutEngine() = default;
// Defined here, where Node is complete, because destroying the owned nodes needs its full type.
LayoutEngine::~LayoutEngine() = default;

void LayoutEngine::constraintChanged(const NSLayoutConstraint& constraint) {
    // A pending rebuild reads every constraint afresh, so there is nothing to queue.
    if (needsRebuild_) return;
    changedConstraints_.push_back(constraint.weak_from_this());
}

void LayoutEngine::intrinsicSizeChanged(const UIView& view) {
    if (needsRebuild_) return;
    const auto it = nodes_.find(&view);
    // A view without a node takes no part in the system, so its size doesn't matter here.
    if (it == nodes_.end() || it->second->intrinsicSizeChanged) return;
    it->second->intrinsicSizeChanged = true;
    changedIntrinsicSizes_.push_back(it->second.get());
}

// The description is built only on refusal, which saves string work in the usual case.
template <typename Describe>
void LayoutEngine::addOrDrop(const layout::Constraint& constraint, Describe&& describe) {
    if (!solver_.addConstraint(constraint)) dropped_.push_back({constraint, describe()});
}

// Goes through the list in order, so of two dropped constraints that exclude each other, the
// earlier one gets in. Those accepted leave the list.
void LayoutEngine::retryDropped() {
    std::erase_if(dropped_, [this](const Dropped& dropped) { return solver_.addConstraint(dropped.constraint); });
}

// The constraint may be waiting among the dropped ones, and left there it would come back at the
// next retry with outdated values.
void LayoutEngine::forget(const layout::Constraint& constraint) {
    solver_.removeConstraint(constraint);
    std::erase_if(dropped_, [&](const Dropped& dropped) { return dropped.constraint == constraint; });
}

void LayoutEngine::reportConflicts() {
    for (auto& dropped : dropped_) {
        if (dropped.reported) continue;
        // A conflict that persists is logged once; a rebuild empties the list, so it can be logged
        // again afterwards.
        dropped.reported = true;
        platform::log("Unable to simultaneously satisfy constraints: dropping " + dropped.description);
    }
}

void LayoutEngine::layout(UIView& root) {
    // Frames move safe areas, and safe areas in use move frames: a few rounds settle them.
    for (int round = 0; round < maximumRounds; ++round) {
        if (needsRebuild_ || safeAreasMoved()) {
            rebuild(root);
        } else {
            applyPending();
            updateFixedFrames();
        }
        // The usual way out: the previous round's frames moved no safe area and queued no change.
        if (!needsSolve_) return;
        solve();
        applyFrames();
        // Cleared last because remeasuring inside solve() sets it again, which would force a
        // needless round.
        needsSolve_ = false;
    }
}

CGSize LayoutEngine::fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical) {
    LayoutEngine engine;
    // Must be set before rebuild(), which then leaves the root's size free and makes sure the root
    // has a node.
    engine.fitting_ = Fitting{target, horizontal, vertical};
    // Wrapping views start from their natural size, not from the width their last layout gave them, and get
    // that width back afterwards.
    const auto tellWidths = [&view](bool fromFrames) {
        std::vector<UIView*> pending{&view};
        while (!pending.empty()) {
            UIView* v = pending.back();
            pending.pop_back();
            if (v->hasIntrinsicHeightForWidth()) v->layoutWidthDidChange(fromFrames ? v->bounds().width() : 0);
            for (const auto& subview : v->subviews_) pending.push_back(subview.get());
        }
    };
    tellWidths(false);
    engine.rebuild(view);
    engine.solve();
    engine.reportConflicts();
    const Node& root = *engine.nodes_.at(&view);
    const CGSize size{root.width.value(), root.height.value()};
    tellWidths(true);
    return size;
}

void LayoutEngine::rebuild(UIView& root) {
    // From here on, change notices are queued again rather than skipped.
    needsRebuild_ = false;
    solver_.reset();
    nodes_.clear();
    order_.clear();
    constraints_.clear();
    dropped_.clear();
    changedConstraints_.clear();
    changedIntrinsicSizes_.clear();

    // Strong references keep the constraints alive while raw pointers to them are used below.
    std::vector<std::shared_ptr<NSLayoutConstraint>> active;
    std::vector<std::pair<LayoutRelation, const UIView*>> relations;
    std::vector<UIView*> pending{&root};
    std::vector<LayoutRelation> own;
    while (!pending.empty()) {
        UIView* view = pending.back();
        pending.pop_back();
        active.insert(active.end(), view->constraints_.begin(), view->constraints_.end());
        own.clear();
        view->addArrangement(own);
        for (auto& relation : own) relations.emplace_back(std::move(relation), view);
        // Pushed in reverse so that the stack yields subviews in their own order, which also fixes
        // the order in which constraints are added.
        for (auto it = view->subviews_.rbegin(); it != view->subviews_.rend(); ++it) pending.push_back(it->get());
    }

    // Nodes for everything related, with their ancestors; a constraint reaching out of the tree waits until
    // its items share one.
    if (fitting_) node(root, root);
    std::vector<const NSLayoutConstraint*> usable;
    for (const auto& constraint : active) {
        const auto first = constraint->firstItem().view.lock();
        const auto second = constraint->secondItem().view.lock();
        // A second attribute whose view is gone has no value to relate to, so the constraint is
        // left out.
        if (!first || (!second && constraint->secondAttribute() != NSLayoutAttribute::notAnAttribute)) continue;
        Node* firstNode = node(*first, root);
        Node* secondNode = second ? node(*second, root) : nullptr;
        if (!firstNode || (second && !secondNode)) continue;
        // Guides are recorded before the expressions are built, since those read the stored
        // insets.
        if (constraint->firstItem().safeArea) useGuide(*firstNode);
        if (secondNode && constraint->secondItem().safeArea) useGuide(*secondNode);
        usable.push_back(constraint.get());
    }
    for (const auto& [relation, owner] : relations)
        for (const auto& term : relation.terms)
            if (Node* n = node(*term.view, root); n && term.safeArea) useGuide(*n);

    // Order matters when required constraints conflict: the one added later is refused. Fixed
    // frames go in first and so win over constraints that contradict them.
    for (Node* n : order_)
        if (n->fixed) addFixedFrame(*n);
    // The root was the first node created in this mode, so it is at the front.
    if (fitting_) addFittingSize(*order_.front());
    for (Node* n : order_) addIntrinsicSize(*n);
    for (const auto* constraint : usable) add(*constraint);
    for (const auto& [relation, owner] : relations) add(relation, *owner);
    needsSolve_ = true;
}

// Creates missing ancestors first by recursion, which is what keeps parents ahead of children in
// the order list. Returns null for a view whose chain of superviews doesn't reach the root.
LayoutEngine::Node* LayoutEngine::node(UIView& view, UIView& root) {
    if (const auto it = nodes_.find(&view); it != nodes_.end()) return it->second.get();
    const bool isRoot = &view == &root;
    Node* parent = nullptr;
    if (!isRoot) {
        const auto superview = view.superview();
        if (!superview) return nullptr;
        parent = node(*superview, root);
        if (!parent) return nullptr;
    }
    auto created = std::make_unique<Node>();
    created->view = &view;
    created->parent = parent;
    created->depth = parent ? parent->depth + 1 : 0;
    // The root keeps its given size in an ordinary layout, but is left free while a fitting size
    // is measured.
    created->fixed = isRoot ? !fitting_ : view.translatesAutoresizingMaskIntoConstraints();
    // List views are left out, so constraints from their subviews refer to the list's frame and
    // never set its content size.
    if (auto* scrollView = dynamic_cast<UIScrollView*>(&view); scrollView && !dynamic_cast<ListView*>(&view))
        created->scrollView = scrollView;
    // The node itself doesn't move when its owning pointer goes into the map, so this address
    // stays good.
    Node* result = created.get();
    nodes_.emplace(&view, std::move(created));
    order_.push_back(result);
    return result;
}

void LayoutEngine::remove(std::vector<layout::Constraint>& constraints) {
    for (const auto& constraint : constraints) forget(constraint);
    constraints.clear();
}

void LayoutEngine::addFixedFrame(Node& n) {
    // The old frame has to go first, or the new equalities would contradict it.
    remove(n.fixedConstraints);
    n.fixedFrame = fixedFrameOf(*n.view, !n.parent);
    const CGRect& frame = n.fixedFrame;
    const layout::Constraint constraints[] = {
        {n.left, layout::Relation::equal, frame.origin.x},
        {n.top, layout::Relation::equal, frame.origin.y},
        {n.width, layout::Relation::equal, frame.size.width},
        {n.height, layout::Relation::equal, frame.size.height},
    };
    for (const auto& constraint : constraints) {
        addOrDrop(constraint, [&] { return "<" + layoutName(*n.view) + " frame " + toString(frame) + ">"; });
        // Recorded even when refused, so that a later remove() also clears it from the dropped
        // list.
        n.fixedConstraints.push_back(constraint);
    }
    needsSolve_ = true;
}

// The measured view sits at the origin; its size is free but for the wishes at the fitting priorities.
void LayoutEngine::addFittingSize(Node& root) {
    // For a target of 320 by 0 with a required horizontal and a low vertical priority, the width
    // is held at 320 and the height shrinks until the content's stronger constraints stop it.
    const Fitting& f = *fitting_;
    const layout::Constraint constraints[] = {
        {root.left, layout::Relation::equal, 0},
        {root.top, layout::Relation::equal, 0},
        {root.width, layout::Relation::greaterOrEqual, 0},
        {root.height, layout::Relation::greaterOrEqual, 0},
        {root.width, layout::Relation::equal, f.target.width, f.horizontal},
        {root.height, layout::Relation::equal, f.target.height, f.vertical},
    };
    for (const auto& constraint : constraints) solver_.addConstraint(constraint);
}

void LayoutEngine::addIntrinsicSize(Node& n) {
    remove(n.intrinsicConstraints);
    n.intrinsicSizeChanged = false;
    // A fixed view's size comes from its frame, so its natural size has no say.
    if (n.fixed) return;
    UIView& view = *n.view;
    n.intrinsicSize = view.intrinsicContentSize();
    const auto parent = view.superview();
    const struct {
        UILayoutAxis axis;
        const layout::Variable& variable;
        CGFloat size;
        const char* name;
    } dimensions[] = {{UILayoutAxis::horizontal, n.width, n.intrinsicSize.width, "width"},
                      {UILayoutAxis::vertical, n.height, n.intrinsicSize.height, "height"}};
    for (const auto& d : dimensions) {
        if (!hasMetric(d.size)) continue;
        // Lets the superview favour one subview over another: with a bias of 1, a priority of 250
        // counts as 251 for both wishes.
        const UILayoutPriority bias = parent ? parent->subviewPriorityBias(view, d.axis) : 0;
        const UILayoutPriority hug = view.contentHuggingPriority(d.axis) + bias;
        const UILayoutPriority resist = view.contentCompressionResistancePriority(d.axis) + bias;
        // One combined row is possible only while both wishes can give way. A required one can
        // conflict, so it must go through addOrDrop() to be set aside and reported.
        if (hug < UILayoutPriorityRequired && resist < UILayoutPriorityRequired) {
            // Both wishes in one row: never fails, and keeps the tableau small.
            const auto wish = layout::Constraint::twoSided(d.variable, d.size, hug, resist);
            solver_.addConstraint(wish);
            n.intrinsicConstraints.push_back(wish);
            continue;
        }
        // For a natural width of 80, hugging asks for at most 80 and compression resistance for at
        // least 80, each with its own priority.
        const layout::Constraint hugging(d.variable, layout::Relation::lessOrEqual, d.size, hug);
        const layout::Constraint compression(d.variable, layout::Relation::greaterOrEqual, d.size, resist);
        for (const auto& constraint : {hugging, compression}) {
            const auto describe = [&] {
                return "<" + layoutName(view) + " intrinsic " + d.name +
                       (constraint == hugging ? " <= " : " >= ") + std::to_string(d.size) + ">";
            };
            addOrDrop(constraint, describe);
            n.intrinsicConstraints.push_back(constraint);
        }
    }
    needsSolve_ = true;
}

// Writes an attribute in terms of solver variables, with positions measured from the given
// ancestor's origin. For the ancestor itself no origin is added, so its left edge is just its
// inset.
layout::Expression LayoutEngine::expression(Node& n, NSLayoutAttribute attribute, bool safeArea, const Node& frame,
                                            bool content) {
    // When the other item lies inside the scroll view, edges mean those of the content: left and
    // top are 0, right and bottom are the content's size. Widths, heights and centres fall through
    // and use the frame.
    if (content && n.scrollView) {
        const bool edge = attribute != NSLayoutAttribute::width && attribute != NSLayoutAttribute::height &&
                          attribute != NSLayoutAttribute::centerX && attribute != NSLayoutAttribute::centerY;
        if (edge && !n.content) {
            n.content = std::make_unique<Node::ContentSize>();
            // Without these bounds the content could be solved to a negative size.
            solver_.addConstraint({n.content->width, layout::Relation::greaterOrEqual, 0});
            solver_.addConstraint({n.content->height, layout::Relation::greaterOrEqual, 0});
        }
        switch (attribute) {
            case NSLayoutAttribute::left:
            case NSLayoutAttribute::leading:
            case NSLayoutAttribute::top: return {};
            case NSLayoutAttribute::right:
            case NSLayoutAttribute::trailing: return n.content->width;
            case NSLayoutAttribute::bottom: return n.content->height;
            default: break;
        }
    }
    const UIEdgeInsets insets = safeArea ? n.guideInsets : UIEdgeInsets{};
    const auto width = [&] { return layout::Expression(n.width) - (insets.left + insets.right); };
    const auto height = [&] { return layout::Expression(n.height) - (insets.top + insets.bottom); };
    // Sums the offsets on the way up: a view at 10 inside a container at 30 is at 40 in the
    // container's parent.
    const auto x = [&] {
        layout::Expression x = insets.left;
        for (const Node* m = &n; m != &frame; m = m->parent) x += m->left;
        return x;
    };
    const auto y = [&] {
        layout::Expression y = insets.top;
        for (const Node* m = &n; m != &frame; m = m->parent) y += m->top;
        return y;
    };
    switch (attribute) {
        case NSLayoutAttribute::left:
        case NSLayoutAttribute::leading: return x();
        case NSLayoutAttribute::right:
        // With left 10, width 100 and insets of 5 on both sides, x is 15 and the inner width 90,
        // so the right edge is 105.
        case NSLayoutAttribute::trailing: return x() + width();
        case NSLayoutAttribute::top: return y();
        case NSLayoutAttribute::bottom: return y() + height();
        case NSLayoutAttribute::width: return width();
        case NSLayoutAttribute::height: return height();
        // The same numbers give 15 + 45 = 60, the middle of the inset area.
        case NSLayoutAttribute::centerX: return x() + width() * 0.5;
        case NSLayoutAttribute::centerY: return y() + height() * 0.5;
        case NSLayoutAttribute::notAnAttribute: break;
    }
    return {};
}

LayoutEngine::Node* LayoutEngine::find(const LayoutItem& item) const {
    const auto view = item.view.lock();
    if (!view) return nullptr;
    const auto it = nodes_.find(view.get());
    return it == nodes_.end() ? nullptr : it->second.get();
}

void LayoutEngine::add(const NSLayoutConstraint& constraint) {
    Node* first = find(constraint.firstItem());
    if (!first) return;
    Node* second = nullptr;
    if (constraint.secondItem().view.lock()) {
        second = find(constraint.secondItem());
        if (!second) return;
    }
    // Both sides are measured from the nearest shared ancestor, so the offsets of views above it
    // cancel and stay out of the equation.
    const Node& frame = second ? commonAncestor(*first, *second) : *first;
    // A scroll view constrained against what is inside it.
    const bool firstHoldsSecond = second && second != first && &frame == first;
    const bool secondHoldsFirst = second && second != first && &frame == second;
    // Builds constant + multiplier × attribute: constant 8, multiplier 2 and an attribute of 50
    // give 108.
    layout::Expression right = constraint.constant();
    if (second)
        right += expression(*second, constraint.secondAttribute(), constraint.secondItem().safeArea, frame,
                            secondHoldsFirst) *
                 constraint.multiplier();
    const layout::Constraint solved(
        expression(*first, constraint.firstAttribute(), constraint.firstItem().safeArea, frame, firstHoldsSecond),
        toSolver(constraint.relation()), right, constraint.priority());
    addOrDrop(solved, [&] { return constraint.description(); });
    // Stored even if the solver refused it, so applyPending() can find and replace it when the
    // constraint changes.
    constraints_.emplace(&constraint, solved);
    needsSolve_ = true;
}

void LayoutEngine::add(const LayoutRelation& relation, const UIView& owner) {
    std::vector<Node*> nodes;
    for (const auto& term : relation.terms) {
        const auto it = nodes_.find(term.view);
        // A relation with one term missing would mean something else, so it is left out whole.
        if (it == nodes_.end()) return;
        nodes.push_back(it->second.get());
    }
    if (nodes.empty()) return;
    const Node* frame = nodes.front();
    // Narrows the frame term by term to an ancestor shared by all of them.
    for (const Node* n : nodes) frame = &commonAncestor(*frame, *n);
    layout::Expression left;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const auto& term = relation.terms[i];
        // For b.left - a.right == 8 with a's right edge at 50, the sum puts b's left edge at 58.
        left += expression(*nodes[i], term.attribute, term.safeArea, *frame) * term.coefficient;
    }
    const layout::Constraint solved(left, toSolver(relation.relation), relation.constant, relation.priority);
    addOrDrop(solved, [&] { return describe(relation, owner); });
    needsSolve_ = true;
}

void LayoutEngine::applyPending() {
    for (const auto& weak : changedConstraints_) {
        const auto constraint = weak.lock();
        if (!constraint) continue;
        const auto it = constraints_.find(constraint.get());
        // Not part of the current system, for example because an item lies outside the tree; the
        // next rebuild considers it again.
        if (it == constraints_.end()) continue;
        forget(it->second);
        // Erased before add() because emplace leaves an existing entry as it is, which would keep
        // the outdated constraint.
        constraints_.erase(it);
        add(*constraint);
    }
    changedConstraints_.clear();
    for (Node* n : changedIntrinsicSizes_)
        if (n->intrinsicSizeChanged) addIntrinsicSize(*n);
    changedIntrinsicSizes_.clear();
}

void LayoutEngine::updateFixedFrames() {
    // Picks up fixed views that were moved or resized directly, and touches the solver only for
    // those.
    for (Node* n : order_)
        if (n->fixed && fixedFrameOf(*n->view, !n->parent) != n->fixedFrame) addFixedFrame(*n);
}

bool LayoutEngine::safeAreasMoved() const {
    // Only nodes with a guide in use count, since other views' safe areas appear in no expression.
    for (const Node* n : order_)
        if (n->hasGuide && n->view->safeAreaInsets() != n->guideInsets) return true;
    return false;
}

void LayoutEngine::solve() {
    // Constraints removed since the last solve may have made room for dropped ones, so these are
    // tried before values are read.
    retryDropped();
    solver_.updateVariables();
    // Widths must be solved before heights that follow from them can be measured, and new heights
    // may in turn alter widths. The loop ends when no measured size changes or the limit is
    // reached.
    for (int measure = 0; measure < maximumRounds && remeasureWidthDependentViews(); ++measure) {
        retryDropped();
        solver_.updateVariables();
    }
}

bool LayoutEngine::remeasureWidthDependentViews() {
    bool changed = false;
    for (Node* n : order_) {
        if (n->fixed || !n->view->hasIntrinsicHeightForWidth()) continue;
        const CGFloat width = n->width.value();
        // The tolerance ignores rounding noise from the solver. A new node starts at -1, so even a
        // width of 0 is measured once.
        if (std::abs(width - n->measuredWidth) < 1e-6) continue;
        n->measuredWidth = width;
        n->view->layoutWidthDidChange(width);
        // Same natural size at the new width, so the solver's rows still hold and no further pass
        // is asked for.
        if (n->view->intrinsicContentSize() == n->intrinsicSize) continue;
        addIntrinsicSize(*n);
        changed = true;
    }
    return changed;
}

void LayoutEngine::applyFrames() {
    // Edges land on whole pixels in root coordinates, so neighbours meet without gaps.
    const CGFloat scale = UIScreen::main().scale();
    // At scale 2, 10.3 becomes round(20.6) / 2 = 10.5.
    const auto pixel = [scale](CGFloat value) { return std::round(value * scale) / scale; };
    for (Node* n : order_) {
        if (!n->parent) continue;
        // Unrounded positions are carried down, so rounding errors don't build up with depth. The
        // parent has been handled already.
        n->rootX = n->parent->rootX + n->left.value();
        n->rootY = n->parent->rootY + n->top.value();
        // Fixed views keep their frame, but their root position above is still needed by their
        // subviews.
        if (n->fixed) continue;
        const CGFloat left = pixel(n->rootX), top = pixel(n->rootY);
        // Edges are rounded, not sizes. At scale 1, a view from 0.4 with width 10.4 ends at 10.8,
        // so it spans 0 to 11, and a neighbour starting at 10.8 also starts at 11.
        const CGFloat right = pixel(n->rootX + n->width.value()), bottom = pixel(n->rootY + n->height.value());
        // Subtracting the parent's rounded edge gives whole-pixel coordinates relative to where
        // the parent is drawn.
        const CGFloat originX = left - pixel(n->parent->rootX), originY = top - pixel(n->parent->rootY);
        const CGSize size{right - left, bottom - top};
        UIView& view = *n->view;
        const CGPoint center{originX + size.width / 2, originY + size.height / 2};
        if (view.center() != center) view.setCenter(center);
        // The bounds origin is kept because in a scroll view it holds the scroll position.
        if (view.bounds().size != size) view.setBounds({view.bounds().origin, size});
    }
    for (Node* n : order_) {
        if (!n->content) continue;
        // Reached only for scroll views whose content edges were used in a constraint; the size is
        // set only if it differs.
        const CGSize content{pixel(n->content->width.value()), pixel(n->content->height.value())};
        if (n->scrollView->contentSize() != content) n->scrollView->setContentSize(content);
    }
}

}  // namespace uikit
