/*
 * Turns touches on two thumbs into values, and values into thumb places. position() maps a value
 * to an x and valueAt() maps an x back, so layout, drawing and dragging share one geometry. A
 * touch picks a thumb and notes the finger's offset from it, moves change that thumb's value, and
 * the end or cancel closes the drag with one control event. Values set by code send no event.
 */
#include "platform/kits/controls/RangeSlider.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/input/UITouch.h"

namespace kits {

using uikit::CGFloat;
using uikit::CGPoint;
using uikit::CGRect;
using uikit::UIColor;
using uikit::UITouches;
using uikit::UIView;

// The constructor only makes the thumbs; they join the slider here, once a shared_ptr owns it.
std::shared_ptr<RangeSlider> RangeSlider::create() {
    std::shared_ptr<RangeSlider> slider(new RangeSlider());
    for (const auto& thumb : slider->thumbViews_) slider->addSubview(thumb);
    return slider;
}

RangeSlider::RangeSlider() {
    for (int i = 0; i < 2; ++i) {
        auto thumb = UIView::create(CGRect{0, 0, thumbSize, thumbSize});
        thumb->setBackgroundColor(UIColor::white());
        thumb->layer().setCornerRadius(thumbSize / 2);
        thumb->layer().setBorderWidth(0.5);
        thumb->layer().setBorderColor(UIColor::white(0, 0.1));
        thumb->layer().setShadowColor(UIColor::black());
        thumb->layer().setShadowOpacity(0.2f);
        thumb->layer().setShadowOffset({0, 2});
        thumb->layer().setShadowRadius(2);
        thumbViews_.push_back(std::move(thumb));
    }
    placeThumbs();
}

// Setting the stored values again pulls them into the new range: 0 and 300 become 100 and 300 when
// the minimum rises to 100.
void RangeSlider::setMinimumValue(CGFloat value) {
    minimumValue_ = value;
    setValue(value_);
}

void RangeSlider::setMaximumValue(CGFloat value) {
    maximumValue_ = value;
    setValue(value_);
}

void RangeSlider::setValue(std::vector<CGFloat> value) {
    // Other methods index both values unchecked, so there must be exactly two: over 0…300, {40}
    // becomes {40, 300}, and a third value is dropped.
    value.resize(2, maximumValue_);
    // std::clamp needs its upper bound at or above the lower one; max() makes a reversed range
    // collapse to the minimum.
    for (CGFloat& thumb : value) thumb = std::clamp(thumb, minimumValue_, std::max(minimumValue_, maximumValue_));
    value_ = std::move(value);
    placeThumbs();
}

CGFloat RangeSlider::position(CGFloat value) const {
    const CGFloat span = maximumValue_ - minimumValue_;
    // A slider 328 wide has a track of 300, so over 0…300 the value 100 sits at 14 + 100 = 114. An
    // empty range puts both thumbs at the left end.
    const CGFloat fraction = span > 0 ? (value - minimumValue_) / span : 0;
    return thumbSize / 2 + fraction * trackLength();
}

CGFloat RangeSlider::valueAt(CGFloat x) const {
    const CGFloat length = trackLength();
    const CGFloat fraction = length > 0 ? std::clamp((x - thumbSize / 2) / length, CGFloat(0), CGFloat(1)) : 0;
    CGFloat value = minimumValue_ + fraction * (maximumValue_ - minimumValue_);
    // Steps count from the minimum, not from zero: with minimum 5 and step 10, a raw 22 is 1.7
    // steps, rounds to 2 and gives 25. The clamp below catches a step rounded past the maximum.
    if (snapStepSize_ > 0) value = minimumValue_ + std::round((value - minimumValue_) / snapStepSize_) * snapStepSize_;
    return std::clamp(value, minimumValue_, std::max(minimumValue_, maximumValue_));
}

void RangeSlider::layoutSubviews() {
    placeThumbs();
}

void RangeSlider::placeThumbs() {
    for (std::size_t i = 0; i < thumbViews_.size(); ++i)
        thumbViews_[i]->setCenter({position(value_[i]), bounds().midY()});
    // The track between the thumbs follows them.
    setNeedsDisplay();
}

void RangeSlider::draw(uikit::CGContext& context, CGRect /*rect*/) const {
    const CGFloat top = bounds().midY() - trackHeight / 2;
    const CGFloat lower = position(value_[0]), upper = position(value_[1]);
    context.fillRoundedRect({thumbSize / 2, top, trackLength(), trackHeight}, trackHeight / 2, outerTrackColor_);
    context.fill({std::min(lower, upper), top, std::abs(upper - lower), trackHeight}, tintColor());
}

std::shared_ptr<UIView> RangeSlider::hitTest(CGPoint point) {
    return UIControl::hitTest(point) ? sharedAs<UIView>() : nullptr;
}

bool RangeSlider::allowsAncestorGesture(const uikit::UIGestureRecognizer& recognizer) const {
    // touchesBegan sets both flags, so a drag begun on the bare track leaves the answer to the
    // base class.
    return !(dragging_ && grabbedOnThumb_) && UIControl::allowsAncestorGesture(recognizer);
}

void RangeSlider::touchesBegan(const UITouches& touches) {
    if (!isEnabled()) return;
    const CGFloat x = touches.front()->location(this).x;
    // The nearest thumb that takes touches; of two at one place, the one on the finger's side.
    std::optional<std::size_t> nearest;
    for (std::size_t i = 0; i < thumbViews_.size(); ++i) {
        if (!thumbViews_[i]->isUserInteractionEnabled()) continue;
        const CGFloat distance = std::abs(x - position(value_[i]));
        if (!nearest) {
            nearest = i;
            continue;
        }
        const CGFloat best = std::abs(x - position(value_[*nearest]));
        // With both thumbs at 164, a finger at 170 takes the right one and a finger at 160 the
        // left one. Otherwise a thumb that can only move away from the other could not be reached.
        if (distance < best || (distance == best && x > position(value_[i]))) nearest = i;
    }
    if (!nearest) return;
    dragging_ = true;
    draggedThumbIndex_ = nearest;
    grabOffset_ = x - position(value_[*nearest]);
    grabbedOnThumb_ = std::abs(grabOffset_) <= thumbSize / 2;
    sendActions(Event::touchDown);
}

void RangeSlider::touchesMoved(const UITouches& touches) {
    if (!dragging_) return;
    const std::size_t thumb = *draggedThumbIndex_;
    CGFloat moved = valueAt(touches.front()->location(this).x - grabOffset_);
    moved = thumb == 0 ? std::min(moved, value_[1]) : std::max(moved, value_[0]);
    // Moves within one step end here and send no event.
    if (moved == value_[thumb]) return;
    value_[thumb] = moved;
    placeThumbs();
    sendActions(Event::valueChanged);
}

void RangeSlider::touchesEnded(const UITouches& touches) {
    if (!dragging_) return;
    // The thumb's index stays set, so a handler of the closing event can still ask which one was
    // dragged.
    dragging_ = false;
    sendActions(pointInside(touches.front()->location(this)) ? Event::touchUpInside : Event::touchUpOutside);
}

void RangeSlider::touchesCancelled(const UITouches&) {
    if (!dragging_) return;
    dragging_ = false;
    sendActions(Event::touchCancel);
}

}  // namespace kits
