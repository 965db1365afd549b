/*
 * Owns the phone screen's controls and gives them out through accessors: the view arranges them,
 * and the controller binds values and taps to them. The control types are only forward declared,
 * so code that uses one through an accessor must include that control's own header.
 */
#pragma once

#include <memory>

#include "platform/uikit/views/UIView.h"

namespace uikit {
class UILabel;
class UIStackView;
}  // namespace uikit
class CommonButton;
class HeaderButtonCancel;
class HeaderView;
class TextInputView;

// The phone step: title, explanation, the masked phone field 200 points wide and the send button, centred a
// little above the middle; the header holds back and cancel.
class PhoneInputView final : public uikit::UIView {
public:
    static constexpr uikit::CGFloat phoneWidth = 200;

    static std::shared_ptr<PhoneInputView> create(uikit::CGRect frame);

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<HeaderButtonCancel>& btnCancel() const { return btnCancel_; }
    const std::shared_ptr<uikit::UIStackView>& container() const { return container_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblInfo() const { return lblInfo_; }
    const std::shared_ptr<TextInputView>& tfPhone() const { return tfPhone_; }
    const std::shared_ptr<CommonButton>& btnNext() const { return btnNext_; }

protected:
    // Makes the controls but places none of them; create() does the rest, which is why callers go
    // through it.
    explicit PhoneInputView(uikit::CGRect frame);

private:
    void setupAppearance();
    void setupSubviews();
    void setupConstraints();

    // Set in the constructor and not replaced later, so the references from the accessors stay
    // good as long as the view lives.
    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<HeaderButtonCancel> btnCancel_;
    std::shared_ptr<uikit::UIStackView> container_;
    std::shared_ptr<uikit::UILabel> lblTitle_;
    std::shared_ptr<uikit::UILabel> lblInfo_;
    std::shared_ptr<TextInputView> tfPhone_;
    std::shared_ptr<CommonButton> btnNext_;
};
