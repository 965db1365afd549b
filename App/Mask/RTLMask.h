#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "App/Mask/Mask.h"

// A mask applied from the end of the text towards its start, so that the last typed characters fill the
// rightmost slots first: it compiles the mirrored format and formats the mirrored text.
class RTLMask final : public Mask {
public:
    static CompileResult<std::shared_ptr<const RTLMask>> create(std::string_view format,
                                                                const std::vector<Notation>& customNotations);
    // Kept apart from the left-to-right masks, by reversed format string. Main thread only.
    static CompileResult<std::shared_ptr<const RTLMask>> cachedMask(std::string_view format,
                                                                    const std::vector<Notation>& customNotations);

    Result format(const CaretString& text) const override;
    std::unique_ptr<CaretStringIterator> makeIterator(const CaretString& text) const override;

private:
    using Mask::Mask;
};

// The mirror image of a mask format: characters reversed, brackets swapped, escapes kept in front of the
// characters they escape.
std::string reversedFormat(std::string_view format);
