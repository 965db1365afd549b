/*
 * Mirrors a mask so that it applies from the right, then mirrors the outcome back so that callers
 * only see normal reading order. The format is reversed once, before compiling, and each text is
 * reversed on its way into the base class and out of it. Brackets have to be swapped along the
 * way, or a reversed block would open with its closing bracket.
 */
#include "App/Mask/RTLMask.h"

#include "App/Mask/Characters.h"
#include "App/Mask/MaskCache.h"

namespace {

// Searching resumes after the inserted text, so a replacement is not matched again. An empty
// `from` would match at every position and must not be passed.
void replaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

}  // namespace

std::string reversedFormat(std::string_view format) {
    std::string reversed = reversedCharacters(format);
    // Reversal put each escaped bracket before its backslash; write the escape first again, with the bracket
    // as its partner, since the swap below turns it back.
    replaceAll(reversed, "[\\", "\\]");
    replaceAll(reversed, "]\\", "\\[");
    replaceAll(reversed, "{\\", "\\}");
    replaceAll(reversed, "}\\", "\\{");
    // Unescaped "[09]" is "]90[" by now and becomes "[90]"; escaped "\[0" went from "0[\" to "0\]"
    // and becomes "0\[".
    for (char& c : reversed) {
        switch (c) {
            case '[':
                c = ']';
                break;
            case ']':
                c = '[';
                break;
            case '{':
                c = '}';
                break;
            case '}':
                c = '{';
                break;
            default:
                break;
        }
    }
    return reversed;
}

CompileResult<std::shared_ptr<const RTLMask>> RTLMask::create(std::string_view format,
                                                              const std::vector<Notation>& customNotations) {
    auto chain = compile(reversedFormat(format), customNotations);
    if (!chain) return chain.error();
    return std::shared_ptr<const RTLMask>(new RTLMask(std::move(chain).value()));
}

CompileResult<std::shared_ptr<const RTLMask>> RTLMask::cachedMask(std::string_view format,
                                                                  const std::vector<Notation>& customNotations) {
    static MaskCache<RTLMask> cache;
    // The lambda passes the unreversed format because create() reverses it itself; handing over
    // the key would mirror it twice.
    return cache.lookUp(reversedFormat(format), [&] { return create(format, customNotations); });
}

Mask::Result RTLMask::format(const CaretString& text) const {
    // The qualified name selects the base implementation; a plain format() would call this
    // override again.
    Result result = Mask::format(text.reversed());
    result.formattedText = result.formattedText.reversed();
    result.extractedValue = reversedCharacters(result.extractedValue);
    return result;
}

std::unique_ptr<CaretStringIterator> RTLMask::makeIterator(const CaretString& text) const {
    return std::make_unique<RTLCaretStringIterator>(text);
}
