/*
 * Turns UTF-8 text into UTF-16, uppercases it with ICU in the default locale and writes it back as
 * UTF-8.
 */
#include "App/Common/Extensions/Uppercased.h"

#include <unicode/unistr.h>

std::string uppercased(std::string_view text) {
    std::string result;
    icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size()))).toUpper().toUTF8String(result);
    return result;
}
