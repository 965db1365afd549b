#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "App/Mask/MaskedTextInput.h"
#include "App/Mask/MaskedTextInputListener.h"
#include "platform/uikit/text/UITextField.h"

// A text field as the masked text input listener sees it.
class TextFieldMaskedInput : public MaskedTextInput {
public:
    explicit TextFieldMaskedInput(const std::shared_ptr<uikit::UITextField>& field) : field_(field) {}

    std::string fullText() const override;
    void setFullText(std::string text) override;
    std::optional<std::size_t> selectionStartUtf16() const override;
    void selectEmptyRangeUtf16(std::size_t offset) override;
    bool isFirstResponder() const override;
    bool isTextView() const override { return false; }

private:
    // Seen weakly, as the field sees its delegate.
    std::weak_ptr<uikit::UITextField> field_;
};

// Makes a masked text input listener the only delegate of a text field: every edit the field offers goes
// through the listener, which formats it and writes it back.
class MaskedTextFieldDelegate : public uikit::UITextFieldDelegate {
public:
    MaskedTextFieldDelegate(std::shared_ptr<MaskedTextInputListener> listener,
                            const std::shared_ptr<uikit::UITextField>& field)
        : listener_(std::move(listener)), input_(std::make_shared<TextFieldMaskedInput>(field)) {}

    const std::shared_ptr<MaskedTextInputListener>& listener() const { return listener_; }
    MaskedTextInput& input() const { return *input_; }

    // The whole new text an edit's replacement stands for, put into the field through the mask in place of the
    // edit; nothing leaves the edit to the listener. None by default.
    std::function<std::optional<std::string>(std::string_view replacement)> wholeText;

    void textFieldDidBeginEditing(uikit::UITextField& textField) override;
    void textFieldDidEndEditing(uikit::UITextField& textField) override;
    bool textFieldShouldChangeCharacters(uikit::UITextField& textField, uikit::NSRange range,
                                         const std::string& replacement) override;
    bool textFieldShouldReturn(uikit::UITextField& textField) override;
    bool textFieldShouldClear(uikit::UITextField& textField) override;

private:
    std::shared_ptr<MaskedTextInputListener> listener_;
    std::shared_ptr<TextFieldMaskedInput> input_;
};
