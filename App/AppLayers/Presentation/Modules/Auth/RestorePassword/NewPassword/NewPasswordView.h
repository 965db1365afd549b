#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Keyboard/KeyboardBottomInset.h"
#include "platform/uikit/views/UIView.h"

namespace uikit {
class UILabel;
class UIStackView;
}  // namespace uikit
class CommonButton;
class HeaderButtonCancel;
class HeaderView;
class TextInputView;

// The new password step: title, explanation and the two secure fields centred a little above the middle, the
// next button at the bottom, riding above the keyboard while it is up (the fields move up to stay above it);
// the header holds back and cancel.
class NewPasswordView final : public uikit::UIView {
public:
    static std::shared_ptr<NewPasswordView> create(uikit::CGRect frame);

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<HeaderButtonCancel>& btnCancel() const { return btnCancel_; }
    const std::shared_ptr<uikit::UIStackView>& container() const { return container_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblInfo() const { return lblInfo_; }
    const std::shared_ptr<TextInputView>& tfPassword() const { return tfPassword_; }
    const std::shared_ptr<TextInputView>& tfPasswordConfirm() const { return tfPasswordConfirm_; }
    const std::shared_ptr<CommonButton>& btnNext() const { return btnNext_; }

protected:
    explicit NewPasswordView(uikit::CGRect frame);

private:
    void setupAppearance();
    void setupSubviews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<HeaderButtonCancel> btnCancel_;
    std::shared_ptr<uikit::UIStackView> container_;
    std::shared_ptr<uikit::UILabel> lblTitle_;
    std::shared_ptr<uikit::UILabel> lblInfo_;
    std::shared_ptr<TextInputView> tfPassword_;
    std::shared_ptr<TextInputView> tfPasswordConfirm_;
    std::shared_ptr<CommonButton> btnNext_;
    std::unique_ptr<KeyboardBottomInset> btnNextAboveKeyboard_;
};
