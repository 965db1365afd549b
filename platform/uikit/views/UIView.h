#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/views/CALayer.h"
#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/layout/NSLayoutAnchor.h"
#include "platform/uikit/views/UIColor.h"
#include "platform/uikit/input/UIResponder.h"
#include "platform/uikit/animation/UIViewAnimation.h"

namespace uikit {

class CGContext;
class ConstraintMaker;
class LayoutEngine;
class UIGestureRecognizer;
struct LayoutRelation;

enum class UILayoutAxis { horizontal, vertical };

enum class UIViewContentMode {
    scaleToFill, scaleAspectFit, scaleAspectFill, redraw, center, top, bottom, left, right,
    topLeft, topRight, bottomLeft, bottomRight,
};

// A rectangle of the view tree. Views own their subviews and see their superview weakly. Subclasses override
// layoutSubviews, the touch methods, intrinsicContentSize and the move notifications.
class UIView : public UIResponder, public LayoutAnchors<UIView> {
public:
    static constexpr CGFloat noIntrinsicMetric = -1;

    static std::shared_ptr<UIView> create(CGRect frame = {}) { return std::shared_ptr<UIView>(new UIView(frame)); }
    ~UIView() override;

    // Tree.
    std::shared_ptr<UIView> superview() const { return superview_.lock(); }
    const std::vector<std::shared_ptr<UIView>>& subviews() const { return subviews_; }
    // The window this view is in: the nearest ancestor (or this view) that is a window; none when off screen.
    std::shared_ptr<UIView> window() const;
    // Adding a view that has another superview moves it; adding it to its own superview brings it to the front.
    void addSubview(const std::shared_ptr<UIView>& view);
    void insertSubview(const std::shared_ptr<UIView>& view, std::size_t index);
    void insertSubviewAbove(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void insertSubviewBelow(const std::shared_ptr<UIView>& view, const std::shared_ptr<UIView>& sibling);
    void bringSubviewToFront(const std::shared_ptr<UIView>& view);
    void sendSubviewToBack(const std::shared_ptr<UIView>& view);
    void removeFromSuperview();
    bool isDescendant(const UIView& ancestor) const;

    // Geometry. The frame is derived from center, bounds and transform.
    CGRect frame() const;
    void setFrame(CGRect frame);
    CGRect bounds() const { return bounds_; }
    void setBounds(CGRect bounds);
    CGPoint center() const { return center_; }
    void setCenter(CGPoint center);
    CGAffineTransform transform() const { return transform_; }
    void setTransform(CGAffineTransform transform);
    CGPoint convert(CGPoint point, const UIView* to) const;
    CGPoint convertFrom(CGPoint point, const UIView* from) const;
    CGRect convert(CGRect rect, const UIView* to) const;

    // Look.
    CGFloat alpha() const { return alpha_; }
    void setAlpha(CGFloat alpha);
    bool isHidden() const { return hidden_; }
    void setHidden(bool hidden);
    const std::optional<UIColor>& backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::optional<UIColor> color);
    // Own tint, else the superview's, else the system blue. Template images are drawn in it.
    UIColor tintColor() const;
    void setTintColor(std::optional<UIColor> color);
    bool clipsToBounds() const { return layer_.masksToBounds(); }
    void setClipsToBounds(bool clips) { layer_.setMasksToBounds(clips); }
    UIViewContentMode contentMode() const { return contentMode_; }
    void setContentMode(UIViewContentMode mode);
    CALayer& layer() { return layer_; }
    const CALayer& layer() const { return layer_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

    // Interaction.
    bool isUserInteractionEnabled() const { return userInteractionEnabled_; }
    void setUserInteractionEnabled(bool enabled) { userInteractionEnabled_ = enabled; }
    // A layer over the screen that stands between the person and what lies under it (a dimmer, a busy overlay),
    // as opposed to a bar or a panel that should never hide a control.
    bool accessibilityViewIsModal() const { return viewIsModal_; }
    void setAccessibilityViewIsModal(bool modal) { viewIsModal_ = modal; }
    // The way out that the owner of a view it did not subclass gives it (a pop-up's dimmer); none clears it.
    void setAccessibilityEscapeAction(std::function<void()> action) { escapeAction_ = std::move(action); }
    bool accessibilityPerformEscape() override;
    // The deepest visible, interactive descendant (or this view) containing `point`, given in this view's
    // coordinates. Hidden views, views with alpha below 0.01 and views with interaction off are skipped with
    // their subtrees; later subviews lie on top.
    virtual std::shared_ptr<UIView> hitTest(CGPoint point);
    virtual bool pointInside(CGPoint point) const;
    // Makes the first responder resign when it is this view or inside it; `force` ignores its refusal.
    bool endEditing(bool force);

    // Whether a recogniser of an ancestor may recognise a touch that landed on this view.
    virtual bool allowsAncestorGesture(const UIGestureRecognizer& /*recognizer*/) const { return true; }
    void addGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    void removeGestureRecognizer(const std::shared_ptr<UIGestureRecognizer>& recognizer);
    const std::vector<std::shared_ptr<UIGestureRecognizer>>& gestureRecognizers() const { return gestureRecognizers_; }

    // Layout facts for the layout engine.
    virtual CGSize intrinsicContentSize() const { return {noIntrinsicMetric, noIntrinsicMetric}; }
    void invalidateIntrinsicContentSize();
    UILayoutPriority contentHuggingPriority(UILayoutAxis axis) const;
    void setContentHuggingPriority(UILayoutPriority priority, UILayoutAxis axis);
    UILayoutPriority contentCompressionResistancePriority(UILayoutAxis axis) const;
    void setContentCompressionResistancePriority(UILayoutPriority priority, UILayoutAxis axis);
    // Views whose intrinsic height depends on their width (wrapping text) answer true: the layout pass tells
    // them the width they were given and reads their intrinsic size again.
    virtual bool hasIntrinsicHeightForWidth() const { return false; }
    virtual void layoutWidthDidChange(CGFloat /*width*/) {}
    // The size the view's constraints and content give it when its width and height are pulled towards
    // `target` at the fitting priorities (at UILayoutPriorityFittingSizeLevel, as small as the content allows).
    // Its own frame and its subviews' stay as they are.
    virtual CGSize systemLayoutSizeFitting(CGSize target, UILayoutPriority horizontal, UILayoutPriority vertical);
    CGSize systemLayoutSizeFitting(CGSize target) {
        return systemLayoutSizeFitting(target, UILayoutPriorityFittingSizeLevel, UILayoutPriorityFittingSizeLevel);
    }
    static constexpr CGSize layoutFittingCompressedSize{0, 0};
    // A view that translates its autoresizing mask keeps the frame it is given; the others are placed by
    // their constraints.
    bool translatesAutoresizingMaskIntoConstraints() const { return translatesAutoresizingMask_; }
    void setTranslatesAutoresizingMaskIntoConstraints(bool translates);
    // Insets of the area not covered by bars or the screen's rounded parts. A view without a superview has its
    // own (set by its window); any other view has its superview's, where they overlap it.
    UIEdgeInsets safeAreaInsets() const;
    void setSafeAreaInsets(UIEdgeInsets insets);
    // How far bars that a container lays over this view (a tab bar) reach in from its edges: its safe area
    // reaches at least as far.
    UIEdgeInsets insetsCoveredByBars() const { return coveredByBars_; }
    void setInsetsCoveredByBars(UIEdgeInsets insets);

    // Constraints: by hand through anchors (and the safe-area guide's), or with the builder (ConstraintMaker).
    // Constraining a view through the builder turns its autoresizing-mask translation off.
    NSLayoutAnchor anchor(NSLayoutAttribute attribute);
    UILayoutGuide& safeAreaLayoutGuide() { return safeAreaGuide_; }
    // The active constraints whose first item is this view or its safe-area guide.
    const std::vector<std::shared_ptr<NSLayoutConstraint>>& constraints() const { return constraints_; }
    void makeConstraints(const std::function<void(ConstraintMaker&)>& closure);
    // Removes the constraints the builder made for this view, then makes new ones.
    void remakeConstraints(const std::function<void(ConstraintMaker&)>& closure);
    // Gives the builder's active constraints of this view that match the new ones (same attributes, relation,
    // second item and multiplier) the new constants and priorities.
    void updateConstraints(const std::function<void(ConstraintMaker&)>& closure);
    // Deactivates the constraints the builder made for this view.
    void removeConstraints();

    // Drawing. The renderer paints a view's background, border and shadow from its layer, then calls draw with
    // the context in the view's bounds coordinates and the part of the bounds to repaint, then paints the
    // subviews, then calls drawOverlay for what lies on top of them (scroll indicators). Custom views override
    // draw and paint only through the context.
    virtual void draw(CGContext& /*context*/, CGRect /*rect*/) const {}
    virtual void drawOverlay(CGContext& /*context*/, CGRect /*rect*/) const {}
    // Where the view's own drawing lies while its bounds are `bounds`: they, unless it draws beyond them (an
    // image larger than its view); what is repainted of it and what a change of it damages.
    virtual CGRect drawingArea(CGRect bounds) const { return bounds; }

    // Layout passes: setNeedsLayout marks the view, and the commit at the end of the run loop's turn lays
    // out the visible windows. layoutIfNeeded solves the constraints of the whole tree when they, an
    // intrinsic size or a fixed frame changed, sets the frames of the constrained views, then runs
    // layoutSubviews on the marked views of this subtree, from the top down.
    void setNeedsLayout();
    bool needsLayout() const { return needsLayout_; }
    void layoutIfNeeded();
    virtual void layoutSubviews() {}

    // Display: what a view shows changed, all of it or `rect` (in its coordinates); the commit at the end of
    // the run loop's turn has it painted again. Setters of what views show call it themselves.
    void setNeedsDisplay();
    void setNeedsDisplay(CGRect rect);
    bool needsDisplay() const { return needsDisplay_ || !dirtyRect_.isEmpty(); }

    // What shows now of the animatable values (see UIViewPresentation); the getters above answer the values
    // the view is going to.
    UIViewPresentation presentation() const;

    // Animation: the animation block sets the model values at once, and what shows moves from the values it
    // had to them over the duration, along the curve of the options, on the main run loop's clock; the completion runs on the main run loop
    // after delay and duration with true, or with false as soon as a later animation of the same property of
    // the same view takes over.
    static void animate(TimeInterval duration, TimeInterval delay, UIViewAnimationOptions options,
                        const std::function<void()>& animations, std::function<void(bool)> completion = {});
    static void animate(TimeInterval duration, const std::function<void()>& animations,
                        std::function<void(bool)> completion = {});
    static void performWithoutAnimation(const std::function<void()>& actions);
    static std::vector<UIViewAnimation> runningAnimations();

    UIResponder* nextResponder() const override;

protected:
    explicit UIView(CGRect frame = {});

    // Notifications of tree changes, for subclasses.
    virtual void didAddSubview(UIView& /*subview*/) {}
    virtual void willRemoveSubview(UIView& /*subview*/) {}
    virtual void willMoveToSuperview(UIView* /*newSuperview*/) {}
    virtual void didMoveToSuperview() {}
    virtual void willMoveToWindow(UIView* /*newWindow*/) {}
    virtual void didMoveToWindow() {}
    // The tint this view shows changed: its own was set, or an ancestor's it inherits, or it moved under
    // another superview. Views that draw in their tint update their look here.
    virtual void tintColorDidChange() {}
    // Windows answer true; a window is the root of what is on screen.
    virtual bool isWindow() const { return false; }
    // Adds to `damage` (window coordinates) what changed on screen in this subtree since the last call: what
    // was marked for display, moved, appeared, went or is animating. `shown` is this view's presentation,
    // `toWindow` maps its coordinates to the window's, `clip` is what its ancestors let show.
    void collectDamage(const UIViewPresentation& shown, const CGAffineTransform& toWindow, const CGRect& clip, bool forced,
                       std::vector<CGRect>& damage);

    // What this view adds to the layout for its subviews (a stack view's arrangement); asked again each time
    // the layout is rebuilt.
    virtual void addArrangement(std::vector<LayoutRelation>& /*relations*/) {}
    // Added to the hugging and compression-resistance priorities of a subview, to settle ties.
    virtual UILayoutPriority subviewPriorityBias(const UIView& /*subview*/, UILayoutAxis /*axis*/) const { return 0; }
    virtual void subviewHiddenDidChange(UIView& /*subview*/) {}
    virtual void subviewIntrinsicSizeDidChange(UIView& /*subview*/) {}
    // The tree's layout has to be rebuilt: its constraints, or an arrangement, changed.
    void setNeedsLayoutRebuild();

private:
    friend class LayoutEngine;
    friend class NSLayoutConstraint;
    // A window gathers the damage of the keyboard's bars, which it shows without holding them.
    friend class UIWindow;

    void insertAt(const std::shared_ptr<UIView>& view, std::size_t index);
    void detachFromSuperview();
    void dropConstraintsLeaving(UIView& root);
    // Tells this subtree that it will move (moved false) or did move (moved true) to `newWindow`.
    void notifyWindowChange(UIView* newWindow, bool moved);
    // Tells this view and the descendants that inherit its tint that the tint changed.
    void notifyTintChange();
    UIView* windowPointer() const;
    void recordAnimated(AnimatableProperty property);
    // What this view shows changed: its own drawing, or with `subtree` everything under it too.
    void displayChanged(bool subtree);
    // This subtree leaves the window: what it showed there is painted over.
    void forgetDisplayed(UIView& window);
    // The part of the window this view's own drawing covers (with its shadow), before its ancestors clip it.
    CGRect drawnRect(const UIViewPresentation& shown, const CGAffineTransform& toWindow) const;
    UIView& rootView();
    // The engine of the tree this view is in, when that tree has been laid out.
    LayoutEngine* treeEngine();
    // Runs layoutSubviews on the marked views of this subtree; answers whether any ran.
    bool layoutMarkedSubviews();
    // This view's coordinates from its superview's, and back.
    CGPoint fromSuperview(CGPoint point) const;
    CGPoint toSuperview(CGPoint point) const;

    std::weak_ptr<UIView> superview_;
    std::vector<std::shared_ptr<UIView>> subviews_;
    std::vector<std::shared_ptr<UIGestureRecognizer>> gestureRecognizers_;
    CGPoint center_;
    CGRect bounds_;
    CGAffineTransform transform_;
    CGFloat alpha_ = 1;
    bool hidden_ = false;
    std::optional<UIColor> backgroundColor_;
    std::optional<UIColor> tintColor_;
    UIViewContentMode contentMode_ = UIViewContentMode::scaleToFill;
    CALayer layer_{this};
    int tag_ = 0;
    bool userInteractionEnabled_ = true;
    bool viewIsModal_ = false;
    std::function<void()> escapeAction_;
    UILayoutPriority hugging_[2] = {UILayoutPriorityDefaultLow, UILayoutPriorityDefaultLow};
    UILayoutPriority compressionResistance_[2] = {UILayoutPriorityDefaultHigh, UILayoutPriorityDefaultHigh};
    bool translatesAutoresizingMask_ = true;
    UIEdgeInsets ownSafeAreaInsets_;
    UIEdgeInsets coveredByBars_;
    bool needsLayout_ = true;
    bool needsDisplay_ = true;
    bool needsSubtreeDisplay_ = false;
    CGRect dirtyRect_;
    // Where the commit last saw this view's own drawing, in window coordinates; empty while not shown.
    CGRect displayed_;
    // The same before the clip.
    CGRect displayedPlace_;
    bool displayedMoving_ = false;
    UILayoutGuide safeAreaGuide_{*this};
    std::vector<std::shared_ptr<NSLayoutConstraint>> constraints_;
    std::unique_ptr<LayoutEngine> layoutEngine_;
};

}  // namespace uikit
