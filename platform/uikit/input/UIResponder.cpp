/*
 * Keeps the single first responder and the default forwarding of touches up the responder chain.
 * Becoming first makes the previous holder resign, then records the new one, calls its hook and
 * tells the keyboard; resigning clears the record before its hook and the keyboard call. The
 * record is weak, so it does not keep a responder alive.
 */
#include "platform/uikit/input/UIResponder.h"

#include "platform/uikit/input/Keyboard.h"

namespace uikit {
namespace {

std::weak_ptr<UIResponder>& current() {
    static std::weak_ptr<UIResponder> responder;
    return responder;
}

// While one responder takes over from another, the keyboard waits for the outcome instead of hiding.
int switching = 0;

// Compares owners, not objects, which still works once both pointers have expired.
bool sameOwner(const std::weak_ptr<UIResponder>& a, const std::weak_ptr<UIResponder>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

}  // namespace

UIResponder::~UIResponder() {
    // A first responder released without resigning takes the keyboard with it. Its weak pointers have expired
    // by now, so it is recognised by its ownership.
    auto& first = current();
    // The first test rules out an empty record, which would otherwise match a responder that no
    // shared_ptr ever owned.
    if (!sameOwner(first, {}) && sameOwner(first, weak_from_this())) {
        first.reset();
        Keyboard::shared().firstResponderChanged(nullptr);
    }
}

bool UIResponder::isFirstResponder() const { return current().lock().get() == this; }

std::shared_ptr<UIResponder> UIResponder::currentFirstResponder() { return current().lock(); }

bool UIResponder::becomeFirstResponder() {
    if (isFirstResponder()) return true;
    if (!canBecomeFirstResponder()) return false;
    if (const auto previous = currentFirstResponder()) {
        // The previous responder's resignation also reports a change; the raised count holds that
        // back, so the keyboard hears only the final result. Being a count, it allows nested
        // switches.
        ++switching;
        const bool resigned = previous->resignFirstResponder();
        --switching;
        if (!resigned) return false;
    }
    current() = weak_from_this();
    didBecomeFirstResponder();
    firstResponderChanged();
    // Checked again because the hook or the keyboard call may have moved the role elsewhere.
    return isFirstResponder();
}

bool UIResponder::resignFirstResponder() { return resign(false); }

bool UIResponder::resign(bool force) {
    // Not being first counts as success, even when resigning would be refused.
    if (!isFirstResponder()) return true;
    if (!force && !canResignFirstResponder()) return false;
    current().reset();
    didResignFirstResponder();
    firstResponderChanged();
    return true;
}

void UIResponder::firstResponderChanged() {
    if (switching == 0) Keyboard::shared().firstResponderChanged(currentFirstResponder());
}

void UIResponder::touchesBegan(const UITouches& touches) {
    if (auto* next = nextResponder()) next->touchesBegan(touches);
}

void UIResponder::touchesMoved(const UITouches& touches) {
    if (auto* next = nextResponder()) next->touchesMoved(touches);
}

void UIResponder::touchesEnded(const UITouches& touches) {
    if (auto* next = nextResponder()) next->touchesEnded(touches);
}

void UIResponder::touchesCancelled(const UITouches& touches) {
    if (auto* next = nextResponder()) next->touchesCancelled(touches);
}

void UIResponder::setAssociatedValue(const void* key, std::any value) {
    if (value.has_value())
        associated_[key] = std::move(value);
    else
        associated_.erase(key);
}

const std::any* UIResponder::associatedValue(const void* key) const {
    const auto it = associated_.find(key);
    // The pointer stays valid while other keys are added, until this entry is erased.
    return it == associated_.end() ? nullptr : &it->second;
}

std::any* UIResponder::associatedValue(const void* key) {
    const auto it = associated_.find(key);
    return it == associated_.end() ? nullptr : &it->second;
}

}  // namespace uikit
