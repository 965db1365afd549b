/*
 * Declares a passive view whose parts are handed out by const reference: the controller may change
 * a widget through its pointer but cannot swap it for another. The parts are created in the
 * constructor and kept for the view's life, and create() runs the two setup steps once.
 */
#pragma once

#include <memory>

#include "platform/uikit/views/UIView.h"

namespace uikit {
// Forward declarations are enough while only shared pointers to these types are held; code that
// calls into a widget includes its header itself.
class UILabel;
class UIStackView;
}  // namespace uikit
class CommonButton;
class HeaderButtonCancel;
class HeaderView;
class TextInputView;

// The e-mail change: title, explanation, the e-mail field 200 points wide and the next button, centred a little
// above the middle; the header holds back and cancel.
class EmailEditView final : public uikit::UIView {
public:
    static constexpr uikit::CGFloat emailWidth = 200;

    static std::shared_ptr<EmailEditView> create(uikit::CGRect frame);

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<HeaderButtonCancel>& btnCancel() const { return btnCancel_; }
    const std::shared_ptr<uikit::UIStackView>& container() const { return container_; }
    const std::shared_ptr<uikit::UILabel>& lblTitle() const { return lblTitle_; }
    const std::shared_ptr<uikit::UILabel>& lblInfo() const { return lblInfo_; }
    const std::shared_ptr<TextInputView>& tfEmail() const { return tfEmail_; }
    const std::shared_ptr<CommonButton>& btnNext() const { return btnNext_; }

protected:
    explicit EmailEditView(uikit::CGRect frame);

private:
    void setupViews();
    void setupLayout();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<HeaderButtonCancel> btnCancel_;
    std::shared_ptr<uikit::UIStackView> container_;
    std::shared_ptr<uikit::UILabel> lblTitle_;
    std::shared_ptr<uikit::UILabel> lblInfo_;
    std::shared_ptr<TextInputView> tfEmail_;
    std::shared_ptr<CommonButton> btnNext_;
};
