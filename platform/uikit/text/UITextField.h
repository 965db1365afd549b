#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/controls/UIControl.h"
#include "platform/uikit/text/EditableText.h"
#include "platform/uikit/text/UITextInput.h"
#include "platform/uikit/text/UITextInputTraits.h"

namespace uikit {

class UITextField;

// Every member has the platform's default answer, so a delegate overrides only what it needs.
class UITextFieldDelegate {
public:
    virtual ~UITextFieldDelegate() = default;
    virtual void textFieldDidBeginEditing(UITextField& /*textField*/) {}
    virtual void textFieldDidEndEditing(UITextField& /*textField*/) {}
    // `range` is in UTF-16 units of the current text; answering false leaves the text as it is.
    virtual bool textFieldShouldChangeCharacters(UITextField& /*textField*/, NSRange /*range*/,
                                                 const std::string& /*replacement*/) {
        return true;
    }
    virtual bool textFieldShouldReturn(UITextField& /*textField*/) { return true; }
    virtual bool textFieldShouldClear(UITextField& /*textField*/) { return true; }
};

// A single-line editable text. A tap focuses it; while it is first responder the keyboard is up, and typed
// text reaches it through its delegate.
class UITextField : public UIControl, public UITextInputTraits, public UITextInput {
public:
    enum class BorderStyle { none, line, bezel, roundedRect };
    enum class ViewMode { never, whileEditing, unlessEditing, always };

    static std::shared_ptr<UITextField> create(CGRect frame = {}) {
        return std::shared_ptr<UITextField>(new UITextField(frame));
    }

    const std::string& text() const { return text_.string(); }
    // Sets the text as code does: no delegate, no editing events; the caret goes to the end.
    void setText(std::optional<std::string> text);
    std::optional<NSAttributedString> attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);
    const std::optional<std::string>& placeholder() const { return placeholder_; }
    void setPlaceholder(std::optional<std::string> placeholder);
    const std::optional<NSAttributedString>& attributedPlaceholder() const { return attributedPlaceholder_; }
    void setAttributedPlaceholder(std::optional<NSAttributedString> placeholder);
    const UIFont& font() const { return font_; }
    void setFont(std::optional<UIFont> font);
    const UIColor& textColor() const { return textColor_; }
    void setTextColor(std::optional<UIColor> color) { textColor_ = color.value_or(UIColor::label()); setNeedsDisplay(); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; setNeedsDisplay(); }
    BorderStyle borderStyle() const { return borderStyle_; }
    void setBorderStyle(BorderStyle style) { borderStyle_ = style; setNeedsDisplay(); }
    ViewMode clearButtonMode() const { return clearButtonMode_; }
    void setClearButtonMode(ViewMode mode) { clearButtonMode_ = mode; setNeedsDisplay(); }
    bool isEditing() const { return isFirstResponder(); }

    // The width of the text on one line (of the placeholder while the text is empty) and the height of a line
    // of the font; without an installed text measurer, no intrinsic metric.
    CGSize intrinsicContentSize() const override;

    std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITextFieldDelegate>& delegate) { delegate_ = delegate; }

    void setInputView(std::shared_ptr<UIView> view) { inputView_ = std::move(view); }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }
    std::shared_ptr<UIView> inputView() const override { return inputView_; }
    std::shared_ptr<UIView> inputAccessoryView() const override { return inputAccessoryView_; }

    // What the keyboard does: each asks the delegate before the text changes and sends editingChanged after.
    void insertText(const std::string& text);
    void deleteBackward();
    // The return key: asks the delegate, then sends editingDidEndOnExit; with actions for that event the
    // field also gives up the focus, otherwise keyboard avoidance (when on) moves it on or ends editing.
    void pressReturn();
    // The clear button: asks the delegate, then empties the field.
    void clear();

    bool canBecomeFirstResponder() const override;
    bool acceptsKeyInput() const override { return true; }

    // The border, the text (dots for secure entry) or the placeholder, and while editing the selection or the
    // caret; the text never leaves its area, and scrolls to keep the caret in view.
    void draw(CGContext& context, CGRect rect) const override;
    // A borderless field's caret and glyphs may reach a little past its sides.
    CGRect drawingArea(CGRect bounds) const override;

    // UITextInput.
    std::size_t documentLength() const override;
    std::optional<std::string> text(NSRange range) const override;
    void replace(NSRange range, const std::string& text) override;
    std::optional<NSRange> selectedTextRange() const override { return text_.selection(); }
    void setSelectedTextRange(std::optional<NSRange> range) override;
    const UIResponder& textInputResponder() const override { return *this; }

protected:
    explicit UITextField(CGRect frame = {});

    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;
    void didTapInside(CGPoint location) override;
    void secureTextEntryDidChange() override { setNeedsDisplay(); }

private:
    // The text as shown: the placeholder while the text is empty, in the field's font where it has no other.
    NSAttributedString shownText() const;
    // Replaces `range` with `replacement` when the delegate agrees; answers whether the text changed.
    bool edit(NSRange range, const std::string& replacement);

    EditableText text_;
    std::optional<std::string> placeholder_;
    std::optional<NSAttributedString> attributedPlaceholder_;
    UIFont font_ = UIFont::systemFont(17);
    UIColor textColor_ = UIColor::label();
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    BorderStyle borderStyle_ = BorderStyle::none;
    ViewMode clearButtonMode_ = ViewMode::never;
    std::weak_ptr<UITextFieldDelegate> delegate_;
    std::shared_ptr<UIView> inputView_;
    std::shared_ptr<UIView> inputAccessoryView_;
};

}  // namespace uikit
