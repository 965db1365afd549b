/*
 * Runs a one-line editor on top of an EditableText buffer. Key input asks the delegate, changes
 * the buffer, then invalidates the size and sends editingChanged; text set by code goes straight
 * to the buffer without either. Gaining and losing first responder opens and closes editing in the
 * buffer, and that same state decides whether draw shows a caret or selection and scrolls long
 * text.
 */
#include "platform/uikit/text/UITextField.h"

#include <algorithm>

#include "platform/uikit/input/KeyboardAvoidance.h"
#include "platform/uikit/views/CGContext.h"
#include "platform/uikit/text/TextMeasurement.h"

namespace uikit {

UITextField::UITextField(CGRect frame) : UIControl(frame), UITextInputTraits(UITextAutocapitalizationType::sentences) {}

void UITextField::setText(std::optional<std::string> text) {
    setNeedsDisplay();
    text_.set(std::move(text));
    invalidateIntrinsicContentSize();
}

std::optional<NSAttributedString> UITextField::attributedText() const {
    if (text_.attributed()) return text_.attributed();
    return NSAttributedString(text_.string(), {.font = font_, .foregroundColor = textColor_});
}

void UITextField::setAttributedText(std::optional<NSAttributedString> text) {
    setNeedsDisplay();
    text_.setAttributed(std::move(text));
    invalidateIntrinsicContentSize();
}

void UITextField::setPlaceholder(std::optional<std::string> placeholder) {
    setNeedsDisplay();
    placeholder_ = std::move(placeholder);
    invalidateIntrinsicContentSize();
}

void UITextField::setAttributedPlaceholder(std::optional<NSAttributedString> placeholder) {
    setNeedsDisplay();
    attributedPlaceholder_ = std::move(placeholder);
    invalidateIntrinsicContentSize();
}

void UITextField::setFont(std::optional<UIFont> font) {
    setNeedsDisplay();
    font_ = font.value_or(UIFont::systemFont(17));
    invalidateIntrinsicContentSize();
}

CGSize UITextField::intrinsicContentSize() const {
    const auto measurer = textMeasurer();
    if (!measurer) return {noIntrinsicMetric, noIntrinsicMetric};
    const CGSize text = measurer->measure(shownText(), {.numberOfLines = 1});
    // The font's line height is the least height, so an empty field, or one whose text uses a
    // smaller font, keeps room for a full line.
    return {text.width, std::max(text.height, measurer->lineHeight(font_))};
}

NSAttributedString UITextField::shownText() const {
    if (!text_.string().empty())
        return withDefaultFont(text_.attributed().value_or(NSAttributedString(text_.string())), font_);
    // The attributed placeholder wins over the plain one when both are set.
    if (attributedPlaceholder_) return withDefaultFont(*attributedPlaceholder_, font_);
    return NSAttributedString(placeholder_.value_or(""), {.font = font_});
}

// A key's edit may reach the text through the delegate (a mask sets the text itself and refuses the edit), so the
// field is kept in sight after every key, whichever way it went.
void UITextField::insertText(const std::string& text) {
    edit(text_.insertionRange(), text);
    KeyboardAvoidance::shared().textFieldDidChange(*this);
}

void UITextField::deleteBackward() {
    // With nothing to delete the delegate is not asked, but keyboard avoidance still hears of the
    // key.
    if (const auto range = text_.deletionRange()) edit(*range, "");
    KeyboardAvoidance::shared().textFieldDidChange(*this);
}

void UITextField::pressReturn() {
    const auto strongDelegate = delegate();
    if (strongDelegate && !strongDelegate->textFieldShouldReturn(*this)) return;
    // Read before sending, because an action may itself add or remove actions.
    const bool resigns = hasActions(Event::editingDidEndOnExit);
    sendActions(Event::editingDidEndOnExit);
    if (resigns)
        resignFirstResponder();
    else if (isFirstResponder())
        KeyboardAvoidance::shared().textFieldDidReturn(*this);
}

void UITextField::clear() {
    const auto strongDelegate = delegate();
    if (strongDelegate && !strongDelegate->textFieldShouldClear(*this)) return;
    setText("");
    // setText sends no events, so the change is announced here.
    sendActions(Event::editingChanged);
}

bool UITextField::edit(NSRange range, const std::string& replacement) {
    // The delegate is asked while the text is still unchanged. A refusal ends here without an
    // event, even if the delegate set a text of its own meanwhile.
    if (const auto strongDelegate = delegate();
        strongDelegate && !strongDelegate->textFieldShouldChangeCharacters(*this, range, replacement))
        return false;
    if (!text_.replace(range, replacement)) return false;
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
    sendActions(Event::editingChanged);
    return true;
}

bool UITextField::canBecomeFirstResponder() const { return isEnabled(); }

void UITextField::didBecomeFirstResponder() {
    // The buffer enters editing before the delegate and the actions run, so they find it ready if
    // they touch the text or selection.
    text_.beginEditing();
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textFieldDidBeginEditing(*this);
    sendActions(Event::editingDidBegin);
}

void UITextField::didResignFirstResponder() {
    text_.endEditing();
    setNeedsDisplay();
    if (const auto strongDelegate = delegate()) strongDelegate->textFieldDidEndEditing(*this);
    sendActions(Event::editingDidEnd);
}

void UITextField::didTapInside(CGPoint) { becomeFirstResponder(); }

std::size_t UITextField::documentLength() const { return text_.length(); }

std::optional<std::string> UITextField::text(NSRange range) const { return text_.text(range); }

void UITextField::replace(NSRange range, const std::string& text) {
    // Unlike edit, this does not ask the delegate, but a successful change still sends
    // editingChanged.
    if (!text_.replace(range, text)) return;
    setNeedsDisplay();
    invalidateIntrinsicContentSize();
    sendActions(Event::editingChanged);
}

void UITextField::setSelectedTextRange(std::optional<NSRange> range) {
    setNeedsDisplay();
    text_.select(range);
}

namespace {

// Secure text shows one dot per character.
std::string dots(std::string_view text) {
    std::string shown;
    for (unsigned char byte : text)
        if ((byte & 0xC0) != 0x80) shown += "\u2022";
    return shown;
}

// How far past its text area a field draws: the caret at the end of a long text, and glyphs' side bearings.
constexpr CGFloat textOverhang = 2;

CGRect textAreaOf(CGRect bounds, UITextField::BorderStyle style) {
    return style == UITextField::BorderStyle::none ? bounds : bounds.insetBy(7, 0);
}

bool showsClearButton(UITextField::ViewMode mode, bool editing) {
    using Mode = UITextField::ViewMode;
    return mode == Mode::always || (mode == Mode::whileEditing && editing) || (mode == Mode::unlessEditing && !editing);
}

}  // namespace

void UITextField::draw(CGContext& context, CGRect /*rect*/) const {
    const CGRect area = bounds();
    switch (borderStyle_) {
        case BorderStyle::roundedRect:
            // A background colour set on the field replaces the default white fill.
            if (!backgroundColor()) context.fillRoundedRect(area, 5, UIColor::white());
            context.strokeRoundedRect(area, 5, 0.5, UIColor(0, 0, 0, 0.2));
            break;
        case BorderStyle::line: context.strokeRoundedRect(area, 0, 1, UIColor::darkGray()); break;
        case BorderStyle::bezel: context.strokeRoundedRect(area, 0, 1, UIColor::gray()); break;
        case BorderStyle::none: break;
    }
    const auto measurer = textMeasurer();
    if (!measurer) return;
    const bool editing = isEditing();
    CGRect textArea = textAreaOf(area, borderStyle_);
    if (!text_.string().empty() && showsClearButton(clearButtonMode_, editing)) {
        constexpr CGFloat diameter = 14;
        const CGRect circle{textArea.maxX() - diameter, area.midY() - diameter / 2, diameter, diameter};
        context.fillPath(UIBezierPath::ovalIn(circle), UIColor(0.78, 0.78, 0.8));
        UIBezierPath cross;
        cross.moveTo({circle.minX() + 4.5, circle.minY() + 4.5});
        cross.addLineTo({circle.maxX() - 4.5, circle.maxY() - 4.5});
        cross.moveTo({circle.maxX() - 4.5, circle.minY() + 4.5});
        cross.addLineTo({circle.minX() + 4.5, circle.maxY() - 4.5});
        cross.lineWidth = 1.5;
        cross.lineCapStyle = CGLineCap::round;
        context.strokePath(cross, UIColor::white());
        // The text gives up the button's 14 points and a gap of 6: a rounded field 200 wide has a
        // text area of 186, or 166 beside the button. A very narrow field stops at 0.
        textArea.size.width = std::max(0.0, textArea.width() - diameter - 6);
    }

    NSParagraphStyle paragraph;
    paragraph.alignment = alignment_;
    NSMutableAttributedString shown(shownText());
    // Only real text turns into dots; the placeholder stays readable. The dots take the field's
    // font and drop the attributes of the text.
    if (!text_.string().empty() && isSecureTextEntry()) shown = NSMutableAttributedString(dots(text_.string()), {.font = font_});
    const UIColor placeholderColor{0, 0, 0.098, 0.22};
    for (const auto& run : shown.runs()) {
        NSAttributes missing;
        if (!run.attributes.foregroundColor) missing.foregroundColor = text_.string().empty() ? placeholderColor : textColor_;
        if (!run.attributes.paragraphStyle) missing.paragraphStyle = paragraph;
        shown.addAttributes(missing, run.range);
    }
    const CGFloat lineHeight = measurer->lineHeight(font_);
    const CGSize size = measurer->measure(shown, {.numberOfLines = 1});
    const CGFloat height = std::max(size.height, lineHeight);
    CGRect line{textArea.minX(), area.midY() - height / 2, std::max(textArea.width(), 0.0), height};
    // The index into the drawn text of a UTF-16 index of the text.
    const auto drawnIndex = [&](std::size_t index) {
        if (!isSecureTextEntry()) return index;
        // Dots and text differ in length when a character takes two UTF-16 units, so the index is
        // found by counting the dots of the text before it. In "a😀b", index 3 lies after the emoji
        // and becomes 2. If that range yields no text, the whole text is counted.
        return utf16Length(dots(text_.text({0, index}).value_or(text_.string())));
    };
    const std::optional<NSRange> selection = editing && !text_.string().empty() ? text_.selection() : std::nullopt;
    if (editing && size.width > line.width()) {
        // While editing, a long text moves left so that the caret stays in view.
        const std::size_t caretIndex = drawnIndex(selection ? selection->end() : 0);
        // Measured in a rectangle starting at 0, so the result is the caret's distance from the
        // start of the text.
        const CGFloat caretX = context.caretRect(shown, {0, 0, size.width, height}, {.numberOfLines = 1}, caretIndex).minX();
        // Leaves two points for the caret: in a text 300 wide and a line of 100, a caret at 250
        // gives a shift of 152 and shows at 98. At the very end the shift stops at 200 and the
        // caret falls in the overhang; near the start it stays 0. The upper bound is positive
        // because this branch needs text wider than the line.
        const CGFloat shift = std::clamp(caretX - line.width() + 2, 0.0, size.width - line.width());
        line = {line.minX() - shift, line.minY(), size.width, height};
    }
    context.saveGState();
    // Shifted text reaches beyond its area, so it is clipped there; the overhang leaves a caret at
    // the far end visible. The clip lasts until restoreGState.
    context.clip(textArea.insetBy(-textOverhang, 0));
    const TextContainer container{.numberOfLines = 1,
                                  .lineBreakMode = editing ? NSLineBreakMode::byClipping : NSLineBreakMode::byTruncatingTail};
    if (selection && selection->length > 0) {
        // Both ends are converted and then subtracted, since the selection's length in the text
        // can differ from its length in dots.
        const NSRange drawn{drawnIndex(selection->location), drawnIndex(selection->end()) - drawnIndex(selection->location)};
        // Filled before the text is drawn, so the highlight lies behind the glyphs.
        for (const auto& band : context.selectionRects(shown, line, container, drawn))
            context.fill(band, tintColor().withAlphaComponent(0.2));
    }
    if (shown.length() > 0) context.drawText(shown, line, container);
    if (editing && (!selection || selection->length == 0)) {
        CGFloat x = line.minX();
        // While the text is empty the drawn string is the placeholder, so the caret follows the
        // alignment instead of a character. On the right it steps in by its own width of 2; other
        // alignments keep the left edge.
        if (!text_.string().empty()) {
            x = context.caretRect(shown, line, container, drawnIndex(selection ? selection->location : 0)).minX();
        } else if (alignment_ == NSTextAlignment::center) {
            x = line.midX();
        } else if (alignment_ == NSTextAlignment::right) {
            x = line.maxX() - 2;
        }
        context.fill({x, area.midY() - lineHeight / 2, 2, lineHeight}, tintColor());
    }
    context.restoreGState();
}

CGRect UITextField::drawingArea(CGRect bounds) const {
    // This has to cover the clip used in draw. Without a border it adds 2 points on each side;
    // with one, the text area is inset by 7, so its overhang stays within the bounds.
    return bounds.unionWith(textAreaOf(bounds, borderStyle_).insetBy(-textOverhang, 0));
}

}  // namespace uikit
