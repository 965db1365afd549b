#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "App/Mask/AffinityCalculationStrategy.h"
#include "App/Mask/Mask.h"
#include "App/Mask/MaskedTextInput.h"
#include "App/Mask/Notation.h"
#include "App/Mask/OnMaskedTextChangedListener.h"

// The only delegate of a text field or text view whose input is masked: it refuses every edit the control
// offers, formats the edited text itself through the best-fitting mask, writes it back, places the caret and
// reports the extracted value. Main thread only.
class MaskedTextInputListener {
public:
    using Callback = std::function<void(MaskedTextInput& textInput, const std::string& value, bool complete)>;

    std::weak_ptr<OnMaskedTextChangedListener> listener;
    // Called after `listener` on every change.
    Callback onMaskedTextChangedCallback;
    std::string primaryMaskFormat;
    // Insertions fill in the literals that follow.
    bool autocomplete = true;
    // Editing an empty control begins with the mask's leading literals.
    bool autocompleteOnFocus = true;
    // Deletions remove the literals before the caret.
    bool autoskip = false;
    bool rightToLeft = false;
    // The caret moves before an edit returns; otherwise on the next turn of the main run loop.
    bool atomicCaretMovement = false;
    // Alternatives that compete with the primary format; the primary one wins ties.
    std::vector<std::string> affineFormats;
    AffinityCalculationStrategy affinityCalculationStrategy = AffinityCalculationStrategy::wholeString;
    std::vector<Notation> customNotations;
    // In characters; longer edits are refused.
    std::optional<std::size_t> maxLength;

    MaskedTextInputListener() = default;
    MaskedTextInputListener(std::string primaryMaskFormat, bool autocomplete, bool autocompleteOnFocus, bool autoskip,
                            bool rightToLeft, std::vector<std::string> affineFormats,
                            AffinityCalculationStrategy affinityCalculationStrategy,
                            std::vector<Notation> customNotations, Callback onMaskedTextChangedCallback);

    // A format that does not compile is a programming error and stops the program.
    std::shared_ptr<const Mask> primaryMask() const;
    std::string placeholder() const;
    std::size_t requiredTextLength() const;
    std::size_t totalTextLength() const;
    std::size_t requiredValueLength() const;
    std::size_t totalValueLength() const;

    // Formats a whole new text into the control, caret at once, and notifies.
    Mask::Result setText(std::string_view text, MaskedTextInput& textInput,
                         std::optional<bool> autocomplete = std::nullopt);
    // Formats the control's text as the edit would leave it and writes it back; does not notify.
    Mask::Result handleTextChange(const std::shared_ptr<MaskedTextInput>& textInput, TextRange range,
                                  std::string_view replacement);
    bool isDeletion(TextRange range, std::string_view replacement, const MaskedTextInput& textInput) const;
    // The text with `range` replaced; a range that splits a character covers all of it, a range past the end
    // stops at the end.
    static std::string replaceCharacters(std::string_view text, TextRange range, std::string_view replacement);
    std::shared_ptr<const Mask> pickMask(const CaretString& text) const;
    void notifyListeners(MaskedTextInput& textInput, const Mask::Result& result) const;

    // The delegate calls of the text field and the text view.

    // Always false: the listener has applied the edit itself, or refused it.
    bool shouldChangeText(const std::shared_ptr<MaskedTextInput>& textInput, TextRange range,
                          std::string_view replacement);
    void didBeginEditing(MaskedTextInput& textInput);
    void didEndEditing();
    // Always true.
    bool shouldReturn();
    // Clears the text without leading literals; always true.
    bool shouldClear(MaskedTextInput& textInput);

private:
    std::shared_ptr<const Mask> maskFor(std::string_view format) const;
};
