#pragma once

#include <memory>

#include "platform/uikit/views/Geometry.h"
#include "platform/uikit/controllers/UIToolbar.h"

namespace uikit {

class UIResponder;
class UIScrollView;
class UITextField;
class UIView;

// The toolbar that keyboard avoidance puts above the keyboard of a text input: a flexible space and Done.
// Done runs the action the app gave it, then ends editing of its input.
class KeyboardToolbar : public UIToolbar {
public:
    static std::shared_ptr<KeyboardToolbar> create(const std::shared_ptr<UIResponder>& input) {
        return std::shared_ptr<KeyboardToolbar>(new KeyboardToolbar(input));
    }

    const std::shared_ptr<UIBarButtonItem>& doneBarButton() const { return done_; }
    // Escape is Done.
    bool accessibilityPerformEscape() override;

protected:
    explicit KeyboardToolbar(const std::shared_ptr<UIResponder>& input);

private:
    std::shared_ptr<UIBarButtonItem> done_;
};

// Keeps the focused text input above the keyboard: while the keyboard is up, the content of the top-most view of
// the input's tree (the window) moves up just enough to leave the input `distance` points clear of the keyboard,
// and moves back when the keyboard goes down. An input inside a scroll view scrolls into view instead: the scroll view's bottom inset
// grows by the part the keyboard covers (so its whole content stays reachable) and comes back afterwards. A form
// may name a view to keep in sight with its inputs (its main button); it comes into sight too, as far as both fit
// above the keyboard, the input first. A screen that follows the keyboard itself is left alone: its inputs are
// neither lifted nor scrolled. The return key of a text field moves the focus to the next text field on screen when
// it reads "next", and ends editing otherwise. Off until the app switches it on.
class KeyboardAvoidance {
public:
    static KeyboardAvoidance& shared();

    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isToolbarEnabled() const { return toolbarEnabled_; }
    void setToolbarEnabled(bool enabled) { toolbarEnabled_ = enabled; }
    CGFloat keyboardDistanceFromTextField() const { return defaultDistance_; }
    void setKeyboardDistanceFromTextField(CGFloat distance) { defaultDistance_ = distance; }

    // Per-input settings, kept with the input.
    static CGFloat keyboardDistance(const UIResponder& input);
    static void setKeyboardDistance(UIResponder& input, CGFloat distance);
    // The Done toolbar of `input`, made on first use; the app may retarget its Done button at any time.
    static std::shared_ptr<KeyboardToolbar> keyboardToolbar(UIResponder& input);
    // `view` comes into sight with every input focused inside `form` (held weakly; none forgets it).
    static void setKeptInSight(UIView& form, const std::shared_ptr<UIView>& view);
    // Inputs inside `screen` stay where the screen puts them while the keyboard is up.
    static void setFollowsKeyboardItself(UIView& screen);

    // The view above the keyboard for `responder`: its own accessory view, else the Done toolbar when
    // avoidance and its toolbar are on and the responder takes key input.
    std::shared_ptr<UIView> accessoryViewFor(UIResponder& responder) const;
    void keyboardDidShow(UIResponder& responder, CGFloat keyboardHeight);
    void keyboardDidHide();
    // The return key of `field` was pressed and not refused by its delegate.
    void textFieldDidReturn(UITextField& field);
    // `field` was typed into. Once the turn's layout is done (what the typing changed, a bar shown below the form,
    // may have made its scroll view smaller), the field is scrolled into sight again, as typing keeps it in view.
    void textFieldDidChange(UITextField& field);

private:
    KeyboardAvoidance() = default;
    void scrollIntoView(UIView& input, const std::shared_ptr<UIScrollView>& scrollView, CGFloat keyboardHeight,
                        CGFloat distance);
    void lift(UIView& input, CGFloat keyboardHeight, CGFloat distance);

    bool enabled_ = false;
    bool toolbarEnabled_ = true;
    CGFloat defaultDistance_ = 10;
    std::weak_ptr<UIView> movedView_;
    // Its bounds' origin before the keyboard came.
    CGPoint movedViewOrigin_;
    std::weak_ptr<UIScrollView> scrolledView_;
    UIEdgeInsets scrolledViewInset_;
};

}  // namespace uikit
