/*
 * Translates the mask that a screen asks for into the two inputs of the mask compiler, a format
 * string and custom notations. format() and notations() read the same variant and have to agree: a
 * slot letter that is not built in compiles only if a notation names it. Both build their result
 * anew on each call and change nothing.
 */
#include "App/Mask/TextInputMaskType.h"

#include <algorithm>

namespace {

// Optional digits; a count below 0 counts as 0.
std::string optionalDigits(int count) {
    // The clamp comes before the cast, because a negative int would turn into a huge unsigned
    // length.
    return std::string(static_cast<std::size_t>(std::max(count, 0)), '9');
}

// An integer part, the fixed point and optional fraction digits. The trailing "}" closes nothing and yields
// nothing; it is kept for the formats' sake.
std::string numberFormat(std::string_view integerSlots, int fractionalCount) {
    // Slots "999" with 2 fraction digits give "[999]{.}[99]}". With 0 fraction digits the last
    // block is an empty "[]" and the fixed point remains.
    std::string format(1, '[');
    format.append(integerSlots).append("]{.}[").append(optionalDigits(fractionalCount)).append("]}");
    return format;
}

Notation anyLegalCharacter(bool isOptional) {
    // The inverted set is computed on the first call and reused afterwards.
    static const CharacterSet legalCharacters = CharacterSet::illegalCharacters().inverted();
    return Notation{.character = "V", .characterSet = legalCharacters, .isOptional = isOptional};
}

// Joins the call operators of several lambdas in one object, so that std::visit picks the one that
// fits the active alternative.
template <class... Visitors>
struct Overloaded : Visitors... {
    using Visitors::operator()...;
};
template <class... Visitors>
Overloaded(Visitors...) -> Overloaded<Visitors...>;

}  // namespace

std::string TextInputMaskType::format() const {
    return std::visit(
        Overloaded{
            // One mandatory integer digit and up to 42 optional ones.
            [](const Currency& c) { return numberFormat(optionalDigits(42) + "0", c.fractionsCount); },
            [](const DecimalNumber& d) { return numberFormat(optionalDigits(d.integerCount), d.fractionalCount); },
            [](const Custom& c) { return c.mask; },
            [](Plain plain) -> std::string {
                switch (plain) {
                    case Plain::none:
                        // "V" is not a built-in slot letter; notations() supplies it for this
                        // case.
                        return "[V…]";
                    case Plain::phone:
                        return "[000] [000] [00] [00]";
                    case Plain::phonePlus:
                        // The plus sign stands outside brackets, so it is shown but not extracted.
                        return "+[0] ([000]) [000]-[00]-[00]";
                    case Plain::phonePlus7:
                        // The braces make "+7" a fixed block, which does become part of the
                        // extracted value.
                        return "{+7} ([000]) [000]-[00]-[00]";
                    case Plain::numbers:
                        return "[9…]";
                    case Plain::letters:
                        return "[a…]";
                    case Plain::creditCard:
                        return "[0000] [0000] [0000] [0000] [0000]";
                    case Plain::iban:
                        // Eight groups of four and one of two make 34 slots, all optional, so
                        // shorter input fits too.
                        return "[----] [----] [----] [----] [----] [----] [----] [----] [--]";
                }
                return {};
            },
        },
        case_);
}

std::vector<Notation> TextInputMaskType::notations() const {
    if (const auto* plain = std::get_if<Plain>(&case_); plain && *plain == Plain::none)
        return {anyLegalCharacter(true)};
    const auto* custom = std::get_if<Custom>(&case_);
    // The remaining cases use built-in slot letters only.
    if (!custom) return {};
    std::vector<Notation> notations;
    notations.reserve(custom->notations.size());
    for (const TFNotation& notation : custom->notations) {
        if (notation.allowedCharacters) {
            notations.push_back(Notation{
                .character = "R", .characterSet = *notation.allowedCharacters, .isOptional = notation.isOptional});
        } else {
            notations.push_back(anyLegalCharacter(notation.isOptional));
        }
    }
    return notations;
}
