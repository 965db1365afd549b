/*
 * Declares the form's view as an owner of its controls: each one is held in a shared pointer and
 * handed out through a const accessor. The controller reaches in through these accessors to bind
 * streams, set the delegate and fill the agreement text, so the class names no view model and
 * offers no setters. The constructor is protected and the class is final, which leaves create as
 * the way to obtain an instance.
 */
#pragma once

#include <memory>

#include "platform/uikit/views/UIView.h"

namespace uikit {
// Forward declarations are enough here because the header holds only pointers to these types; a
// source that calls into a control has to include that control's own header, as the controller
// does.
class UIButton;
class UILabel;
class UIScrollView;
class UIStackView;
class UITextView;
}  // namespace uikit
class CheckBoxView;
class CommonButton;
class HeaderView;
class TextInputView;

// The registration form in a scroll view under the header: phone, names, the region (a field that only opens
// the region choice), the password twice under its explanation, the agreement line with its box, and the
// register button.
class RegistrationView final : public uikit::UIView {
public:
    static std::shared_ptr<RegistrationView> create(uikit::CGRect frame);

    // The accessors return the pointer by const reference: a caller can change the control but
    // cannot put another in its place. The reference is valid only as long as this view, so copy
    // the pointer to keep a control longer.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<TextInputView>& inputPhone() const { return inputPhone_; }
    const std::shared_ptr<TextInputView>& inputFirstName() const { return inputFirstName_; }
    const std::shared_ptr<TextInputView>& inputSurnameName() const { return inputSurnameName_; }
    const std::shared_ptr<TextInputView>& inputSecondName() const { return inputSecondName_; }
    const std::shared_ptr<uikit::UIView>& regionContainer() const { return regionContainer_; }
    const std::shared_ptr<TextInputView>& inputRegion() const { return inputRegion_; }
    const std::shared_ptr<uikit::UIButton>& btnRegion() const { return btnRegion_; }
    const std::shared_ptr<uikit::UILabel>& lblPasswordTitle() const { return lblPasswordTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblPasswordSubTitle() const { return lblPasswordSubTitle_; }
    const std::shared_ptr<TextInputView>& inputPassword() const { return inputPassword_; }
    const std::shared_ptr<TextInputView>& inputPasswordConfirm() const { return inputPasswordConfirm_; }
    const std::shared_ptr<uikit::UIStackView>& agreementContainer() const { return agreementContainer_; }
    const std::shared_ptr<uikit::UITextView>& txtAgreement() const { return txtAgreement_; }
    const std::shared_ptr<CheckBoxView>& agreementCheckbox() const { return agreementCheckbox_; }
    const std::shared_ptr<CommonButton>& btnRegistration() const { return btnRegistration_; }
    const std::shared_ptr<uikit::UIScrollView>& svContainer() const { return svContainer_; }
    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }

protected:
    explicit RegistrationView(uikit::CGRect frame);

private:
    void setupAppearance();
    void addSubviews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<TextInputView> inputPhone_;
    std::shared_ptr<TextInputView> inputFirstName_;
    // The text of this field ends up as lastName in the registration request, and that of
    // inputSecondName_ as patronymic.
    std::shared_ptr<TextInputView> inputSurnameName_;
    std::shared_ptr<TextInputView> inputSecondName_;
    std::shared_ptr<uikit::UIView> regionContainer_;
    // The controller writes the chosen region's title here and reads nothing back; the tap that
    // opens the choice comes from btnRegion_.
    std::shared_ptr<TextInputView> inputRegion_;
    std::shared_ptr<uikit::UIButton> btnRegion_;
    std::shared_ptr<uikit::UILabel> lblPasswordTitle_;
    std::shared_ptr<uikit::UILabel> lblPasswordSubTitle_;
    std::shared_ptr<TextInputView> inputPassword_;
    std::shared_ptr<TextInputView> inputPasswordConfirm_;
    std::shared_ptr<uikit::UIStackView> agreementContainer_;
    std::shared_ptr<uikit::UITextView> txtAgreement_;
    std::shared_ptr<CheckBoxView> agreementCheckbox_;
    std::shared_ptr<CommonButton> btnRegistration_;
    std::shared_ptr<uikit::UIScrollView> svContainer_;
    std::shared_ptr<uikit::UIStackView> stvContent_;
};
