/*
 * Gathers the filter screen's controls in one view and hands them out through read-only accessors,
 * so that a controller can feed them values and listen to their taps. The class declares no filter
 * state of its own. The controls come into being with the view, from their member initialisers, so
 * an accessor has a control to return from construction on.
 */
#pragma once

#include <memory>

#include "App/AppLayers/Presentation/UIKit/Buttons/CommonButton.h"
#include "App/AppLayers/Presentation/UIKit/CheckBox/ListCheckBoxView.h"
#include "App/AppLayers/Presentation/UIKit/HeaderView/HeaderView.h"
#include "App/AppLayers/Presentation/UIKit/TextInput/TextInputView.h"
#include "platform/uikit/controls/UIButton.h"
#include "platform/uikit/layout/UIStackView.h"
#include "platform/uikit/text/UILabel.h"

// The request filter's root view: the header, the applicant field and the status check list, and at the bottom,
// over a shadow, the reset and save buttons.
class RequestFilterView : public uikit::UIView {
public:
    // The constructor is protected, so outside code gets a view through here, already held by a
    // shared pointer. Left out, the frame is a value-initialised CGRect.
    static std::shared_ptr<RequestFilterView> create(uikit::CGRect frame = {});

    // Const covers the pointer alone: a caller can change the control behind it but cannot put
    // another in its place.
    const std::shared_ptr<HeaderView>& headerView() const { return headerView_; }
    const std::shared_ptr<TextInputView>& tfRequestAccount() const { return tfRequestAccount_; }
    const std::shared_ptr<ListCheckBoxView>& chbStatusRequest() const { return chbStatusRequest_; }
    const std::shared_ptr<uikit::UILabel>& lblTitleRequestStatus() const { return lblTitleRequestStatus_; }
    const std::shared_ptr<uikit::UIStackView>& stvStatusContainer() const { return stvStatusContainer_; }
    const std::shared_ptr<uikit::UIButton>& btnReset() const { return btnReset_; }
    const std::shared_ptr<CommonButton>& btnApply() const { return btnApply_; }
    const std::shared_ptr<uikit::UIView>& bottomContainer() const { return bottomContainer_; }
    const std::shared_ptr<uikit::UIStackView>& stvButtonContainer() const { return stvButtonContainer_; }

protected:
    // Calls neither setup hook; a virtual call from here would not reach a subclass's override.
    explicit RequestFilterView(uikit::CGRect frame) : UIView(frame) {}
    virtual void setupViews();
    virtual void setupConstraints();

private:
    std::shared_ptr<HeaderView> headerView_ = HeaderView::create();
    std::shared_ptr<TextInputView> tfRequestAccount_ = TextInputView::create();
    std::shared_ptr<ListCheckBoxView> chbStatusRequest_ = ListCheckBoxView::create();
    std::shared_ptr<uikit::UILabel> lblTitleRequestStatus_ = uikit::UILabel::create();
    std::shared_ptr<uikit::UIStackView> stvStatusContainer_ = uikit::UIStackView::create();
    std::shared_ptr<uikit::UIButton> btnReset_ = uikit::UIButton::create();
    std::shared_ptr<CommonButton> btnApply_ = CommonButton::create(CommonButton::Style::solidRed);
    std::shared_ptr<uikit::UIView> bottomContainer_ = uikit::UIView::create();
    std::shared_ptr<uikit::UIStackView> stvButtonContainer_ = uikit::UIStackView::create();
};
