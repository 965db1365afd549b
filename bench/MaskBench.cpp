/*
 * Measures the cost of one keystroke in a masked text field, first in the mask's formatting alone
 * and then through the listener that edits the field. Two more benchmarks format 100 characters of
 * free text, in ASCII and in Cyrillic, to show what multi-byte characters cost. The mask is looked
 * up in its cache inside the timed loops, as part of the work measured.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "App/Mask/Characters.h"
#include "App/Mask/MaskedTextInputListener.h"
#include "App/Mask/TextInputMaskType.h"

namespace {

// The mask has 3 + 3 + 2 + 2 = 10 digit places and `digits` fills them exactly; the listener
// benchmark's limit of 10 relies on this.
constexpr const char* phone = "+7 ([000]) [000]-[00]-[00]";
constexpr const char* digits = "9123456789";

// What the listener formats at each keystroke of typing a phone number: the text so far plus one digit.
std::vector<CaretString> phoneKeystrokes() {
    const auto mask = Mask::cachedMask(phone, {}).value();
    std::vector<CaretString> keystrokes;
    std::string shown;
    for (const char* digit = digits; *digit; ++digit) {
        CaretString typed{.string = shown + *digit,
                          .caretPosition = characterCount(shown) + 1,
                          .caretGravity = CaretString::CaretGravity::forward(true)};
        // The formatted text becomes the start of the next keystroke, so each saved input holds
        // the mask's punctuation as a user's field would. `typed` is saved unformatted, because
        // formatting it is the work to be timed.
        shown = mask->format(typed).formattedText.string;
        keystrokes.push_back(std::move(typed));
    }
    return keystrokes;
}

void BM_PhoneMaskKeystroke(benchmark::State& state) {
    const std::vector<CaretString> keystrokes = phoneKeystrokes();
    std::size_t next = 0;
    for (auto _ : state) {
        const auto mask = Mask::cachedMask(phone, {});
        benchmark::DoNotOptimize(mask.value()->format(keystrokes[next]));
        // Steps through the ten inputs and wraps from 9 to 0, so the result averages short and
        // nearly full numbers.
        next = (next + 1) % keystrokes.size();
    }
}
BENCHMARK(BM_PhoneMaskKeystroke);

// A text field reduced to its text and caret, so that the listener's own work is timed without a
// real view's layout or drawing.
class BenchTextInput final : public MaskedTextInput {
public:
    std::string text;
    std::optional<std::size_t> selection;

    std::string fullText() const override { return text; }
    void setFullText(std::string newText) override { text = std::move(newText); }
    std::optional<std::size_t> selectionStartUtf16() const override { return selection; }
    void selectEmptyRangeUtf16(std::size_t offset) override { selection = offset; }
    bool isFirstResponder() const override { return true; }
    bool isTextView() const override { return false; }
};

// The whole delegate call of one typed digit: edit, mask lookup, formatting, writing back, caret, callback.
void BM_PhoneListenerKeystroke(benchmark::State& state) {
    MaskedTextInputListener listener;
    listener.primaryMaskFormat = phone;
    listener.atomicCaretMovement = true;
    std::string value;
    listener.onMaskedTextChangedCallback = [&value](MaskedTextInput&, const std::string& v, bool) { value = v; };
    auto input = std::make_shared<BenchTextInput>();
    std::size_t typed = 0;
    for (auto _ : state) {
        // Once all ten digits are in, the field is emptied off the clock, so each timed digit
        // still has a place in the mask.
        if (typed == 10) {
            state.PauseTiming();
            input->text.clear();
            typed = 0;
            state.ResumeTiming();
        }
        const std::size_t end = utf16Length(input->text);
        // An empty range at the end makes this an insertion; the offset is in UTF-16 units, not
        // bytes.
        listener.shouldChangeText(input, TextRange{end, 0}, std::string(1, digits[typed++]));
    }
    benchmark::DoNotOptimize(value);
}
BENCHMARK(BM_PhoneListenerKeystroke);

void formatFreeText(benchmark::State& state, const std::string& text) {
    const TextInputMaskType none = TextInputMaskType::none();
    const std::string format = none.format();
    const std::vector<Notation> notations = none.notations();
    const CaretString caretString{.string = text,
                                  .caretPosition = characterCount(text),
                                  .caretGravity = CaretString::CaretGravity::forward(true)};
    for (auto _ : state) {
        const auto mask = Mask::cachedMask(format, notations);
        benchmark::DoNotOptimize(mask.value()->format(caretString));
    }
    // Items are characters, so callers must pass exactly 100 of them for the rate to be right.
    state.SetItemsProcessed(state.iterations() * 100);
}

void BM_FreeText100Ascii(benchmark::State& state) {
    std::string text;
    while (text.size() < 100) text += "Delivery to gate 4, ";
    formatFreeText(state, text.substr(0, 100));
}
BENCHMARK(BM_FreeText100Ascii);

void BM_FreeText100Cyrillic(benchmark::State& state) {
    const std::string word = "Доставка ";  // 9 characters
    std::string text;
    for (int i = 0; i < 11; ++i) text += word;
    // 11 × 9 + 1 gives 100 characters but 189 bytes in UTF-8, which is why the caret position is
    // taken from characterCount() and not size().
    text += "к";
    formatFreeText(state, text);  // 100 characters
}
BENCHMARK(BM_FreeText100Cyrillic);

}  // namespace
