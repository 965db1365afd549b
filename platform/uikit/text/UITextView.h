#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/text/EditableText.h"
#include "platform/uikit/text/NSAttributedString.h"
#include "platform/uikit/text/TextMeasurement.h"
#include "platform/uikit/text/UITextInput.h"
#include "platform/uikit/text/UITextInputTraits.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {

class UITextView;

enum class UITextItemInteraction { invokeDefaultAction, presentActions, preview };

// Every member has the platform's default answer, so a delegate overrides only what it needs.
class UITextViewDelegate {
public:
    virtual ~UITextViewDelegate() = default;
    virtual void textViewDidBeginEditing(UITextView& /*textView*/) {}
    virtual void textViewDidEndEditing(UITextView& /*textView*/) {}
    // `range` is in UTF-16 units of the current text; answering false leaves the text as it is.
    virtual bool textViewShouldChangeText(UITextView& /*textView*/, NSRange /*range*/, const std::string& /*replacement*/) {
        return true;
    }
    virtual void textViewDidChange(UITextView& /*textView*/) {}
    // Answering true lets the system open the link.
    virtual bool textViewShouldInteractWithURL(UITextView& /*textView*/, const std::string& /*url*/, NSRange /*range*/,
                                              UITextItemInteraction /*interaction*/) {
        return true;
    }
};

// A multi-line text, editable or read-only with links.
class UITextView : public UIView, public UITextInputTraits, public UITextInput {
public:
    enum DataDetectorTypes : unsigned { none = 0, phoneNumber = 1, link = 2, address = 4, calendarEvent = 8, all = ~0u };

    static std::shared_ptr<UITextView> create(CGRect frame = {}) {
        return std::shared_ptr<UITextView>(new UITextView(frame));
    }

    const std::string& text() const { return text_.string(); }
    // Sets the text as code does: no delegate; the caret goes to the end while editing.
    void setText(std::optional<std::string> text);
    NSAttributedString attributedText() const;
    void setAttributedText(std::optional<NSAttributedString> text);
    const std::optional<UIFont>& font() const { return font_; }
    void setFont(std::optional<UIFont> font);
    const std::optional<UIColor>& textColor() const { return textColor_; }
    void setTextColor(std::optional<UIColor> color) { textColor_ = color; setNeedsDisplay(); }
    NSTextAlignment textAlignment() const { return alignment_; }
    void setTextAlignment(NSTextAlignment alignment) { alignment_ = alignment; setNeedsDisplay(); }
    bool isEditable() const { return editable_; }
    void setEditable(bool editable);
    bool isSelectable() const { return selectable_; }
    void setSelectable(bool selectable) { selectable_ = selectable; }
    // A text view that does not scroll sizes itself to its text, as a label does.
    bool isScrollEnabled() const { return scrollEnabled_; }
    void setScrollEnabled(bool enabled);
    // What a text view that is not editable shows as links besides the text's own (DataDetectorTypes bits).
    unsigned dataDetectorTypes() const { return dataDetectorTypes_; }
    void setDataDetectorTypes(unsigned types);
    UIEdgeInsets textContainerInset() const { return textContainerInset_; }
    void setTextContainerInset(UIEdgeInsets insets);
    // The look of links, over the link runs' own attributes.
    const NSAttributes& linkTextAttributes() const { return linkTextAttributes_; }
    void setLinkTextAttributes(NSAttributes attributes);
    // The text container leaves this much room left and right of every line, inside the inset.
    static constexpr CGFloat lineFragmentPadding = 5;

    // The text as it is laid out and drawn: the view's font and colour under runs without their own, its
    // alignment where the text sets none, the detected links of a text view that is not editable, and every
    // link in the tint colour with the link text attributes over it.
    NSAttributedString shownText() const;
    // The UTF-16 index of the character drawn under `point` (in the view's coordinates); none beside the text
    // or without a text measurer.
    std::optional<std::size_t> characterIndex(CGPoint point) const;

    std::shared_ptr<UITextViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(const std::shared_ptr<UITextViewDelegate>& delegate) { delegate_ = delegate; }

    void setInputView(std::shared_ptr<UIView> view) { inputView_ = std::move(view); }
    void setInputAccessoryView(std::shared_ptr<UIView> view) { inputAccessoryView_ = std::move(view); }
    std::shared_ptr<UIView> inputView() const override { return inputView_; }
    std::shared_ptr<UIView> inputAccessoryView() const override { return inputAccessoryView_; }

    // What the keyboard does: each asks the delegate before the text changes and tells it after.
    void insertText(const std::string& text);
    void deleteBackward();
    // A tap on the character at a UTF-16 offset of a selectable text: when it is part of a link (detected ones
    // included), the delegate decides; answers whether a link was tapped and the delegate let the system open
    // it. A tap on a text view that is not editable comes here with the character under the finger.
    bool tapCharacter(std::size_t utf16Offset);

    // Without scrolling: the text's size, wrapped at the width the layout gives the view, plus the inset and
    // the padding; an empty text is one line high. A scrolling text view has no intrinsic size.
    CGSize intrinsicContentSize() const override;
    bool hasIntrinsicHeightForWidth() const override { return !scrollEnabled_; }
    void layoutWidthDidChange(CGFloat width) override;

    bool canBecomeFirstResponder() const override { return editable_; }
    bool acceptsKeyInput() const override { return editable_; }

    // The text wrapped within the container insets (links in the link look), cut at the bounds, and while
    // editing the selection or the caret.
    void draw(CGContext& context, CGRect rect) const override;

    // UITextInput.
    std::size_t documentLength() const override;
    std::optional<std::string> text(NSRange range) const override;
    void replace(NSRange range, const std::string& text) override;
    std::optional<NSRange> selectedTextRange() const override { return text_.selection(); }
    void setSelectedTextRange(std::optional<NSRange> range) override;
    const UIResponder& textInputResponder() const override { return *this; }

    // A text view keeps its touches: a tap focuses an editable one.
    void touchesBegan(const UITouches& touches) override;
    void touchesMoved(const UITouches& touches) override;
    void touchesEnded(const UITouches& touches) override;
    void touchesCancelled(const UITouches& touches) override;

protected:
    explicit UITextView(CGRect frame = {});

    void didBecomeFirstResponder() override;
    void didResignFirstResponder() override;

private:
    bool edit(NSRange range, const std::string& replacement);
    // The room the lines have: the bounds (or the layout width) less the inset and the padding.
    TextContainer textContainer(CGFloat viewWidth) const;
    void textLayoutDidChange();

    EditableText text_;
    std::optional<UIFont> font_;
    std::optional<UIColor> textColor_;
    NSTextAlignment alignment_ = NSTextAlignment::natural;
    bool editable_ = true;
    bool selectable_ = true;
    bool scrollEnabled_ = true;
    unsigned dataDetectorTypes_ = none;
    UIEdgeInsets textContainerInset_{8, 0, 8, 0};
    NSAttributes linkTextAttributes_;
    std::weak_ptr<UITextViewDelegate> delegate_;
    std::shared_ptr<UIView> inputView_;
    std::shared_ptr<UIView> inputAccessoryView_;
    CGFloat layoutWidth_ = 0;
    // Where the finger landed, to tell a tap from a drag.
    std::optional<CGPoint> touchStart_;
};

}  // namespace uikit
