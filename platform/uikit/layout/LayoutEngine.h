#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/uikit/layout/NSLayoutConstraint.h"
#include "platform/uikit/layout/solver/Solver.h"

namespace uikit {

// One attribute of a view (or of its safe-area guide) times a coefficient.
struct LayoutTerm {
    UIView* view;
    NSLayoutAttribute attribute;
    CGFloat coefficient = 1;
    bool safeArea = false;
};

// sum(terms) relation constant, at a priority: what a view adds to the layout for its content (a stack view's
// arrangement), gathered afresh whenever the engine is rebuilt.
struct LayoutRelation {
    std::vector<LayoutTerm> terms;
    NSLayoutRelation relation = NSLayoutRelation::equal;
    CGFloat constant = 0;
    UILayoutPriority priority = UILayoutPriorityRequired;
};

// Solves the constraints of one view tree and sets the frames of its constrained views. The root of the tree
// owns it. Each view that a constraint refers to, and each of its ancestors, has its frame (origin in its
// superview, width and height) as variables; a constraint relates its items through their nearest common
// ancestor, so that the usual constraints between a view, its superview and its siblings stay small. Between a
// scroll view (not a list) and what is inside it, the scroll view's edges are the edges of its content, whose
// size the engine then works out and sets; its width, height and centres stay its frame's. The root
// and views that translate their autoresizing mask are fixed at their frames; views with an intrinsic size hug
// it and resist compression below it at their priorities; a safe-area guide is its view's bounds inset by the
// view's safe-area insets.
//
// The engine is rebuilt when the tree, the set of active constraints, an arrangement or a safe area in use
// changes, and updated in place when a constant, an intrinsic size or a fixed frame changes.
//
// A required constraint that cannot hold with those already added is dropped, and tried again whenever the
// layout changes: a view that places its subviews by frame does so in its layoutSubviews, after the solve, so
// until then what is inside them may meet their old sizes. Only what still cannot hold once the layout has
// settled is a conflict, which reportConflicts logs.
class LayoutEngine {
public:
    LayoutEngine();
    ~LayoutEngine();
    LayoutEngine(const LayoutEngine&) = delete;
    LayoutEngine& operator=(const LayoutEngine&) = delete;

    void setNeedsRebuild() { needsRebuild_ = true; }
    void constraintChanged(const NSLayoutConstraint& constraint);
    void intrinsicSizeChanged(const UIView& view);

    // Brings the solution up to date with the tree under `root` and sets the frames of the constrained views
    // that moved or changed size.
    void layout(UIView& root);
    // Logs each required constraint that is dropped, once until the engine is rebuilt ("Unable to
    // simultaneously satisfy constraints: dropping …"), as the platform does.
    void reportConflicts();

    // The size of `view` laid out on its own: its width and height wish to be `target`'s at the fitting
    // priorities, against its constraints and content. No frame changes.
    static CGSize fittingSize(UIView& view, CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical);

private:
    struct Node;
    struct Fitting {
        CGSize target;
        UILayoutPriority horizontal;
        UILayoutPriority vertical;
    };
    struct Dropped {
        layout::Constraint constraint;
        std::string description;
        bool reported = false;
    };

    void rebuild(UIView& root);
    Node* node(UIView& view, UIView& root);
    void addFixedFrame(Node& node);
    void addFittingSize(Node& root);
    void addIntrinsicSize(Node& node);
    void add(const NSLayoutConstraint& constraint);
    void add(const LayoutRelation& relation, const UIView& owner);
    // Adds a constraint to the solver, or drops it, described, when it is required and cannot hold.
    template <typename Describe>
    void addOrDrop(const layout::Constraint& constraint, Describe&& describe);
    void retryDropped();
    // Takes a constraint out of the solver, or out of the dropped ones.
    void forget(const layout::Constraint& constraint);
    // Forgets the constraints and empties the list.
    void remove(std::vector<layout::Constraint>& constraints);
    // The attribute in the coordinates of `frame`, an ancestor of the node (or the node itself); `content`
    // takes a scroll view's edges as its content's.
    layout::Expression expression(Node& node, NSLayoutAttribute attribute, bool safeArea, const Node& frame,
                                  bool content = false);
    Node* find(const LayoutItem& item) const;
    static const Node& commonAncestor(const Node& a, const Node& b);
    // Keeps the safe-area insets the node's guide is built with.
    static void useGuide(Node& node);
    void updateFixedFrames();
    void applyPending();
    bool safeAreasMoved() const;
    // Solves, re-measuring the views whose height follows their width.
    void solve();
    bool remeasureWidthDependentViews();
    void applyFrames();

    layout::Solver solver_;
    std::unordered_map<const UIView*, std::unique_ptr<Node>> nodes_;
    std::vector<Node*> order_;
    // Every constraint made for an active one, whether the solver holds it or it is dropped.
    std::unordered_map<const NSLayoutConstraint*, layout::Constraint> constraints_;
    std::vector<Dropped> dropped_;
    std::vector<std::weak_ptr<const NSLayoutConstraint>> changedConstraints_;
    std::vector<Node*> changedIntrinsicSizes_;
    std::optional<Fitting> fitting_;
    bool needsRebuild_ = true;
    bool needsSolve_ = false;
};

}  // namespace uikit
