#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/controls/HandlerList.h"

namespace uikit {

class UIResponder;
class UIView;

// The simulated on-screen keyboard. It comes up while the first responder takes key input or brings its own
// input view, and goes down when no such responder is left. Its height is the input view's (or the system
// keyboard's) plus the accessory view's.
class Keyboard {
public:
    static Keyboard& shared();

    bool isVisible() const { return visible_; }
    // The height the keyboard covers now; 0 while it is down.
    CGFloat visibleHeight() const { return visible_ ? height_ : 0; }
    // What sits in place of the keys and above them while the keyboard is up.
    std::shared_ptr<UIView> inputView() const { return inputView_; }
    std::shared_ptr<UIView> accessoryView() const { return accessoryView_; }

    static constexpr CGFloat defaultSystemKeyboardHeight = 291;
    // The height of the system keys (as when the user switches keyboards); applies at once while up.
    CGFloat systemKeyboardHeight() const { return systemHeight_; }
    void setSystemKeyboardHeight(CGFloat height);

    // Announced before the keyboard shows, and again when its height changes while up.
    HandlerList<CGFloat> willShow;
    // Every change of the visible height, 0 when the keyboard goes down.
    HandlerList<CGFloat> visibleHeightChanged;

    // The keys, acting on the first responder's text (a text field or a text view). Each answers false, doing
    // nothing, when no text input has the focus. Typing enters one composed character at a time, each
    // asking the input's delegate (false when the focus left before the last); pasting enters it at once.
    // While an input view (a picker wheel) shows in place of the keys, the input's text is what that view
    // chooses: typed characters, pastes and Backspace leave it alone.
    bool type(const std::string& text);
    bool paste(const std::string& text);
    bool deleteBackward();
    // A text field handles the return key itself; a text view takes a line break.
    bool pressReturn();
    // The arrow keys: the caret moves by whole composed characters (a selection collapses to its side);
    // `toEnd` moves it to the start (backward) or the end of the text.
    bool moveCaret(bool forward, bool toEnd = false);
    // The editing commands: selecting the whole text (false without a text input in focus), and copying or
    // cutting the selection for the clipboard. Copying and cutting answer no text, leaving everything as it is,
    // without a selection or in secure entry; cutting removes the selection as the delete key does.
    bool selectAll();
    std::optional<std::string> copy() const;
    std::optional<std::string> cut();
    // The up and down arrows while a picker wheel shows in place of the keys: the wheel turns by `rows`
    // (negative towards its first row). Answers false, doing nothing, when no wheel shows.
    bool turnWheel(int rows);

    // Called by the responder chain whenever the first responder changed.
    void firstResponderChanged(const std::shared_ptr<UIResponder>& responder);

private:
    Keyboard() = default;
    void show(CGFloat height, bool announce);
    void hide();

    bool visible_ = false;
    CGFloat height_ = 0;
    CGFloat systemHeight_ = defaultSystemKeyboardHeight;
    std::shared_ptr<UIView> inputView_;
    std::shared_ptr<UIView> accessoryView_;
};

}  // namespace uikit
