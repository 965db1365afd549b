/*
 * Wraps ICU's UnicodeSet in an immutable value whose copies share one frozen set. Each way of
 * making a set ends in the same freezing step, and queries read the shared set without changing
 * it.
 */
#include "App/Mask/CharacterSet.h"

#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

#include <string>

#include "platform/core/Fatal.h"

// Freezing comes before sharing: a frozen UnicodeSet can no longer be modified and may be read
// from several threads at once.
CharacterSet CharacterSet::frozen(std::unique_ptr<icu::UnicodeSet> set) {
    set->freeze();
    return CharacterSet(std::shared_ptr<const icu::UnicodeSet>(std::move(set)));
}

CharacterSet CharacterSet::fromPattern(const char* pattern) {
    UErrorCode status = U_ZERO_ERROR;
    auto set = std::make_unique<icu::UnicodeSet>(icu::UnicodeString::fromUTF8(pattern), status);
    if (U_FAILURE(status)) platform::fatal(std::string("ICU rejects the character set pattern ") + pattern);
    return frozen(std::move(set));
}

CharacterSet CharacterSet::decimalDigits() {
    // The pattern is parsed on the first call only; later calls copy the shared pointer. The other
    // named sets work the same way.
    static const CharacterSet set = fromPattern("[:Nd:]");
    return set;
}

CharacterSet CharacterSet::letters() {
    static const CharacterSet set = fromPattern("[[:L:][:M:]]");
    return set;
}

CharacterSet CharacterSet::alphanumerics() {
    static const CharacterSet set = fromPattern("[[:L:][:M:][:N:]]");
    return set;
}

CharacterSet CharacterSet::illegalCharacters() {
    static const CharacterSet set = fromPattern("[:Cn:]");
    return set;
}

CharacterSet CharacterSet::characters(std::string_view text) {
    auto set = std::make_unique<icu::UnicodeSet>();
    // addAll adds the text's code points one by one, where add would put the whole string in as a
    // single element.
    set->addAll(icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size()))));
    return frozen(std::move(set));
}

CharacterSet CharacterSet::inverted() const {
    // A frozen set refuses changes, so the complement is taken on a thawed copy and the original
    // stays as it was.
    std::unique_ptr<icu::UnicodeSet> set(set_->cloneAsThawed());
    set->complement();
    return frozen(std::move(set));
}

bool CharacterSet::contains(char32_t scalar) const {
    return set_->contains(static_cast<UChar32>(scalar));
}

bool CharacterSet::containsAllScalars(std::string_view character) const {
    const auto* bytes = reinterpret_cast<const uint8_t*>(character.data());
    const auto length = static_cast<int32_t>(character.size());
    for (int32_t index = 0; index < length;) {
        UChar32 scalar;
        U8_NEXT(bytes, index, length, scalar);
        // U8_NEXT moves the index forward and yields a negative value for malformed bytes, which
        // is tested before the set is asked.
        if (scalar < 0 || !set_->contains(scalar)) return false;
    }
    return true;
}

bool CharacterSet::operator==(const CharacterSet& other) const {
    // Copies share a pointer, so the first test spares them the comparison of contents.
    return set_ == other.set_ || *set_ == *other.set_;
}
