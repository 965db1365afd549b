/*
 * Declares the view that holds the login form's controls and hands them to its controller. The
 * accessors return const references to the shared pointers: a caller can change a control or
 * subscribe to it, but can't swap it for another. The view knows nothing of the view model; the
 * controller connects the two through these accessors.
 */
#pragma once

#include <memory>

#include "platform/uikit/views/UIView.h"

namespace uikit {
class UIButton;
class UIImageView;
class UILabel;
class UIScrollView;
class UIStackView;
}  // namespace uikit
class ActivityButton;
class TextInputView;

// The login form under a fixed logo: title, login and password, forgotten password, log-in button and the
// create-account line; the form scrolls on short screens.
class LoginView final : public uikit::UIView {
public:
    // The way for outside code to get a view that is styled, filled and constrained; the
    // constructor alone makes the controls but doesn't place them.
    static std::shared_ptr<LoginView> create(uikit::CGRect frame);

    const std::shared_ptr<uikit::UIImageView>& imgLogo() const { return imgLogo_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleForm() const { return lblTitleForm_; }
    const std::shared_ptr<TextInputView>& inputLogin() const { return inputLogin_; }
    const std::shared_ptr<TextInputView>& inputPassword() const { return inputPassword_; }
    const std::shared_ptr<uikit::UIButton>& btnRecoveryPassword() const { return btnRecoveryPassword_; }
    // The object behind this pointer is a `CommonButton`, and the controller's downcast depends on
    // it.
    const std::shared_ptr<ActivityButton>& btnLogIn() const { return btnLogIn_; }
    const std::shared_ptr<uikit::UILabel>& lblRegistration() const { return lblRegistration_; }
    const std::shared_ptr<uikit::UIScrollView>& scrollView() const { return scrollView_; }
    const std::shared_ptr<uikit::UIStackView>& stvContent() const { return stvContent_; }

protected:
    explicit LoginView(uikit::CGRect frame);

private:
    // `create` runs these three once each, in this order.
    void setupAppearance();
    void setupSubviews();
    void setupConstraints();

    std::shared_ptr<uikit::UIImageView> imgLogo_;
    std::shared_ptr<uikit::UILabel> lblTitleForm_;
    std::shared_ptr<TextInputView> inputLogin_;
    std::shared_ptr<TextInputView> inputPassword_;
    std::shared_ptr<uikit::UIButton> btnRecoveryPassword_;
    std::shared_ptr<ActivityButton> btnLogIn_;
    std::shared_ptr<uikit::UILabel> lblRegistration_;
    std::shared_ptr<uikit::UIScrollView> scrollView_;
    std::shared_ptr<uikit::UIStackView> stvContent_;
};
