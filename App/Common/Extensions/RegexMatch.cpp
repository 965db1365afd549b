#include "App/Common/Extensions/RegexMatch.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

namespace {

// ICU counts the limit in steps of its matching engine, roughly milliseconds on current machines.
constexpr int32_t kSearchTimeLimit = 200;

}  // namespace

bool matchesRegex(std::string_view text, std::string_view pattern) {
    if (text.empty()) return false;
    UErrorCode status = U_ZERO_ERROR;
    const auto icuPattern = icu::UnicodeString::fromUTF8(icu::StringPiece(pattern.data(), int32_t(pattern.size())));
    const auto icuText = icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), int32_t(text.size())));
    icu::RegexMatcher matcher(icuPattern, icuText, 0, status);
    if (U_FAILURE(status)) return false;
    matcher.setTimeLimit(kSearchTimeLimit, status);
    const bool found = matcher.find(status);
    return U_SUCCESS(status) && found;
}
