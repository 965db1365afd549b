#pragma once

#include <memory>

#include "platform/uikit/views/UIView.h"

namespace uikit {
class UIButton;
class UILabel;
class UIStackView;
class UITextField;
}  // namespace uikit
class HeaderButtonCancel;
class HeaderView;

// The code screen: title, the server's message about the sent code, the code field, and under it either the
// countdown or the resend button, centred a little above the middle; the header holds back and cancel.
class OTPCodeCheckView final : public uikit::UIView {
public:
    // The code's text centred in a grey box 154 points wide with a line under it.
    class CodeInputView final : public uikit::UIView {
    public:
        static std::shared_ptr<CodeInputView> create(uikit::CGRect frame = {});

        const std::shared_ptr<uikit::UITextField>& tfInput() const { return tfInput_; }
        const std::shared_ptr<uikit::UIView>& bgView() const { return bgView_; }
        const std::shared_ptr<uikit::UIView>& separator() const { return separator_; }

    protected:
        explicit CodeInputView(uikit::CGRect frame);

    private:
        void setupViews();

        std::shared_ptr<uikit::UITextField> tfInput_;
        std::shared_ptr<uikit::UIView> bgView_;
        std::shared_ptr<uikit::UIView> separator_;
    };

    static std::shared_ptr<OTPCodeCheckView> create(uikit::CGRect frame);

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<HeaderButtonCancel>& btnCancel() const { return btnCancel_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblInfo() const { return lblInfo_; }
    const std::shared_ptr<CodeInputView>& codeInput() const { return codeInput_; }
    const std::shared_ptr<uikit::UILabel>& lblResend() const { return lblResend_; }
    const std::shared_ptr<uikit::UIButton>& btnResend() const { return btnResend_; }
    const std::shared_ptr<uikit::UIStackView>& container() const { return container_; }

protected:
    explicit OTPCodeCheckView(uikit::CGRect frame);

private:
    void setupStyles();
    void setupViews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<HeaderButtonCancel> btnCancel_;
    std::shared_ptr<uikit::UILabel> lblTitle_;
    std::shared_ptr<uikit::UILabel> lblInfo_;
    std::shared_ptr<CodeInputView> codeInput_;
    std::shared_ptr<uikit::UILabel> lblResend_;
    std::shared_ptr<uikit::UIButton> btnResend_;
    std::shared_ptr<uikit::UIStackView> container_;
};
