#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/uikit/NSLayoutConstraint.h"
#include "platform/uikit/layout/Solver.h"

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
// owns it. Each view that a constraint refers to, and each of its ancestors, has a left, top, width and height
// in the root's coordinates. The root and views that translate their autoresizing mask are fixed at their
// frames; views with an intrinsic size hug it and resist compression below it at their priorities.
//
// The engine is rebuilt when the tree, the set of active constraints or an arrangement changes, and updated in
// place when a constant, an intrinsic size or a fixed frame changes.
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

private:
    struct Node;

    void rebuild(UIView& root);
    Node* node(UIView& view, UIView& root);
    void addFixedFrame(Node& node);
    void addIntrinsicSize(Node& node);
    void addSafeArea(Node& node);
    void add(const NSLayoutConstraint& constraint);
    void add(const LayoutRelation& relation, const UIView& owner);
    // Removes the constraints from the solver and forgets them.
    void remove(std::vector<layout::Constraint>& constraints);
    layout::Expression expression(Node& node, NSLayoutAttribute attribute, bool safeArea);
    Node* find(const LayoutItem& item) const;
    void updateFixedFrames();
    void applyPending();
    // Solves, re-measures views whose height follows their width, and sets the frames; then does it again
    // while the safe areas of the guides in use move.
    void solveAndApply();
    bool remeasureWidthDependentViews();
    bool updateSafeAreas();
    void applyFrames();

    layout::Solver solver_;
    std::unordered_map<const UIView*, std::unique_ptr<Node>> nodes_;
    std::vector<Node*> order_;
    std::unordered_map<const NSLayoutConstraint*, layout::Constraint> constraints_;
    std::vector<std::weak_ptr<const NSLayoutConstraint>> changedConstraints_;
    std::vector<Node*> changedIntrinsicSizes_;
    bool needsRebuild_ = true;
    bool needsSolve_ = false;
};

}  // namespace uikit
