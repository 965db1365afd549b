/*
 * Edits, measures and draws a multi-line text whose string and selection live in text_. Setters
 * for the text, font and insets end in textLayoutDidChange(), which requests a redraw and, without
 * scrolling, a new intrinsic size. Measuring, hit testing and drawing all start from shownText(),
 * built afresh on each call, so they agree on fonts and links. Keyboard input goes through edit(),
 * which asks the delegate first, while replace() only tells it afterwards. Touches either focus an
 * editable view or, as taps on a read-only one, end in tapCharacter().
 */
#include "platform/uikit/text/UITextView.h"

#include <algorithm>
#include <cmath>

#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/text/DataDetector.h"
#include "platform/uikit/input/UITouch.h"

namespace uikit {
namespace {

// A finger that moves further than this drags (selects or scrolls) instead of tapping.
constexpr CGFloat tapSlop = 10;

// Built on first use and then shared; it stands in wherever font_ is unset, both for the shown
// runs and for line heights.
const UIFont& defaultFont() {
    static const UIFont font = UIFont::systemFont(12);
    return font;
}

}  // namespace

UITextView::UITextView(CGRect frame) : UIView(frame), UITextInputTraits(UITextAutocapitalizationType::sentences) {}

void UITextView::setText(std::optional<std::string> text) {
    setNeedsDisplay();
    text_.set(std::move(text));
    textLayoutDidChange();
}

// Plain text becomes attributed text with the view's font and colour. Either may be unset here;
// shownText() fills in the defaults later.
NSAttributedString UITextView::attributedText() const {
    if (text_.attributed()) return *text_.attributed();
    NSAttributes attributes;
    attributes.font = font_;
    attributes.foregroundColor = textColor_;
    return NSAttributedString(text_.string(), attributes);
}

void UITextView::setAttributedText(std::optional<NSAttributedString> text) {
    setNeedsDisplay();
    text_.setAttributed(std::move(text));
    textLayoutDidChange();
}

void UITextView::setFont(std::optional<UIFont> font) {
    font_ = std::move(font);
    textLayoutDidChange();
}

void UITextView::setScrollEnabled(bool enabled) {
    if (enabled == scrollEnabled_) return;
    scrollEnabled_ = enabled;
    textLayoutDidChange();
}

void UITextView::setDataDetectorTypes(unsigned types) {
    dataDetectorTypes_ = types;
    textLayoutDidChange();
}

void UITextView::setTextContainerInset(UIEdgeInsets insets) {
    textContainerInset_ = insets;
    textLayoutDidChange();
}

void UITextView::setLinkTextAttributes(NSAttributes attributes) {
    linkTextAttributes_ = std::move(attributes);
    textLayoutDidChange();
}

void UITextView::textLayoutDidChange() {
    setNeedsDisplay();
    // A scrolling text view's size does not follow its text.
    if (!scrollEnabled_) invalidateIntrinsicContentSize();
}

NSAttributedString UITextView::shownText() const {
    NSMutableAttributedString shown(withDefaultFont(attributedText(), font_.value_or(defaultFont())));
    if (!editable_ && dataDetectorTypes_ != none) {
        for (const auto& detected : detectLinks(shown.string(), dataDetectorTypes_)) {
            // The text's own links win over what detection finds in them.
            bool linked = false;
            for (const auto& run : shown.runs()) {
                // Ranges end before their end offset, so ones that only touch do not overlap: a
                // run 0–5 and a detection 5–9 fail the second test, as 5 < 5 is false.
                const bool overlaps = run.range.location < detected.range.end() && detected.range.location < run.range.end();
                linked = linked || (overlaps && run.attributes.link);
            }
            if (!linked) shown.addAttributes({.link = detected.url}, detected.range);
        }
    }
    NSParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    NSAttributes linkLook = linkTextAttributes_;
    // The link look is merged into every link run, so a target left in it would compete with each
    // run's own URL.
    linkLook.link.reset();
    for (const auto& run : shown.runs()) {
        // Collects only what this run lacks, so a run's own paragraph style survives, and so does
        // its own colour unless it is a link.
        NSAttributes look;
        if (!run.attributes.foregroundColor) look.foregroundColor = textColor_.value_or(UIColor::label());
        if (!run.attributes.paragraphStyle) look.paragraphStyle = paragraph;
        // Links are drawn in the tint colour unless the link text attributes say otherwise.
        if (run.attributes.link) look = look.merged({.foregroundColor = tintColor()}).merged(linkLook);
        shown.addAttributes(look, run.range);
    }
    return shown;
}

TextContainer UITextView::textContainer(CGFloat viewWidth) const {
    TextContainer container;
    const CGFloat room = viewWidth - textContainerInset_.left - textContainerInset_.right - 2 * lineFragmentPadding;
    // A width of 0, as before the first layout, leaves maxWidth at its default instead of
    // squeezing the text to nothing. With the default insets, a view 100 wide leaves 90 for the
    // lines; one 8 wide gives -2, raised to 0.
    if (viewWidth > 0) container.maxWidth = std::max<CGFloat>(room, 0);
    return container;
}

CGSize UITextView::intrinsicContentSize() const {
    const auto measurer = textMeasurer();
    if (scrollEnabled_ || !measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    const CGSize text = text_.string().empty() ? CGSize{0, measurer->lineHeight(font_.value_or(defaultFont()))}
                                      : measurer->measure(shownText(), textContainer(layoutWidth_));
    return {text.width + 2 * lineFragmentPadding + textContainerInset_.left + textContainerInset_.right,
            text.height + textContainerInset_.top + textContainerInset_.bottom};
}

// Only recorded here; the next intrinsicContentSize() wraps the text at this width.
void UITextView::layoutWidthDidChange(CGFloat width) { layoutWidth_ = width; }

std::optional<std::size_t> UITextView::characterIndex(CGPoint point) const {
    const auto measurer = textMeasurer();
    if (!measurer) return std::nullopt;
    // Shifts the point to the origin of the text: with the default insets, (25, 20) becomes (20,
    // 12).
    const CGPoint inText{point.x - textContainerInset_.left - lineFragmentPadding, point.y - textContainerInset_.top};
    return measurer->characterIndex(shownText(), textContainer(bounds().width()), inText);
}

void UITextView::setEditable(bool editable) {
    setNeedsDisplay();
    // Stored before resigning, so a delegate told that editing ended already sees isEditable() as
    // false, and canBecomeFirstResponder() refuses to take the focus back.
    editable_ = editable;
    if (!editable) resignFirstResponder();
}

void UITextView::insertText(const std::string& text) { edit(text_.insertionRange(), text); }

// At the very start the system still offers the (empty) deletion to the delegate.
void UITextView::deleteBackward() { edit(text_.deletionRange().value_or(NSRange{0, 0}), ""); }

bool UITextView::tapCharacter(std::size_t utf16Offset) {
    if (!selectable_) return false;
    const auto text = shownText();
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
    // Having no delegate counts as consent, the same answer as the delegate's default.
    return !strongDelegate ||
           strongDelegate->textViewShouldInteractWithURL(*this, *link, range, UITextItemInteraction::invokeDefaultAction);
}

bool UITextView::edit(NSRange range, const std::string& replacement) {
    if (const auto strongDelegate = delegate();
        strongDelegate && !strongDelegate->textViewShouldChangeText(*this, range, replacement))
        return false;
    // A refused replacement ends here, without a new layout or a textViewDidChange call.
    if (!text_.replace(range, replacement)) return false;
    textLayoutDidChange();
    // Fetched again because textViewShouldChangeText may have replaced or released the delegate.
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidChange(*this);
    return true;
}

void UITextView::didBecomeFirstResponder() {
    // Comes before the delegate call, so the callback finds text_ already in its editing state.
    text_.beginEditing();
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidBeginEditing(*this);
}

void UITextView::didResignFirstResponder() {
    text_.endEditing();
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidEndEditing(*this);
}

void UITextView::touchesBegan(const UITouches& touches) { touchStart_ = touches.front()->location(nullptr); }

void UITextView::touchesMoved(const UITouches& touches) {
    if (!touchStart_) return;
    const CGPoint now = touches.front()->location(nullptr);
    // Measured in a straight line from the start: 6 across and 8 down is exactly 10 and still a
    // tap. Once the start is cleared, moving back does not restore the tap, because later moves
    // return early.
    if (std::hypot(now.x - touchStart_->x, now.y - touchStart_->y) > tapSlop) touchStart_.reset();
}

void UITextView::touchesCancelled(const UITouches&) { touchStart_.reset(); }

void UITextView::touchesEnded(const UITouches& touches) {
    // A start point that is still set means the touch neither dragged nor was cancelled. It has to
    // be read before the reset below.
    const bool tapped = touchStart_.has_value();
    touchStart_.reset();
    if (editable_) {
        becomeFirstResponder();
    } else if (tapped) {
        if (const auto index = characterIndex(touches.front()->location(this))) tapCharacter(*index);
    }
}

std::size_t UITextView::documentLength() const { return text_.length(); }

std::optional<std::string> UITextView::text(NSRange range) const { return text_.text(range); }

void UITextView::replace(NSRange range, const std::string& text) {
    // A refused range changes nothing, so neither the layout nor the delegate hears of it.
    if (!text_.replace(range, text)) return;
    textLayoutDidChange();
    if (const auto strongDelegate = delegate()) strongDelegate->textViewDidChange(*this);
}

void UITextView::setSelectedTextRange(std::optional<NSRange> range) {
    setNeedsDisplay();
    text_.select(range);
}

void UITextView::draw(CGContext& context, CGRect /*rect*/) const {
    const auto measurer = textMeasurer();
    if (!measurer) return;
    const NSAttributedString shown = shownText();
    const CGRect area = bounds();
    const CGRect textArea{area.minX() + textContainerInset_.left + lineFragmentPadding, area.minY() + textContainerInset_.top,
                          std::max(0.0, area.width() - textContainerInset_.left - textContainerInset_.right - 2 * lineFragmentPadding),
                          std::max(0.0, area.height() - textContainerInset_.top - textContainerInset_.bottom)};
    // The width is not set here because textArea already carries it.
    const TextContainer container{.numberOfLines = 0, .lineBreakMode = NSLineBreakMode::byWordWrapping};
    // Paired with restoreGState() at the end, which also lifts the clip. The early return above
    // comes before this, so the pair stays balanced.
    context.saveGState();
    context.clip(area);
    const bool editing = isFirstResponder();
    const auto& selection = text_.selection();
    // The selection is filled before the text so that the characters lie on top of it.
    if (editing && selection && selection->length > 0) {
        for (const auto& band : context.selectionRects(shown, textArea, container, *selection))
            context.fill(band, tintColor().withAlphaComponent(0.2));
    }
    if (shown.length() > 0) context.drawText(shown, textArea, container);
    // An empty selection is a caret, and a missing one puts the caret at the end of the text.
    if (editing && (!selection || selection->length == 0)) {
        const CGFloat lineHeight = measurer->lineHeight(font_.value_or(defaultFont()));
        // Used as it is only for empty text, which has no character to place the caret by: one
        // line high at the top left of the text area.
        CGRect caret{textArea.minX(), textArea.minY(), 2, lineHeight};
        if (shown.length() > 0) {
            const CGRect at = context.caretRect(shown, textArea, container, selection ? selection->location : shown.length());
            caret = {at.minX(), at.minY(), 2, at.height()};
        }
        context.fill(caret, tintColor());
    }
    context.restoreGState();
}

}  // namespace uikit
