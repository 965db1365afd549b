/*
 * Takes over the edits of a text control and replaces them with masked text. An edit is first
 * checked against the length limit, then applied to a copy of the control's text, formatted by the
 * mask with the highest affinity and written back, after which the listeners are told. Edit ranges
 * arrive in UTF-16 units, are applied as bytes and yield a caret counted in characters. Masks are
 * looked up by format at each use, so the listener itself holds only settings.
 */
#include "App/Mask/MaskedTextInputListener.h"

#include <algorithm>

#include "App/Mask/Characters.h"
#include "App/Mask/RTLMask.h"
#include "platform/core/Fatal.h"
#include "platform/core/RunLoop.h"

namespace {

// Needs begin <= end <= text.size(), since substr throws past the end; callers pass a range
// already fitted to the text. Removing bytes 2 to 3 of "12-3" gives "123".
std::string applyEdit(std::string_view text, ByteRange range, std::string_view replacement) {
    std::string edited;
    edited.reserve(text.size() - (range.end - range.begin) + replacement.size());
    edited.append(text.substr(0, range.begin)).append(replacement).append(text.substr(range.end));
    return edited;
}

}  // namespace

// `listener`, `atomicCaretMovement` and `maxLength` are not parameters; they keep their defaults
// until the owner sets them.
MaskedTextInputListener::MaskedTextInputListener(std::string primaryMaskFormat, bool autocomplete,
                                                 bool autocompleteOnFocus, bool autoskip, bool rightToLeft,
                                                 std::vector<std::string> affineFormats,
                                                 AffinityCalculationStrategy affinityCalculationStrategy,
                                                 std::vector<Notation> customNotations,
                                                 Callback onMaskedTextChangedCallback)
    : onMaskedTextChangedCallback(std::move(onMaskedTextChangedCallback)),
      primaryMaskFormat(std::move(primaryMaskFormat)),
      autocomplete(autocomplete),
      autocompleteOnFocus(autocompleteOnFocus),
      autoskip(autoskip),
      rightToLeft(rightToLeft),
      affineFormats(std::move(affineFormats)),
      affinityCalculationStrategy(affinityCalculationStrategy),
      customNotations(std::move(customNotations)) {}

// Asks the cache each time, so a changed format or direction takes effect on the next call.
std::shared_ptr<const Mask> MaskedTextInputListener::maskFor(std::string_view format) const {
    if (rightToLeft) {
        if (auto mask = RTLMask::cachedMask(format, customNotations)) return std::move(mask).value();
    } else {
        if (auto mask = Mask::cachedMask(format, customNotations)) return std::move(mask).value();
    }
    platform::fatal("wrongFormat: the mask format \"" + std::string(format) + "\" does not compile");
}

std::shared_ptr<const Mask> MaskedTextInputListener::primaryMask() const {
    return maskFor(primaryMaskFormat);
}

// This and the four lengths below describe the primary format only; the affine formats play no
// part.
std::string MaskedTextInputListener::placeholder() const {
    return primaryMask()->placeholder();
}
std::size_t MaskedTextInputListener::requiredTextLength() const {
    return primaryMask()->requiredTextLength();
}
std::size_t MaskedTextInputListener::totalTextLength() const {
    return primaryMask()->totalTextLength();
}
std::size_t MaskedTextInputListener::requiredValueLength() const {
    return primaryMask()->requiredValueLength();
}
std::size_t MaskedTextInputListener::totalValueLength() const {
    return primaryMask()->totalValueLength();
}

Mask::Result MaskedTextInputListener::setText(std::string_view text, MaskedTextInput& textInput,
                                              std::optional<bool> autocomplete) {
    const CaretString caretString{
        .string = std::string(text),
        .caretPosition = characterCount(text),
        .caretGravity = CaretString::CaretGravity::forward(autocomplete.value_or(this->autocomplete))};
    Mask::Result result = pickMask(caretString)->format(caretString);
    textInput.setFullText(result.formattedText.string);
    // Must follow setFullText, because the offset is checked against the text the control holds at
    // that moment.
    textInput.setCaretPosition(result.formattedText.caretPosition);
    notifyListeners(textInput, result);
    return result;
}

Mask::Result MaskedTextInputListener::handleTextChange(const std::shared_ptr<MaskedTextInput>& textInput,
                                                       TextRange range, std::string_view replacement) {
    const bool deletion = isDeletion(range, replacement, *textInput);
    const std::string text = textInput->fullText();
    const ByteRange edited = characterAlignedByteRange(text, range.location, range.length);
    std::string editedText = applyEdit(text, edited, replacement);
    // Counted in the edited text, so the caret cannot pass its end whatever the control's units were.
    const std::size_t caretByte = edited.begin + (deletion ? 0 : replacement.size());
    // Typing "3" at the end of "12" gives "123" and caret 3; a mask with a dash after two digits
    // then returns "12-3" and caret 4.
    const std::size_t caret = characterOffset(editedText, caretByte);
    // The gravity decides which closing step of Mask::format may run. A deletion does not ask for
    // completion, which would put a just deleted trailing literal straight back.
    const CaretString caretString{.string = std::move(editedText),
                                  .caretPosition = caret,
                                  .caretGravity = deletion ? CaretString::CaretGravity::backward(autoskip)
                                                           : CaretString::CaretGravity::forward(autocomplete)};
    Mask::Result result = pickMask(caretString)->format(caretString);
    textInput->setFullText(result.formattedText.string);
    const std::size_t newCaret = result.formattedText.caretPosition;
    // The posted call shares ownership of the control, so the control outlives the wait. If focus
    // is lost or the text has become shorter than the offset by then, setCaretPosition does
    // nothing.
    if (atomicCaretMovement) {
        textInput->setCaretPosition(newCaret);
    } else {
        // The control finishes its own caret handling of this edit first.
        platform::RunLoop::main().post([textInput, newCaret] { textInput->setCaretPosition(newCaret); });
    }
    return result;
}

bool MaskedTextInputListener::isDeletion(TextRange range, std::string_view replacement,
                                         const MaskedTextInput& textInput) const {
    if (!replacement.empty()) return false;
    // An empty replacement with an empty range counts as a deletion only in a text view at 0; at
    // 3, or in a text field, it is treated as an insertion of nothing.
    return range.length > 0 || (textInput.isTextView() && range.location == 0);
}

std::string MaskedTextInputListener::replaceCharacters(std::string_view text, TextRange range,
                                                       std::string_view replacement) {
    // Uses the same alignment as handleTextChange, so the length limit is judged on the very text
    // that would be formatted.
    return applyEdit(text, characterAlignedByteRange(text, range.location, range.length), replacement);
}

std::shared_ptr<const Mask> MaskedTextInputListener::pickMask(const CaretString& text) const {
    std::shared_ptr<const Mask> primary = primaryMask();
    // With no alternatives there is nothing to compare, and the affinity calculation is skipped.
    if (affineFormats.empty()) return primary;

    struct MaskAndAffinity {
        std::shared_ptr<const Mask> mask;
        std::int64_t affinity;
    };
    const MaskAndAffinity primaryAffinity{primary, calculateAffinity(affinityCalculationStrategy, *primary, text)};
    std::vector<MaskAndAffinity> masks;
    masks.reserve(affineFormats.size() + 1);
    for (const std::string& format : affineFormats) {
        std::shared_ptr<const Mask> mask = maskFor(format);
        const std::int64_t affinity = calculateAffinity(affinityCalculationStrategy, *mask, text);
        masks.push_back({std::move(mask), affinity});
    }
    // Highest affinity first; the stable sort keeps equal alternatives in the order of
    // `affineFormats`, so the earlier one wins.
    std::stable_sort(masks.begin(), masks.end(),
                     [](const MaskAndAffinity& a, const MaskAndAffinity& b) { return a.affinity > b.affinity; });
    // The primary mask goes before every alternative that does not beat it.
    const auto firstNotBetter = std::find_if(masks.begin(), masks.end(), [&](const MaskAndAffinity& candidate) {
        return candidate.affinity <= primaryAffinity.affinity;
    });
    // With primary 5 and alternatives 3, 7, 7 the order becomes 7, 7, 5, 3 and the first 7 is
    // picked. With alternatives 5 and 3 the primary lands in front.
    masks.insert(firstNotBetter, primaryAffinity);
    return masks.front().mask;
}

void MaskedTextInputListener::notifyListeners(MaskedTextInput& textInput, const Mask::Result& result) const {
    // The locked pointer keeps the owner alive during the call; an owner that is gone or was not
    // set is passed over.
    if (auto owner = listener.lock()) owner->maskedTextDidChange(textInput, result.extractedValue, result.complete);
    if (onMaskedTextChangedCallback) onMaskedTextChangedCallback(textInput, result.extractedValue, result.complete);
}

bool MaskedTextInputListener::shouldChangeText(const std::shared_ptr<MaskedTextInput>& textInput, TextRange range,
                                               std::string_view replacement) {
    // Measured before formatting: literals already in the control count, those the mask is about
    // to add do not. With a limit of 4, adding "4" to "12-3" makes 5 characters, so the text stays
    // as it is and nobody is notified.
    if (maxLength && characterCount(replaceCharacters(textInput->fullText(), range, replacement)) > *maxLength) {
        return false;
    }
    const Mask::Result result = handleTextChange(textInput, range, replacement);
    // The control already holds the new text here, but without `atomicCaretMovement` its caret has
    // yet to move.
    notifyListeners(*textInput, result);
    return false;
}

void MaskedTextInputListener::didBeginEditing(MaskedTextInput& textInput) {
    if (auto owner = listener.lock()) owner->maskedTextInputDidBeginEditing();
    // Reads the text after the owner's call, so text set there prevents the completion. The
    // explicit true overrides the `autocomplete` setting, and setText notifies the listeners as
    // well.
    if (autocompleteOnFocus && textInput.fullText().empty()) setText("", textInput, true);
}

void MaskedTextInputListener::didEndEditing() {
    if (auto owner = listener.lock()) owner->maskedTextInputDidEndEditing();
}

bool MaskedTextInputListener::shouldReturn() {
    if (auto owner = listener.lock()) owner->maskedTextInputShouldReturn();
    return true;
}

bool MaskedTextInputListener::shouldClear(MaskedTextInput& textInput) {
    // Running the empty text through the mask lets the listeners hear of the empty value and
    // whether it counts as complete. The false overrides `autocomplete`, which could otherwise
    // refill the leading literals.
    setText("", textInput, false);
    return true;
}
