#include "platform/uikit/text/TextMeasurement.h"

namespace uikit {
namespace {

std::shared_ptr<const TextMeasurer>& installed() {
    // Never destroyed, like every shared object of the platform: whatever still refers to it at exit finds it.
    static auto& measurer = *new std::shared_ptr<const TextMeasurer>;
    return measurer;
}

}  // namespace

NSAttributedString withDefaultFont(const NSAttributedString& text, const UIFont& font) {
    NSMutableAttributedString filled(text);
    for (const auto& run : text.runs()) {
        if (!run.attributes.font) filled.addAttributes({.font = font}, run.range);
    }
    return filled;
}

void installTextMeasurer(std::shared_ptr<const TextMeasurer> measurer) { installed() = std::move(measurer); }

std::shared_ptr<const TextMeasurer> textMeasurer() { return installed(); }

}  // namespace uikit
