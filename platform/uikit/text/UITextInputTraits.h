/*
 * Keyboard settings that a text input takes on by inheriting, held as plain values behind getters
 * and setters. Only the secure flag announces a change, through a virtual hook that does nothing
 * until a subclass overrides it. The constructor is protected, so the settings exist only as part
 * of a derived input, which has to choose its own autocapitalization.
 */
#pragma once

#include <optional>

namespace uikit {

enum class UIKeyboardType {
    defaultType, asciiCapable, numbersAndPunctuation, URL, numberPad, phonePad, namePhonePad, emailAddress,
    decimalPad,
};

enum class UIReturnKeyType { defaultType, go, join, next, route, search, send, done, continueType };

enum class UITextAutocapitalizationType { none, words, sentences, allCharacters };

enum class UITextContentType {
    name, givenName, middleName, familyName, username, password, newPassword, oneTimeCode, emailAddress,
    telephoneNumber, fullStreetAddress, addressCity, postalCode,
};

// How the keyboard behaves for a text input.
class UITextInputTraits {
public:
    UIKeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(UIKeyboardType type) { keyboardType_ = type; }
    UIReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(UIReturnKeyType type) { returnKeyType_ = type; }
    std::optional<UITextContentType> textContentType() const { return contentType_; }
    void setTextContentType(std::optional<UITextContentType> type) { contentType_ = type; }
    bool isSecureTextEntry() const { return secure_; }
    // Setting the value already held returns early, so the hook runs only on a real change. The
    // flag is stored first, so an override already reads the new value from isSecureTextEntry().
    void setSecureTextEntry(bool secure) {
        if (secure == secure_) return;
        secure_ = secure;
        secureTextEntryDidChange();
    }
    UITextAutocapitalizationType autocapitalizationType() const { return autocapitalization_; }
    void setAutocapitalizationType(UITextAutocapitalizationType type) { autocapitalization_ = type; }

protected:
    explicit UITextInputTraits(UITextAutocapitalizationType autocapitalization) : autocapitalization_(autocapitalization) {}
    // Protected, so outside code cannot delete an input through a pointer to its traits.
    virtual ~UITextInputTraits() = default;
    // The text shows as dots, or as itself, from now on.
    virtual void secureTextEntryDidChange() {}

private:
    UIKeyboardType keyboardType_ = UIKeyboardType::defaultType;
    UIReturnKeyType returnKeyType_ = UIReturnKeyType::defaultType;
    std::optional<UITextContentType> contentType_;
    bool secure_ = false;
    UITextAutocapitalizationType autocapitalization_;
};

}  // namespace uikit
