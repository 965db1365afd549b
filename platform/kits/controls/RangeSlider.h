#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/uikit/controls/UIControl.h"

namespace kits {

// A horizontal slider with two thumbs over one range: thumb 0 holds the lower value, thumb 1 the upper, and a
// drag never moves one past the other. The track between the thumbs is drawn in the tint colour, the rest in
// the outer track colour. A drag sends valueChanged as it goes and, when the finger lifts, touchUpInside on the
// slider or touchUpOutside beside it (touchCancel when the system takes the touch): any of the three ends a
// choice. A thumb whose view takes no touches cannot be dragged. A drag that grabs a thumb stays the slider's: a
// list it lies in does not scroll instead.
class RangeSlider : public uikit::UIControl {
public:
    static constexpr uikit::CGFloat thumbSize = 28;
    static constexpr uikit::CGFloat trackHeight = 2;

    static std::shared_ptr<RangeSlider> create();

    uikit::CGFloat minimumValue() const { return minimumValue_; }
    void setMinimumValue(uikit::CGFloat value);
    uikit::CGFloat maximumValue() const { return maximumValue_; }
    void setMaximumValue(uikit::CGFloat value);
    // The two thumbs' values, lower first; written values are kept within the range.
    const std::vector<uikit::CGFloat>& value() const { return value_; }
    void setValue(std::vector<uikit::CGFloat> value);
    // Dragged values land on multiples of the step from the minimum; 0 lets them land anywhere.
    uikit::CGFloat snapStepSize() const { return snapStepSize_; }
    void setSnapStepSize(uikit::CGFloat step) { snapStepSize_ = step; }
    const uikit::UIColor& outerTrackColor() const { return outerTrackColor_; }
    void setOuterTrackColor(uikit::UIColor color) { outerTrackColor_ = color; }

    const std::vector<std::shared_ptr<uikit::UIView>>& thumbViews() const { return thumbViews_; }
    // The thumb being dragged, or the one the last drag moved; none before the first drag.
    std::optional<std::size_t> draggedThumbIndex() const { return draggedThumbIndex_; }

    // The x of `value`'s thumb centre in the slider's bounds.
    uikit::CGFloat position(uikit::CGFloat value) const;

    uikit::CGSize intrinsicContentSize() const override { return {noIntrinsicMetric, thumbSize}; }
    void layoutSubviews() override;
    void draw(uikit::CGContext& context, uikit::CGRect rect) const override;

    // The thumbs are parts of the slider: a touch on one is the slider's.
    std::shared_ptr<uikit::UIView> hitTest(uikit::CGPoint point) override;
    bool allowsAncestorGesture(const uikit::UIGestureRecognizer& recognizer) const override;

    void touchesBegan(const uikit::UITouches& touches) override;
    void touchesMoved(const uikit::UITouches& touches) override;
    void touchesEnded(const uikit::UITouches& touches) override;
    void touchesCancelled(const uikit::UITouches& touches) override;

protected:
    RangeSlider();

    void didMoveToSuperview() override { placeThumbs(); }

private:
    // Also puts the thumbs into the slider once it is owned: subviews need their superview owned already.
    void placeThumbs();
    uikit::CGFloat valueAt(uikit::CGFloat x) const;
    uikit::CGFloat trackLength() const { return std::max<uikit::CGFloat>(bounds().width() - thumbSize, 0); }

    uikit::CGFloat minimumValue_ = 0;
    uikit::CGFloat maximumValue_ = 1;
    std::vector<uikit::CGFloat> value_{0, 1};
    uikit::CGFloat snapStepSize_ = 0;
    uikit::UIColor outerTrackColor_ = uikit::UIColor::lightGray();
    std::vector<std::shared_ptr<uikit::UIView>> thumbViews_;
    std::optional<std::size_t> draggedThumbIndex_;
    bool dragging_ = false;
    // The drag began on the grabbed thumb, not on the track beside it.
    bool grabbedOnThumb_ = false;
    // How far right of the grabbed thumb's centre the finger landed, so the thumb does not jump under it.
    uikit::CGFloat grabOffset_ = 0;
};

}  // namespace kits
