#pragma once

#include <memory>
#include <optional>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/RadioGroup/RadioGroupView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/uikit/layout/ConstraintMaker.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/lists/UITableView.h"
#include "platform/uikit/text/UILabel.h"

// The feedback form: the reply channel as a radio group, then either the reply address, the message and Send,
// or the offices of the customer's region to call.
class FeedbackView final : public uikit::UIView {
public:
    static std::shared_ptr<FeedbackView> create(uikit::CGRect frame = {});

    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<RadioGroupView>& radioGroupView() const { return radioGroupView_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleRadioGroupView() const { return lblTitleRadioGroupView_; }
    const std::shared_ptr<uikit::UIStackView>& stvContentContainer() const { return stvContentContainer_; }
    const std::shared_ptr<TextInputView>& tfEmail() const { return tfEmail_; }
    const std::shared_ptr<TextInputView>& tfMessage() const { return tfMessage_; }
    const std::shared_ptr<CommonButton>& btnSend() const { return btnSend_; }
    const std::shared_ptr<uikit::UITableView>& tvListContacts() const { return tvListContacts_; }

    // The e-mail form ends above Send; the office list runs down to the safe area's bottom.
    void showEmailContent(bool email);

protected:
    explicit FeedbackView(uikit::CGRect frame);

private:
    void setupStyles();
    void setupViews();
    void setupConstraints();

    std::shared_ptr<HeaderView> headerView_;
    std::shared_ptr<RadioGroupView> radioGroupView_;
    std::shared_ptr<uikit::UILabel> lblTitleRadioGroupView_;
    std::shared_ptr<uikit::UIStackView> stvContentContainer_;
    std::shared_ptr<TextInputView> tfEmail_;
    std::shared_ptr<TextInputView> tfMessage_;
    std::shared_ptr<CommonButton> btnSend_;
    std::shared_ptr<uikit::UITableView> tvListContacts_;
    std::optional<uikit::Constraint> bottomConstraintEmailContent_;
    std::optional<uikit::Constraint> bottomConstraintPhoneContent_;
};
