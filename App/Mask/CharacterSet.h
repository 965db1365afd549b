#pragma once

#include <unicode/uversion.h>

#include <memory>
#include <string_view>

U_NAMESPACE_BEGIN
class UnicodeSet;
U_NAMESPACE_END

// A set of Unicode scalars, as the platform's character sets: immutable, cheap to copy, fast to query.
class CharacterSet {
public:
    // Unicode category Nd.
    static CharacterSet decimalDigits();
    // Categories L and M.
    static CharacterSet letters();
    // Categories L, M and N.
    static CharacterSet alphanumerics();
    // Unassigned code points and noncharacters (category Cn).
    static CharacterSet illegalCharacters();
    // Every scalar of a UTF-8 text.
    static CharacterSet characters(std::string_view text);

    CharacterSet inverted() const;

    bool contains(char32_t scalar) const;
    // Whether every Unicode scalar of `character` is in the set; true for an empty text. Invalid UTF-8 is in
    // no set.
    bool containsAllScalars(std::string_view character) const;

    bool operator==(const CharacterSet& other) const;

private:
    explicit CharacterSet(std::shared_ptr<const icu::UnicodeSet> set) : set_(std::move(set)) {}
    static CharacterSet frozen(std::unique_ptr<icu::UnicodeSet> set);
    static CharacterSet fromPattern(const char* pattern);

    std::shared_ptr<const icu::UnicodeSet> set_;
};
