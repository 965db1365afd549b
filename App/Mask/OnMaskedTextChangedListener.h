#pragma once

#include <string>

class MaskedTextInput;

// The owner of a masked text input listener hears of changes and editing events through this.
class OnMaskedTextChangedListener {
public:
    virtual ~OnMaskedTextChangedListener() = default;

    virtual void maskedTextDidChange(MaskedTextInput& textInput, const std::string& value, bool complete) = 0;
    virtual void maskedTextInputDidBeginEditing() = 0;
    virtual void maskedTextInputDidEndEditing() = 0;
    virtual void maskedTextInputShouldReturn() = 0;
};
