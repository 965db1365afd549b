/*
 * Turns touches into control events and hands them to the registered actions. A touch that begins
 * on an enabled control sets the tracking flag, and the later touch methods do nothing without it.
 * Each touch method updates the tracking, inside and highlight flags first and sends its events
 * last, so actions read the new state.
 */
#include "platform/uikit/controls/UIControl.h"

#include <algorithm>

#include "platform/uikit/input/UIGestureRecognizer.h"
#include "platform/uikit/input/UITouch.h"

namespace uikit {
namespace {

// A finger that slides off a control still counts as inside within this margin, as on the device.
constexpr CGFloat touchMargin = 70;

// sendActions walks this table, so an event left out would reach no action. Its order is also the
// sending order of a combined set: touchUpInside goes out before primaryActionTriggered.
const UIControl::Event allEvents[] = {
    UIControl::Event::touchDown,       UIControl::Event::touchDownRepeat,  UIControl::Event::touchDragInside,
    UIControl::Event::touchDragOutside, UIControl::Event::touchDragEnter,  UIControl::Event::touchDragExit,
    UIControl::Event::touchUpInside,   UIControl::Event::touchUpOutside,   UIControl::Event::touchCancel,
    UIControl::Event::valueChanged,    UIControl::Event::primaryActionTriggered, UIControl::Event::editingDidBegin,
    UIControl::Event::editingChanged,  UIControl::Event::editingDidEnd,    UIControl::Event::editingDidEndOnExit,
};

}  // namespace

void UIControl::setEnabled(bool enabled) {
    setNeedsDisplay();
    if (enabled_ == enabled) return;
    // Stored before stateDidChange runs, because an override that reads state() needs the new
    // value.
    enabled_ = enabled;
    stateDidChange();
}

void UIControl::setSelected(bool selected) {
    setNeedsDisplay();
    if (selected_ == selected) return;
    selected_ = selected;
    stateDidChange();
}

void UIControl::setHighlighted(bool highlighted) {
    setNeedsDisplay();
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    stateDidChange();
}

UIControl::State UIControl::state() const {
    // The bits combine: highlighted and selected together give 1 | 4 = 5.
    unsigned state = 0;
    if (highlighted_) state |= unsigned(State::highlighted);
    if (!enabled_) state |= unsigned(State::disabled);
    if (selected_) state |= unsigned(State::selected);
    return State(state);
}

UIControl::Token UIControl::addAction(Event events, std::function<void()> action) {
    // The list is called once per single event, so each wrapper filters by its own mask. The mask
    // is kept again in registrations_, where hasActions can test it without running an action.
    const Token token = actions_.add([events, action = std::move(action)](UIControl&, Event sent) {
        if (contains(events, sent)) action();
    });
    registrations_.push_back({events, token});
    return token;
}

void UIControl::removeAction(Token token) {
    actions_.remove(token);
    std::erase_if(registrations_, [token](const Registration& r) { return r.token == token; });
}

bool UIControl::hasActions(Event event) const {
    return std::any_of(registrations_.begin(), registrations_.end(),
                       [event](const Registration& r) { return contains(r.events, event); });
}

void UIControl::sendActions(Event events) {
    for (const Event event : allEvents)
        if (contains(events, event)) actions_.call(*this, event);
}

void UIControl::touchesBegan(const UITouches& touches) {
    if (!enabled_) return;
    tracking_ = true;
    touchInside_ = true;
    setHighlighted(true);
    sendActions(touches.front()->tapCount() > 1 ? Event::touchDown | Event::touchDownRepeat : Event::touchDown);
}

void UIControl::touchesMoved(const UITouches& touches) {
    if (!enabled_ || !tracking_) return;
    // With the margin, a 100 by 40 control at origin zero reaches from -70 to 170 across and from
    // -70 to 110 down. Comparing with the previous answer makes a crossing send one enter or exit,
    // and further moves on the same side a drag inside or outside.
    const bool inside = bounds().insetBy(-touchMargin, -touchMargin).contains(touches.front()->location(this));
    const bool wasInside = touchInside_;
    touchInside_ = inside;
    setHighlighted(inside);
    if (inside && !wasInside) sendActions(Event::touchDragEnter);
    else if (!inside && wasInside) sendActions(Event::touchDragExit);
    else sendActions(inside ? Event::touchDragInside : Event::touchDragOutside);
}

void UIControl::touchesEnded(const UITouches& touches) {
    if (!enabled_ || !tracking_) return;
    const CGPoint location = touches.front()->location(this);
    const bool inside = bounds().insetBy(-touchMargin, -touchMargin).contains(location);
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    if (inside) {
        // Comes before touchUpInside, so a value that a subclass changes here is already in place
        // for those actions.
        didTapInside(location);
        sendActions(Event::touchUpInside | Event::primaryActionTriggered);
    } else {
        sendActions(Event::touchUpOutside);
    }
}

void UIControl::touchesCancelled(const UITouches&) {
    if (!tracking_) return;
    tracking_ = false;
    touchInside_ = false;
    setHighlighted(false);
    sendActions(Event::touchCancel);
}

bool UIControl::allowsAncestorGesture(const UIGestureRecognizer& recognizer) const {
    return !enabled_ || dynamic_cast<const UITapGestureRecognizer*>(&recognizer) == nullptr;
}

}  // namespace uikit
