/*
 * Keeps the keyboard's height and bars in step with the first responder, and turns key presses
 * into edits of the focused text. Focus changes enter through firstResponderChanged, which picks
 * the views, works out the height and then passes to show or hide; these update the state before
 * calling the handlers and KeyboardAvoidance. The key methods keep no focus of their own: they
 * look up the focused input at the call, and those that would alter text step back while an input
 * view is up.
 */
#include "platform/uikit/input/Keyboard.h"

#include "platform/uikit/controls/UIPickerView.h"
#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/text/NSRange.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/text/UITextView.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
namespace {

// The focused text input: a field or a text view, none otherwise.
struct FocusedInput {
    // Owns the responder, so the raw pointers beside it stay valid while this object lives, even
    // if an edit drops the focus.
    std::shared_ptr<UIResponder> responder;
    UITextField* field = nullptr;
    UITextView* textView = nullptr;

    static FocusedInput current() {
        auto responder = UIResponder::currentFirstResponder();
        auto* field = dynamic_cast<UITextField*>(responder.get());
        auto* textView = dynamic_cast<UITextView*>(responder.get());
        return {std::move(responder), field, textView};
    }
    explicit operator bool() const { return field || textView; }
    // Needs a focused input: without a field it dereferences textView, so callers test the object
    // first.
    UITextInput& document() const { return field ? static_cast<UITextInput&>(*field) : *textView; }
    void insertText(const std::string& text) const {
        if (field)
            field->insertText(text);
        else
            textView->insertText(text);
    }
};

}  // namespace

Keyboard& Keyboard::shared() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static Keyboard& keyboard = *new Keyboard;
    return keyboard;
}

void Keyboard::setSystemKeyboardHeight(CGFloat height) {
    systemHeight_ = height;
    // With a 44 point accessory view, a system height of 300 shows as 344. While the keyboard is
    // down, or an input view replaces the keys, the value is only stored for the next show.
    if (visible_ && !inputView_) show(height + (accessoryView_ ? accessoryView_->frame().height() : 0), false);
}

void Keyboard::firstResponderChanged(const std::shared_ptr<UIResponder>& responder) {
    const auto input = responder ? responder->inputView() : nullptr;
    const auto accessory = responder ? KeyboardAvoidance::shared().accessoryViewFor(*responder) : nullptr;
    // A responder that takes no keys still raises the keyboard if it brings an input view or an
    // accessory view.
    if (!responder || (!responder->acceptsKeyInput() && !input && !accessory)) {
        hide();
        return;
    }
    inputView_ = input;
    accessoryView_ = accessory;
    // Bars shown before were painted elsewhere, or not at all: they are painted afresh where they now show.
    if (input) input->setNeedsDisplay();
    if (accessory) accessory->setNeedsDisplay();
    const CGFloat keys = input ? input->frame().height() : systemHeight_;
    // Every responder that takes the keyboard announces it again, as the system does when focus moves.
    show(keys + (accessory ? accessory->frame().height() : 0), true);
    KeyboardAvoidance::shared().keyboardDidShow(*responder, height_);
}

void Keyboard::show(CGFloat height, bool announce) {
    // Compared before the fields are overwritten. Moving the focus between inputs of equal
    // keyboard height therefore calls willShow but not visibleHeightChanged.
    const bool changed = !visible_ || height != height_;
    visible_ = true;
    height_ = height;
    if (changed || announce) willShow.call(height);
    if (changed) visibleHeightChanged.call(height);
}

void Keyboard::hide() {
    inputView_.reset();
    accessoryView_.reset();
    // The bars are let go even when the keyboard is already down, but handlers hear of a hide only
    // once.
    if (!visible_) return;
    // Cleared before the calls below, so a handler that asks for visibleHeight() already gets 0.
    visible_ = false;
    KeyboardAvoidance::shared().keyboardDidHide();
    visibleHeightChanged.call(0);
}

}  // namespace uikit

namespace uikit {

bool Keyboard::type(const std::string& text) {
    if (!FocusedInput::current()) return false;
    // The press counts as handled although the text stays as it is; false is kept for the lack of
    // a focused input.
    if (inputView_) return true;
    for (const auto& character : composedCharacters(text)) {
        // A delegate may move the focus while typing goes on: what is left has nowhere to go.
        const auto input = FocusedInput::current();
        if (!input) return false;
        input.insertText(character);
    }
    return true;
}

bool Keyboard::paste(const std::string& text) {
    const auto input = FocusedInput::current();
    if (!input) return false;
    if (inputView_) return true;
    input.insertText(text);
    return true;
}

bool Keyboard::deleteBackward() {
    const auto input = FocusedInput::current();
    if (!input) return false;
    if (inputView_) return true;
    if (input.field)
        input.field->deleteBackward();
    else
        input.textView->deleteBackward();
    return true;
}

bool Keyboard::pressReturn() {
    const auto input = FocusedInput::current();
    if (!input) return false;
    if (input.field)
        input.field->pressReturn();
    else
        input.textView->insertText("\n");
    return true;
}

// Positions here are UTF-16 units while the text is UTF-8, so a step has to convert between them.
// With the caret at 1 in an "a" followed by an emoji of two UTF-16 units, forward finds byte
// offset 1, takes the emoji as the first character and lands on 3.
bool Keyboard::moveCaret(bool forward, bool toEnd) {
    const auto input = FocusedInput::current();
    if (!input) return false;
    UITextInput& document = input.document();
    const std::size_t length = document.documentLength();
    // Without a selection the caret counts as being at the end of the text.
    const NSRange selection = document.selectedTextRange().value_or(NSRange{length, 0});
    // A selection from 2 to 5 collapses to 5 going forward and to 2 going back; the character step
    // below is only for an empty selection.
    std::size_t caret = forward ? selection.end() : selection.location;
    if (toEnd) {
        caret = forward ? length : 0;
    } else if (selection.length == 0) {
        const std::string text = document.text({0, length}).value_or("");
        if (!forward) {
            // With no character before the caret, it stays where it is.
            if (const auto before = characterRangeBefore(text, caret)) caret = before->location;
        } else if (const auto offset = utf8Offset(text, caret); offset && *offset < text.size()) {
            // The check above ensures that at least one byte follows the caret, so there is a
            // first character to measure.
            const auto characters = composedCharacters(std::string_view(text).substr(*offset));
            caret += utf16Length(characters.front());
        }
    }
    document.setSelectedTextRange(NSRange{caret, 0});
    return true;
}

bool Keyboard::selectAll() {
    const auto input = FocusedInput::current();
    if (!input) return false;
    UITextInput& document = input.document();
    document.setSelectedTextRange(NSRange{0, document.documentLength()});
    return true;
}

std::optional<std::string> Keyboard::copy() const {
    const auto input = FocusedInput::current();
    if (!input) return std::nullopt;
    // The cast gives both branches one common type, which the conditional expression needs.
    const UITextInputTraits& traits = input.field ? static_cast<const UITextInputTraits&>(*input.field) : *input.textView;
    // What secure entry hides on the screen does not leave the field either.
    if (traits.isSecureTextEntry()) return std::nullopt;
    const UITextInput& document = input.document();
    const auto selection = document.selectedTextRange();
    if (!selection || selection->length == 0) return std::nullopt;
    return document.text(*selection);
}

std::optional<std::string> Keyboard::cut() {
    auto text = copy();
    // Deletes only when something was copied; otherwise Backspace would take the character before
    // a bare caret.
    if (text) deleteBackward();
    return text;
}

bool Keyboard::turnWheel(int rows) {
    // The cast gives null both without an input view and for one that is no picker wheel.
    const auto wheel = std::dynamic_pointer_cast<UIPickerView>(inputView_);
    if (!visible_ || !wheel) return false;
    wheel->step(rows);
    return true;
}

}  // namespace uikit
