#pragma once

#include <any>
#include <memory>
#include <unordered_map>
#include <vector>

namespace uikit {

class UITouch;
class UIView;
using UITouches = std::vector<std::shared_ptr<UITouch>>;

// The base of everything that takes part in event handling: views now, view controllers and the application
// later. Owned by std::shared_ptr and built only by each class's static create(), which constructs and then
// adds what needs the object to be owned (subviews, constraints, its own subscriptions); constructors are
// protected so that subclasses chain to them.
class UIResponder : public std::enable_shared_from_this<UIResponder> {
public:
    virtual ~UIResponder();
    UIResponder(const UIResponder&) = delete;
    UIResponder& operator=(const UIResponder&) = delete;

    // The next object up the responder chain; touches a responder does not handle go there.
    virtual UIResponder* nextResponder() const { return nullptr; }

    // There is one first responder at a time. Becoming it first asks the current one to resign; either
    // step can refuse. Answers whether this responder is first responder afterwards.
    virtual bool canBecomeFirstResponder() const { return false; }
    virtual bool canResignFirstResponder() const { return true; }
    virtual bool becomeFirstResponder();
    virtual bool resignFirstResponder();
    bool isFirstResponder() const;
    static std::shared_ptr<UIResponder> currentFirstResponder();

    // Text inputs answer true: the keyboard comes up while they are first responder.
    virtual bool acceptsKeyInput() const { return false; }
    // What the system shows in place of the keyboard, and above it, while this responder is first responder.
    virtual std::shared_ptr<UIView> inputView() const { return nullptr; }
    virtual std::shared_ptr<UIView> inputAccessoryView() const { return nullptr; }

    // Escape (the desktop's Escape key, the phone's escape gesture): this responder's way out, as its own close or
    // cancel does. Answers whether it has one; the default has none. `performEscape` asks up from the top-most layer.
    virtual bool accessibilityPerformEscape() { return false; }

    // Touch handling; the default passes the touches on to the next responder.
    virtual void touchesBegan(const UITouches& touches);
    virtual void touchesMoved(const UITouches& touches);
    virtual void touchesEnded(const UITouches& touches);
    virtual void touchesCancelled(const UITouches& touches);

    // Values attached to this object under a key that the attaching code owns (the address of a private
    // static). The object owns them; storing an empty std::any removes the value.
    void setAssociatedValue(const void* key, std::any value);
    const std::any* associatedValue(const void* key) const;
    std::any* associatedValue(const void* key);
    // The T stored under `key`, made by `make()` and stored first when there is none (or another type is).
    template <typename T, typename Make>
    T& associatedValue(const void* key, Make make) {
        std::any& value = associated_[key];
        if (!std::any_cast<T>(&value)) value = T(make());
        return *std::any_cast<T>(&value);
    }

    template <typename T>
    std::shared_ptr<T> sharedAs() {
        return std::static_pointer_cast<T>(shared_from_this());
    }
    template <typename T>
    std::weak_ptr<T> weakAs() {
        return sharedAs<T>();
    }

protected:
    UIResponder() = default;
    // Called after this responder has become or stopped being first responder.
    virtual void didBecomeFirstResponder() {}
    virtual void didResignFirstResponder() {}

private:
    friend class UIView;
    // Resigning without asking canResignFirstResponder, as when editing is ended by force.
    bool resign(bool force);
    static void firstResponderChanged();

    std::unordered_map<const void*, std::any> associated_;
};

}  // namespace uikit
