#include "platform/uikit/UITextView.h"

#include <algorithm>

#include "platform/uikit/CGContext.h"
#include "platform/uikit/TextMeasurement.h"

namespace uikit {

UITextView::UITextView(CGRect frame) : UIView(frame), UITextInputTraits(UITextAutocapitalizationType::sentences) {}

void UITextView::setText(std::optional<std::string> text) {
    attributedText_.reset();
    text_ = text.value_or("");
    if (selection_) selection_ = NSRange{utf16Length(text_), 0};
}

NSAttributedString UITextView::attributedText() const {
    if (attributedText_) return *attributedText_;
    NSAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = textColor_;
    return NSAttributedString(text_, attributes);
}

void UITextView::setAttributedText(std::optional<NSAttributedString> text) {
    setText(text ? std::optional(text->string()) : std::nullopt);
    attributedText_ = std::move(text);
}

void UITextView::setEditable(bool editable) {
    editable_ = editable;
    if (!editable) resignFirstResponder();
}

void UITextView::insertText(const std::string& text) {
    edit(selection_.value_or(NSRange{utf16Length(text_), 0}), text);
}

void UITextView::deleteBackward() {
    const NSRange selection = selection_.value_or(NSRange{utf16Length(text_), 0});
    if (selection.length > 0) {
        edit(selection, "");
    } else if (const auto character = characterRangeBefore(text_, selection.location)) {
        edit(*character, "");
    } else {
        // At the very start the system still offers the (empty) deletion to the delegate.
        edit({0, 0}, "");
    }
}

bool UITextView::tapCharacter(std::size_t utf16Offset) {
    if (!selectable_) return false;
    const auto text = attributedText();
    const auto link = text.attributes(utf16Offset).link;
    if (!link) return false;
    // The link's range: the neighbouring runs with the same link value.
    NSRange range{utf16Offset, 0};
    const auto runs = text.runs();
    for (const auto& run : runs) {
        if (run.attributes.link != link) continue;
        const bool touches = run.range.location <= range.end() && range.location <= run.range.end();
        if (!touches) continue;
        const std::size_t start = std::min(range.location, run.range.location);
        const std::size_t end = std::max(range.end(), run.range.end());
        range = {start, end - start};
    }
    const auto strongDelegate = delegate();
    return !strongDelegate ||
           strongDelegate->textViewShouldInteractWithURL(*this, *link, range, UITextItemInteraction::invokeDefaultAction);
}

bool UITextView::edit(NSRange range, const std::string& replacement) {
    if (const auto strongDelegate = delegate();
        strongDelegate && !strongDelegate->textViewShouldChangeText(*this, range, replacement))
        return false;
    auto edited = replacing(text_, range, replacement);
    if (!edited) return false;
    attributedText_.reset();
    text_ = std::move(*edited);
    selection_ = NSRange{range.location + utf16Length(replacement), 0};
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidChange(*this);
    return true;
}

void UITextView::didBecomeFirstResponder() {
    selection_ = NSRange{utf16Length(text_), 0};
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidBeginEditing(*this);
}

void UITextView::didResignFirstResponder() {
    selection_.reset();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidEndEditing(*this);
}

void UITextView::touchesBegan(const UITouches&) {}
void UITextView::touchesMoved(const UITouches&) {}
void UITextView::touchesCancelled(const UITouches&) {}

void UITextView::touchesEnded(const UITouches&) {
    if (editable_) becomeFirstResponder();
}

std::size_t UITextView::documentLength() const { return utf16Length(text_); }

std::optional<std::string> UITextView::text(NSRange range) const { return substring(text_, range); }

void UITextView::replace(NSRange range, const std::string& text) {
    auto edited = replacing(text_, range, text);
    if (!edited) return;
    attributedText_.reset();
    text_ = std::move(*edited);
    selection_ = NSRange{range.location + utf16Length(text), 0};
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidChange(*this);
}

void UITextView::setSelectedTextRange(std::optional<NSRange> range) {
    if (range && !substring(text_, *range)) return;
    selection_ = range;
}

void UITextView::draw(CGContext& context, CGRect /*rect*/) const {
    const auto measurer = textMeasurer();
    if (!measurer) return;
    // The phone's text container keeps 5 points clear at each side of every line.
    constexpr CGFloat linePadding = 5;
    const UIFont font = font_.value_or(UIFont::systemFont(12));
    NSParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    NSMutableAttributedString shown(withDefaultFont(attributedText(), font));
    for (const auto& run : shown.runs()) {
        NSAttributes look;
        if (!run.attributes.foregroundColor) look.foregroundColor = textColor_.value_or(UIColor::label());
        if (!run.attributes.paragraphStyle) look.paragraphStyle = paragraph;
        if (run.attributes.link) {
            look.foregroundColor = tintColor();
            look = look.merged(linkTextAttributes_);
        }
        shown.addAttributes(look, run.range);
    }
    const CGRect area = bounds();
    const CGRect textArea{area.minX() + textContainerInset_.left + linePadding, area.minY() + textContainerInset_.top,
                          std::max(0.0, area.width() - textContainerInset_.left - textContainerInset_.right - 2 * linePadding),
                          std::max(0.0, area.height() - textContainerInset_.top - textContainerInset_.bottom)};
    const TextContainer container{.numberOfLines = 0, .lineBreakMode = NSLineBreakMode::byWordWrapping};
    context.saveGState();
    context.clip(area);
    const bool editing = isFirstResponder();
    if (editing && selection_ && selection_->length > 0) {
        for (const auto& band : context.selectionRects(shown, textArea, container, *selection_))
            context.fill(band, tintColor().withAlphaComponent(0.2));
    }
    if (shown.length() > 0) context.drawText(shown, textArea, container);
    if (editing && (!selection_ || selection_->length == 0)) {
        const CGFloat lineHeight = measurer->lineHeight(font);
        CGRect caret{textArea.minX(), textArea.minY(), 2, lineHeight};
        if (shown.length() > 0) {
            const CGRect at = context.caretRect(shown, textArea, container, selection_ ? selection_->location : shown.length());
            caret = {at.minX(), at.minY(), 2, at.height()};
        }
        context.fill(caret, tintColor());
    }
    context.restoreGState();
}

}  // namespace uikit
