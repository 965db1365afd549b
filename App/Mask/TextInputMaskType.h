#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "App/Mask/CharacterSet.h"
#include "App/Mask/Notation.h"

// A custom slot that a screen declares for a custom mask.
struct TFNotation {
    // Any character that is not illegal (slot letter "V").
    static TFNotation all(bool isOptional) { return {.allowedCharacters = std::nullopt, .isOptional = isOptional}; }
    // The characters of `chars` (slot letter "R").
    static TFNotation allowed(CharacterSet chars, bool isOptional) {
        return {.allowedCharacters = std::move(chars), .isOptional = isOptional};
    }

    // Nothing for `all`.
    std::optional<CharacterSet> allowedCharacters;
    bool isOptional = false;
};

// The mask that a screen asks of a text input; the text input view turns it into its listener's primary format
// and custom notations.
class TextInputMaskType {
public:
    static TextInputMaskType currency(int fractionsCount) { return TextInputMaskType(Currency{fractionsCount}); }
    static TextInputMaskType decimalNumber(int integerCount, int fractionalCount) {
        return TextInputMaskType(DecimalNumber{integerCount, fractionalCount});
    }
    static TextInputMaskType custom(std::string mask, std::vector<TFNotation> notations) {
        return TextInputMaskType(Custom{std::move(mask), std::move(notations)});
    }
    static TextInputMaskType none() { return TextInputMaskType(Plain::none); }
    static TextInputMaskType phone() { return TextInputMaskType(Plain::phone); }
    static TextInputMaskType phonePlus() { return TextInputMaskType(Plain::phonePlus); }
    static TextInputMaskType phonePlus7() { return TextInputMaskType(Plain::phonePlus7); }
    static TextInputMaskType numbers() { return TextInputMaskType(Plain::numbers); }
    static TextInputMaskType letters() { return TextInputMaskType(Plain::letters); }
    static TextInputMaskType creditCard() { return TextInputMaskType(Plain::creditCard); }
    static TextInputMaskType iban() { return TextInputMaskType(Plain::iban); }

    // The mask format string.
    std::string format() const;
    // The custom notations that the format uses.
    std::vector<Notation> notations() const;

private:
    struct Currency {
        int fractionsCount;
    };
    struct DecimalNumber {
        int integerCount;
        int fractionalCount;
    };
    struct Custom {
        std::string mask;
        std::vector<TFNotation> notations;
    };
    enum class Plain { none, phone, phonePlus, phonePlus7, numbers, letters, creditCard, iban };
    using Case = std::variant<Currency, DecimalNumber, Custom, Plain>;

    explicit TextInputMaskType(Case value) : case_(std::move(value)) {}

    Case case_;
};
