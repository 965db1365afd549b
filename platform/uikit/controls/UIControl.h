#pragma once

#include <functional>
#include <memory>

#include "platform/uikit/controls/HandlerList.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

// A view that turns touches into control events and sends them to its actions. A disabled control still
// receives its touch methods but sends no touch events.
class UIControl : public UIView {
public:
    enum class Event : unsigned {
        touchDown = 1u << 0,
        touchDownRepeat = 1u << 1,
        touchDragInside = 1u << 2,
        touchDragOutside = 1u << 3,
        touchDragEnter = 1u << 4,
        touchDragExit = 1u << 5,
        touchUpInside = 1u << 6,
        touchUpOutside = 1u << 7,
        touchCancel = 1u << 8,
        valueChanged = 1u << 12,
        primaryActionTriggered = 1u << 13,
        editingDidBegin = 1u << 16,
        editingChanged = 1u << 17,
        editingDidEnd = 1u << 18,
        editingDidEndOnExit = 1u << 19,
    };
    // Looks that depend on the state: normal is the absence of the others.
    enum class State : unsigned { normal = 0, highlighted = 1u << 0, disabled = 1u << 1, selected = 1u << 2 };

    static std::shared_ptr<UIControl> create(CGRect frame = {}) {
        return std::shared_ptr<UIControl>(new UIControl(frame));
    }

    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled);
    bool isSelected() const { return selected_; }
    virtual void setSelected(bool selected);
    bool isHighlighted() const { return highlighted_; }
    virtual void setHighlighted(bool highlighted);
    bool isTracking() const { return tracking_; }
    bool isTouchInside() const { return touchInside_; }
    State state() const;

    using Token = HandlerList<UIControl&, Event>::Token;
    // Calls `action` for each of `events` the control sends.
    Token addAction(Event events, std::function<void()> action);
    // Calls `method` of `target` (held weakly) for each of `events`.
    template <typename T>
    Token addTarget(const std::shared_ptr<T>& target, void (T::*method)(), Event events) {
        std::weak_ptr<T> weak = target;
        return addAction(events, [weak, method] {
            if (auto strong = weak.lock()) (strong.get()->*method)();
        });
    }
    void removeAction(Token token);
    bool hasActions(Event event) const;
    // Sends each of `events` to the actions registered for it, in the order they were added.
    void sendActions(Event events);

    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;
    // An enabled control keeps a single tap to itself: its ancestors' tap recognisers do not take it.
    bool allowsAncestorGesture(const UIGestureRecognizer& recognizer) const override;

protected:
    explicit UIControl(CGRect frame = {}) : UIView(frame) {}

    // Called when the state (enabled, selected, highlighted) changed, to update the look.
    virtual void stateDidChange() {}
    // What a completed tap does before touch up inside is sent (a switch toggles, a text field takes focus);
    // `location` is in this control's coordinates.
    virtual void didTapInside(CGPoint /*location*/) {}

private:
    struct Registration {
        Event events;
        Token token;
    };

    bool enabled_ = true;
    bool selected_ = false;
    bool highlighted_ = false;
    bool tracking_ = false;
    bool touchInside_ = false;
    HandlerList<UIControl&, Event> actions_;
    std::vector<Registration> registrations_;
};

inline UIControl::Event operator|(UIControl::Event a, UIControl::Event b) {
    return UIControl::Event(unsigned(a) | unsigned(b));
}
inline bool contains(UIControl::Event set, UIControl::Event event) { return (unsigned(set) & unsigned(event)) != 0; }
inline UIControl::State operator|(UIControl::State a, UIControl::State b) {
    return UIControl::State(unsigned(a) | unsigned(b));
}

}  // namespace uikit
