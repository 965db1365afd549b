#pragma once

#include <memory>
#include <optional>
#include <string>

#include "App/AppLayers/Presentation/UIKit/TextInput/MaskedTextFieldDelegate.h"
#include "App/Mask/OnMaskedTextChangedListener.h"
#include "App/Mask/TextInputMaskType.h"
#include "platform/rx/BehaviorRelay.h"
#include "platform/rx/Binder.h"
#include "platform/rx/DisposeBag.h"
#include "platform/rx/PublishRelay.h"
#include "platform/rx/Unit.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"
#include "platform/uikit/text/UITextField.h"
#include "platform/uikit/views/UIImage.h"
#include "platform/uikit/views/UIImageView.h"

// The universal single-line text input: a 50-point box with a hint that floats to its top, the field formatted
// through a mask as the customer types, an error text under the box, an optional icon, a password eye and a
// right icon. Screens drive it through its relays only: `configuration` (applied at once), `input`, `output`.
class TextInputView : public uikit::UIView, public OnMaskedTextChangedListener {
public:
    using MaskType = TextInputMaskType;

    // What the screen wants shown; only `invalid` changes the look.
    struct ValidationState {
        enum class Kind { invalid, undefined, valid };
        Kind kind = Kind::undefined;
        std::string error;

        static ValidationState invalid(std::string error) { return {Kind::invalid, std::move(error)}; }
        static ValidationState undefined() { return {Kind::undefined, {}}; }
        static ValidationState valid() { return {Kind::valid, {}}; }
        bool isInvalid() const { return kind == Kind::invalid; }
        // The error text counts: a second error replaces the first one shown.
        bool operator==(const ValidationState&) const = default;
    };

    struct Configuration {
        rx::BehaviorRelay<uikit::UIReturnKeyType> returnKeyType{uikit::UIReturnKeyType::defaultType};
        rx::BehaviorRelay<uikit::UIKeyboardType> keyboardType{uikit::UIKeyboardType::defaultType};
        rx::BehaviorRelay<MaskType> maskType{MaskType::none()};
        rx::BehaviorRelay<std::string> hint{""};
        rx::BehaviorRelay<std::optional<uikit::UITextContentType>> contentType{std::nullopt};
        rx::BehaviorRelay<std::optional<int>> maxCharactersCount{std::nullopt};
        rx::BehaviorRelay<std::optional<uikit::UIImage>> icon{std::nullopt};
        // Whether the view takes touches; the look stays.
        rx::BehaviorRelay<bool> enabled{true};
        // Shown in place of the keyboard.
        rx::BehaviorRelay<std::shared_ptr<uikit::UIView>> inputView{nullptr};
        // Read when the hint moves.
        rx::BehaviorRelay<bool> displayTopHint{true};
        rx::BehaviorRelay<uikit::UITextAutocapitalizationType> autocapitalizationType{
            uikit::UITextAutocapitalizationType::none};
        rx::BehaviorRelay<bool> displaySeparator{true};
        rx::BehaviorRelay<bool> passwordMode{false};
        rx::BehaviorRelay<uikit::NSTextAlignment> textAlignment{uikit::NSTextAlignment::left};
        rx::BehaviorRelay<std::optional<uikit::UIImage>> rightIcon{std::nullopt};
        // A phone field: an edit that brings one whole number (a paste, an autofill) sets the field to it, "+7"
        // and its ten digits, whatever the field held; typing goes through the mask digit by digit.
        rx::BehaviorRelay<bool> wholePhoneNumbers{false};
    };
    struct Input {
        // A text to put into the field, formatted through the mask.
        rx::PublishRelay<std::string> value;
        rx::BehaviorRelay<ValidationState> validationState{ValidationState::undefined()};
        rx::PublishRelay<rx::Unit> becomeFirstResponder;
        rx::PublishRelay<rx::Unit> resingFirstResponder;
    };
    struct Output {
        // The mask's extracted value after every change of it.
        rx::PublishRelay<std::string> value;
        // The text as shown, "" when there is none, for the four below.
        rx::PublishRelay<std::string> returnKeyTap;
        rx::PublishRelay<rx::Unit> startEditing;
        rx::PublishRelay<std::string> endEditing;
        rx::PublishRelay<std::string> toolbarDone;
        // Return key and toolbar Done alike.
        rx::PublishRelay<std::string> done;
    };

    static constexpr uikit::CGFloat boxHeight = 50;

    static std::shared_ptr<TextInputView> create(uikit::CGRect frame = {});

    const Input input;
    const Output output{};
    const Configuration configuration;

    // The toolbar's Done above the keyboard.
    void doneBarButtonTap();

    // Lazily made binders of the view.
    const rx::Binder<bool>& enabledHandler();
    const rx::Binder<std::shared_ptr<uikit::UIView>>& inputViewHandler();
    const rx::Binder<std::optional<uikit::UIImage>>& iconHandler();

    void maskedTextDidChange(MaskedTextInput& textInput, const std::string& value, bool complete) override;
    void maskedTextInputDidBeginEditing() override;
    void maskedTextInputDidEndEditing() override;
    void maskedTextInputShouldReturn() override;

    const std::shared_ptr<uikit::UITextField>& tfInput() const { return tfInput_; }
    const std::shared_ptr<uikit::UILabel>& lblTopHint() const { return lblTopHint_; }
    const std::shared_ptr<uikit::UILabel>& lblHint() const { return lblHint_; }
    const std::shared_ptr<uikit::UILabel>& lblError() const { return lblError_; }
    const std::shared_ptr<uikit::UIStackView>& verticalStack() const { return verticalStack_; }
    const std::shared_ptr<uikit::UIStackView>& inputStack() const { return inputStack_; }
    const std::shared_ptr<uikit::UIView>& separator() const { return separator_; }
    const std::shared_ptr<uikit::UIView>& bgView() const { return bgView_; }
    const std::shared_ptr<uikit::UIView>& iconContainer() const { return iconContainer_; }
    const std::shared_ptr<uikit::UIImageView>& ivIcon() const { return ivIcon_; }
    const std::shared_ptr<uikit::UIView>& iconVisibleContainer() const { return iconVisibleContainer_; }
    const std::shared_ptr<uikit::UIImageView>& ivIconVisible() const { return ivIconVisible_; }
    const std::shared_ptr<uikit::UIView>& iconRightContainer() const { return iconRightContainer_; }
    const std::shared_ptr<uikit::UIImageView>& ivIconRight() const { return ivIconRight_; }
    const std::shared_ptr<MaskedTextInputListener>& maskedListener() const { return maskedDelegate_->listener(); }
    // The inset of the input row from the top of the box: 23 under a hint, 15 without one.
    uikit::CGFloat inputTop() const;

protected:
    explicit TextInputView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupBindings();

private:
    void setValidationState(const ValidationState& state);
    void setHintCollapsed(bool collapsed);
    void applyStyle(const ValidationState& state, bool isFocused);
    void updateInputTop(bool hasHint);
    void setIcon(const std::optional<uikit::UIImage>& image);
    void setPasswordMode(bool on);
    void setPasswordVisible(bool visible);
    void setValue(const std::string& value);
    // The field's text, "" when there is none.
    std::string shownText() const { return tfInput_->text(); }

    rx::DisposeBag bag_;
    std::shared_ptr<uikit::UILabel> lblTopHint_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> verticalStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIStackView> inputStack_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UITextField> tfInput_ = uikit::UITextField::create();
    std::shared_ptr<uikit::UILabel> lblHint_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> separator_ = uikit::UIView::create();
    std::shared_ptr<uikit::UILabel> lblError_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIView> bgView_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIView> iconContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIImageView> ivIcon_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIView> iconVisibleContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIImageView> ivIconVisible_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIImageView> ivIconRight_ = uikit::UIImageView::create();
    std::shared_ptr<uikit::UIView> iconRightContainer_ = uikit::UIView::create();
    rx::PublishRelay<bool> hintIsCollapsed_;
    rx::BehaviorRelay<std::string> text_{""};
    std::shared_ptr<MaskedTextFieldDelegate> maskedDelegate_;
    rx::PublishRelay<bool> textFieldIsFirstResponder_;
    rx::PublishRelay<bool> passwordVisible_;
    uikit::Constraint inputStackTop_;
    std::optional<rx::Binder<bool>> enabledHandler_;
    std::optional<rx::Binder<std::shared_ptr<uikit::UIView>>> inputViewHandler_;
    std::optional<rx::Binder<std::optional<uikit::UIImage>>> iconHandler_;
};
